// The catalog queries on a real catalog database: single lookups, names
// with their fall-backs, names of many items, children, subtrees, counts,
// siblings, ancestors (also over parents that form a circle) and member
// values already used by another item.
#include "catalog/CatalogQueries.h"
#include "storage/AbstractCClassDefinition.h"
#include "support/CatalogFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using TLines = std::vector<std::string>;

// Every test gets a fresh fixture catalog with these two classes declared. The helpers below write
// rows straight into the tables with SQL, so each test sets exactly the rows that the queries
// read.
class CatalogQueriesTest : public ::testing::Test {
protected:
    CatalogQueriesTest()
    {
        // Name() writes into class 1, member 1, so every name lookup in these tests reads this
        // member and its language flags.
        catalog.DeclareClass(1, "CommonNames").Member(1, "ItemName", 1, mfIsMultiLang | mfUseDefLangForNull);
        // MemberValueExistsIn resolves the class tag "Product" and the member names Code, Price,
        // Notes and Plain through this declaration. The expected results treat them by type: Code
        // (1) compares as a string, Price (102) as a number, and Notes (52) and Plain (100) never
        // match.
        catalog.DeclareClass(10, "Product")
            .Member(1, "Code", 1)
            .Member(2, "Price", 102)
            .Member(3, "Notes", 52)
            .Member(4, "Plain", 100);
    }

    // Inserts one member row for catalog 'shop'. The language defaults to "XXX", the index to 0
    // and the instance to 1, and MemberType is 1 whatever type the member was declared with.
    void Value(const std::string& table, int itemId, int classId, int memberId, const TVariant& value,
               const std::string& lang = "XXX", int index = 0, int instanceId = 1)
    {
        // Only "CStrings" takes StringValue; CNumbers and any other table get the value in
        // NumberValue.
        const std::string column = table == "CStrings" ? "StringValue" : "NumberValue";
        catalog.Exec("INSERT INTO " + table + " (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, "
                     "IndexId, MemberType, " + column + ") VALUES ('shop', :ItemId, :ClassId, :InstanceId, "
                     ":MemberId, :Lang, :IndexId, 1, :Value)",
                     {{"ItemId", itemId}, {"ClassId", classId}, {"InstanceId", instanceId}, {"MemberId", memberId},
                      {"Lang", lang}, {"IndexId", index}, {"Value", value}});
    }
    void Name(int itemId, const std::string& lang, const std::string& name) { Value("CStrings", itemId, 1, 1, name, lang); }
    // Order() and Parent() only update an existing Items row, so AddItem must run first or the
    // UPDATE changes nothing.
    void Order(int itemId, int orderNum)
    {
        catalog.Exec("UPDATE Items SET OrderNum = :Order WHERE ItemId = :Id", {{"Order", orderNum}, {"Id", itemId}});
    }
    void Parent(int itemId, int parentId)
    {
        catalog.Exec("UPDATE Items SET ParentItemId = :P WHERE ItemId = :Id", {{"P", parentId}, {"Id", itemId}});
    }
    TAbstractDBConnection& Db() { return catalog.Connection(); }

    TCatalogFixture catalog;  // code "shop", languages EN and DE, default EN
    // Members are built in declaration order, so catalog must stay declared above queries, which
    // takes it and its context.
    TCatalogQueries queries{catalog, catalog.Context()};
};

}  // namespace

// ---- single lookups -----------------------------------------------------------------------

