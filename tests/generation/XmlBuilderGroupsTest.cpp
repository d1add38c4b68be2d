// GroupData, Statistic, ClassInfo and CategoryInfo, and the lines the
// builder writes into the log of a publishing run.
#include "XmlBuilderFixture.h"
#include "common/LogSink.h"
#include "common/WellKnownIds.h"
#include "storage/TolvexObjectContext.h"

namespace xml_builder_test {
namespace {

// Adds Product objects to item 110, the item Run processes by default, so GroupData with
// ItemId=current reads them.
class XmlBuilderGroupsTest : public XmlBuilderFixture {
protected:
    // A Product object of item 110 with a colour, a price and a weight.
    void Option(int instanceId, int color, double price, double weight)
    {
        AddInstance(110, kProduct, instanceId);
        AddNumber(110, kProduct, instanceId, 101, color);
        // A price of 0 writes no row, so the member is absent rather than zero.
        if (price != 0)
            AddNumber(110, kProduct, instanceId, 153, price);
        AddNumber(110, kProduct, instanceId, 152, weight);
    }
    void Tags(int instanceId, const std::vector<std::string>& tags)
    {
        // Tags is a multiple member: each value gets its own row, with IndexId counting from 1.
        for (std::size_t i = 0; i < tags.size(); ++i)
            AddString(110, kProduct, instanceId, 2, tags[i], static_cast<int>(i) + 1);
    }

