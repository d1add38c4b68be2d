// The tree and list data frames in the main window's editor pane on a real
// catalog: the stories list with its deletions, renames, moves and new
// folders (undoable, written by Save, dropped by Cancel), the "All Stories"
// tab of a story, and the list of a service's fields with its dialog.
#include "EditorPaneHelpers.h"
#include "../DragAndDrop.h"

#include "catalog/CatalogBookkeeping.h"
#include "catalog/TreeManager.h"
#include "catalog/TreeNode.h"
#include "catalog/ui/CatalogTreeView.h"
#include "shell/CatalogWindowUI.h"
#include "common/WellKnownIds.h"
#include "editors/framework/FrameClass.h"
#include "editors/framework/ItemEditorContainer.h"
#include "editors/framework/ui/QtFrameSite.h"
#include "editors/Registration.h"
#include "editors/framework/ItemEditingContext.h"
#include "editors/framework/lists/FrameTreeDataEditor.h"
#include "editors/framework/TabsEditor.h"
#include "editors/framework/lists/TreeDataView.h"
#include "storage/QueryGuard.h"
#include "storage/RecordValues.h"
#include "storage/TolvexObject.h"
#include "storage/TolvexObjectContext.h"
#include "storage/ObjectFactory.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Replies queued on f.Boxes() before a step that shows a question. kYes lets the deletion or the
// save go ahead and kNo declines it. kCancel, as the All Stories test shows, leaves the user where
// the question was asked. Each reply is meant for one question, so it is queued before the click
// or key that asks.
constexpr int kYes = 6;
constexpr int kNo = 7;
constexpr int kCancel = 2;

// Creates the item straight in the catalog on the main connection, outside any editor. It then
// writes the item's name in the default language through the object factory and saves that object
// at once. So every fixture item is already stored, named and readable by a frame opened
// afterwards. The returned id is what the tests select, drag and check.
int AddItem(TMainWindowFixture& f, int itemType, int parent, const std::string& name)
{
    TCatalog& catalog = f.Root().Catalog();
    const int id = catalog.CreateItem(itemType, parent, 0, "shop", f.Main(), 0);
    std::unique_ptr<TTolvexObject> names = catalog.GetObjectFactory().CreateObjectTyped(id, 1, 0, f.Main(), "shop");
    names->SetLangString("ItemName", f.Data().GetDefaultLangCode(), name, 0);
    names->Save();
    return id;
}

// Reads the stored parent on the main connection, so unsaved moves in a frame never show here. The
// tests take 0 as the mark of a deleted item.
int ParentOf(TMainWindowFixture& f, int id) { return f.Root().Catalog().GetParentItemId(id, "shop", f.Main()); }

// The stored name in the default language, so a caption typed in the tree shows here only after
// the save.
std::string NameOf(TMainWindowFixture& f, int id)
{
    return f.Data().GetItemName(id, f.Main(), f.Data().GetDefaultLangCode());
}

// The captions of the tree's nodes, children indented under their parents.
std::vector<std::string> Shown(QTreeView& tree)
{
    // Depth-first walk over the view's model. Each row's first-column text gets two spaces per
    // level, so Archive with its story reads {"Archive", "  Old news"}. The std::function lets the
    // lambda call itself for the children.
    std::vector<std::string> lines;
    std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int depth) {
        for (int row = 0; row < tree.model()->rowCount(parent); ++row) {
            const QModelIndex index = tree.model()->index(row, 0, parent);
            lines.push_back(std::string(depth * 2, ' ') + index.data().toString().toStdString());
            walk(index, depth + 1);
        }
    };
    walk(QModelIndex(), 0);
    return lines;
}

// The caption of an item's node; empty when the tree does not show it.
QString Caption(TTreeDataView& tree, int id) { return tree.IndexOf(id).data().toString(); }

void Select(TTreeDataView& tree, int id)
{
    // IndexOf gives an invalid index when the tree does not show the item. The assertion then ends
    // only this helper, not the calling test, which goes on with the old current node.
    const QModelIndex index = tree.IndexOf(id);
    ASSERT_TRUE(index.isValid()) << id;
    tree.setCurrentIndex(index);
}

// Drags the selected nodes onto the node of Target, as the mouse does.
bool DragSelectionOnto(TTreeDataView& tree, int targetId)
{
    // Builds the drag's mime data from the selected indexes, as the view does when a drag starts.
    // DragOnto then drops it on the centre of the target's row with move and copy allowed. The
    // tests read the result as whether the tree took the drop; the unique_ptr frees the data
    // either way.
    std::unique_ptr<QMimeData> data(tree.model()->mimeData(tree.selectionModel()->selectedIndexes()));
    return DragOnto(tree.viewport(), tree.visualRect(tree.IndexOf(targetId)).center(), *data,
                    Qt::MoveAction | Qt::CopyAction);
}