TEST_F(CatalogQueriesTest, SingleLookupsAnswerTheFirstRowOrNothing)
{
    catalog.AddItem(1000, 2, 1);
    catalog.AddItem(1001, 100, 1000);
    catalog.AddItem(1002, 200, 1000);
    Name(1001, "EN", "Shoes");
    // Item 1500 gets no Items row; FindUserItem answers 1500 from this string row alone.
    Value("CStrings", 1500, 602, 1, "Admin");
    Value("CStrings", 1001, 10, 1, "A-1", "XXX", 0, 7);

    EXPECT_EQ(queries.GetItemType(1002, "", Db()), 200);
    // An id without a row gives 0, not an error; the name, child and type lookups below answer 0
    // the same way.
    EXPECT_EQ(queries.GetItemType(999, "", Db()), 0);
    EXPECT_EQ(queries.FindItemByName("shoes", "", Db()), 1001) << "names compare without case";
    EXPECT_EQ(queries.FindItemByName("Boots", "", Db()), 0);
    EXPECT_EQ(queries.FindChildByName("Shoes", "", Db(), 1000), 1001);
    EXPECT_EQ(queries.FindChildByName("Shoes", "", Db(), 1), 0) << "not a child of 1";
    EXPECT_EQ(queries.FindUserItem("Admin", Db()), 1500);
    EXPECT_EQ(queries.FindInstanceByValue(1001, 10, 1, Db(), "XXX", "A-1"), 7);
    // The language must match exactly, so a value stored under "XXX" is not found under "EN",
    // unlike item names.
    EXPECT_EQ(queries.FindInstanceByValue(1001, 10, 1, Db(), "EN", "A-1"), 0) << "another language";
    EXPECT_EQ(queries.FindChildOfType(1000, 200, Db(), ""), 1002);
    EXPECT_EQ(queries.FindChildOfType(1000, 300, Db(), ""), 0);
    EXPECT_EQ(queries.ReadStringMember(1001, 1, 1, "EN", Db()), "Shoes");
    EXPECT_EQ(queries.ReadStringMember(1001, 1, 1, "DE", Db()), "") << "no fall-backs";
    // The last argument is a catalog code, and "other" has no rows at all.
    EXPECT_EQ(queries.ReadStringMemberOfCatalog(1001, 1, 1, "EN", Db(), "other"), "") << "another catalog";
}

TEST_F(CatalogQueriesTest, SearchedNamesHaveControlCharactersTurnedIntoBlanks)
{
    catalog.AddItem(1000, 100, 1);
    Name(1000, "EN", "Red Shoes");
    EXPECT_EQ(queries.FindItemByName(std::string("Red\x01Shoes"), "", Db()), 1000);
}

TEST_F(CatalogQueriesTest, ItemDescriptionOfARowAndOfNothing)
{
    catalog.AddItem(1000, 100, 1);
    // 1001 is added linked to 1000 and hidden, so its description reports Visible as false.
    catalog.AddItem(1001, 100, 1000, 1000, true);
    // NotVisible is set to NULL on purpose, to show that a null counts as visible.
    catalog.Exec("UPDATE Items SET OrderNum = 300, ExpandedImageCode = 'open', CollapsedImageCode = 'shut', "
                 "UserPriority = 4, NotVisible = NULL WHERE ItemId = 1000");

    const TItemDescription item = queries.GetItemDescription(1000, "", Db());
    EXPECT_EQ(item.ItemId, 1000);
    EXPECT_EQ(item.ParentItemId, 1);
    // 1000 was added without a link, yet it reports its own id as LinkedItemId.
    EXPECT_EQ(item.LinkedItemId, 1000);
    EXPECT_EQ(item.ItemType, 100);
    EXPECT_EQ(item.OrderNum, 300);
    EXPECT_EQ(item.ExpandedImageCode, "open");
    EXPECT_EQ(item.CollapsedImageCode, "shut");
    EXPECT_EQ(item.UserPriority, 4);
    EXPECT_TRUE(item.Visible) << "an empty NotVisible is visible";
    EXPECT_FALSE(queries.GetItemDescription(1001, "", Db()).Visible);

    // Id 0 and an absent id both give an all-zero description with Visible false, so the two
    // cannot be told apart.
    for (int id : {0, 999}) {
        const TItemDescription none = queries.GetItemDescription(id, "", Db());
        EXPECT_EQ(none.ItemId, 0);
        EXPECT_EQ(none.ItemType, 0);
        EXPECT_FALSE(none.Visible) << id;
    }
}