    // Each GroupData rule here reads the current item's Product objects and wraps each group in
    // Group; callers append GroupBy and aggregates.
    const std::string kRule = "TagName=G&Action=GroupData&ItemId=current&ClassXmlTag=Product&ItemTagName=Group&";
};

TEST_F(XmlBuilderGroupsTest, GroupDataGroupsByMemberValuesInTheOrderFirstMet)
{
    // Colour 7 is met first (instances 2 and 4): prices 10 and 20, weights 1.5 + 0.25 = 1.75.
    // Colour 3 has instances 3 and 5: price 12.5 plus the missing one as 0, weights 2 + 4 = 6.
    // Prices show two decimals; weights show no trailing zeros.
    Option(2, 7, 10, 1.5);
    Option(3, 3, 12.5, 2);
    Option(4, 7, 20, 0.25);
    Option(5, 3, 0, 4);  // no price: counts as 0
    EXPECT_EQ(Run(kRule + "GroupBy=Color&Max=Price&Min=Price&Sum=Weight&Max=Weight&"),
              "<G ItemId=\"110\">"
              "<Group><Color>7</Color><MaxPrice>20.00</MaxPrice><MinPrice>10.00</MinPrice><SumWeight>1.75</SumWeight>"
              "<MaxWeight>1.5</MaxWeight></Group>"
              "<Group><Color>3</Color><MaxPrice>12.50</MaxPrice><MinPrice>0.00</MinPrice><SumWeight>6</SumWeight>"
              "<MaxWeight>4</MaxWeight></Group></G>");
    // A fresh document, so the second output is not appended to the first.
    NewPage();
    // Summing gives 10 + 12.5 + 20 + 0 = 42.50, written straight into G.
    EXPECT_EQ(Run("TagName=G&Action=GroupData&ItemId=current&ClassXmlTag=Product&Sum=Price&"),
              "<G ItemId=\"110\"><SumPrice>42.50</SumPrice></G>") << "without GroupBy one group, in the target";
}

TEST_F(XmlBuilderGroupsTest, AMultipleMemberGroupsBySortedValuesAndWritesEachOne)
{
    // All three objects share colour 1. After sorting, the tag lists b,a and a,b and A,B make one
    // key when case is ignored, so a single group holds max price 9.
    Option(2, 1, 5, 0);
    Tags(2, {"b", "a"});
    Option(3, 1, 9, 0);
    Tags(3, {"a", "b"});
    Option(4, 1, 1, 0);
    Tags(4, {"A", "B"});
    EXPECT_EQ(Run(kRule + "GroupBy=Tags&GroupBy=Color&Max=Price&"),
              "<G ItemId=\"110\"><Group><Tags>a</Tags><Tags>b</Tags><Color>1</Color><MaxPrice>9.00</MaxPrice></Group></G>")
        << "equal keys ignoring case form one group";
}

TEST_F(XmlBuilderGroupsTest, ValuesWithKeySeparatorsOrEscapesKeepTheirGroupsAndTexts)
{
    // Each list holds characters that could split or escape a joined key. The fifth list reuses
    // the first list's characters in another split, and all five must stay apart.
    const std::vector<std::vector<std::string>> groups = {
        {"x;y", "q:r"}, {"50%", "a+b"}, {"%41", "\"quoted\""}, {"line\nbreak", "tab\there"}, {"x", "y;q:r"}};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        Option(static_cast<int>(i) + 2, 1, static_cast<double>(i) + 1, 0);
        Tags(static_cast<int>(i) + 2, groups[i]);
    }
    std::string expected = "<G ItemId=\"110\">";
    // Values are sorted within each group ('"' before '%', '5' before 'a'), while the groups keep
    // the order in which they were first met.
    for (const auto& tags : {std::vector<std::string>{"q:r", "x;y"}, {"50%", "a+b"}, {"\"quoted\"", "%41"},
                             {"line\nbreak", "tab\there"}, {"x", "y;q:r"}}) {
        expected += "<Group>";
        for (const std::string& tag : tags)
            expected += "<Tags>" + tag + "</Tags>";
        expected += "</Group>";
    }
    std::string page;
    ASSERT_NO_THROW(page = Run(kRule + "GroupBy=Tags&"));
    EXPECT_EQ(page, expected + "</G>");
}

TEST_F(XmlBuilderGroupsTest, GroupDataWithoutObjectsWritesNothing)
{
    // Item 110 has no Product objects here, so neither Group elements nor the ItemId attribute
    // appear.
    EXPECT_EQ(Run(kRule + "GroupBy=Color&Max=Price&"), "<G/>");
    // No NewPage is called, so the unknown class tag adds an empty H after the G already written.
    EXPECT_EQ(Run("TagName=H&Action=GroupData&ItemId=current&ClassXmlTag=NoClass&Max=Price&"), "<G/><H/>");
}

// ---- Statistic ------------------------------------------------------------------------------

TEST_F(XmlBuilderGroupsTest, StatisticCountsTheValuesOfAMemberInItsOwnTable)
{
    // Items 110 and 111 get colour 1, rank 10 and "pen"; item 112 gets colour 2, rank 20 and
    // "Sub". All three get the same Summary text, and the date grows one day per colour step.
    for (const auto& [item, color] : {std::pair{110, 1}, {111, 1}, {112, 2}}) {
        AddInstance(item, kProduct, 2);
        AddNumber(item, kProduct, 2, 101, color);
        AddNumber(item, kProduct, 2, 100, color * 10);
        AddString(item, kProduct, 2, 1, color == 1 ? "pen" : "Sub");
        catalog.Exec("INSERT INTO CText (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                     "MemberType, TextValue) VALUES ('shop', :Item, 10, 2, 51, 'XXX', 0, 51, 'long text')",
                     {{"Item", item}});
        catalog.Exec("INSERT INTO CDates (CatalogCode, ItemId, ClassId, InstanceId, MemberId, LangCode, IndexId, "
                     "MemberType, DateValue) VALUES ('shop', :Item, 10, 2, 201, 'XXX', 0, 201, :Date)",
                     {{"Item", item}, {"Date", TDateTime{45000.0 + color}}});
    }
    struct TCase {
        const char* rule;
        const char* expected;
    };
    // Values are counted over all items: colour 1 twice and 2 once. ItemType=Section keeps only
    // 112, Summary counts 3, and an undeclared member leaves S empty.
    const TCase cases[] = {
        {"MemberXmlTag=Color&", "<Color NumValues=\"2\">1</Color><Color NumValues=\"1\">2</Color>"},
        {"MemberXmlTag=Color&ItemType=Section&", "<Color NumValues=\"1\">2</Color>"},
        {"MemberXmlTag=Rank&", "<Rank NumValues=\"2\">10</Rank><Rank NumValues=\"1\">20</Rank>"},
        {"MemberXmlTag=Name&", "<Name NumValues=\"2\">pen</Name><Name NumValues=\"1\">Sub</Name>"},
        {"MemberXmlTag=Summary&", "<Summary NumValues=\"3\">long text</Summary>"},
        {"MemberXmlTag=Released&",
         "<Released NumValues=\"2\">2023-03-16</Released><Released NumValues=\"1\">2023-03-17</Released>"},
        {"MemberXmlTag=Missing&", ""},
    };
    for (const TCase& c : cases) {
        NewPage();
        EXPECT_EQ(Run(std::string("TagName=S&Action=Statistic&ClassXmlTag=Product&") + c.rule),
                  std::string(c.expected).empty() ? "<S/>" : "<S>" + std::string(c.expected) + "</S>")
            << c.rule;
    }
    NewPage();
    EXPECT_EQ(Run("TagName=S&Action=Statistic&MemberXmlTag=Color&"), "<S/>") << "no class tag";
}

// ---- ClassInfo and CategoryInfo ---------------------------------------------------------------