// Types a new caption into the node being edited in place (an empty one
// clears it) and confirms it.
void TypeCaption(TTreeDataView& tree, const QString& text)
{
    // The caption editor is a QLineEdit inside the viewport, and the last visible one found is
    // taken.
    QLineEdit* edit = nullptr;
    for (QLineEdit* open : tree.viewport()->findChildren<QLineEdit*>())
        if (open->isVisible())
            edit = open;  // an editor closed before waits hidden for its deletion
    ASSERT_NE(edit, nullptr) << "no caption editor open";
    // Selecting everything first makes the typed text replace the caption instead of adding to it.
    edit->selectAll();
    // keyClicks types nothing for an empty string, so Backspace on the selection is what empties
    // the caption.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    // Return commits the caption. processEvents lets the commit, and any error box it raises,
    // happen before the caller checks.
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Each test gets a new catalog, opened in the main window. It holds an Archive folder with Old
// news inside, and First, Second and Third directly under item 10, the root the stories list
// shows.
class StoriesListFrame : public ::testing::Test {
protected:
    StoriesListFrame() : f(RegisterFrameworkClasses)
    {
        EXPECT_EQ(f.CreateAndOpen(), "");
        folder = AddItem(f, 2, 10, "Archive");
        old = AddItem(f, 3002, folder, "Old news");
        first = AddItem(f, 3002, 10, "First");
        second = AddItem(f, 3002, 10, "Second");
        third = AddItem(f, 3002, 10, "Third");
    }
    TTreeDataView* Open()
    {
        // Opens the stories list in the main editor, and processEvents lets the frame be built
        // before its tree is looked up. Focus goes to the tree so that Delete, F2 and Ctrl+Z key
        // clicks reach it. Returns nullptr when no tree was built.
        f.Shell().ExecuteAction("Action=MainPageEditor&ItemType=10", false);
        QCoreApplication::processEvents();
        auto* tree = Find<TTreeDataView>(f, "tvTreeData");
        if (tree)
            tree->setFocus();
        return tree;
    }
    QPushButton* Button(const char* name) { return Find<QPushButton>(f, name); }

    TMainWindowFixture f;
    int folder, old, first, second, third;
};

TEST_F(StoriesListFrame, ChangesShowAtOnceAreUndoneOneByOneWrittenBySaveAndDroppedByCancel)
{
    TTreeDataView* tree = Open();
    ASSERT_NE(tree, nullptr);
    // The stories come before the folder although the folder was created first, and Old news sits
    // indented under Archive.
    const std::vector<std::string> original{"First", "Second", "Third", "Archive", "  Old news"};
    EXPECT_EQ(Shown(*tree), original);
    EXPECT_FALSE(f.Window().findChild<QWidget*>("pnlMainClientSave")->isVisible()) << "the stories list starts without the Save bar";

    // Delete, rename, move and a new folder, each shown at once.
    auto change = [&] {
        // The order matters. The Yes reply is queued before Delete asks. The new folder is made
        // while the moved Third is selected, so it lands beside Third inside Archive (the "  2024"
        // row below).
        tree->setFocus();
        Select(*tree, first);
        f.Boxes().QueueAnswer(kYes);
        QTest::keyClick(tree, Qt::Key_Delete);
        Select(*tree, second);
        QTest::keyClick(tree, Qt::Key_F2);
        TypeCaption(*tree, "Headline");
        Select(*tree, third);
        ASSERT_TRUE(DragSelectionOnto(*tree, folder));
        QTest::mouseClick(Button("btnTreeDataNewFolder"), Qt::LeftButton);
        TypeCaption(*tree, "2024");
    };
    change();
    EXPECT_EQ(f.Boxes().Messages("question").back(), "Do you really want to delete \"First\" story?");
    EXPECT_EQ(Shown(*tree),
              (std::vector<std::string>{"Headline", "Archive", "  Third", "  Old news", "  2024"}));
    EXPECT_TRUE(f.Window().findChild<QWidget*>("pnlMainClientSave")->isVisible()) << "unsaved changes can be saved";
    // The move is shown, but the stored parent is still the root, so every change waits in the
    // frame until Save.
    EXPECT_EQ(ParentOf(f, third), 10) << "nothing written before the save";
    Shoot(f, "stories-changed");

    // Undo steps back one change at a time: the folder's caption, the folder, the move.
    tree->setFocus();
    // Three undos leave the deletion and the rename: First stays gone and Second still reads
    // Headline.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(tree, Qt::Key_Z, Qt::ControlModifier);
    const std::vector<std::string> undone{"Headline", "Third", "Archive", "  Old news"};
    EXPECT_EQ(Shown(*tree), undone);
    // The Edit menu's Undo offers the changes left.
    auto* undo = f.Window().findChild<QAction*>("actMainEditUndo");
    ASSERT_TRUE(undo);
    EXPECT_TRUE(undo->isEnabled());

    // The folder the user closed stays closed when the tree is read anew.
    Select(*tree, second);
    // Archive is collapsed just before Cancel, which reads the tree anew; the check below shows
    // the collapse survives that reload.
    tree->collapse(tree->IndexOf(folder));
    // Cancel drops the deletion and the rename that were left. The tree is back as read, the undo
    // stack is empty and First keeps its stored name.
    QTest::mouseClick(f.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(Shown(*tree), original);
    EXPECT_FALSE(tree->isExpanded(tree->IndexOf(folder)));
    EXPECT_FALSE(undo->isEnabled()) << "nothing left to undo";
    EXPECT_EQ(NameOf(f, first), "First");

    // The same five changes again, this time written by Save.
    change();
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_EQ(ParentOf(f, first), 0) << "deleted";
    EXPECT_EQ(NameOf(f, second), "Headline");
    EXPECT_EQ(ParentOf(f, third), folder);
    // The test does not know the new folder's id, so it finds the folder by its caption anywhere
    // in the tree. value(0) yields an invalid index when nothing matches, which the assertion
    // catches.
    const QModelIndex created = tree->model()
                                    ->match(tree->model()->index(0, 0), Qt::DisplayRole, "2024", 1,
                                            Qt::MatchExactly | Qt::MatchRecursive)
                                    .value(0);
    ASSERT_TRUE(created.isValid());
    const int createdId = TTreeDataView::ItemIdOf(created);
    EXPECT_GT(createdId, 0) << "the new folder is a catalog item now";
    EXPECT_EQ(ParentOf(f, createdId), folder) << "beside the story it was made next to";
    EXPECT_EQ(NameOf(f, createdId), "2024");
    Shoot(f, "stories-saved");
}

// A folder that still holds a story is refused with an error and no question. A No to a story's
// question keeps the story and leaves the context unmodified.
TEST_F(StoriesListFrame, DeletionAsksAsTheItemsRequire)
{
    TTreeDataView* tree = Open();
    ASSERT_NE(tree, nullptr);
    // A folder with a story in it cannot go, and nobody is asked.
    Select(*tree, folder);
    QTest::mouseClick(Button("btnTreeDataDelete"), Qt::LeftButton);
    EXPECT_TRUE(f.Boxes().Messages("question").empty());
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"Cannot delete \"Archive\" item."});
    // Answering No keeps the story.
    Select(*tree, old);
    f.Boxes().QueueAnswer(kNo);
    QTest::mouseClick(Button("btnTreeDataDelete"), Qt::LeftButton);
    EXPECT_TRUE(tree->IndexOf(old).isValid());
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    // Without a selected node, Edit and Delete are off.
    tree->clearSelection();
    EXPECT_FALSE(Button("btnTreeDataEdit")->isEnabled());
    EXPECT_FALSE(Button("btnTreeDataDelete")->isEnabled());
}

