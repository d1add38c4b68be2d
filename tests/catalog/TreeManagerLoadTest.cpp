// The tree manager's loading and display on a real catalog: lazy levels,
// captions per language with their fall-backs, order, filters, drawing and
// refreshing.
#include "TreeManagerFixture.h"

#include "common/Exceptions.h"

using namespace tree_test;
using TCaptions = std::vector<std::string>;

// Open reads only the items whose parent is 1. A node with children gets a single "-" placeholder
// child so that it shows an expand button, while a childless node gets none.
TEST_F(TreeManagerTest, LoadsOnlyTheTopLevelUntilANodeIsExpanded)
{
    Item(1000, 2, 1, "Shop");
    Item(1001, 100, 1000, "Shoes");
    Item(1002, 100, 1001, "Boots");
    Item(1010, 2, 1, "Empty");
    Open();

    // The top level comes sorted by caption: "Empty" comes before "Shop" although it was added
    // later.
    EXPECT_EQ(Captions(), (TCaptions{"Empty", "Shop"}));
    EXPECT_EQ(Captions(Node(1000)), (TCaptions{"-"})) << "a placeholder gives the expand button";
    EXPECT_TRUE(Node(1010)->Children.empty());
    EXPECT_EQ(Node(1001), nullptr) << "children are not read before the expansion";

    tree.Expand(Node(1000));
    EXPECT_EQ(Captions(Node(1000)), (TCaptions{"Shoes"}));
    EXPECT_EQ(Captions(Node(1001)), (TCaptions{"-"}));

    // Collapsing discards the subtree; the next expansion reads the database again.
    Item(1003, 100, 1000, "Apron");
    // Item 1003 was added after the first expansion. It appears only because Collapse turns the
    // children back into a placeholder and the next Expand queries again.
    tree.Collapse(Node(1000));
    EXPECT_EQ(Captions(Node(1000)), (TCaptions{"-"}));
    tree.Expand(Node(1000));
    EXPECT_EQ(Captions(Node(1000)), (TCaptions{"Apron", "Shoes"}));
    // A depth of 0 means every wait cursor the loads took was released again.
    EXPECT_EQ(env.Gui().WaitDepth(), 0);
}

TEST_F(TreeManagerTest, CaptionsFollowTheLanguageWithTheirFallBacks)
{
    // EN and DE are the catalog's languages, with EN as the default; the tree is then asked for DE
    // captions.
    env.Db().SetLanguages({"EN", "DE"}, "EN");
    Item(1000, 100, 1);
    Name(1000, "XXX", "Alpha");  // only under "XXX": every language
    Item(1001, 100, 1);
    Name(1001, "DE", "Beta");
    Name(1001, "XXX", "Aaa");  // both: the greater text
    Item(1002, 100, 1);
    Name(1002, "EN", "Gamma");  // only in the default language
    Item(1003, 100, 1);         // no name at all

    tree.SetLangCode("DE");
    Open();
    EXPECT_EQ(Node(1000)->Caption, "Alpha");
    EXPECT_EQ(Node(1001)->Caption, "Beta");
    EXPECT_EQ(Node(1002)->Caption, "Gamma") << "fall-back to the default language";
    EXPECT_EQ(Node(1003)->Caption, "(No name for the language)");

    // toNoNameFallback turns off the fall-back to the default language only, so 1002, which has
    // only an EN name, now shows the placeholder text.
    Open(toNoNameFallback);
    EXPECT_EQ(Node(1002)->Caption, "(No name for the language)");
}

