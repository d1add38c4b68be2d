// The actions of generation rules that walk the catalog tree: each rule runs
// for a page of the fixture catalog and the page document is compared with
// the XML it should hold.
#include "XmlBuilderFixture.h"
#include "generation/XmlBuilderRunCache.h"
#include "storage/TolvexItem.h"

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace xml_builder_test {
namespace {

// One row of the parameterized suite: the rule text, the page it runs for and the exact fragment
// the test expects. The why text is both the failure message and, through CaseName, the generated
// test name, so each why must give a distinct name.
struct TRuleCase {
    // A plain C string read up to its terminating zero by CaseName and printed by PrintTo, so it
    // must never be null.
    const char* why;
    // Key=value pairs, each ending in '&' as the cases write them; a key such as ItemType may
    // appear more than once and the cases expect the values to combine.
    std::string rule;
    int itemId;  // the page (its own tree item)
    // Compared as a whole string with Run's result, so attribute order and whitespace count; an
    // empty string means the rule writes nothing at all.
    std::string expected;
};

// GoogleTest prints a parameter in failures and test lists: the case's reason, not its bytes.
void PrintTo(const TRuleCase& c, std::ostream* os)
{
    *os << c.why;
}

// GoogleTest builds a new fixture for each parameter, so no case sees items, pages or a cancelled
// log left by another case.
class XmlBuilderItemsTest : public XmlBuilderFixture,
                            public ::testing::WithParamInterface<TRuleCase> {};

TEST_P(XmlBuilderItemsTest, TheRuleWritesItsFragment)
{
    const TRuleCase& c = GetParam();
    // Run takes the rule and the page's item id and returns the fragment written; any extra
    // attribute or element anywhere in it fails the case.
    EXPECT_EQ(Run(c.rule, c.itemId), c.expected) << c.why;
}

// Appended to every rule that writes items; the cases expect each item as a CommonNames element,
// as the literal in the CountChildItemType case shows, and Name and Names build that text for the
// other cases.
const std::string kNamesTag = "ClassXmlTag=CommonNames&";

// The case's reason in CamelCase ("parent of the tree item" -> ParentOfTheTreeItem), so that
// test names are the same from run to run and can be picked with a filter.
std::string CaseName(const ::testing::TestParamInfo<TRuleCase>& info)
{
    std::string name;
    // Starts true so that the first kept character is upper-cased.
    bool upper = true;
    for (const char* p = info.param.why; *p != '\0'; ++p) {
        // The cast keeps isalnum and toupper away from negative char values, for which their
        // behaviour is undefined.
        const unsigned char c = static_cast<unsigned char>(*p);
        // Every non-alphanumeric character is dropped and upper-cases the next kept one, e.g.
        // "AllChilds: flat, depth first" becomes AllChildsFlatDepthFirst and "ancestor's" becomes
        // AncestorS.
        if (std::isalnum(c) == 0) {
            upper = true;
            continue;
        }
        // Letters are only ever raised, never lowered, so "the TagName wrapper" keeps its inner
        // capitals and gives TheTagNameWrapper.
        name += upper ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
        upper = false;
    }
    // A reason made only of punctuation would give an empty name, which GoogleTest does not accept
    // as a test name.
    return name;
}

// The names come out as Actions/XmlBuilderItemsTest.TheRuleWritesItsFragment/ParentOfTheTreeItem.
// The expectations rely on the fixture's tree: 110, 111 and 112 are the visible children of 100 in
// that order, 120 is below 112, 200 holds only the hidden 210, and 300 is a link placement of 110
// under 1.
INSTANTIATE_TEST_SUITE_P(
    Actions, XmlBuilderItemsTest,
    ::testing::Values(
        TRuleCase{"Object of the current item", "Action=Object&ItemId=current&" + kNamesTag, 110, Name(110)},
        TRuleCase{"the TagName wrapper holds the output", "TagName=Me&Action=Object&ItemId=current&" + kNamesTag, 110,
                  "<Me>" + Name(110) + "</Me>"},
        TRuleCase{"without ItemId Object starts from item 0 and writes nothing", "Action=Object&" + kNamesTag, 110, ""},
        TRuleCase{"an unknown action leaves an empty wrapper", "TagName=Box&Action=objects&" + kNamesTag, 110, "<Box/>"},
        TRuleCase{"parent of the tree item", "Action=Object&ItemId=parent&" + kNamesTag, 110, Name(100)},
        TRuleCase{"next visible sibling", "Action=Object&ItemId=nexttree&" + kNamesTag, 111, Name(112)},
        TRuleCase{"next sibling of the same type: none", "Action=Object&ItemId=nexttreetype&" + kNamesTag, 111, ""},
        TRuleCase{"previous visible sibling", "Action=Object&ItemId=prevtree&" + kNamesTag, 111, Name(110)},
        TRuleCase{"PageItemId names the visible link copy",
                  "TagName=P&Action=Object&ItemId=current&AddPageItemId=Yes&" + kNamesTag, 110,
                  "<P PageItemId=\"300\">" + Name(110) + "</P>"},
        TRuleCase{"AddPageItemId must be exactly Yes",
                  "TagName=P&Action=Object&ItemId=current&AddPageItemId=yes&" + kNamesTag, 110, "<P>" + Name(110) + "</P>"},
        TRuleCase{"Childs in tree order", "Action=Childs&ItemId=100&" + kNamesTag, 110, Names({110, 111, 112})},
        TRuleCase{"Childs of one type (by tag name)", "Action=Childs&ItemId=100&ItemType=Article&" + kNamesTag, 110,
                  Names({110, 111})},
        TRuleCase{"item types by name and number combine", "Action=Childs&ItemId=100&ItemType=Section&ItemType=20&" + kNamesTag,
                  110, Names({110, 111, 112})},
        TRuleCase{"an item type that names no type is dropped", "Action=Childs&ItemId=100&ItemType=Nothing&" + kNamesTag,
                  110, Names({110, 111, 112})},
        TRuleCase{"Childs with a wrapper per item", "Action=Childs&ItemId=112&ItemTagName=Row&" + kNamesTag, 110,
                  "<Row>" + Name(120) + "</Row>"},
        TRuleCase{"hidden children are not listed", "Action=Childs&ItemId=200&" + kNamesTag, 110, ""},
        TRuleCase{"ObjectAndChilds", "Action=ObjectAndChilds&ItemId=112&" + kNamesTag, 110, Name(112) + Name(120)},
        TRuleCase{"AllChilds: flat, depth first, with Level and ParentItemId",
                  "Action=AllChilds&ItemId=100&ItemType=Section&ItemType=Article&" + kNamesTag, 110,
                  Name(110, "Level=\"0\" ParentItemId=\"100\"") + Name(111, "Level=\"0\" ParentItemId=\"100\"") +
                      Name(112, "Level=\"0\" ParentItemId=\"100\"") + Name(120, "Level=\"1\" ParentItemId=\"112\"")},
        TRuleCase{"AllChilds visits every level but writes the listed types",
                  "Action=AllChilds&ItemId=100&ItemType=Article&" + kNamesTag, 110,
                  Name(110, "Level=\"0\" ParentItemId=\"100\"") + Name(111, "Level=\"0\" ParentItemId=\"100\"") +
                      Name(120, "Level=\"1\" ParentItemId=\"112\"")},
        TRuleCase{"AllChilds without ItemType writes nothing", "Action=AllChilds&ItemId=100&" + kNamesTag, 110, ""},
        TRuleCase{"AllChilds wrappers: descendants go beside their ancestor's wrapper",
                  "Action=AllChilds&ItemId=100&ItemType=Section&ItemTagName=W&" + kNamesTag, 110,
                  "<W>" + Name(112, "Level=\"0\" ParentItemId=\"100\"") + "</W>"},
        TRuleCase{"AllChilds with a member comparison lets no row through",
                  "Action=AllChilds&ItemId=100&ItemType=Article&Condition=Price>1&" + kNamesTag, 110, ""},
        TRuleCase{"AllChilds with an XPath condition filters the rows",
                  "Action=AllChilds&ItemId=100&ItemType=Article&XmlCondition=/Page[not(@treeitemid = 111)]&" + kNamesTag,
                  110, Name(110, "Level=\"0\" ParentItemId=\"100\"") + Name(120, "Level=\"1\" ParentItemId=\"112\"")},
        TRuleCase{"Hierarchy: the item, then its ancestors up to the root",
                  "Action=Hierarchy&ItemId=current&" + kNamesTag, 120,
                  Name(120, "Level=\"1\"") + Name(112, "Level=\"2\"") + Name(100, "Level=\"3\"")},
        TRuleCase{"Hierarchy of one type counts only what it writes",
                  "Action=Hierarchy&ItemId=current&ItemType=Section&" + kNamesTag, 120,
                  Name(112, "Level=\"1\"") + Name(100, "Level=\"2\"")},
        TRuleCase{"HierarchyAndRoot: the path to the page opened",
                  "TagName=Menu&Action=HierarchyAndRoot&RootItemId=1&" + kNamesTag, 110,
                  "<Menu SelectedItemId=\"110\">" + Name(100, "indent=\"0\"") + Name(110, "indent=\"1\"") +
                      Name(111, "indent=\"1\"") + Name(112, "indent=\"1\"") + Name(200, "indent=\"0\"") +
                      Name(110, "indent=\"0\"", 300) + "</Menu>"},
        TRuleCase{"HierarchyAndRoot for a child of the root opens its children",
                  "TagName=Menu&Action=HierarchyAndRoot&RootItemId=1&" + kNamesTag, 100,
                  "<Menu SelectedItemId=\"100\">" + Name(100, "indent=\"0\"") + Name(110, "indent=\"1\"") +
                      Name(111, "indent=\"1\"") + Name(112, "indent=\"1\"") + Name(200, "indent=\"0\"") +
                      Name(110, "indent=\"0\"", 300) + "</Menu>"},
        TRuleCase{"HierarchyAndRoot for a deeper page: the path's items, then the page among its siblings",
                  "TagName=Menu&Action=HierarchyAndRoot&RootItemId=1&" + kNamesTag, 120,
                  "<Menu SelectedItemId=\"120\">" + Name(100, "indent=\"0\"") + Name(112, "indent=\"1\"") +
                      Name(120, "indent=\"2\"") + Name(200, "indent=\"0\"") + Name(110, "indent=\"0\"", 300) +
                      "</Menu>"},
        TRuleCase{"HierarchyAndRoot for a page outside the root",
                  "TagName=Menu&Action=HierarchyAndRoot&RootItemId=112&" + kNamesTag, 110,
                  "<Menu SelectedItemId=\"110\">" + Name(120, "indent=\"0\"") + "</Menu>"},
        TRuleCase{"HierarchyAndRoot counts the items of a type below each entry",
                  "TagName=Menu&Action=HierarchyAndRoot&RootItemId=100&ItemType=Section&CountChildItemType=Article&" +
                      kNamesTag,
                  112,
                  "<Menu SelectedItemId=\"112\"><CommonNames indent=\"0\" ItemId=\"112\" TreeItemId=\"112\" "
                  "NumChilds=\"1\"/></Menu>"},
        TRuleCase{"TreeInfo of a hidden item", "Action=TreeInfo&ItemId=210&", 110,
                  "<TreeInfo TreeItemId=\"210\" LinkedItemId=\"210\" ItemType=\"20\" ParentItemId=\"200\" Visible=\"0\"/>"},
        TRuleCase{"TreeInfo of a link placement", "Action=TreeInfo&ItemId=300&", 110,
                  "<TreeInfo TreeItemId=\"300\" LinkedItemId=\"110\" ItemType=\"20\" ParentItemId=\"1\" Visible=\"1\"/>"}),
    CaseName);

// A publishing run keeps menu entries, and the run of a page's siblings, to
// copy them into the next pages: every page's menu is the one written
// without the run cache, whether the page opens children below its entry
// (112), shares its siblings with the page before (110, 111), sits deeper
// (120), has other siblings at the same level (220) or comes back after others.
TEST_F(XmlBuilderFixture, MenusWrittenWithTheRunCacheAreTheMenusWrittenWithout)
{
    // Adds 220 under 200, beside the hidden 210, so that one page opens a branch that none of 110,
    // 111, 112 or 120 opens.
    AddItem(220, kArticle, 200, 2, "Cup");
    const std::string rule = "TagName=Menu&Action=HierarchyAndRoot&RootItemId=1&" + kNamesTag;
    // The order matters: 111 follows 110 and shares its siblings, 112 opens its children, 120 sits
    // deeper, and 111, 110 and 100 come back after other pages have run.
    const int pages[] = {110, 111, 112, 120, 220, 111, 110, 100};
    std::vector<std::string> expected;
    for (const int page : pages) {
        // A new page before each run, with no cache set, makes each expected string one page's
        // menu on its own.
        NewPage();
        expected.push_back(Run(rule, page));
    }
    // One cache serves all sixteen runs, so the second pass starts from everything the first pass
    // kept and is still checked against the menus written without it.
    TXmlBuilderRunCache cache;
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < std::size(pages); ++i) {
            NewPage();
            // The cache is handed to the builder after each NewPage and before Run, and it
            // outlives every page written with it.
            builder->SetRunCache(&cache);
            EXPECT_EQ(Run(rule, pages[i]), expected[i]) << "page " << pages[i] << ", pass " << pass;
        }
}

// A menu reads the items of a section's hundreds of pages together: the
// menu is the one written when every item was read by itself, across more
// items than one read takes, with values in several languages and tables,
// an item with two objects of a class, an item without objects, a second
// placement of a page and a hidden page among them.
TEST_F(XmlBuilderFixture, AMenuOfManySiblingsIsTheMenuOfItemsReadOneByOne)
{
    // 1200 siblings under 112, with ids 1000 to 2199.
    constexpr int kSiblings = 1200;
    constexpr int kFirst = 1000;
    for (int i = 0; i < kSiblings; ++i) {
        const int id = kFirst + i;
        // i == 40 (id 1040) is a second placement of 1003 and gets no objects of its own, because
        // the loop continues at once.
        if (i == 40) {
            AddItem(id, kArticle, 112, i + 2, "", kFirst + 3);  // a second placement of the fourth page
            continue;
        }
        // Id 1007 gets an empty name and only 1011 gets the trailing true flag; every other
        // sibling is named "Page i".
        AddItem(id, kArticle, 112, i + 2, i == 7 ? "" : "Page " + std::to_string(i), 0, i == 11);
        // Every third sibling (i = 0, 3, 6, ...) has no objects. That includes 1003, whose second
        // placement is 1040, so the read must handle items that give no rows.
        if (i % 3 == 0)
            continue;
        AddInstance(id, kProduct, 5);
        AddString(id, kProduct, 5, 1, "Name " + std::to_string(i));
        AddString(id, kProduct, 5, 1, "Name DE " + std::to_string(i), 0, "DE");
        // Index 1 is written before index 0, so the output order can only come from the index and
        // not from the order of insertion.
        AddString(id, kProduct, 5, 2, "tag b", 1);
        AddString(id, kProduct, 5, 2, "tag a", 0);
        AddNumber(id, kProduct, 5, 153, 9.95 + i);
        // Text and date values are written as rows straight into their tables; the text holds a
        // newline.
        catalog.Exec("INSERT INTO CText (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                     "MemberType, TextValue) VALUES ('shop', :ItemId, 10, 5, 51, 'EN', 0, 51, :Text)",
                     {{"ItemId", id}, {"Text", "Summary\nof " + std::to_string(i)}});
        catalog.Exec("INSERT INTO CDates (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                     "MemberType, DateValue) VALUES ('shop', :ItemId, 10, 5, 201, 'XXX', 0, 201, :Day)",
                     {{"ItemId", id}, {"Day", 45000.5 + i}});
        // A second Product instance for i = 1, 11, 31, ... (i = 21 was already skipped as a
        // multiple of 3); 1181 is one of them, which the assert below checks.
        if (i % 10 == 1) {
            AddInstance(id, kProduct, 2);
            AddString(id, kProduct, 2, 1, "Second " + std::to_string(i));
        }
    }
    // Two ClassXmlTag values, so both CommonNames and Product objects are written for each entry.
    const std::string rule =
        "TagName=Menu&Action=HierarchyAndRoot&RootItemId=1&ClassXmlTag=CommonNames&ClassXmlTag=Product&";
    // Page 1500 (i = 500) sits in the middle of the siblings.
    const int page = kFirst + 500;
    // Each sibling's objects and value caches are loaded one item at a time, so the reference menu
    // comes from reads made item by item.
    for (int id = kFirst; id < kFirst + kSiblings; ++id) {
        TTolvexItem* item = collection.GetItem(id);
        item->LoadObjects();
        item->LoadValueCaches();
    }
    const std::string oneByOne = Run(rule, page);
    // 1199 is the last sibling (1199 % 3 == 2, so it has objects); finding its name shows the
    // reference menu is not cut short.
    ASSERT_NE(oneByOne.find("Name 1199"), std::string::npos);
    ASSERT_NE(oneByOne.find("Second 1181"), std::string::npos);

    // Clearing the collection and starting a new page leave the second run without the items
    // loaded above, yet its menu must still equal oneByOne.
    collection.Clear();
    NewPage();
    EXPECT_EQ(Run(rule, page), oneByOne);
}