// A caption emptied in place is refused with its reason, never dropped
// without a word: Enter leaves the editor on it, a click elsewhere keeps the
// old caption, and the catalog never holds a story without a name.
TEST_F(StoriesListFrame, ABlankCaptionTypedInPlaceIsRefusedWithItsReason)
{
    TTreeDataView* tree = Open();
    ASSERT_NE(tree, nullptr);
    tree->setFocus();
    Select(*tree, second);
    QTest::keyClick(tree, Qt::Key_F2);
    // A single space counts as blank. The story's caption is refused with its own message,
    // distinct from the folder's "Enter name" below.
    TypeCaption(*tree, " ");
    EXPECT_EQ(f.Boxes().Messages("error"), std::vector<std::string>{"Enter page name"});
    EXPECT_TRUE(tree->IsEditing()) << "the editor stays on the caption to be typed again";
    Shoot(f, "stories-blank-caption");
    // The refused caption changed nothing, so the context is still unmodified.
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    TypeCaption(*tree, "Headline");
    EXPECT_FALSE(tree->IsEditing());
    EXPECT_EQ(Caption(*tree, second), "Headline");

    // A folder's caption is refused as well; leaving for another node keeps the old one.
    Select(*tree, folder);
    QTest::keyClick(tree, Qt::Key_F2);
    TypeCaption(*tree, "");
    EXPECT_EQ(f.Boxes().Messages("error").back(), "Enter name");
    Select(*tree, old);
    EXPECT_FALSE(tree->IsEditing());
    // Three errors in all: one for the story's blank caption, one for the folder's, and one more
    // when the selection moves away.
    EXPECT_EQ(f.Boxes().Messages("error").size(), 3u) << "the click elsewhere says it once more";
    EXPECT_EQ(Caption(*tree, folder), "Archive");

    // Save writes only the accepted rename. The folder's refused caption never took hold, so
    // Archive is stored unchanged.
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.Editor().Context()->IsModified());
    EXPECT_EQ(NameOf(f, second), "Headline");
    EXPECT_EQ(NameOf(f, folder), "Archive");
}

