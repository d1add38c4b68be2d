// The way back of the WYSIWYG template editor: a design tree, as the web
// engine gives it (names lower-cased, entities turned into characters, XSL
// elements as "bdo" elements), becomes the template's XSL again, and the
// comparison of style sheets tells a lossless round trip from one the HTML
// parser damaged.
#include "generation/ConverterHtml2Xsl.h"

#include "common/WellKnownIds.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using TKind = TDesignNode::TKind;

// Text and Comment nodes carry only their value, with no name, attributes or children, in the
// field order TDesignNode's braces take: kind, name, attributes, value, children.
TDesignNode Text(std::string value) { return {TKind::Text, {}, {}, std::move(value), {}}; }
TDesignNode Comment(std::string value) { return {TKind::Comment, {}, {}, std::move(value), {}}; }
// Children default to none, so a leaf such as img or a bdo standing for an empty XSL element is
// written with two arguments.
TDesignNode Element(std::string name, std::vector<std::pair<std::string, std::string>> attributes,
                    std::vector<TDesignNode> children = {})
{
    return {TKind::Element, std::move(name), std::move(attributes), {}, std::move(children)};
}
// Every design in these tests has a body element as its root.
TDesignNode Body(std::vector<TDesignNode> children) { return Element("body", {}, std::move(children)); }

// Builds a whole style sheet whose named "body" template holds content. The declaration, the o
// namespace and the comment before the template are what must survive byte for byte. The content
// goes in unescaped, so callers pass XSL markup.
std::string BodyTemplate(const std::string& content)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
           "xmlns:o=\"urn:office\">\n"
           "  <!-- kept outside the body -->\n"
           "  <xsl:template name=\"body\">" +
           content + "</xsl:template>\n</xsl:stylesheet>\n";
}

}  // namespace

// Each case pairs a template body with the tree the engine gives for it. Converting that tree back
// must reject no name and compare equal to the original, although case, entity spelling and XSL
// elements changed on the way.
TEST(ConverterHtml2Xsl, UneditedDesignsGiveTheSameStyleSheet)
{
    struct TCase {
        const char* what;
        std::string content;  // the template's body
        TDesignNode design;   // as the engine parses its editable HTML
    };
    // In the UTF-8 case, &#8364; arrives as the euro sign, and the escaped &amp;nbsp;&amp;copy; in
    // the unescaping xsl:text arrives as the bytes C2 A0 and C2 A9, the characters the page
    // showed.
    const TCase cases[] = {
        {"XSL elements come back from bdo elements, select attributes and all",
         "<p class=\"x\"><xsl:value-of select=\"a &lt; b\"/></p>",
         Body({Element("p", {{"class", "x"}}, {Element("bdo", {{"xsl", "value-of"}, {"select", "a < b"}})})})},
        {"attribute and element case as the template spells it",
         "<TD onClick=\"go()\" colSpan=\"2\">x</TD>",
         Body({Element("td", {{"onclick", "go()"}, {"colspan", "2"}}, {Text("x")})})},
        {"names that are no simple names", "<o:p xml:lang=\"de\">a</o:p>",
         Body({Element("o:p", {{"xml:lang", "de"}}, {Text("a")})})},
        {"comments", "<!-- region --><p>a</p>", Body({Comment(" region "), Element("p", {}, {Text("a")})})},
        {"UTF-8 text and escaped entities", "<p>Größe&#8364;<xsl:text disable-output-escaping=\"yes\">&amp;nbsp;&amp;copy;</xsl:text>x</p>",
         Body({Element("p", {}, {Text("Größe€\xC2\xA0\xC2\xA9x")})})},
        {"a bdo without an xsl attribute stays a bdo", "<bdo dir=\"rtl\">a</bdo>",
         Body({Element("bdo", {{"dir", "rtl"}}, {Text("a")})})},
    };
    for (const TCase& c : cases) {
        // All cases share one loop, so the trace names the failing one.
        SCOPED_TRACE(c.what);
        const std::string original = BodyTemplate(c.content);
        TConverterHtml2Xsl::TResult result;
        // ASSERT ends the test at the first refused case, since every check below reads result.
        ASSERT_TRUE(TConverterHtml2Xsl::Convert(original, kBodyTemplateType, c.design, result));
        EXPECT_EQ(result.RejectedNames, std::vector<std::string>{});
        std::string difference;
        // The difference and the whole converted XSL are printed only when the comparison fails.
        EXPECT_TRUE(TConverterHtml2Xsl::SameStyleSheet(original, result.Xsl, difference))
            << difference << "\n" << result.Xsl;
        // What lies outside the body is kept byte for byte.
        EXPECT_EQ(result.Xsl.substr(0, original.find("<xsl:template")), original.substr(0, original.find("<xsl:template")));
    }
}

