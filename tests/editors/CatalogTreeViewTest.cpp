// The Qt model and view over a tree manager, offscreen on a real catalog:
// rows follow the manager (checked by Qt's model tester through loading,
// collapsing, sorting, moving and deleting), the drawing state reaches the
// view's roles, and expanding and selecting go both ways. And the trees of
// the main window as the window sets them up: a page of the web tree moves
// by drag, the templates tree starts no drag.
#include "catalog/TreeManagerFixture.h"
#include "catalog/ui/CatalogTreeView.h"
#include "catalog/ui/TreeModel.h"
#include "editors/DragAndDrop.h"
#include "editors/QtTestApplication.h"
#include "editors/Registration.h"
#include "editors/framework/MainWindowFixture.h"
#include "shell/CatalogWindowUI.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBrush>
#include <QDrag>
#include <QFont>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QPersistentModelIndex>

using namespace tree_test;

namespace {

class CatalogTreeViewTest : public TreeManagerTest {
protected:
    CatalogTreeViewTest()
    {
        EnsureQtApplication();
        Item(1000, 2, 1, "Shop");
        Item(1001, 100, 1000, "Shoes");
        Item(1002, 100, 1000, "Socks");
        Item(1003, 100, 1001, "Boots");
        Item(1010, 2, 1, "Archive");
        Set(1010, "IsSynchronized = 0, NotVisible = 1");
    }
    // The view, built after the manager is set up (it reads the options).
    void Show(std::uint16_t options = 0)
    {
        Open(options);
        view = std::make_unique<TCatalogTreeView>(tree, [this](const QString& name) {
            iconsAsked.push_back(name.toStdString());
            return QIcon();
        });
        tester = std::make_unique<QAbstractItemModelTester>(
            &view->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        view->show();
    }
    QModelIndex IndexOf(int itemId) { return view->Model().IndexOf(Node(itemId)); }
    QString Text(const QModelIndex& index) { return index.data(Qt::DisplayRole).toString(); }

    std::vector<std::string> iconsAsked;
    std::unique_ptr<TCatalogTreeView> view;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

}  // namespace

TEST_F(CatalogTreeViewTest, RowsAndRolesFollowTheManager)
{
    Show();
    TTreeModel& model = view->Model();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(Text(model.index(0, 0)), "Archive");
    EXPECT_EQ(Text(model.index(1, 0)), "Shop");
    EXPECT_TRUE(model.hasChildren(model.index(1, 0))) << "the placeholder gives the expand button";
    EXPECT_FALSE(model.hasChildren(model.index(0, 0)));

    const QModelIndex archive = model.index(0, 0);
    EXPECT_EQ(archive.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_TRUE(archive.data(Qt::FontRole).value<QFont>().strikeOut());
    EXPECT_FALSE(model.index(1, 0).data(Qt::ForegroundRole).isValid());
    // The tip says what the colour and the strike-out mean.
    EXPECT_EQ(archive.data(Qt::ToolTipRole).toString(),
              "Red: changed since the last synchronisation with the hosting service\n"
              "Struck out: hidden on the published site");
    EXPECT_FALSE(model.index(1, 0).data(Qt::ToolTipRole).isValid());
    iconsAsked.clear();
    model.index(1, 0).data(Qt::DecorationRole);
    EXPECT_EQ(iconsAsked, (std::vector<std::string>{"Folder"}));
}

TEST_F(CatalogTreeViewTest, ExpandingInTheViewLoadsAndCollapsingDiscards)
{
    Show();
    const QModelIndex shop = IndexOf(1000);
    view->expand(shop);
    EXPECT_TRUE(Node(1000)->Expanded);
    ASSERT_EQ(view->Model().rowCount(shop), 2);
    EXPECT_EQ(Text(view->Model().index(0, 0, shop)), "Shoes");

    view->collapse(shop);
    EXPECT_FALSE(Node(1000)->Expanded);
    EXPECT_EQ(view->Model().rowCount(shop), 1);
    EXPECT_EQ(Node(1001), nullptr);
}

TEST_F(CatalogTreeViewTest, LocatingInTheManagerExpandsAndSelectsInTheView)
{
    Show();
    tree.LocateItem(1003, nullptr);
    const QModelIndex boots = IndexOf(1003);
    ASSERT_TRUE(boots.isValid());
    EXPECT_TRUE(view->isExpanded(IndexOf(1000)));
    EXPECT_TRUE(view->isExpanded(IndexOf(1001)));
    EXPECT_TRUE(view->selectionModel()->isSelected(boots));
    EXPECT_EQ(view->currentIndex(), boots);

    // And the user's selection reaches the manager.
    view->selectionModel()->setCurrentIndex(IndexOf(1002), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(SelectedId(), 1002);
    EXPECT_EQ(tree.GetCurrentItemId(), 1002);
}

TEST_F(CatalogTreeViewTest, PersistentRowsSurviveMovesSortsAndDeletes)
{
    Manual(1000);
    Set(1001, "OrderNum = 100");
    Set(1002, "OrderNum = 200");
    Show(toExpandTopLevel);
    QPersistentModelIndex socks(IndexOf(1002));
    ASSERT_EQ(socks.row(), 1);

    ASSERT_TRUE(tree.MoveUp(Node(1002)));
    EXPECT_EQ(socks.row(), 0);
    EXPECT_EQ(Text(socks), "Socks");

    tree.ToggleSort(Node(1000));
    EXPECT_EQ(socks.row(), 1) << "by name again";

    tree.DeleteNode(Node(1002));
    EXPECT_FALSE(socks.isValid());
    EXPECT_EQ(view->Model().rowCount(IndexOf(1000)), 1);
}

// A press on a node and a move of the held button pick the node up: the
// drag the view starts is what the press and move give. (The test platform
// ends every drag at once, so its drop is delivered as the window system
// delivers one.)
static QDrag* PressAndMove(QWidget* viewport, QPoint from)
{
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport, from + QPoint(0, 4));
    QTest::mouseMove(viewport, from + QPoint(0, 4 + 2 * QApplication::startDragDistance()));
    return viewport->parentWidget()->findChild<QDrag*>();
}

TEST_F(CatalogTreeViewTest, DraggingMovesTheItemThroughTheManager)
{
    Show(toExpandTopLevel);
    view->AllowMovingByDrag();
    tree.Expand(Node(1001));
    QWidget* viewport = view->viewport();
    const QPoint shoes = view->visualRect(IndexOf(1001)).center();

    // Onto its own child: refused, the page stays where it was.
    QDrag* drag = PressAndMove(viewport, shoes);
    ASSERT_NE(drag, nullptr) << "the press and move on a page started no drag";
    ASSERT_NE(drag->mimeData(), nullptr);
    EXPECT_FALSE(DragOnto(viewport, view->visualRect(IndexOf(1003)).center(), *drag->mimeData(), Qt::MoveAction));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, view->visualRect(IndexOf(1003)).center());
    delete drag;
    EXPECT_EQ(Column(1001, "ParentItemId"), 1000);

    // Onto another folder: moved there, and still the selected page.
    drag = PressAndMove(viewport, view->visualRect(IndexOf(1001)).center());
    ASSERT_NE(drag, nullptr);
    const QPoint archive = view->visualRect(IndexOf(1010)).center();
    EXPECT_TRUE(DragOnto(viewport, archive, *drag->mimeData(), Qt::MoveAction));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, archive);
    delete drag;
    EXPECT_EQ(Column(1001, "ParentItemId"), 1010);
    EXPECT_TRUE(view->isExpanded(IndexOf(1010)));
    EXPECT_EQ(view->currentIndex(), IndexOf(1001));