TEST_F(StoriesListFrame, AnItemDeletedFromTheListLeavesTheWebTreeAtTheSave)
{
    // The story placed on the home page: a link copy whose node the web tree shows.
    TCatalog& catalog = f.Root().Catalog();
    // Passing First here makes the home-page item a placement of First, which the web tree shows
    // through LinkedItemId.
    const int placement = catalog.CreateItem(3002, kHomePageItemId, first, "shop", f.Main(), 0);
    ASSERT_GT(placement, 0);
    TTreeManager& web = f.Shell().CatalogUI()->WebTreeView()->Manager();
    // Reload reads the placement made outside the web tree, and every node is then expanded before
    // any count is taken.
    web.Reload(&f.Main());
    for (TTreeNode* node : web.AllNodes())
        web.Expand(node);
    // Counts the item nodes that are the item or link to it; each bool adds 0 or 1. Before the
    // save, the one node found is the home-page placement.
    const auto nodesOf = [&](int itemId) {
        int count = 0;
        for (TTreeNode* node : web.AllNodes())
            count += node->IsItem() && (node->ItemId() == itemId || node->Data->LinkedItemId == itemId);
        return count;
    };
    ASSERT_EQ(nodesOf(first), 1) << "the placement shows in the web tree";

    TTreeDataView* tree = Open();
    ASSERT_NE(tree, nullptr);
    Select(*tree, first);
    f.Boxes().QueueAnswer(kYes);
    QTest::mouseClick(Button("btnTreeDataDelete"), Qt::LeftButton);
    // Deleting in the list changes nothing outside the frame until Save.
    EXPECT_EQ(nodesOf(first), 1) << "nothing leaves before the save";
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(ParentOf(f, first), 0) << "deleted";
    EXPECT_EQ(nodesOf(first), 0) << "the web tree still shows the deleted story";
}

// Each refused drag returns false and leaves the context unmodified. A story is no target, a
// folder cannot go onto its own story, and Old news is already in Archive.
TEST_F(StoriesListFrame, DropsFollowThePlacementRules)
{
    TTreeDataView* tree = Open();
    ASSERT_NE(tree, nullptr);
    Select(*tree, first);
    EXPECT_FALSE(DragSelectionOnto(*tree, second)) << "a story holds no stories";
    Select(*tree, folder);
    EXPECT_FALSE(DragSelectionOnto(*tree, old)) << "never into its own subtree";
    Select(*tree, old);
    EXPECT_FALSE(DragSelectionOnto(*tree, folder)) << "already there";
    EXPECT_FALSE(f.Editor().Context()->IsModified());
}

TEST_F(StoriesListFrame, AddAndEditOpenTheStoryInTheMainEditor)
{
    TTreeDataView* tree = Open();
    ASSERT_NE(tree, nullptr);
    Shoot(f, "stories-list");
    // With a story in the folder selected, the new story goes beside it.
    Select(*tree, old);
    QTest::mouseClick(Button("btnTreeDataNew"), Qt::LeftButton);
    // The test polls with WaitFor until the main editor shows an item of type 3002, the new story.
    ASSERT_TRUE(WaitFor([&] { return f.Editor().Context()->GetItemType() == 3002; }));
    const int added = f.Editor().Context()->GetTreeItemId();
    EXPECT_EQ(ParentOf(f, added), folder);
    // Cancelling the new story removes it again and returns to the stories list.
    QTest::mouseClick(f.CancelButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    // Parent 0 means the cancelled new story was removed from the catalog. The context is checked
    // for null while the editor switches back.
    EXPECT_EQ(ParentOf(f, added), 0);
    EXPECT_TRUE(WaitFor([&] { return f.Editor().Context() && f.Editor().Context()->GetItemType() == 10; }));

    // The list is opened again and its tree looked up anew, rather than reusing the pointer from
    // before the switch.
    tree = Open();
    ASSERT_NE(tree, nullptr);
    Select(*tree, second);
    QTest::mouseClick(Button("btnTreeDataEdit"), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return f.Editor().Context()->GetItemId() == second; }));
}