// The edit wraps the value-of in b and adds an img. The bdo comes back as xsl:value-of inside the
// b, and the img is written as an empty XML element.
TEST(ConverterHtml2Xsl, EditsAreWrittenAsXsl)
{
    const std::string original = BodyTemplate("<p><xsl:value-of select=\"Name\"/> text</p>");
    const TDesignNode edited = Body({Element(
        "p", {}, {Element("b", {}, {Element("bdo", {{"xsl", "value-of"}, {"select", "Name"}})}), Text(" text"),
                  Element("img", {{"src", "../images/7.gif"}})})});
    TConverterHtml2Xsl::TResult result;
    ASSERT_TRUE(TConverterHtml2Xsl::Convert(original, kBodyTemplateType, edited, result));
    EXPECT_NE(result.Xsl.find("<xsl:template name=\"body\"><p><b><xsl:value-of select=\"Name\"/></b> text"
                              "<img src=\"../images/7.gif\"/></p></xsl:template>"),
              std::string::npos)
        << result.Xsl;
    std::string difference;
    // The edited sheet must differ from the original, and the difference names the XSL element the
    // template had where the browser put b.
    EXPECT_FALSE(TConverterHtml2Xsl::SameStyleSheet(original, result.Xsl, difference));
    EXPECT_NE(difference.find("the template has the element xsl:value-of where the browser put b"), std::string::npos) << difference;
}

// Conversion still succeeds when the parser has moved the for-each before the table. Only the
// comparison shows that the round trip damaged the template.
TEST(ConverterHtml2Xsl, AForEachTheParserMovedOutOfItsTableIsNoLosslessRoundTrip)
{
    const std::string original = BodyTemplate(
        "<table><xsl:for-each select=\"Row\"><tr><td><xsl:value-of select=\".\"/></td></tr></xsl:for-each></table>");
    // The HTML parser puts the for-each before the table and keeps the row in it.
    const TDesignNode parsed = Body(
        {Element("bdo", {{"xsl", "for-each"}, {"select", "Row"}}),
         Element("table", {}, {Element("tbody", {}, {Element("tr", {}, {Element("td", {}, {Element("bdo", {{"xsl", "value-of"}, {"select", "."}})})})})})});
    TConverterHtml2Xsl::TResult result;
    ASSERT_TRUE(TConverterHtml2Xsl::Convert(original, kBodyTemplateType, parsed, result));
    std::string difference;
    EXPECT_FALSE(TConverterHtml2Xsl::SameStyleSheet(original, result.Xsl, difference));
    // Only the template's element name is required in the difference, not its exact wording.
    EXPECT_NE(difference.find("xsl:template"), std::string::npos) << difference;
}

// These are, in order, an attribute name with a quote, a style attribute on a bdo that becomes
// xsl:if, an element name with "<" and a comment holding "--". Each is listed in RejectedNames in
// tree order, in the form shown.
TEST(ConverterHtml2Xsl, WhatXslCannotHoldIsRejectedAndLeftOut)
{
    const std::string original = BodyTemplate("<p>a</p>");
    const TDesignNode design = Body({Element("p", {{"a\"b", "1"}, {"id", "k"}}, {Text("a")}),
                                     Element("bdo", {{"xsl", "if"}, {"test", "1"}, {"style", "font-weight: normal"}}),
                                     Element("x<y", {}, {Text("gone")}), Comment("a -- b")});
    TConverterHtml2Xsl::TResult result;
    ASSERT_TRUE(TConverterHtml2Xsl::Convert(original, kBodyTemplateType, design, result));
    EXPECT_EQ(result.RejectedNames, (std::vector<std::string>{"a\"b", "style (on xsl:if)", "x<y", "<!--a -- b-->"}));
    // A rejected element is left out together with its children, so its text "gone" is not
    // written.
    EXPECT_EQ(result.Xsl.find("gone"), std::string::npos);
    // The p keeps its other attribute, and the if keeps only its test attribute.
    EXPECT_NE(result.Xsl.find("<p id=\"k\">a</p><xsl:if test=\"1\"/>"), std::string::npos) << result.Xsl;
}

// Blanks between elements in the template do not count. The blank inside xsl:text is output, so
// dropping it is a difference.
TEST(ConverterHtml2Xsl, BlanksCountOnlyWhereTheProcessorKeepsThem)
{
    std::string difference;
    const std::string a = BodyTemplate("<p>a</p>\n  <xsl:text> </xsl:text>");
    EXPECT_TRUE(TConverterHtml2Xsl::SameStyleSheet(a, BodyTemplate("<p>a</p><xsl:text> </xsl:text>"), difference))
        << difference;
    EXPECT_FALSE(TConverterHtml2Xsl::SameStyleSheet(a, BodyTemplate("<p>a</p><xsl:text/>"), difference));
    EXPECT_FALSE(TConverterHtml2Xsl::SameStyleSheet(a, "<broken", difference));
    // Input that does not parse gives this fixed message rather than a structural difference.
    EXPECT_EQ(difference, "the converted template is no well-formed XML");
}

