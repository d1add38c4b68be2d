// The properties panel's model: the selected element's attributes as rows in
// the page's order, which values may be edited, and what an edit writes.
#include "editors/media/templates/visual/TemplateElementProperties.h"

#include <gtest/gtest.h>

namespace {

using TAttributes = std::vector<std::pair<std::string, std::string>>;

}  // namespace

TEST(TemplateElementPropertiesTest, RowsFollowThePageAndTheInstructionNameStaysFixed)
{
    TTemplateElementProperties panel;
    EXPECT_FALSE(panel.HasElement());
    ASSERT_TRUE(panel.Fill("BDO", TAttributes{{"xsl", "value-of"}, {"select", "Name"}, {"XSL2", "x"}}, "", true));
    ASSERT_EQ(panel.Rows().size(), 3u);
    EXPECT_EQ(panel.Rows()[0].Name, "xsl");
    EXPECT_FALSE(panel.Rows()[0].Editable);
    EXPECT_EQ(panel.Rows()[1].Value, "Name");
    EXPECT_TRUE(panel.Rows()[1].Editable);
    EXPECT_TRUE(panel.Rows()[2].Editable);
    EXPECT_FALSE(panel.Edit(0, "if"));
    EXPECT_EQ(panel.Rows()[0].Value, "value-of");

    // "xsl" is an ordinary attribute on any other element; a design that
    // may not be changed has no editable row at all.
    ASSERT_TRUE(panel.Fill("IMG", TAttributes{{"xsl", "a"}, {"src", "x.png"}}, "", true));
    EXPECT_TRUE(panel.Rows()[0].Editable);
    ASSERT_TRUE(panel.Fill("IMG", TAttributes{{"xsl", "a"}, {"src", "x.png"}}, "", false));
    EXPECT_FALSE(panel.Rows()[0].Editable || panel.Rows()[1].Editable);
    EXPECT_FALSE(panel.Edit(1, "y.png"));

    panel.Clear();
    EXPECT_FALSE(panel.HasElement());
    EXPECT_TRUE(panel.Rows().empty());
    EXPECT_EQ(panel.Source(), "");
}

TEST(TemplateElementPropertiesTest, ARefreshWithNothingNewLeavesThePanelAlone)
{
    TTemplateElementProperties panel;
    const TAttributes attributes{{"class", "cards"}, {"id", "a"}};
    ASSERT_TRUE(panel.Fill("UL", attributes, "<li>1</li>", true));
    EXPECT_FALSE(panel.Fill("UL", attributes, "<li>1</li>", true));
    EXPECT_TRUE(panel.Fill("UL", attributes, "<li>2</li>", true));
    EXPECT_TRUE(panel.Fill("UL", TAttributes{{"id", "a"}, {"class", "cards"}}, "<li>2</li>", true));
    EXPECT_TRUE(panel.Fill("OL", TAttributes{{"id", "a"}, {"class", "cards"}}, "<li>2</li>", true));
    EXPECT_TRUE(panel.Fill("OL", TAttributes{{"id", "a"}, {"class", "cards"}}, "<li>2</li>", false));
    EXPECT_EQ(panel.Source(), "<li>2</li>");
}

TEST(TemplateElementPropertiesTest, AnEditWritesOnlyAChangedValue)
{
    TTemplateElementProperties panel;
    ASSERT_TRUE(panel.Fill("H2", TAttributes{{"id", "t"}, {"class", "title"}}, "Heading", true));
    EXPECT_FALSE(panel.Edit(1, "title"));
    EXPECT_FALSE(panel.Edit(2, "x"));
    const auto change = panel.Edit(1, "title wide");
    ASSERT_TRUE(change);
    EXPECT_EQ(change->first, "class");
    EXPECT_EQ(change->second, "title wide");
    EXPECT_EQ(panel.Rows()[1].Value, "title wide");
    // Typed again the same, nothing more is written; an empty value is a value.
    EXPECT_FALSE(panel.Edit(1, "title wide"));
    EXPECT_TRUE(panel.Edit(0, ""));

    // Quotes, backslashes and line breaks reach the page as typed, never as script.
    const std::string script = TTemplateElementProperties::WriteScript("title", "a\"b\\c\n');x(");
    EXPECT_NE(script.find(R"("title", "a\"b\\c\n');x(")"), std::string::npos) << script;
}
