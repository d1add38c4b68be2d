// How a source editor decides what it edits, what it stores, its template
// sections and its XML check, without widgets.
#include "editors/framework/html/SourceEditorMode.h"
#include "editors/framework/html/XmlSourceCheck.h"
#include "storage/NameValueLines.h"

#include <gtest/gtest.h>

namespace {

// One row of the parameterised test. It holds the inputs to Choose (plugin name and class tag),
// the expected mode, class tag and colouring, and a name used for the test's suffix and in failure
// output.
struct TModeCase {
    const char* name;
    std::string pluginName;
    std::string classTag;
    int mode;
    std::string expectedClass;
    TSourceColouring colouring;
};

// Prints only the case name, so a failing case is reported by name rather than by its bytes.
std::ostream& operator<<(std::ostream& out, const TModeCase& c) { return out << c.name; }

class SourceEditorModeChoice : public ::testing::TestWithParam<TModeCase> {};

TEST_P(SourceEditorModeChoice, ByPluginNameAndClass)
{
    const TModeCase& c = GetParam();
    // The member tag is empty and top-only is false, so TopOnly and MemberTag below show the
    // defaults the mode itself imposes.
    const TSourceEditorMode mode = TSourceEditorMode::Choose(c.pluginName, c.classTag, "", false);
    EXPECT_EQ(mode.Mode, c.mode);
    EXPECT_EQ(mode.ClassTag, c.expectedClass);
    EXPECT_EQ(mode.Colouring, c.colouring);
    EXPECT_EQ(mode.XmlTools, c.mode == smXml);
    // Every mode except design is top-only with the member "SourceCode", even though false was
    // passed for top-only.
    if (c.mode != smDesign) {
        EXPECT_TRUE(mode.TopOnly);
        EXPECT_EQ(mode.MemberTag, "SourceCode");
    }
}

// The plugin name decides the mode for Xml and CSS even against a PHPData class, which is then
// kept as the class tag. The PHPData class overrides a JavaScript name, and ASPData colours as
// HTML. With no class given, each mode falls back to its own default class, such as "CSSData" or
// "XmlData".
INSTANTIATE_TEST_SUITE_P(
    Cases, SourceEditorModeChoice,
    ::testing::Values(
        TModeCase{"XmlPrefixWithAnySuffix", "CommonXmlSourcesEditorForXsl", "", smXml, "XmlData",
                  TSourceColouring::Xml},
        TModeCase{"XmlNameBeatsPhpClass", "CommonXmlSourcesEditor", "PHPData", smXml, "PHPData",
                  TSourceColouring::Xml},
        TModeCase{"Css", "CommonCSSSourcesEditor", "", smCss, "CSSData", TSourceColouring::Css},
        TModeCase{"CssNameBeatsPhpClass", "CommonCSSSourcesEditor", "PHPData", smCss, "PHPData",
                  TSourceColouring::Css},
        TModeCase{"PhpClassWhateverTheName", "CommonJavaScriptSourcesEditor", "PHPData", smPhp, "PHPData",
                  TSourceColouring::Php},
        TModeCase{"AspClassColoursHtml", "SomeEditor", "ASPData", smAsp, "ASPData", TSourceColouring::Html},
        TModeCase{"JspName", "CommonJSPSourcesEditor", "", smJsp, "JSPData", TSourceColouring::Html},
        TModeCase{"JavaScript", "CommonJavaScriptSourcesEditor", "", smJavaScript, "JavaScript",
                  TSourceColouring::JavaScript},
        TModeCase{"HtmlOfTheParameters", "CommonHtmlSourcesEditor", "", smHtmlParams, "XmlData",
                  TSourceColouring::Html},
        TModeCase{"HtmlTabOfTheDesignEditor", "HtmlEditor", "", smDesign, "", TSourceColouring::Html}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SourceEditorMode, DesignModeShowsBothPartsUnlessOnlyTop)
{
    // In design mode, TopOnly follows the flag passed in, unlike the other modes.
    EXPECT_FALSE(TSourceEditorMode::Choose("HtmlEditor", "", "", false).TopOnly);
    EXPECT_TRUE(TSourceEditorMode::Choose("HtmlEditor", "", "", true).TopOnly);
    // A member tag that is passed in replaces the "SourceCode" default.
    EXPECT_EQ(TSourceEditorMode::Choose("CommonCSSSourcesEditor", "Css2", "Text", false).MemberTag, "Text");
}

TEST(SourceEditorMode, TheClassComesFromTheDefinitionThenTheOpeningThenTheEditorsParameters)
{
    using TValues = std::vector<std::string>;
    // Wraps a list of "Key=Value" lines as a key lookup, standing in for the editor's definition.
    const auto definitionOf = [](const TValues& values) {
        return [values](const std::string& key) { return ValueOfName(values, key); };
    };
    struct TCase {
        const char* why;
        TValues definition, opened, editor;
        std::string classTag, memberTag;
    };
    // Class and member come as a pair from the first source that names a class, in this order:
    // definition, then opening parameters, then the editor's own "class"/"member" string. The
    // fourth case shows an opening member ("Lonely") with no class being ignored.
    const TCase cases[] = {
        {"the definition's values first", {"ClassXmlTag=PHPData", "MemberXmlTag=Code"},
         {"ClassXmlTag=ASPData", "MemberXmlTag=Other"}, {"class=JSPData"}, "PHPData", "Code"},
        {"a definition without a member leaves it to the default", {"ClassXmlTag=PHPData"}, {}, {}, "PHPData", ""},
        {"then the parameters the editor was opened with", {}, {"ClassXmlTag=ASPData", "MemberXmlTag=Other"},
         {"class=JSPData"}, "ASPData", "Other"},
        {"then the editor's own parameter string", {}, {"MemberXmlTag=Lonely"}, {"class=JSPData", "member=Text"},
         "JSPData", "Text"},
        {"nothing configured", {}, {}, {}, "", ""},
    };
    for (const TCase& c : cases) {
        const TSourceEditorMode::TConfigured configured =
            TSourceEditorMode::Configured(definitionOf(c.definition), c.opened, c.editor);
        EXPECT_EQ(configured.ClassTag, c.classTag) << c.why;
        EXPECT_EQ(configured.MemberTag, c.memberTag) << c.why;
    }
    // A class from the definition decides the colouring of an editor of no particular name.
    const TSourceEditorMode::TConfigured php =
        TSourceEditorMode::Configured(definitionOf({"ClassXmlTag=PHPData"}), {}, {});
    // A name that picks no particular mode leaves the colouring to the class, so PHPData colours
    // as PHP. An empty member still gives "SourceCode".
    const TSourceEditorMode mode = TSourceEditorMode::Choose("CommonSourcesEditor", php.ClassTag, php.MemberTag, false);
    EXPECT_EQ(mode.Colouring, TSourceColouring::Php);
    EXPECT_EQ(mode.MemberTag, "SourceCode");
}

TEST(SourceEditorMode, StoredTexts)
{
    const std::string source = "<%= x %>\r\n\t \r\n\r\n";
    // JSP source is stored without its trailing run of line breaks, tabs and spaces, while XML is
    // stored byte for byte.
    EXPECT_EQ(TSourceEditorMode::Choose("CommonJSPSourcesEditor", "", "", false).StoredText(source), "<%= x %>");
    EXPECT_EQ(TSourceEditorMode::Choose("CommonXmlSourcesEditor", "", "", false).StoredText(source), source);
    // A design part that is a single line break, in either style, is stored as empty; two line
    // breaks are kept.
    EXPECT_EQ(TSourceEditorMode::StoredDesignPart("\r\n"), "");
    EXPECT_EQ(TSourceEditorMode::StoredDesignPart("\n"), "");
    EXPECT_EQ(TSourceEditorMode::StoredDesignPart("\r\n\r\n"), "\r\n\r\n");
}

TEST(SourceEditorMode, SectionsOfTemplates)
{
    const std::string text =
        "<html><!-- TemplateBeginEditable name=\"main\" --><p/><!-- TemplateEndEditable -->\n"
        "<!--#BeginEditable \"side\" -->x\n"
        "<!--   templatebegineditable name=\"Main\" -->"
        "<!-- TemplateBeginEditable name=\"a(b)\" -->\n"
        "<!-- TemplateBeginEditable name=\"main\" -->";
    // Both marker forms are found. TemplateBeginEditable gives "name=" plus the name with its
    // quotes removed, and #BeginEditable gives the bare quoted name. Names are sorted by byte
    // value, so "name=Main" comes before "name=a(b)". "Main" and "main" differ, and the second
    // "main" is listed once.
    EXPECT_EQ(TSourceEditorMode::SectionNames(text),
              (std::vector<std::string>{"name=Main", "name=a(b)", "name=main", "side"}))
        << "sorted, once each, the keyword found in any case";
    EXPECT_EQ(TSourceEditorMode::SectionNames("<html><!-- a comment --></html>"), std::vector<std::string>{});

    // The result is the byte offset of the marker's start, or -1 when there is none.
    EXPECT_EQ(TSourceEditorMode::FindSection(text, "side"), static_cast<long long>(text.find("<!--#Begin")));
    EXPECT_EQ(TSourceEditorMode::FindSection(text, "a(b)"), -1)
        << "a region is found by a marker that holds only its quoted name";
    EXPECT_EQ(TSourceEditorMode::FindSection("<!-- #BeginEditable \"a(b)\" -->", "a(b)"), 0)
        << "characters of patterns in a name are taken literally";
    EXPECT_EQ(TSourceEditorMode::FindSection(text, "nowhere"), -1);
}

TEST(XmlSourceCheck, WellFormedOrWhereAndWhy)
{
    // The é inside an element does not stop the text counting as well formed.
    EXPECT_TRUE(TXmlSourceCheck::Check("<a><b/>\u00e9</a>").WellFormed);
    const std::string broken = "<a>\n  <b></c>\n</a>";
    const TXmlSourceCheck check = TXmlSourceCheck::Check(broken);
    EXPECT_FALSE(check.WellFormed);
    EXPECT_FALSE(check.Reason.empty());
    // The reason comes without a trailing line break.
    EXPECT_NE(check.Reason.back(), '\n');
    // Position is an offset into the text, past the start of "<b>" where the mismatched close tag
    // follows, and at most the text's length.
    EXPECT_GT(check.Position, broken.find("<b>"));
    EXPECT_LE(check.Position, broken.size());
}

}  // namespace