TEST(ConverterHtml2Xsl, OnlyMasterAndBodyTemplatesConvert)
{
    TConverterHtml2Xsl::TResult result;
    // Convert returns false for a type other than the two template types.
    EXPECT_FALSE(TConverterHtml2Xsl::Convert(BodyTemplate("<p/>"), 504, Body({}), result));
    // A body template given as a master has no literal body element to edit, so it is refused.
    EXPECT_FALSE(TConverterHtml2Xsl::Convert(BodyTemplate("<p/>"), kMasterTemplateType, Body({}), result));
    // A body built with xsl:element is not taken as the master's body either.
    const std::string noBody = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                               "<xsl:template match=\"/\"><html><xsl:element name=\"body\">a</xsl:element></html>"
                               "</xsl:template></xsl:stylesheet>";
    EXPECT_FALSE(TConverterHtml2Xsl::Convert(noBody, kMasterTemplateType, Body({}), result));
}

// A master's page outside its body (the doctype XSL writes, the html
// element's attributes, the head with XSL in its style) is no part of the
// edited page: it is kept byte for byte, and the page shows the style rules.
TEST(ConverterHtml2Xsl, AMasterEditsItsBodyAndKeepsWhatLiesAround)
{
    // The body start tag is spelled "Body" and has a ">" inside a quoted value, so its end must be
    // found outside quotes.
    const std::string before =
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
        "<xsl:template match=\"/\">\n  <xsl:text disable-output-escaping=\"yes\">&lt;!DOCTYPE html&gt;</xsl:text>\n"
        "  <html><xsl:attribute name=\"lang\">en</xsl:attribute><head><xsl:call-template name=\"head\"/>"
        "<style><xsl:call-template name=\"css\"/><xsl:text>.a{color:red}</xsl:text></style></head>\n"
        "  <Body class=\"pagebody\" data-x=\"a>b\">";
    // The end tag is spelled "</BODY >", and a second template holds a <body/> that must not be
    // taken for the master's body.
    const std::string after = "</BODY >\n  </html>\n</xsl:template>\n<xsl:template name=\"x\"><body/></xsl:template>"
                              "\n</xsl:stylesheet>\n";
    const std::string master = before + "<p>a</p>" + after;
    std::string css;
    std::string bodyTag;
    std::string content;
    // css holds only the literal text of the xsl:text inside style, ending in a newline, without
    // what call-template adds. The body tag comes back as written.
    ASSERT_TRUE(TConverterHtml2Xsl::EditableMasterParts(master, css, bodyTag, content));
    EXPECT_EQ(css, ".a{color:red}\n");
    EXPECT_EQ(bodyTag, "<Body class=\"pagebody\" data-x=\"a>b\">");
    EXPECT_EQ(content, "<p>a</p>");

    TConverterHtml2Xsl::TResult result;
    ASSERT_TRUE(TConverterHtml2Xsl::Convert(
        master, kMasterTemplateType, Body({Element("p", {}, {Element("b", {}, {Text("a")})})}), result));
    // Only the content between the body tags is replaced; everything before and after stays byte
    // for byte.
    EXPECT_EQ(result.Xsl, before + "<p><b>a</b></p>" + after);
}

TEST(ConverterHtml2Xsl, EditableHtmlWritesEmptyElementsWithAnEndTag)
{
    // XSL elements become bdo elements with an unquoted xsl attribute naming them. Empty ones, and
    // the empty span, get an end tag, since an HTML parser does not close a non-void element at
    // "/>". The br, a void element, stays as it is.
    const std::string html = TConverterHtml2Xsl::EditableHtml(
        BodyTemplate("<xsl:call-template name=\"a\"/><p><xsl:if test=\"b &gt; 1\">x</xsl:if><br/>"
                     "<xsl:value-of select='c[. > 2]' /><span class=\"s\"/></p><!-- <x/> -->"),
        kBodyTemplateType);
    // Attribute quoting and entities are kept as the template wrote them, and the comment's
    // content is left untouched.
    EXPECT_EQ(html, "<bdo xsl=call-template name=\"a\"></bdo><p><bdo xsl=if test=\"b &gt; 1\">x</bdo><br/>"
                    "<bdo xsl=value-of select='c[. > 2]'></bdo><span class=\"s\"></span></p><!-- <x/> -->");
}

TEST(ConverterHtml2Xsl, ComparingStyleSheetsReadsNoFileAnEntityNames)
{
    const TTempFolder folder;
    const std::string secret = folder.Write("secret.txt", "the-secret");
    // The entity e is declared in the DOCTYPE to stand for the file's text.
    const std::string head = "<?xml version=\"1.0\"?>\n<!DOCTYPE xsl:stylesheet [<!ENTITY e SYSTEM \"file://" + secret +
                             "\">]>\n<xsl:stylesheet version=\"1.0\" "
                             "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:template match=\"/\"><p>";
    const std::string tail = "</p></xsl:template></xsl:stylesheet>";
    std::string difference;
    // If the comparison had read the file, "&e;" would equal "the-secret" and the sheets would
    // compare equal. Expecting false shows the entity is not replaced by the file's text.
    EXPECT_FALSE(TConverterHtml2Xsl::SameStyleSheet(head + "&e;" + tail, head + "the-secret" + tail, difference))
        << "the entity was replaced by the file's text";
}