// ---- cases with objects of their own ------------------------------------------------------------

TEST_F(XmlBuilderFixture, ChildsSkipsRowsWithoutVisibilityWhileAllChildsListsThem)
{
    // Only 120 is under 112. With its NotVisible set to NULL, Childs writes nothing for it, while
    // AllChilds still writes it at Level 0 under 112.
    catalog.Exec("UPDATE Items SET NotVisible = NULL WHERE ParentItemId = 112");
    EXPECT_EQ(Run("Action=Childs&ItemId=112&ClassXmlTag=CommonNames&"), "");
    EXPECT_EQ(Run("Action=AllChilds&ItemId=112&ItemType=Article&ClassXmlTag=CommonNames&"),
              Name(120, "Level=\"0\" ParentItemId=\"112\""));
}

TEST_F(XmlBuilderFixture, AllObjectsWritesEveryObjectOfTheClass)
{
    // Two Product instances on 111, named blue and red; both must be written, so the expected
    // result holds two matching elements, each for item 111.
    AddInstance(111, kProduct, 2);
    AddInstance(111, kProduct, 3);
    AddString(111, kProduct, 2, 1, "blue");
    AddString(111, kProduct, 3, 1, "red");
    Run("Action=AllObjects&ItemId=111&ClassXmlTag=Product&");
    EXPECT_EQ(Written("/Page/Product[Name='blue' or Name='red']"), "111,111");
}