TEST_F(CatalogQueriesTest, SimpleListsOfIdsAndValues)
{
    catalog.AddItem(1000, 2, 1);
    catalog.AddItem(1001, 100, 1000);
    catalog.AddItem(1002, 200, 1000);
    catalog.AddItem(1003, 100, 1000, 1001);  // a placement of 1001
    Order(1001, 300);
    Order(1002, 100);
    Order(1003, 200);
    Value("CStrings", 1001, 10, 1, "second", "XXX", 1);
    Value("CStrings", 1001, 10, 1, "first", "XXX", 0);
    catalog.Exec("INSERT INTO CObjectInstances (CatalogCode, ItemId, ClassId, InstanceId) VALUES "
                 "('shop', 1001, 10, 1), ('shop', 1001, 10, 2), ('shop', 1001, 11, 3)");

    // The stale entry shows that GetChildIds replaces the list instead of appending to it.
    TLines list{"stale"};
    queries.GetChildIds(1000, list, Db());
    // Order numbers 100, 200 and 300 put 1002 first, then the placement 1003, then 1001.
    EXPECT_EQ(list, (TLines{"1002", "1003", "1001"})) << "in order numbers";
    queries.GetChildIdsOfType(1000, 100, Db(), list);
    EXPECT_EQ(list, (TLines{"1003", "1001"}));
    queries.GetChildIds(0, list, Db());
    EXPECT_TRUE(list.empty()) << "nothing for parent 0";

    // With true, the placement 1003 of 1001 is left out and only 1001 remains; with false both
    // count.
    queries.GetItemIdsOfType(100, list, true, Db(), "");
    EXPECT_EQ(list, (TLines{"1001"})) << "data items only";
    queries.GetItemIdsOfType(100, list, false, Db(), "");
    EXPECT_EQ(list.size(), 2u);

    // The rows were inserted index 1 first, so the result must come from sorting by IndexId.
    queries.ReadStringMemberList(list, 1001, 10, 1, "", "XXX", Db());
    EXPECT_EQ(list, (TLines{"first", "second"})) << "in index order";

    // ListInstanceIds appends, and it keeps only class 10, so instance 3 of class 11 is missing.
    list = {"kept"};
    queries.ListInstanceIds(1001, 10, Db(), "", list);
    EXPECT_EQ(list, (TLines{"kept", "1", "2"})) << "appended";
}

// ---- names ----------------------------------------------------------------------------------

TEST_F(CatalogQueriesTest, ItemNameFallsBackToTheDefaultLanguageAndToTheDataItem)
{
    catalog.AddItem(1000, 100, 1);
    Name(1000, "EN", "Shoes");
    Name(1000, "DE", "Schuhe");
    catalog.AddItem(1001, 100, 1);
    Name(1001, "EN", "Boots");
    catalog.AddItem(1002, 100, 1);
    Name(1002, "XXX", "Logo");
    // 1003 lies under parent 5 and links to 1000; it has no name rows, so in DE it shows 1000's
    // "Schuhe".
    catalog.AddItem(1003, 100, 5, 1000);  // a placement without names of its own
    // 1004 and 1005 link to each other, so following links never reaches a name; the lookup must
    // stop and answer "".
    catalog.AddItem(1004, 100, 1, 1005);  // two placements linked in a circle
    catalog.AddItem(1005, 100, 1, 1004);

    struct TCase {
        int itemId;
        std::string lang;
        std::string name;
        const char* why;
    } cases[] = {
        {1000, "DE", "Schuhe", "its own name in the language"},
        {1001, "DE", "Boots", "named only in the default language"},
        {1002, "DE", "Logo", "a name under XXX serves every language"},
        {1002, "EN", "Logo", "a name under XXX serves every language"},
        {1003, "DE", "Schuhe", "a placement shows its data item's name"},
        {1004, "EN", "", "links in a circle end"},
        {0, "EN", "", "id 0"},
        {1000, "", "Shoes", "the current language"},
    };
    // An empty language means the current one, which is EN, the fixture's default.
    for (const TCase& c : cases)
        EXPECT_EQ(queries.GetItemName(c.itemId, Db(), c.lang), c.name) << c.why;
}

TEST_F(CatalogQueriesTest, NamesOfManyItemsPreferTheRequestedThenTheDefaultLanguage)
{
    // FR is added so that there is an item named only in a language that is neither the requested
    // one nor the default.
    catalog.SetLanguages({"EN", "DE", "FR"}, "EN");
    // Rows inserted in an order that the choice must not depend on.
    Name(1000, "DE", "Schuhe");
    Name(1000, "EN", "Shoes");
    Name(1001, "EN", "Boots");
    Name(1001, "FR", "Bottes");
    Name(1002, "FR", "Chapeau");
    Name(1003, "DE", "Mantel");
    Name(1003, "FR", "Manteau");

    TLines names{"stale"};
    // Id 0, the unnamed 1004 and the second 1000 give no line, and the order is that of first
    // sight. 1002 has only an FR name, yet in DE it gets "Chapeau", so a name in any language
    // beats none.
    queries.GetItemNames({1000, 0, 1001, 1002, 1003, 1004, 1000}, names, Db(), "DE");
    EXPECT_EQ(names, (TLines{"1000=Schuhe", "1001=Boots", "1002=Chapeau", "1003=Mantel"}));
    // In FR, 1000 has DE and EN names but no FR one, and the default EN wins: "Shoes".
    queries.GetItemNames({1001, 1000}, names, Db(), "FR");
    EXPECT_EQ(names, (TLines{"1001=Bottes", "1000=Shoes"}));
    queries.GetItemNames({0}, names, Db(), "FR");
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(queries.GetItemNamesById({1000, 1004, 1002}, Db(), "DE"),
              (std::map<int, std::string>{{1000, "Schuhe"}, {1002, "Chapeau"}}))
        << "the same names by id, none for an item without one";
}