// Add with a new folder selected: the folder is no item until the list is
// saved, so the list is saved first (as leaving it asks) and the story goes
// into the folder the save made; not saved, the folder is gone and nothing
// is added.
TEST_F(StoriesListFrame, AddIntoANewFolderSavesTheListFirst)
{
    TTreeDataView* tree = Open();
    ASSERT_NE(tree, nullptr);
    // Spring is so far only a node in the list. The Boxes history is cleared so the count below
    // sees just the question that New asks.
    QTest::mouseClick(Button("btnTreeDataNewFolder"), Qt::LeftButton);
    TypeCaption(*tree, "Spring");
    f.Boxes().Clear();
    // No to saving: the list stays open on item type 10 and no story is created.
    f.Boxes().QueueAnswer(kNo);
    QTest::mouseClick(Button("btnTreeDataNew"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Boxes().Messages("question").size(), 1u);
    EXPECT_EQ(f.Editor().Context()->GetItemType(), 10) << "no story without its folder";

    QTest::mouseClick(Button("btnTreeDataNewFolder"), Qt::LeftButton);
    TypeCaption(*tree, "Summer");
    // Yes saves the list first, so the Summer folder becomes a catalog item and the new story's
    // parent.
    f.Boxes().QueueAnswer(kYes);
    QTest::mouseClick(Button("btnTreeDataNew"), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return f.Editor().Context()->GetItemType() == 3002; }));
    const int parent = ParentOf(f, f.Editor().Context()->GetTreeItemId());
    EXPECT_GT(parent, 0);
    EXPECT_EQ(NameOf(f, parent), "Summer");
}

TEST_F(StoriesListFrame, TheLocateCheckBoxIsRememberedForTheNextOpening)
{
    ASSERT_NE(Open(), nullptr);
    auto* locate = Find<QCheckBox>(f, "cbTreeDataLocateOnWebTree");
    ASSERT_NE(locate, nullptr);
    EXPECT_FALSE(locate->isChecked());
    // Each click writes the local setting at once, as "yes" or "no".
    QTest::mouseClick(locate, Qt::LeftButton);
    EXPECT_EQ(f.Data().GetBookkeeping().GetLocalSetting("LocateStoryOnWebTree"), "yes");

    // Opening a story leaves the list, so the next Open builds a new frame that reads the stored
    // setting.
    ASSERT_TRUE(f.Editor().OpenItem(first, first, 3002, nullptr, 0));
    ASSERT_NE(Open(), nullptr);
    locate = Find<QCheckBox>(f, "cbTreeDataLocateOnWebTree");
    EXPECT_TRUE(locate->isChecked());
    QTest::mouseClick(locate, Qt::LeftButton);
    EXPECT_EQ(f.Data().GetBookkeeping().GetLocalSetting("LocateStoryOnWebTree"), "no");
}

TEST_F(StoriesListFrame, AnImportNoticeReloadsTheTreeAndKeepsTheUnsavedChanges)
{
    TTreeDataView* tree = Open();
    ASSERT_NE(tree, nullptr);
    Select(*tree, second);
    QTest::keyClick(tree, Qt::Key_F2);
    TypeCaption(*tree, "Headline");
    // Added outside the frame, as an import would add it; the notice below then reloads the list.
    const int imported = AddItem(f, 3002, 10, "Imported");
    f.Editor().Context()->PostReloadNotice(0, 5);
    // The test polls until the imported story shows. The rename typed before is made again on the
    // reloaded tree, and the context stays modified.
    ASSERT_TRUE(WaitFor([&] { return tree->IndexOf(imported).isValid(); }));
    EXPECT_EQ(Caption(*tree, second), "Headline");
    EXPECT_TRUE(f.Editor().Context()->IsModified());
}