TEST_F(TreeManagerTest, SiblingsByOrderNumberThenCaptionIgnoringCase)
{
    // Order numbers first, then the captions without regard to case, in
    // every script: an order by bytes, or one that lowers ASCII letters
    // only, puts "Delta" before "charlie", "Banana" before "apple" and
    // "Вишня" before "банан".
    Item(1000, 100, 1, "Delta");
    Item(1001, 100, 1, "charlie");
    Item(1002, 100, 1, "bravo");
    Item(1003, 100, 1, "alpha");
    Set(1000, "OrderNum = 100");
    Set(1001, "OrderNum = 100");
    Set(1003, "OrderNum = 300");
    Item(1010, 2, 1002, "cherry");
    Item(1011, 2, 1002, "Вишня");
    Item(1012, 2, 1002, "apple");
    Item(1013, 2, 1002, "яблоко");
    Item(1014, 2, 1002, "Banana");
    Item(1015, 2, 1002, "банан");
    // Item 1002 has no order number and comes first, so an unset number sorts before 100. Next
    // come the two items with 100, "charlie" before "Delta" because case is ignored, and last
    // alpha with 300.
    const TCaptions top{"bravo", "charlie", "Delta", "alpha"};
    // No order numbers are set below 1002, so the captions alone decide. The Latin names come
    // before the Cyrillic ones, and within each script case is ignored.
    const TCaptions below{"apple", "Banana", "cherry", "банан", "Вишня", "яблоко"};

    // The query's order, the in-memory sort's, the query's again after a
    // collapse and after a reload: one order.
    Open();
    tree.Expand(Node(1002));
    EXPECT_EQ(Captions(), top);
    EXPECT_EQ(Captions(Node(1002)), below);
    // Passing nullptr sorts the root's children. The in-memory comparison must give the same order
    // as the database query.
    tree.SortChildren(nullptr);
    tree.SortChildren(Node(1002));
    EXPECT_EQ(Captions(), top);
    EXPECT_EQ(Captions(Node(1002)), below);
    tree.Collapse(Node(1002));
    tree.Expand(Node(1002));
    EXPECT_EQ(Captions(Node(1002)), below) << "collapsed and expanded";
    Open();
    tree.Expand(Node(1002));
    EXPECT_EQ(Captions(), top) << "reloaded";
    EXPECT_EQ(Captions(Node(1002)), below) << "reloaded";
}

TEST_F(TreeManagerTest, FiltersOfTheOptions)
{
    // Item 1004 is a placement that refers to item 1002 and is listed under that item's caption,
    // "Product".
    Item(1000, 2, 1, "Empty folder");
    Item(1001, 2, 1, "Full folder");
    Item(1002, 200, 1001, "Product");
    Item(1003, 100, 1, "Page");
    Item(1004, 200, 1, "Placement", 1002);

    Open();
    EXPECT_EQ(Captions(), (TCaptions{"Empty folder", "Full folder", "Page", "Product"}));
    // Only the type-2 folder without children is dropped; "Full folder" stays because it holds the
    // product.
    Open(toHideEmptyFolders);
    EXPECT_EQ(Captions(), (TCaptions{"Full folder", "Page", "Product"}));
    Open(toPageTypesOnly);
    EXPECT_EQ(Captions(), (TCaptions{"Page"}));
    // toDataItemsOnly leaves out the type-200 placement at the top level but keeps the folders and
    // the page.
    Open(toDataItemsOnly);
    EXPECT_EQ(Captions(), (TCaptions{"Empty folder", "Full folder", "Page"}));

    const std::vector<std::string> parameters{"AllowItemType=2", "AllowItemType=1); DROP TABLE Items; --"};
    // Only "AllowItemType=2" is applied, so only the two type-2 folders remain. The later Opens
    // still find every item, so the Items table is intact.
    tree.Setup(1, toAllowedTypesOnly, 0, &parameters);
    EXPECT_EQ(Captions(), (TCaptions{"Empty folder", "Full folder"})) << "a parameter that is no number is left out";

    // The hidden types still apply at the next Open, which passes no filter option.
    tree.SetHiddenItemTypes({2});
    Open();
    EXPECT_EQ(Captions(), (TCaptions{"Page", "Product"}));
}