TEST_F(CatalogQueriesTest, NamesInOneLanguageAreReadInBatchesAndKeepEveryEntry)
{
    std::vector<int> ids;
    for (int id = 2001; id <= 2070; ++id) {
        catalog.AddItem(id, 100, 1);
        if (id % 2 == 0)
            Name(id, "DE", "n" + std::to_string(id));
        Name(id, "EN", "english");
        ids.push_back(id);
    }
    // Placing 0 at position 40 moves every later id one place on, so names[64] belongs to 2064
    // instead of 2065.
    ids.insert(ids.begin() + 40, 0);  // entries that are no ids keep their line
    ids.push_back(-5);

    TLines names;
    queries.GetItemNamesInLanguage(ids, names, Db(), "DE", "");
    // Unlike GetItemNames, every entry keeps a line, including 0, -5 and the items without a DE
    // name.
    ASSERT_EQ(names.size(), ids.size());
    EXPECT_EQ(names.front(), "2001=") << "no name in that language: empty, no fall-back";
    EXPECT_EQ(names[1], "2002=n2002");
    EXPECT_EQ(names[40], "0=");
    EXPECT_EQ(names[64], "2064=n2064") << "an id of the third batch";
    EXPECT_EQ(names.back(), "-5=");
    // Empty input still clears the output list.
    queries.GetItemNamesInLanguage({}, names, Db(), "DE", "");
    EXPECT_TRUE(names.empty());
}

// ---- children, subtrees and counts ------------------------------------------------------

TEST_F(CatalogQueriesTest, SubtreeIsListedInPreOrderWithIndentation)
{
    catalog.AddItem(1000, 2, 1);
    catalog.AddItem(1001, 100, 1000);
    catalog.AddItem(1002, 100, 1000);
    catalog.AddItem(1003, 100, 1001);
    Name(1000, "EN", "Top");
    Name(1001, "EN", "Beta");
    Name(1002, "EN", "Alpha");
    Name(1003, "XXX", "Leaf");

    TLines list{"kept"};
    // Each line is the name, "===" and the id, indented by one space plus three per level below
    // parent 1. No order numbers are set, so Alpha comes before Beta by name, and Leaf takes its
    // "XXX" name.
    queries.ListSubtree(1, list, 0, Db());
    EXPECT_EQ(list, (TLines{"kept", " Top===1000", "    Alpha===1002", "    Beta===1001", "       Leaf===1003"}))
        << "same order numbers sort by name";
}

TEST_F(CatalogQueriesTest, SubtreeAndCountOverParentsInACircleEnd)
{
    catalog.AddItem(1000, 100, 1002);
    catalog.AddItem(1001, 100, 1000);
    // Parents: 1001 under 1000, 1002 under 1001, and 1000 under 1002.
    catalog.AddItem(1002, 100, 1001);  // 1000 -> 1001 -> 1002 -> 1000

    TLines list;
    // The walk goes 1001, 1002, then back to 1000 and stops, so 3 lines and a count of 3.
    queries.ListSubtree(1000, list, 0, Db());
    EXPECT_EQ(list.size(), 3u) << "1001, 1002 and 1000 below it, none of them expanded twice";
    EXPECT_EQ(queries.CountItemsOfType(1000, 100, Db(), ""), 3) << "the walk ends where it began";
}