TEST_F(StoriesListFrame, TheAllStoriesTabOfAStoryAsksToSaveAndLeadsToTheList)
{
    // The story is opened with its context marked modified, so leaving it for the All Stories tab
    // asks to save.
    ASSERT_TRUE(f.Editor().OpenItem(first, first, 3002, nullptr, 0));
    QCoreApplication::processEvents();
    TItemEditorContainer& container = *f.Editor().Container();
    const std::string start = container.GetActiveTabName();
    f.Editor().Context()->SetModified(true);

    auto* tabs = Find<QTabWidget>(f, nullptr);
    ASSERT_NE(tabs, nullptr);
    int allStories = -1;
    // The tab is found by its text, and the assertion stops the test when no tab has it.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == "All Stories")
            allStories = i;
    ASSERT_GE(allStories, 0);
    // Cancel keeps the story open on the tab it started on.
    f.Boxes().QueueAnswer(kCancel);
    tabs->setCurrentIndex(allStories);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Boxes().Messages("question"), std::vector<std::string>{"Do you want to save changes?"});
    EXPECT_EQ(container.GetActiveTabName(), start) << "stayed on the story";
    EXPECT_EQ(f.Editor().Context()->GetItemId(), first);

    EXPECT_FALSE(container.ActivateTabByName("AllStories-list")) << "never a start tab";
    // No discards the story's changes and opens the stories list, item type 10.
    f.Boxes().QueueAnswer(kNo);
    tabs->setCurrentIndex(allStories);
    ASSERT_TRUE(WaitFor([&] { return Find<TTreeDataView>(f, "tvTreeData") != nullptr; }));
    EXPECT_EQ(f.Editor().Context()->GetItemType(), 10);
}

TEST_F(StoriesListFrame, ATreeListWithoutDefinitionValuesStaysEmptyAndUnconfigured)
{
    // The tree list frame is opened with an editor name whose definition gives it no values. There
    // is no root to read, so there are no rows, and the bottom panel with New stays hidden.
    ASSERT_TRUE(f.Editor().OpenItemWithEditor(first, first, 3002, "CommonTreeListNews", "", nullptr));
    QCoreApplication::processEvents();
    auto* frame = Find<QWidget>(f, "TFrameTreeListOfItemsViewer");
    ASSERT_NE(frame, nullptr) << "the tree list is a frame of its own, not a placeholder";
    auto* tree = frame->findChild<TTreeDataView*>("tvTreeData");
    EXPECT_EQ(tree->model()->rowCount(), 0);
    EXPECT_FALSE(frame->findChild<QPushButton*>("btnTreeDataNew")->isVisible()) << "\"DataBottom\" is not \"yes\"";
}

// A tree with an item editor of kind 2 (the company's classification codes)
// on the right of the tree, over the items under gRightEditorRoot.
int gRightEditorRoot = 0;

// Registered below as a frame class. Its settings leave everything at the default except the tree
// root and the right-hand editor kind.
class TTreeWithEditor : public TFrameTreeDataEditor {
public:
    using TFrameTreeDataEditor::TFrameTreeDataEditor;

protected:
    TFrameTreeDataEditorModel::TSettings Settings() override
    {
        TFrameTreeDataEditorModel::TSettings settings;
        settings.TreeRoot = gRightEditorRoot;
        settings.RightEditorKind = 2;
        return settings;
    }
};

TEST(TreeDataFrame, ARightHandEditorShowsTheSelectedItem)
{
    // The fixture registers the framework classes plus this test frame, under the name the editor
    // is then opened with.
    TMainWindowFixture f([](TInternalPluginsManager& registry) {
        RegisterFrameworkClasses(registry);
        registry.RegisterFrameClass(std::make_unique<TFrameClassOf<TTreeWithEditor>>(
            "TestTreeWithEditor", "TTreeWithEditor", "Items", "TestTree-list", true));
    });
    ASSERT_EQ(f.CreateAndOpen(), "");
    // The parent of the company item is used as the root, so the company item is one of the tree's
    // nodes.
    gRightEditorRoot = ParentOf(f, kCompanyItemId);
    ASSERT_TRUE(f.Editor().OpenItemWithEditor(-1, -1, 10, "TestTreeWithEditor", "", nullptr));
    QCoreApplication::processEvents();
    auto* tree = Find<TTreeDataView>(f, "tvTreeData");
    ASSERT_NE(tree, nullptr);
    auto* right = Find<QWidget>(f, "pnlTreeViewClient");
    ASSERT_TRUE(right && right->isVisible());
    // The right panel shows before any selection but holds no tab widget until a node is selected.
    EXPECT_TRUE(right->findChildren<QTabWidget*>().isEmpty());
    Select(*tree, kCompanyItemId);
    QCoreApplication::processEvents();
    EXPECT_FALSE(right->findChildren<QTabWidget*>().isEmpty()) << "the company's code editors fill the right side";
    Shoot(f, "tree-right-editor");
}

// ---- list data -------------------------------------------------------------------------------------