TEST_F(TreeManagerTest, ReloadOptionsExpandAndSelect)
{
    Item(1000, 2, 1, "A");
    Item(1001, 100, 1000, "A1");
    Item(1002, 100, 1001, "A11");
    Item(1010, 2, 1, "B");
    Item(1011, 100, 1010, "B1");

    // "A" sorts before "B", so only A is expanded.
    Open(toExpandFirst);
    EXPECT_TRUE(Node(1000)->Expanded);
    EXPECT_FALSE(Node(1010)->Expanded);

    Open(toExpandTopLevel);
    EXPECT_TRUE(Node(1000)->Expanded && Node(1010)->Expanded);
    // toExpandTopLevel opens one level only, so A's child A1 stays collapsed.
    EXPECT_FALSE(Node(1001)->Expanded);

    Open(toExpandAll);
    // A11 lies three levels down, so it has a node only if every level was expanded.
    ASSERT_NE(Node(1002), nullptr);

    tree.Setup(1, toSelectInitial, 1011, nullptr);
    // 1011 lies under B, which toSelectInitial alone does not expand, so the selection falls back
    // to the first top-level node, 1000.
    EXPECT_EQ(SelectedId(), 1000) << "an initial item that is not loaded selects the first node";
    tree.Setup(1, toSelectInitial | toExpandTopLevel, 1010, nullptr);
    EXPECT_EQ(SelectedId(), 1010);

    // An empty tree reloads without error.
    Open(toExpandFirst | toSelectInitial, 5);
    EXPECT_TRUE(tree.Root().Children.empty());
    EXPECT_EQ(tree.GetCurrentItemId(), 0);
}

TEST_F(TreeManagerTest, DrawingShowsStateOfTheItem)
{
    // Item 1000 hangs under 3000, outside the opened tree; it matters only as the data item of
    // placement 1001.
    Item(1000, 200, 3000, "Data item");
    Set(1000, "NotVisible = 1");
    Item(1001, 100, 1, "Placement", 1000);
    Set(1001, "IsSynchronized = 0");
    Item(1002, 100, 1, "Warning");
    Set(1002, "UserPriority = 2");
    Item(1003, 100, 1, "Error");
    Set(1003, "UserPriority = 4");
    Open();

    // The second argument says whether the node is drawn as selected.
    const TNodeStyle placement = tree.CustomDrawItem(Node(1001), false);
    EXPECT_TRUE(placement.StrikeOut) << "visibility comes from the data item's row";
    EXPECT_EQ(placement.FontColor, kUnpublishedColor) << "red follows the placement's own row";
    const TNodeStyle warning = tree.CustomDrawItem(Node(1002), false);
    EXPECT_FALSE(warning.StrikeOut);
    EXPECT_FALSE(warning.FontColor.has_value());
    // UserPriority 2 gives the warning background and 4 the error background; neither sets a font
    // colour.
    EXPECT_EQ(warning.Background, kWarningBackground);
    EXPECT_EQ(tree.CustomDrawItem(Node(1003), false).Background, kErrorBackground);
    EXPECT_FALSE(tree.CustomDrawItem(Node(1003), true).Background.has_value()) << "not while drawn selected";

    // toNoUnpublishedColor removes the red font even though the placement is still unsynchronized.
    Open(toNoUnpublishedColor);
    EXPECT_FALSE(tree.CustomDrawItem(Node(1001), false).FontColor.has_value());
}

TEST_F(TreeManagerTest, TemplateFoldersDrawTheirDefaultTemplateBold)
{
    Item(1000, 2, 5, "Templates");
    Item(1001, 100, 1000, "Main");
    Item(1002, 100, 1000, "Other");
    // This row stores 1001 for folder 1000, and the tree reads it as the folder's
    // DefaultTemplateId.
    env.Db().Exec("INSERT INTO CNumbers (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                  "MemberType, NumberValue) VALUES ('shop', 1000, 513, 1, 1, 'XXX', 0, 101, 1001)");
    Open(0x1962, 5);
    // The folder must be expanded for the template nodes 1001 and 1002 to exist before they are
    // drawn.
    ASSERT_TRUE(Node(1000)->Expanded);
    EXPECT_EQ(Node(1000)->Data->DefaultTemplateId, 1001);
    EXPECT_TRUE(tree.CustomDrawItem(Node(1001), false).Bold);
    EXPECT_FALSE(tree.CustomDrawItem(Node(1002), false).Bold);
}

