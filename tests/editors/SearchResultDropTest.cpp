// Found items dragged from the search results onto the web tree: the drag
// may enter the tree anywhere (over no row, over a page that cannot hold
// the item) and is placed where it is dropped, as a user's pointer crosses
// the tree to the page it aims at.
#include "DragAndDrop.h"
#include "framework/MainWindowFixture.h"

#include "catalog/TreeManager.h"
#include "catalog/TreeNode.h"
#include "catalog/ui/CatalogTreeView.h"
#include "catalog/ui/TreeModel.h"
#include "editors/Registration.h"
#include "shell/CatalogWindowUI.h"
#include "shell/FrameSearchResult.h"
#include "shell/MainWindowSearch.h"
#include "shell/TreeCommands.h"
#include "shell/TreePaneCommands.h"

#include <QComboBox>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kCeilingMs = 60000;

TEST(SearchResultDrop, AFoundPageDraggedAcrossTheTreeIsPlacedWhereItIsDropped)
{
    TMainWindowFixture f(RegisterFrameworkClasses);
    f.Window().resize(1100, 720);
    ASSERT_EQ(f.CreateAndOpen("shop", 1), "");
    f.Window().SearchBox()->setEditText("Contact");
    f.Window().Actions().Search->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !f.Shell().Search().IsSearching() && f.Shell().Search().SearchResult(); }, kCeilingMs));
    TFrameSearchResult* results = f.Shell().Search().SearchResult();
    QTreeWidget* list = results->List();
    ASSERT_GE(list->topLevelItemCount(), 1);
    list->setCurrentItem(list->topLevelItem(0));
    const std::vector<TSearchResults::TFound> found = results->SelectedItems();
    ASSERT_EQ(found.size(), 1u);
    const int item = found.front().Item.GetDataItemId();

    // The drag as the list makes it.
    std::unique_ptr<QMimeData> drag(list->model()->mimeData({list->currentIndex()}));
    ASSERT_NE(drag, nullptr);
    ASSERT_TRUE(results->IsOwnDrag(drag.get()));

    // A page that can hold the found page, other than its own parent.
    TCatalogTreeView* view = f.Shell().CatalogUI()->WebTreeView();
    ASSERT_NE(view, nullptr);
    const std::unique_ptr<TTreeCommands> trees = f.Shell().Search().Trees().MakeTreeCommands();
    TTreeNode* target = nullptr;
    for (TTreeNode* node : view->Manager().AllNodes())
        if (node->IsItem() && node->ItemId() != item &&
            trees->CanPlace(node, {{item, found.front().Item.ItemType, found.front().Caption}})) {
            target = node;
            break;
        }
    ASSERT_NE(target, nullptr) << "no page of the new catalog can hold " << found.front().Caption;
    const int targetId = target->ItemId();
    view->scrollTo(view->Model().IndexOf(target));
    const QPoint onTarget = view->visualRect(view->Model().IndexOf(target)).center();
    // Below the last row: no page there, so the found page cannot be placed where the pointer enters.
    const QPoint belowTheRows(onTarget.x(), view->viewport()->height() - 2);
    ASSERT_EQ(TTreeModel::NodeOf(view->indexAt(belowTheRows)), nullptr) << "the tree fills its pane";

    EXPECT_TRUE(DragAlong(view->viewport(), {belowTheRows, onTarget}, *drag, Qt::CopyAction | Qt::MoveAction))
        << "the drag was refused where it entered the tree";
    TTreeNode* placed = nullptr;
    for (TTreeNode* node : view->Manager().AllNodes())
        if (node->IsItem() && node->Parent && node->Parent->IsItem() && node->Parent->ItemId() == targetId &&
            node->Data->LinkedItemId == item)
            placed = node;
    EXPECT_NE(placed, nullptr) << "no placement of the found page below the page it was dropped on";
}

}  // namespace