    // Another view's nodes are not this tree's pages: a drop of them moves nothing.
    QMimeData foreign;
    foreign.setData("application/x-tolvex-tree-node", "1");
    EXPECT_FALSE(DragOnto(viewport, view->visualRect(IndexOf(1000)).center(), foreign, Qt::MoveAction));
}

// A tree that only shows and selects (a dialog's page picker) starts no drag.
TEST_F(CatalogTreeViewTest, ATreeWithoutMovingStartsNoDrag)
{
    Show(toExpandTopLevel);
    EXPECT_EQ(PressAndMove(view->viewport(), view->visualRect(IndexOf(1000)).center()), nullptr);
    EXPECT_TRUE(view->currentIndex().isValid()) << "the press still selects";
}

// The caption edit hands on only what the user typed: closed untouched (as
// when the focus moves on from a new item's node) it renames nothing.
TEST_F(CatalogTreeViewTest, OnlyATypedCaptionReachesTheModel)
{
    Show(toEditNewCaption);
    tree.LocateItem(1001, nullptr);
    const QModelIndex shoes = IndexOf(1001);
    ASSERT_TRUE(shoes.isValid());
    QSignalSpy edited(&view->Model(), &TTreeModel::captionEdited);
    view->edit(shoes);
    auto* line = view->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "Shoes");
    view->itemDelegate()->setModelData(line, &view->Model(), shoes);
    EXPECT_EQ(edited.count(), 0);