class XmlBuilderParentsTest : public XmlBuilderFixture {
protected:
    XmlBuilderParentsTest()
    {
        // Gives 120, 112 and 100 a Product named Leaf, Middle and Top, along the chain the walks
        // below climb.
        for (const auto& [item, name] : {std::pair{100, "Top"}, {112, "Middle"}, {120, "Leaf"}}) {
            AddInstance(item, kProduct, 2);
            AddString(item, kProduct, 2, 1, name);
        }
    }
};

TEST_F(XmlBuilderParentsTest, ObjectAndParentsWalksUpWhileTheConditionHolds)
{
    Run("Action=ObjectAndParents&ItemId=current&ClassXmlTag=Product&", 120);
    EXPECT_EQ(Written("/Page/Product"), "120") << "without a condition only the item itself";
    NewPage();
    Run("Action=ObjectAndParents&ItemId=current&Condition=Name<Middle&ClassXmlTag=Product&", 120);
    EXPECT_EQ(Written("/Page/Product"), "120,112") << "Leaf < Middle goes up, Middle < Middle stops";
    NewPage();
    // The XPath /Page matches in every page document, so this condition holds at each step and the
    // walk goes all the way up.
    Run("Action=ObjectAndParents&ItemId=current&XmlCondition=/Page&ClassXmlTag=Product&", 120);
    EXPECT_EQ(Written("/Page/Product"), "120,112,100") << "up to the root, which is not written";
    NewPage();
    // 120 is an Article (see the AllChilds cases) and is passed without being written, while 112
    // and 100 are Sections and are written.
    Run("Action=ObjectAndParents&ItemId=current&XmlCondition=/Page&ItemType=Section&ClassXmlTag=Product&", 120);
    EXPECT_EQ(Written("/Page/Product"), "112,100") << "the walk passes items of other types";
}