TEST_F(CatalogQueriesTest, ChildrenWithNamesAndVisibleChildren)
{
    catalog.AddItem(1000, 2, 1);
    catalog.AddItem(1001, 100, 1000);
    catalog.AddItem(1002, 200, 1000);
    // The fifth argument hides the item; the fourth is the item it places, with 0 for none.
    catalog.AddItem(1003, 100, 1000, 0, true);  // hidden
    catalog.AddItem(1004, 100, 1000, 1009);     // a placement of 1009
    catalog.AddItem(1009, 100, 7);
    Order(1001, 100);
    Order(1002, 200);
    Order(1004, 300);
    Name(1001, "EN", "Shoes");
    Name(1002, "DE", "Hut");
    Name(1009, "EN", "Coat");
    catalog.Exec("UPDATE Items SET NotVisible = NULL WHERE ItemId = 1002");  // visible too

    TLines list{"kept"};
    // Type 0 lists every type. 1003 has no order number and comes first, hidden or not. 1001,
    // which has only an EN name, shows it in DE, and the placement 1004 shows the name of 1009.
    queries.ListChildren(1000, list, 0, Db(), "DE", "");
    EXPECT_EQ(list, (TLines{"kept", "1003=", "1001=Shoes", "1002=Hut", "1004=Coat"}))
        << "an unnamed child takes its name in the default language";
    // ListChildren appends (see "kept"), so the list is cleared before the second call.
    list.clear();
    queries.ListChildren(1000, list, 100, Db(), "EN", "");
    EXPECT_EQ(list, (TLines{"1003=", "1001=Shoes", "1004="})) << "of one type; no fall-back in the default";

    // ListVisibleChildren replaces the list and leaves out the hidden 1003. 1002, which has only a
    // DE name, gets the fixed placeholder text in EN.
    queries.ListVisibleChildren(1000, list, 0, "EN", Db());
    EXPECT_EQ(list, (TLines{"1001=Shoes", "1002=(No name for the language)", "1004=Coat"}));
    queries.ListVisibleChildren(1000, list, 100, "DE", Db());
    EXPECT_EQ(list, (TLines{"1001=Shoes", "1004=Coat"}));
    // Parent 0 gives an empty list, and the earlier entries are cleared.
    queries.ListVisibleChildren(0, list, 0, "EN", Db());
    EXPECT_TRUE(list.empty());
}

TEST_F(CatalogQueriesTest, CountsItemsOfATypeBelowChildrenWithoutHiddenPlacements)
{
    catalog.AddItem(1000, 2, 1);
    catalog.AddItem(1001, 100, 1000);
    catalog.AddItem(1002, 2, 1000);
    catalog.AddItem(1003, 100, 1002);
    catalog.AddItem(1004, 100, 1002);
    catalog.AddItem(1005, 100, 1000);
    catalog.AddItem(1006, 100, 5, 1005, true);  // a hidden placement of 1005
    catalog.AddItem(1007, 2, 1000, 0, true);    // a hidden folder
    catalog.AddItem(1008, 100, 1007);

    // The expected 3 leaves out 1005, whose placement 1006 is hidden, and 1008, which lies below
    // the hidden folder 1007.
    EXPECT_EQ(queries.CountItemsOfType(1000, 100, Db(), ""), 3) << "1001, 1003 and 1004";
    // Of the type-2 folders only 1002 counts, since 1007 is hidden.
    EXPECT_EQ(queries.CountItemsOfType(1000, 2, Db(), ""), 1);
    // The last argument is a catalog code; no items exist under "other".
    EXPECT_EQ(queries.CountItemsOfType(1000, 100, Db(), "other"), 0);
}

TEST_F(CatalogQueriesTest, VisibleSiblingsBeforeAndAfter)
{
    catalog.AddItem(1000, 2, 1);
    const int ids[] = {1001, 1002, 1003, 1004, 1005};
    const int types[] = {100, 200, 100, 100, 100};
    for (int i = 0; i < 5; ++i) {
        // Only 1004 is hidden; order numbers run from 100 for 1001 up to 500 for 1005.
        catalog.AddItem(ids[i], types[i], 1000, 0, ids[i] == 1004);
        Order(ids[i], (i + 1) * 100);
    }

    struct TCase {
        int itemId;
        bool sameType;
        int previous;
        int next;
    } cases[] = {
        {1001, false, 0, 1002},
        {1003, false, 1002, 1005},  // 1004 is hidden
        {1003, true, 1001, 1005},
        {1005, false, 1003, 0},
        {1004, false, 0, 0},        // a hidden item is not among them
        {0, false, 0, 0},
    };
    for (const TCase& c : cases) {
        // With sameType set, the type-200 item 1002 is skipped, so 1003's previous sibling becomes
        // 1001.
        EXPECT_EQ(queries.GetPreviousSiblingId(c.itemId, "", Db(), c.sameType), c.previous) << c.itemId;
        EXPECT_EQ(queries.GetNextSiblingId(c.itemId, "", Db(), c.sameType), c.next) << c.itemId;
    }
}

// ---- ancestors ----------------------------------------------------------------------------