// A class that describes itself with one element.
class TDescribedClass : public TFixtureClass {
public:
    using TFixtureClass::TFixtureClass;
    // Writes only a Class element with the class's tag, so the test sees which classes were
    // described.
    void WriteXml(xmlDoc* doc, xmlNode* parent) override
    {
        xmlNode* element = xmlNewDocNode(doc, nullptr, BAD_CAST "Class", nullptr);
        xmlSetProp(element, BAD_CAST "Tag", BAD_CAST GetClassXmlTag().c_str());
        xmlAddChild(parent, element);
    }
};

TEST_F(XmlBuilderFixture, ClassInfoWritesTheDescriptionOfEachNamedClass)
{
    TDescribedClass product(kProduct, "Product");
    TDescribedClass names(kNamesClassId, "CommonNames");
    // Maps the two ids to the described classes and the two tags to their ids; any other id gives
    // nullptr and any other tag gives 0.
    TTolvexObjectContext context(
        [&](int id) -> TAbstractCClassDefinition* { return id == kProduct ? &product : id == kNamesClassId ? &names : nullptr; },
        [](const std::string& tag) { return tag == "Product" ? kProduct : tag == "CommonNames" ? kNamesClassId : 0; });
    TXmlBuilder describing(doc, nullptr, generation, context);
    // "None" matches no class and is skipped. The others appear in the rule's order, directly
    // under the root, because there is no TagName.
    describing.ProcessRule(110, 110, kArticle, "Action=ClassInfo&ClassXmlTag=Product&ClassXmlTag=None&ClassXmlTag=CommonNames&",
                           catalog.Connection(), collection, "shop", false);
    EXPECT_EQ(Page(), "<Class Tag=\"Product\"/><Class Tag=\"CommonNames\"/>");
}

TEST_F(XmlBuilderFixture, CategoryInfoWritesTheCategoryTreeWithTheLeavesCounted)
{
    // Before CreateCategories there is no category database, so C stays empty.
    EXPECT_EQ(Run("TagName=C&Action=CategoryInfo&CategoryName=zarivuro&"), "<C/>") << "no category database";
    generation.CreateCategories();
    // The arguments after the name are level and parent id. NumChilds counts only direct children
    // added with true last. Books has three children, but only Poetry and Novels count, so its
    // NumChilds is 2.
    generation.AddCategory(10, "Books", 1, 1, false);
    generation.AddCategory(11, "Art", 1, 1, true);
    generation.AddCategory(20, "Poetry", 2, 10, true);
    generation.AddCategory(21, "Novels", 2, 10, true);
    generation.AddCategory(22, "Old & rare", 2, 10, false);
    generation.AddCategory(30, "Maps", 3, 22, true);
    NewPage();
    // Siblings come sorted by name, names are XML-escaped, and NumChilds is left out where the
    // count is zero.
    EXPECT_EQ(Run("TagName=C&Action=CategoryInfo&CategoryName=ZariVuro&"),
              "<C><Category Name=\"Art\" Id=\"11\" Level=\"1\" Parent=\"1\"/>"
              "<Category Name=\"Books\" Id=\"10\" Level=\"1\" Parent=\"1\" NumChilds=\"2\">"
              "<Category Name=\"Novels\" Id=\"21\" Level=\"2\" Parent=\"10\"/>"
              "<Category Name=\"Old &amp; rare\" Id=\"22\" Level=\"2\" Parent=\"10\" NumChilds=\"1\">"
              "<Category Name=\"Maps\" Id=\"30\" Level=\"3\" Parent=\"22\"/></Category>"
              "<Category Name=\"Poetry\" Id=\"20\" Level=\"2\" Parent=\"10\"/></Category></C>");
    NewPage();
    // A name that matches no created categories writes only the empty C.
    EXPECT_EQ(Run("TagName=C&Action=CategoryInfo&CategoryName=other&"), "<C/>");
}

// ---- log lines ------------------------------------------------------------------------------

class TLines : public TLogSink {
public:
    // Keeps each log line so the test can compare them.
    void AppendLine(const std::string& text) override { lines.push_back(text); }
    void ProcessMessages() override {}
    std::vector<std::string> lines;
};

TEST_F(XmlBuilderGroupsTest, TheActionsLogTheItemsTheyWrite)
{
    auto lines = std::make_shared<TLines>();
    log.SetOutput(lines);
    Option(2, 1, 1, 1);
    Run("Action=Object&ItemId=current&ClassXmlTag=CommonNames&");
    // Item 112 has the single child 120, which is logged with the same Object wording.
    Run("Action=Childs&ItemId=112&ClassXmlTag=CommonNames&");
    Run("Action=GroupData&ItemId=current&ClassXmlTag=Product&GroupBy=Color&");
    EXPECT_EQ(lines->lines, (std::vector<std::string>{"Object item id 110", "Object item id 120",
                                                      "Group data item id - 110"}));
}

}  // namespace
}  // namespace xml_builder_test