TEST_F(XmlBuilderParentsTest, ObjectOrParentsWritesTheNearestItemThatHoldsTheCondition)
{
    // Name=Top holds only at 100, so Leaf and Middle are passed and 100 alone is written.
    Run("Action=ObjectOrParents&ItemId=current&Condition=Name=Top&ClassXmlTag=Product&", 120);
    EXPECT_EQ(Written("/Page/Product"), "100");
    NewPage();
    Run("Action=ObjectOrParents&ItemId=current&Condition=Name<N&ClassXmlTag=Product&", 120);
    EXPECT_EQ(Written("/Page/Product"), "120") << "Leaf < N holds at once";
    NewPage();
    Run("Action=ObjectOrParents&ItemId=current&ClassXmlTag=Product&", 120);
    EXPECT_EQ(Page(), "") << "without a condition nothing is written";
}

TEST_F(XmlBuilderFixture, MemberObjectAndChildsWritesEachReferencedItemWithItsChildren)
{
    AddInstance(110, kProduct, 2);
    // Member 102 holds item ids by index: 112 at index 0 and 100 at index 1. The expected output
    // follows that index order.
    AddNumber(110, kProduct, 2, 102, 112, 0);
    AddNumber(110, kProduct, 2, 102, 100, 1);
    const std::string rule = "Action=MemberObjectAndChilds&ItemId=current&ClassXmlTag=Product&MemberXmlTag=Related&"
                             "IncludeClassXmlTag=CommonNames&ItemType=Article&";
    // Each Ref holds the referenced item and a Childs element of its Article children: 120 under
    // 112, and 110 and 111 under 100. 112 is left out there because it is a Section.
    EXPECT_EQ(Run("ItemTagName=Ref&" + rule),
              "<Ref>" + Name(112) + "<Childs ParentItemId=\"112\">" + Name(120) + "</Childs></Ref><Ref>" + Name(100) +
                  "<Childs ParentItemId=\"100\">" + Names({110, 111}) + "</Childs></Ref>");
    NewPage();
    EXPECT_EQ(Run(rule), "") << "without ItemTagName nothing is written";
}

TEST_F(XmlBuilderFixture, ACancelledLogStopsTheActions)
{
    // Cancelled before any rule runs; each of the five rules, including the one run through
    // ProcessFor, must give empty output.
    log.SetCancelled(true);
    for (const char* rule : {"Action=Object&ItemId=100&ClassXmlTag=CommonNames&",
                             "Action=Childs&ItemId=100&ClassXmlTag=CommonNames&",
                             "Action=AllChilds&ItemId=100&ItemType=Article&ClassXmlTag=CommonNames&",
                             "Action=Hierarchy&ItemId=120&ClassXmlTag=CommonNames&",
                             "Action=Childs&ProcessFor=AllChilds&ProcessForItemId=1&ProcessForItemType=Section&"
                             "ItemId=current&ClassXmlTag=CommonNames&"})
        EXPECT_EQ(Run(rule), "") << rule;
}

}  // namespace
}  // namespace xml_builder_test