TEST_F(CatalogQueriesTest, AncestorsContinueAboveItem100AndEndAtTheFirstRoot)
{
    // 100 hangs under 5, which has no row of its own; 1001 is hidden and lies between 1002 and
    // 1000.
    catalog.AddItem(100, 2, 5);
    catalog.AddItem(1000, 2, 100);
    catalog.AddItem(1001, 3, 1000, 0, true);  // hidden
    catalog.AddItem(1002, 4, 1001);

    // GetParentChain goes past item 100 and stops at 5, the first id without a row. It leaves out
    // 1000, the parent of the hidden 1001.
    EXPECT_EQ(queries.GetParentChain(1002, Db()), (std::vector<int>{1001, 100, 5}))
        << "the parent of the hidden item 1001 is left out";
    // GetItemPath starts with the item itself, leaves out the hidden 1001 and ends at 100. The
    // list argument filters by item type, and an empty list allows all.
    EXPECT_EQ(queries.GetItemPath(1002, {}, Db()), (std::vector<int>{1002, 1000, 100}));
    EXPECT_EQ(queries.GetItemPath(1002, {2, 4}, Db()), (std::vector<int>{1002, 1000, 100}));
    // With only type 2 allowed, 1002 (type 4) drops out of its own path.
    EXPECT_EQ(queries.GetItemPath(1002, {2}, Db()), (std::vector<int>{1000, 100}));
    EXPECT_TRUE(queries.GetParentChain(0, Db()).empty());
    EXPECT_TRUE(queries.GetParentChain(5, Db()).empty()) << "a root has no ancestors";
    EXPECT_TRUE(queries.GetItemPath(999, {}, Db()).empty()) << "no row";
}

TEST_F(CatalogQueriesTest, AncestorsOverParentsInACircleEnd)
{
    catalog.AddItem(1000, 2, 1002);
    catalog.AddItem(1001, 2, 1000);
    catalog.AddItem(1002, 2, 1001);

    // Starting at 1000 in the circle, the walk stops before it would reach 1000 again.
    EXPECT_EQ(queries.GetParentChain(1000, Db()), (std::vector<int>{1002, 1001}));
    EXPECT_EQ(queries.GetItemPath(1000, {}, Db()), (std::vector<int>{1000, 1002, 1001}));
}

// ---- member values already used ------------------------------------------------------------

TEST_F(CatalogQueriesTest, MemberValueUsedByAnotherItem)
{
    catalog.AddItem(1000, 2, 1);
    catalog.AddItem(1001, 100, 1000);
    catalog.AddItem(1002, 200, 1);
    // Code of 1001 under its parent 1000, and Price of 1002 at index 3 under parent 1. Plain, a
    // type-100 member, holds 7 for 1001.
    Value("CStrings", 1001, 10, 1, "A-1");
    Value("CNumbers", 1002, 10, 2, 12.5, "XXX", 3);
    Value("CNumbers", 1001, 10, 4, 7.0);

    struct TCase {
        int itemType;
        int parentId;
        int itemId;
        std::string value;
        std::string member;
        std::string classTag;
        bool used;
        const char* why;
    } cases[] = {
        {0, 0, 1999, "a-1", "Code", "Product", true, "string members compare without case"},
        {0, 0, 1001, "A-1", "Code", "Product", false, "the item's own value does not count"},
        {0, 1000, 1999, "A-1", "Code", "Product", true, "below the parent"},
        {0, 1, 1999, "A-1", "Code", "Product", false, "not below that parent"},
        {0, 0, 1999, "12.5", "Price", "Product", true, "numbers, any index"},
        {200, 0, 1999, "12.5", "Price", "Product", true, "of the item type"},
        {100, 0, 1999, "12.5", "Price", "Product", false, "not of the item type"},
        {0, 0, 1999, "twelve", "Price", "Product", false, "unreadable numbers are 0"},
        {0, 0, 1999, "x", "Notes", "Product", false, "text members are never compared"},
        {0, 0, 1999, "7", "Plain", "Product", false, "nor members of type 100"},
        {0, 0, 1999, "A-1", "Code", "Unknown", false, "an unknown class"},
        {0, 0, 1999, "A-1", "Missing", "Product", false, "an unknown member"},
    };
    // Item type 0 and parent 0 mean any. The item id passed is left out of the search, which is
    // why the row's own 1001 does not count.
    for (const TCase& c : cases)
        EXPECT_EQ(queries.MemberValueExistsIn(c.itemType, c.parentId, Db(), c.itemId, c.value, c.member, c.classTag),
                  c.used)
            << c.why;
    // The class tag matches without case, so "product" finds class "Product".
    EXPECT_TRUE(queries.MemberValueExists(Db(), 1999, "A-1", "Code", "product"));
}