// A service field dialog of the test: the field's name and tag; a field
// without a tag asks to be shown again.
class TFieldDialogFrame : public QWidget, public TTolvexFrameEditor {
public:
    // Both edits are children of the frame, and each text change marks the frame modified. Place
    // hands the frame to the site's Qt widget.
    explicit TFieldDialogFrame(TFrameSite& site)
    {
        name_ = new QLineEdit(this);
        name_->setObjectName("edtFieldName");
        tag_ = new QLineEdit(this);
        tag_->setObjectName("edtFieldTag");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(name_);
        layout->addWidget(tag_);
        for (QLineEdit* edit : {name_, tag_})
            connect(edit, &QLineEdit::textChanged, this, [this] { SetModified(); });
        TQtFrameSite::Of(site)->Place(this);
    }
    void LoadFromObjects(bool) override
    {
        // setText emits textChanged, which calls SetModified. TrackChanges is cleared only while
        // the loaded values are put in.
        TrackChanges = false;
        name_->setText(QString::fromStdString(Value("FieldName")));
        tag_->setText(QString::fromStdString(Value("FieldTag")));
        TrackChanges = true;
    }
    void StoreToObjects(bool) override
    {

        Set("FieldName", name_->text().toStdString());
        Set("FieldTag", tag_->text().toStdString());
        // A blank tag adds reedit=yes. The list model then takes nothing from this pass and shows
        // the dialog again with what was typed, as the list test's seen values ("", then
        // "Duration") show.
        if (tag_->text().isEmpty())
            Set("reedit", "yes");
    }

private:
    // Params are "name=value" lines. rfind(prefix, 0) == 0 is a starts-with test, and the "=" in
    // the prefix keeps FieldName from matching a longer name. The first match wins and a missing
    // name gives an empty string, so "FieldName=Duration" yields "Duration".
    std::string Value(const std::string& name)
    {
        for (const std::string& line : *GetContext()->GetParams())
            if (line.rfind(name + "=", 0) == 0)
                return line.substr(name.size() + 1);
        return {};
    }
    // Removes every line for the name before appending one, so each name appears once, at the end
    // of the params.
    void Set(const std::string& name, const std::string& value)
    {
        std::vector<std::string>& params = *GetContext()->GetParams();
        std::erase_if(params, [&](const std::string& line) { return line.rfind(name + "=", 0) == 0; });
        params.push_back(name + "=" + value);
    }
    QLineEdit* name_;
    QLineEdit* tag_;
};

// The tabs editor below holds a pointer to this frame class, which lives at namespace scope for
// the whole run.
const TFrameClassOf<TFieldDialogFrame> kFieldDialogFrame("", "TFieldDialogFrame");

void RegisterWithFieldDialog(TInternalPluginsManager& registry)
{
    RegisterFrameworkClasses(registry);
    // Each instance of the service field editor becomes a tabs editor with a single Field tab
    // showing the dialog frame above.
    registry.RegisterBuiltinClass("TTolvexServiceFieldEditor", [](const std::string& name, const std::string& params) {
        return std::unique_ptr<TAbstractPluginClass>(new TTabsEditor(
            name, params, {{"Field", "Field", &kFieldDialogFrame, {}}}, {0, 1, 3, 4}, true));
    });
}

// Answers the field dialogs as they show, one answer each (name, tag);
// what each held when it showed goes to Seen.
void AnswerFieldDialogs(std::vector<std::pair<QString, QString>> answers, QStringList* seen = nullptr)
{
    // The answers and the function sit in shared_ptrs, so every timer's copy of the lambda works
    // on the same queue and can schedule the same function again. They are scheduled before the
    // click that opens the dialog, and the timers fire from within the dialog's own event loop.
    auto queue = std::make_shared<std::vector<std::pair<QString, QString>>>(std::move(answers));
    auto fill = std::make_shared<std::function<void()>>();
    *fill = [=] {
        auto* dialog = QApplication::activeModalWidget();
        auto* nameEdit = dialog ? dialog->findChild<QLineEdit*>("edtFieldName") : nullptr;
        // Polls every 5 ms until a modal widget with the name field is active and not yet
        // answered. The "answered" mark keeps a dialog that is still closing from taking a second
        // answer.
        if (!nameEdit || dialog->property("answered").toBool()) {
            QTimer::singleShot(5, *fill);
            return;
        }
        dialog->setProperty("answered", true);
        // seen gets the name the dialog showed before it is overwritten.
        if (seen)
            *seen << nameEdit->text();
        const auto [name, tag] = queue->front();
        queue->erase(queue->begin());
        nameEdit->setText(name);
        dialog->findChild<QLineEdit*>("edtFieldTag")->setText(tag);
        dialog->findChild<QPushButton*>("btnContainerOk")->click();
        // With answers left, polling starts again for the next dialog.
        if (!queue->empty())
            QTimer::singleShot(5, *fill);
        else
            *fill = nullptr;  // breaks the cycle; the copy running now stays whole
    };
    QTimer::singleShot(0, *fill);
}