    line->selectAll();
    QTest::keyClicks(line, "Sandals");
    view->itemDelegate()->setModelData(line, &view->Model(), shoes);
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.front().at(0).toInt(), 1001);
    EXPECT_EQ(edited.front().at(1).toString(), "Sandals");
    EXPECT_EQ(Text(IndexOf(1001)), "Sandals");
}

namespace {

// A page of the web tree that the user can drag onto another loaded page,
// and that page: neither its parent already nor inside its own subtree.
struct TMovablePage {
    TTreeNode* page = nullptr;
    TTreeNode* onto = nullptr;
};

TMovablePage FindMovablePage(TTreeManager& tree)
{
    const auto inside = [](TTreeNode* node, TTreeNode* subtree) {
        for (TTreeNode* up = node; up; up = up->Parent)
            if (up == subtree)
                return true;
        return false;
    };
    for (TTreeNode* page : tree.AllNodes()) {
        if (!page->IsItem() || !page->Parent)
            continue;
        for (TTreeNode* onto : tree.AllNodes())
            if (onto->IsItem() && onto != page->Parent && !inside(onto, page) &&
                tree.CanPlaceItem(onto, page->Data->GetDataItemId(), page->Data->ItemType))
                return {page, onto};
    }
    return {};
}

}  // namespace

// The trees of the main window as the window makes them: in the web tree a
// page pressed and dragged with the held button onto another page moves
// there and stays the selected page; the templates tree beside it only
// shows and selects, so the same gesture there starts no drag.
TEST(MainWindowTrees, APageDraggedInTheWebTreeMovesAndTheTemplatesTreeStartsNoDrag)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    f.Window().resize(1100, 720);
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    TCatalogWindowUI& ui = *f.Shell().CatalogUI();
    TCatalogTreeView* view = ui.WebTreeView();
    TTreeManager& tree = *ui.WebTree();
    ASSERT_TRUE(view->isVisible());
    for (int row = 0; row < view->model()->rowCount(); ++row)
        view->expand(view->model()->index(row, 0));

    const TMovablePage found = FindMovablePage(tree);
    ASSERT_NE(found.page, nullptr) << "no page of the new catalog can be moved onto another";
    const int dataItemId = found.page->Data->GetDataItemId();
    TTreeNode* onto = found.onto;
    QWidget* viewport = view->viewport();
    view->scrollTo(view->Model().IndexOf(found.page));
    QDrag* drag = PressAndMove(viewport, view->visualRect(view->Model().IndexOf(found.page)).center());
    ASSERT_NE(drag, nullptr) << "the press and move on a page of the web tree started no drag";
    ASSERT_NE(drag->mimeData(), nullptr);
    view->scrollTo(view->Model().IndexOf(onto));
    const QPoint target = view->visualRect(view->Model().IndexOf(onto)).center();
    EXPECT_TRUE(DragOnto(viewport, target, *drag->mimeData(), Qt::MoveAction)) << "the drop was refused";
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, target);
    delete drag;

    TTreeNode* moved = tree.GetSelectedNode();
    ASSERT_NE(moved, nullptr);
    ASSERT_TRUE(moved->IsItem());
    EXPECT_EQ(moved->Data->GetDataItemId(), dataItemId) << "the moved page is no longer the selected one";
    EXPECT_EQ(moved->Parent, onto) << "the page did not move onto the page it was dropped on";
    EXPECT_TRUE(view->isExpanded(view->Model().IndexOf(onto)));

    TCatalogTreeView* templates = ui.TemplatesTreeView();
    ASSERT_NE(templates, nullptr);
    ASSERT_GT(templates->model()->rowCount(), 0);
    if (!templates->isVisible())
        f.Window().Actions().ViewTemplates->trigger();
    ASSERT_TRUE(templates->isVisible());
    const QModelIndex first = templates->model()->index(0, 0);
    EXPECT_EQ(PressAndMove(templates->viewport(), templates->visualRect(first).center()), nullptr)
        << "a press and move in the templates tree started a drag";
    QTest::mouseRelease(templates->viewport(), Qt::LeftButton, {}, templates->visualRect(first).center());
}