TEST_F(TreeManagerTest, ImagesFromTheRowThenTheItemTypeThenDotLine)
{
    Item(1000, 2, 1, "Folder");
    Item(1001, 100, 1, "Own image");
    Set(1001, "ExpandedImageCode = 'Folder'");
    Item(1002, 200, 1, "Product");
    Item(1003, 100, 1, "Missing image");
    Set(1003, "ExpandedImageCode = 'Nowhere'");
    Open();
    // A type-2 item without an image code of its own shows "Folder". "Nowhere" names no image, so
    // item 1003 falls back to "DotLine".
    EXPECT_EQ(Node(1000)->ImageName, "Folder");
    EXPECT_EQ(Node(1001)->ImageName, "Folder");
    EXPECT_EQ(Node(1002)->ImageName, "DotLine") << "the type's image is not cached";
    EXPECT_EQ(Node(1003)->ImageName, "DotLine");
}

TEST_F(TreeManagerTest, RefreshingFollowsTheDatabase)
{
    Item(1000, 2, 1, "Folder");
    Item(1001, 100, 1000, "Page");
    Item(1002, 100, 1000, "Gone");
    Item(1003, 100, 1001, "Deep");
    Open(toExpandFirst);
    tree.SetSelected(Node(1002));

    env.Db().Exec("UPDATE CStrings SET StringValue = 'Renamed' WHERE ItemId = 1001");
    Set(1001, "NotVisible = 1");
    // 1001 is expanded before the refresh, so the refresh has to restore that expansion after
    // rereading the row.
    tree.Expand(Node(1001));
    // RefreshItem returns true when the id has a node and false when it has none, as for 4242
    // below.
    EXPECT_TRUE(tree.RefreshItem(1001, env.Connection()));
    EXPECT_EQ(Node(1001)->Caption, "Renamed");
    EXPECT_FALSE(Node(1001)->Data->Visible);
    EXPECT_TRUE(Node(1001)->Expanded) << "an expanded node is expanded again";
    EXPECT_EQ(Captions(Node(1001)), (TCaptions{"Deep"}));

    env.Db().Exec("DELETE FROM Items WHERE ItemId = 1002");
    EXPECT_TRUE(tree.RefreshItemNodes(1002, env.Connection()));
    EXPECT_EQ(Node(1002), nullptr) << "an item deleted from the database loses its node";
    // The deleted node was the selected one, so nothing stays selected and SelectedId gives 0.
    EXPECT_EQ(SelectedId(), 0);
    EXPECT_FALSE(tree.RefreshItem(4242, env.Connection()));

    env.Db().Exec("UPDATE CStrings SET StringValue = 'Shop' WHERE ItemId = 1000");
    // InvalidateAll only marks the captions as stale; the node keeps "Folder" until it is drawn
    // again.
    tree.InvalidateAll();
    EXPECT_EQ(Node(1000)->Caption, "Folder");
    tree.CustomDrawItem(Node(1000), false);
    EXPECT_EQ(Node(1000)->Caption, "Shop") << "a stale caption is read at the next paint";
}

TEST_F(TreeManagerTest, AFolderThatLosesItsChildrenLeavesATreeWithoutEmptyFolders)
{
    Item(1000, 2, 5, "Folder");
    Item(1001, 100, 1000, "Template");
    Open(toHideEmptyFolders, 5);
    env.Db().Exec("DELETE FROM Items WHERE ItemId = 1001");
    // After false the caller must not use the node again, because it has been freed, as the
    // nullptr lookup next confirms.
    EXPECT_FALSE(tree.RefreshNode(Node(1000), nullptr)) << "the refresh says the node went";
    EXPECT_EQ(Node(1000), nullptr);
}

TEST_F(TreeManagerTest, RefreshingAnExpandedNodeThatGoesLeavesNothingToExpand)
{
    // An expanded folder whose last child was deleted: the refresh hides the folder, and must not
    // expand the node it has just freed. The same for an expanded item whose own row is gone.
    Item(1000, 2, 5, "Folder");
    Item(1001, 100, 1000, "Template");
    Item(1002, 2, 5, "Other folder");
    Item(1003, 100, 1002, "Kept");
    Open(toHideEmptyFolders, 5);
    tree.Expand(Node(1000));
    tree.Expand(Node(1002));
    env.Db().Exec("DELETE FROM Items WHERE ItemId = 1001");
    // RefreshItem still returns true although the refresh removed the node it was asked about.
    EXPECT_TRUE(tree.RefreshItem(1000, env.Connection()));
    EXPECT_EQ(Node(1000), nullptr);

    env.Db().Exec("DELETE FROM Items WHERE ItemId IN (1002, 1003)");
    EXPECT_TRUE(tree.RefreshItem(1002, env.Connection()));
    EXPECT_EQ(Node(1002), nullptr);
    // Both folders are gone, so no node remains at any level.
    EXPECT_TRUE(tree.AllNodes().empty());
}