int CountFields(TMainWindowFixture& f, int itemId)
{
    // Counts the stored ServiceField instances of the item on the main connection, so rows held in
    // the list until Save are not counted.
    TQueryGuard query(f.Main());
    query->SetSQL("SELECT COUNT(*) AS N FROM CObjectInstances WHERE CatalogCode = 'shop' AND ItemId = :ItemId "
                  "AND ClassId = :ClassId");
    query->SetParam("ItemId", itemId);
    query->SetParam("ClassId", f.Root().ObjectContext().GetClassId("ServiceField"));
    TAbstractRecordset& r = query->Open(true);
    return std::stoi(FieldText(r, "N"));
}

// Keys reach a frame's shortcuts only in the active window, as after a click into the control.
void Focus(QWidget& control)
{
    control.window()->activateWindow();
    control.setFocus();
    QCoreApplication::processEvents();
}

std::vector<std::string> Rows(QTreeWidget& list)
{
    // One entry per top-level row, with its first two columns joined by "|", e.g.
    // "Duration|duration".
    std::vector<std::string> rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        rows.push_back(list.topLevelItem(i)->text(0).toStdString() + "|" + list.topLevelItem(i)->text(1).toStdString());
    return rows;
}

TEST(ListDataFrame, ServiceFieldsAreAddedEditedAndDeletedUndoablyUntilSave)
{
    TMainWindowFixture f(RegisterWithFieldDialog);
    ASSERT_EQ(f.CreateAndOpen(), "");
    // A service item named Massage, opened with the service fields list editor.
    const int service = AddItem(f, 3301, 1, "Massage");
    ASSERT_TRUE(f.Editor().OpenItemWithEditor(service, service, 3301, "ListDataEditorServiceFields", "", nullptr));
    QCoreApplication::processEvents();
    auto* list = Find<QTreeWidget>(f, "lvListData");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(f.Window().findChild<QLabel*>("pnlMainClientCaption")->text(), "Service: Massage") << "the definition's caption template";
    EXPECT_EQ(list->headerItem()->text(0), "Name");
    EXPECT_EQ(list->headerItem()->text(3), "Description");
    list->setFocus();
    QPushButton* add = Find<QPushButton>(f, "btnListDataAdd");
    ASSERT_TRUE(add->isVisible());

    // A field without a tag comes back with what was typed; nothing is taken before.
    QStringList seen;
    // The first dialog shows an empty name and gets a tag-less answer, so it comes back holding
    // "Duration"; the second answer adds the row.
    AnswerFieldDialogs({{"Duration", ""}, {"Duration", "duration"}}, &seen);
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(seen, (QStringList{"", "Duration"})) << "the dialog was shown again with the typed name";
    AnswerFieldDialogs({{"Room", "room"}});
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(Rows(*list), (std::vector<std::string>{"Duration|duration", "Room|room"}));
    EXPECT_TRUE(f.Editor().Context()->IsModified());
    Shoot(f, "service-fields");

    Focus(*list);
    // Undo removes the last row added, Room, so Save writes one field.
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Rows(*list), std::vector<std::string>{"Duration|duration"});
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    EXPECT_EQ(CountFields(f, service), 1);

    // Edit starts from the row's values; Delete asks; Cancel brings both back.
    list->setCurrentItem(list->topLevelItem(0));
    seen.clear();
    // Edit opens the dialog on the selected row's values, so it first shows "Duration".
    AnswerFieldDialogs({{"Length", "length"}}, &seen);
    QTest::mouseClick(Find<QPushButton>(f, "btnListDataEdit"), Qt::LeftButton);
    EXPECT_EQ(seen, QStringList{"Duration"});
    EXPECT_EQ(Rows(*list), std::vector<std::string>{"Length|length"});
    f.Boxes().QueueAnswer(kYes);
    Focus(*list);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(f.Boxes().Messages("question").back(), "Do you really want to delete the field?");
    EXPECT_TRUE(Rows(*list).empty());
    // The deletion changes only the list. The stored field stays until Save, and Cancel brings the
    // row back as stored.
    EXPECT_EQ(CountFields(f, service), 1) << "deleted only by the save";
    QTest::mouseClick(f.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(Rows(*list), std::vector<std::string>{"Duration|duration"});

    list->setCurrentItem(list->topLevelItem(0));
    // Deleted by the button this time, answered Yes and saved, which leaves no stored field.
    f.Boxes().QueueAnswer(kYes);
    QTest::mouseClick(Find<QPushButton>(f, "btnListDataDelete"), Qt::LeftButton);
    QTest::mouseClick(f.SaveButton(), Qt::LeftButton);
    EXPECT_EQ(CountFields(f, service), 0);
}

}  // namespace