TEST_F(TreeManagerTest, ExpandingTheWholeTreeEndsInACatalogWithALoop)
{
    // The tree's root hangs below its own child: every level shows the other again.
    Item(600001, 2, 600002, "Root");
    Item(600002, 2, 600001, "Child");
    Item(600003, 100, 600002, "Page");
    // Every level shows the other folder again, so an expansion without a stop would never end.
    Open(toExpandAll, 600001);
    ASSERT_NE(Node(600003), nullptr);
    // Fewer than 10 nodes shows that the expansion stops at the repetition instead of unrolling
    // the loop.
    EXPECT_LT(tree.AllNodes().size(), 10U);

    EXPECT_FALSE(tree.FindNext("nothing like this")) << "the search ends too";
}

// UpdateSelectedCaption reads only the name in the current language, with no fall-back to another
// language or to the caption given when the item was created.
TEST_F(TreeManagerTest, SelectedCaptionTakesTheOwnNameWithoutFallBacks)
{
    env.Db().SetLanguages({"EN", "DE"}, "EN");
    Item(1000, 100, 1, "Shared");
    Open();
    tree.SetSelected(Node(1000));
    Name(1000, "EN", "English");
    tree.UpdateSelectedCaption(1000, env.Connection());
    EXPECT_EQ(Node(1000)->Caption, "English");
    env.Db().SetCurrentLangCode("DE");
    tree.UpdateSelectedCaption(1000, env.Connection());
    EXPECT_EQ(Node(1000)->Caption, "") << "no name of its own in German";
    // An id other than the selected node's leaves that node's caption as it is.
    tree.UpdateSelectedCaption(4242, env.Connection());
    EXPECT_EQ(Node(1000)->Caption, "");
}

TEST_F(TreeManagerTest, UnnamedItemShowsTheTagNameOfItsGlobalIdWhenAsked)
{
    struct TNamingHost : TCatalogTreeHost {
        using TCatalogTreeHost::TCatalogTreeHost;
        // Only id 8 gets a name; an empty result keeps the placeholder text, as item 1000 shows.
        std::string GetItemIdName(int itemId) override { return itemId == 8 ? "Settings" : ""; }
    };
    TNamingHost naming{{env.Db(), env.Catalog(), queries, copier, bookkeeping, env.Gui(), nullptr, nullptr, {}}};
    TTreeManager named(naming);
    named.Attach(env.Connection(), "", "shop");
    Item(8, 2, 1);
    Item(1000, 100, 1);

    named.Setup(1, toGlobalIdNames, 0, nullptr);
    ASSERT_EQ(named.Root().Children.size(), 2U);
    EXPECT_EQ(named.Root().Children[0]->Caption, "Settings");
    EXPECT_EQ(named.Root().Children[1]->Caption, "(No name for the language)");
    named.Setup(1, 0, 0, nullptr);
    // Without toGlobalIdNames the same unnamed item shows the placeholder instead of "Settings".
    EXPECT_EQ(named.Root().Children[0]->Caption, "(No name for the language)");
}

TEST_F(TreeManagerTest, DatabaseErrorReachesTheCallerAndTheHourglassEnds)
{
    Item(1000, 100, 1, "Page");
    // Without CStrings the load query fails. The exception reaches the caller, the wait cursor is
    // still released, and no partly loaded nodes stay behind.
    env.Db().Exec("DROP TABLE CStrings");
    EXPECT_THROW(Open(), ECriticalTolvexException);
    EXPECT_EQ(env.Gui().WaitDepth(), 0);
    EXPECT_TRUE(tree.Root().Children.empty());
}
