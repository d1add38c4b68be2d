// Generating pages of every kind from a small catalog: web pages through
// their templates, rules and the generated style sheet; source pages with
// their tokens; templates shown by themselves; reports; linked JSP pages;
// and the failures, which are reported as failures.
#include "TransformerTestCatalog.h"

#include "common/CommonFunctions.h"
#include "common/Log.h"
#include "generation/Transformer.h"
#include "generation/TransformerWorkFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <filesystem>
#include <functional>
#include <future>

namespace {

// The exact bytes expected for item 100001 in English with the small site's templates, trailing
// newline included. Several tests compare whole pages against it, so any change to those templates
// or to the serialisation must be matched here.
const std::string SmallPageHtml =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
    "<title>Welcome &amp; more</title></head><body><div class=\"top\">Our <b>news</b></div>"
    "<h1>Welcome &amp; more</h1><ul><li>First</li><li>Second</li></ul>"
    "<p class=\"footer\">Made with care | 1/9/0/preview</p><div class=\"bottom\">&copy; us</div></body></html>\n";

// A style sheet whose named template "body" is given.
std::string BodyTemplate(const std::string& body, const std::string& extraNamespaces = "")
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"" +
           extraNamespaces + ">\n<xsl:template name=\"body\">" + body + "</xsl:template>\n</xsl:stylesheet>\n";
}

// The text with CR LF line ends, as the work files keep it.
std::string WithCrLf(const std::string& text)
{
    // Each '\n' becomes "\r\n" and every other character is copied, so "a\nb" gives "a\r\nb"; a
    // '\r' already present is left as it is.
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// Each test gets its own catalog with the small site already added, and changes templates, items
// and classes through it before calling Generate.
class TransformerTest : public ::testing::Test {
protected:
    TransformerTest() { catalog.AddSmallSite(); }

    // Generates a page with a fresh transformer, as callers do.
    bool Generate(int itemId, int itemType, const std::string& lang = "EN")
    {
        // A new transformer per call, so nothing from an earlier page carries over except what the
        // catalog and its preview folder hold.
        TTransformer transformer(catalog, "shop", log);
        // Lets a test set options such as fixed templates or an output kind; the hook in place at
        // the moment of the call is the one used.
        configure(transformer);
        const bool done = transformer.GeneratePage(itemId, itemId, itemType, lang, catalog.Collection(),
                                                   catalog.Fixture().Connection(), "");
        // Both are read whether or not generation succeeded, since the failure tests inspect the
        // error page and the error text.
        html = transformer.GetResultHtml();
        error = transformer.GetErrorText();
        return done;
    }

    // The page as an independent run of libxslt makes it from the work
    // files out.xml and out.xsl.
    std::string TransformWorkFiles()
    {
        // Uses no parameters and the stylesheet's own output settings, so equality with the
        // transformer's html shows the work files alone reproduce the page.
        const std::string xsl = catalog.GetPreviewDir() + "/out.xsl";
        xsltStylesheetPtr style = xsltParseStylesheetFile(reinterpret_cast<const xmlChar*>(xsl.c_str()));
        xmlDocPtr doc = xmlReadFile((catalog.GetPreviewDir() + "/out.xml").c_str(), nullptr, 0);
        std::string text;
        // If either file is missing or does not parse, the result stays empty and the caller's
        // comparison fails instead of the test crashing.
        if (style && doc) {
            xmlDocPtr result = xsltApplyStylesheet(style, doc, nullptr);
            xmlChar* out = nullptr;
            int length = 0;
            // xsltSaveResultToString returns 0 on success; the text is assigned with its length so
            // every byte written is kept.
            if (result && xsltSaveResultToString(&out, &length, result, style) == 0 && out)
                text.assign(reinterpret_cast<const char*>(out), static_cast<std::size_t>(length));
            xmlFree(out);
            xmlFreeDoc(result);
        }
        xmlFreeDoc(doc);
        if (style)
            xsltFreeStylesheet(style);
        return text;
    }

    void ReplaceTemplate(int itemId, const std::string& xsl)
    {
        // The text goes under kXslSourceClass slot 1 with language "XXX", replacing what the
        // catalog stored for that template id.
        catalog.PutText(itemId, kXslSourceClass, 1, "XXX", xsl);
    }

    // The page 100001 generated with its transformation left for later: the
    // work (taken once), and the page's kind in Page.
    std::function<TTransformer::TLaterOutcome()> LeaveForLater(TTransformerWorkFiles& kept,
                                                               TTransformer::TLaterPage& page)
    {
        TTransformer transformer(catalog, "shop", log);
        // KeepWorkFiles gathers the work files into kept, and LeaveTransformForLater makes
        // GeneratePage succeed without running the transformation, which TakeLaterTransform then
        // hands over.
        transformer.KeepWorkFiles(kept, 0);
        transformer.LeaveTransformForLater();
        EXPECT_TRUE(transformer.GeneratePage(100001, 100001, 3001, "EN", catalog.Collection(),
                                             catalog.Fixture().Connection(), ""));
        std::function<TTransformer::TLaterOutcome()> later = transformer.TakeLaterTransform();
        page = transformer.LaterPage();
        // A second take returns an empty function, so the work can be run only once.
        EXPECT_FALSE(transformer.TakeLaterTransform()) << "taken once";
        // The transformer is destroyed on return, so the later-transform tests run the returned
        // work only after it is gone.
        return later;
    }

    TTransformerTestCatalog catalog;
    // Null by default; only the cancellation test points it at a log.
    TLog* log = nullptr;
    // Starts as a no-op; tests assign a new lambda before the Generate calls it should affect, and
    // it stays until replaced.
    std::function<void(TTransformer&)> configure = [](TTransformer&) {};
    std::string html;
    std::string error;
};

// ---- web pages ------------------------------------------------------------------------------

TEST_F(TransformerTest, AWebPageIsBuiltFromItsTemplatesRulesAndStyleSheet)
{
    // The error text is streamed only when the assertion fails, to show why no page was made.
    ASSERT_TRUE(Generate(100001, 3001)) << error;
    EXPECT_EQ(html, SmallPageHtml);
    EXPECT_EQ(error, "");
    EXPECT_EQ(TransformWorkFiles(), html) << "the work files give the same page";
    // The pair names the master and body template ids the page was made with.
    EXPECT_EQ(catalog.CurrentTemplateIds(), std::make_pair(600101, 600201));

    // Every work file is there: the templates, the resource, the documents, the result.
    for (const char* file : {"master.xsl", "body.xsl", "common.xsl", "EN.xml", "out.xsl", "out.xml"})
        EXPECT_TRUE(std::filesystem::exists(catalog.GetPreviewDir() + "/" + file)) << file;
    // out.html keeps the page with CR LF line ends, while the returned html keeps plain '\n'.
    EXPECT_EQ(catalog.WorkFile("out.html"), WithCrLf(html));
    // The 38 characters of the XML declaration plus "\r\n" make exactly the 40 compared, so
    // body.xsl is written with its declaration and CR LF ends.
    EXPECT_EQ(catalog.WorkFile("body.xsl").substr(0, 40), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n");
}

TEST_F(TransformerTest, ALanguageCodeWithAnApostropheFindsItsResource)
{
    // A resource for the language code "it's"; the footer shows "Fatto" only when the lookup by
    // that code, apostrophe included, finds it.
    catalog.AddTemplate(600402, 503, 5, "Quoted",
                        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                        "<resources lang=\"it's\"><text id=\"made\">Fatto</text></resources>\n");
    ASSERT_TRUE(Generate(100001, 3001, "it's")) << error;
    EXPECT_NE(html.find("<p class=\"footer\">Fatto | "), std::string::npos) << html;
}

TEST_F(TransformerTest, RulesRunOnceEachInTheOrderOfTheirTexts)
{
    // The master's rule is the body's first one written over several lines;
    // the body's rule on SubPages sorts after it.
    ASSERT_TRUE(Generate(100001, 3001)) << error;
    // Each entry is one rule's query ending in '&'; a rule run twice or out of order would change
    // the list.
    EXPECT_EQ(catalog.ProcessedRules(),
              (std::vector<std::string>{
                  "TagName=Current&Action=Object&ItemId=current&ClassXmlTag=CommonNames&",
                  "TagName=SubPages&Action=Childs&ItemId=currenttree&ClassXmlTag=CommonNames&ItemTagName=Entry&"}));
}

TEST_F(TransformerTest, APageInAnotherLanguageHasItsOwnTextsAndNoResourceWhenThereIsNone)
{
    // DE has a German title but no German name for the list item and no resource, which the
    // following checks examine one by one.
    ASSERT_TRUE(Generate(100001, 3001, "DE")) << error;
    EXPECT_NE(html.find("<title>Willkommen</title>"), std::string::npos) << html;
    EXPECT_NE(html.find("<li>First</li>"), std::string::npos) << "the default language's name shows through";
    EXPECT_NE(html.find("<p class=\"footer\"> | 1/9/0/preview</p>"), std::string::npos) << html;
    // The missing resource shows in out.xsl as a resource variable selecting empty, and the
    // independent run below gives the same page from it.
    EXPECT_NE(catalog.WorkFile("out.xsl").find("<xsl:variable name=\"resource\" select=\"empty\"/>"),
              std::string::npos);
    EXPECT_EQ(TransformWorkFiles(), html);
}

TEST_F(TransformerTest, AUtf16CharsetInThePagesHeadNamesTheLanguagesCharset)
{
    const std::string meta = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-16\">";
    std::string escaped = meta;
    // Each '<' becomes "&lt;" so the meta tag is text in the template and disable-output-escaping
    // writes it back raw; searching on from at is enough because "&lt;" holds no '<'.
    for (std::size_t at = escaped.find('<'); at != std::string::npos; at = escaped.find('<', at))
        escaped.replace(at, 1, "&lt;");
    // Two identical copies, so the check can tell whether every UTF-16 charset is rewritten or
    // only the first.
    ReplaceTemplate(600201, BodyTemplate("<xsl:text disable-output-escaping=\"yes\">" + escaped + escaped +
                                         "</xsl:text>"));
    catalog.SetWebCharset("EN", "windows-1252");
    ASSERT_TRUE(Generate(100001, 3001)) << error;
    // The first copy now names windows-1252 and is followed directly by the second copy unchanged.
    EXPECT_NE(html.find("charset=windows-1252\">" + meta), std::string::npos) << "the first one only: " << html;
}

// A page in a single-byte character set, long enough to be written out in
// many pieces, has the bytes libxslt's own serialisation gives: the
// characters of the set as its bytes, the others as character references.
TEST_F(TransformerTest, APageInTheLanguagesCharsetIsWrittenAsTheWorkFilesGiveIt)
{
    std::string text;
    // 5000 repetitions push the page past the 64 KiB checked below, so the output is written in
    // several pieces.
    for (int i = 0; i < 5000; ++i)
        text += "caf\xC3\xA9 \xE2\x82\xAC \xD0\xB6 " + std::to_string(i) + " ";
    ReplaceTemplate(600201, BodyTemplate("<p>" + text + "</p>"));
    catalog.SetWebCharset("EN", "windows-1252");
    ASSERT_TRUE(Generate(100001, 3001)) << error;
    EXPECT_GT(html.size(), 64u * 1024);
    // The last repetition, number 4999, closes the paragraph; finding it shows the end of the long
    // page was also written in the set's bytes and references.
    EXPECT_NE(html.find("caf\xE9 \x80 &#1078; 4999 </p>"), std::string::npos) << html.substr(html.size() - 200);
    EXPECT_NE(html.find("charset=windows-1252"), std::string::npos);
    EXPECT_EQ(TransformWorkFiles(), html);
}

// The transformation left for later and run on another thread, after the
// transformer is gone, gives the page, the failure and the work files the
// transformer gives by itself.
TEST_F(TransformerTest, ATransformationLeftForLaterGivesWhatTheTransformerGives)
{
    const std::string utf16 = "&lt;meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-16\"&gt;";
    // Each case is run once the usual way for reference and once left for later; failing cases are
    // included so that errors must match too.
    const struct {
        const char* why;
        std::string body;
    } cases[] = {
        {"a page", TTransformerTestCatalog::SmallBody},
        {"a page naming UTF-16", BodyTemplate("<xsl:text disable-output-escaping=\"yes\">" + utf16 + "</xsl:text>")},
        {"a transformation that fails", BodyTemplate("<xsl:message terminate=\"yes\">stopped here</xsl:message>")},
        {"a body that is not well-formed", BodyTemplate("<p>open</b>")},
    };
    // Set once for all cases, so both runs of each case use windows-1252.
    catalog.SetWebCharset("EN", "windows-1252");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ReplaceTemplate(600201, c.body);
        // The reference run on the calling thread; its page, error and work files are what the
        // later run must reproduce.
        const bool generated = Generate(100001, 3001);
        const std::string expectedHtml = html;
        const std::string expectedError = error;
        const std::string expectedXml = catalog.WorkFile("out.xml");
        const std::string expectedOut = catalog.WorkFile("out.html");
        // Removing these makes the later run write them itself; otherwise files left by the
        // reference run would pass the comparison.
        for (const char* name : {"out.xml", "out.html"})
            std::filesystem::remove(catalog.GetPreviewDir() + "/" + name);

        TTransformerWorkFiles kept;
        TTransformer::TLaterPage page;
        const std::function<TTransformer::TLaterOutcome()> later = LeaveForLater(kept, page);
        ASSERT_TRUE(later);
        // Runs on another thread after the transformer made in LeaveForLater is gone.
        const TTransformer::TLaterOutcome outcome = std::async(std::launch::async, later).get();
        std::string laterHtml;
        std::string laterError;
        // FinishLater turns the outcome into the page and error text using the catalog's
        // translation, and must report the same success as the reference run.
        EXPECT_EQ(TTransformer::FinishLater(outcome, page, catalog.GetTranslation(), laterHtml, laterError),
                  generated);
        EXPECT_EQ(laterHtml, expectedHtml);
        // On success only an empty reference error matches, and the later error text is not
        // checked.
        EXPECT_EQ(generated ? std::string() : laterError, expectedError);
        // The later run's document and page go through kept, and Write puts them with the kept
        // templates into the preview folder for comparison.
        kept.KeepText("out.xml", outcome.DocumentText, 0);
        kept.KeepText("out.html", laterHtml, 0);
        kept.Write(catalog.GetPreviewDir());
        EXPECT_EQ(catalog.WorkFile("out.xml"), expectedXml);
        EXPECT_EQ(catalog.WorkFile("out.html"), expectedOut);
    }
}

// A transformation left for later reads its page's templates as they were
// when the page was made, while the next page's templates are written into
// the shared work folder before it runs.
TEST_F(TransformerTest, ATransformationLeftForLaterKeepsItsPagesTemplatesWhileTheNextPageIsMade)
{
    // The first body's page is captured and then left for later before the body changes.
    ReplaceTemplate(600201, BodyTemplate("<p>the first version</p>"));
    ASSERT_TRUE(Generate(100001, 3001)) << error;
    const std::string expected = html;
    TTransformerWorkFiles kept;
    TTransformer::TLaterPage page;
    const std::function<TTransformer::TLaterOutcome()> later = LeaveForLater(kept, page);
    ASSERT_TRUE(later);
    // The second version and its Generate rewrite the shared work folder before the left
    // transformation runs.
    ReplaceTemplate(600201, BodyTemplate("<p>the second version</p>"));
    ASSERT_TRUE(Generate(100001, 3001)) << error;
    // If the two pages were equal, the test could not tell which templates the later run read.
    ASSERT_NE(html, expected) << "the folder holds the next page's templates";

    const TTransformer::TLaterOutcome outcome = std::async(std::launch::async, later).get();
    EXPECT_TRUE(outcome.Transformed) << outcome.Reason;
    EXPECT_EQ(outcome.Html, expected);
}

TEST_F(TransformerTest, ThePageObjectNamesItsOwnTemplates)
{
    // A second master that writes its own paragraph before calling the body template.
    catalog.AddTemplate(600102, 501, 600010, "Other",
                        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                        "<xsl:template match=\"/\"><p>other master</p><xsl:call-template name=\"body\"/>"
                        "</xsl:template></xsl:stylesheet>");
    // Slot 1 of the page object points at the new master; the body still comes from the type's
    // default.
    catalog.PutNumber(100001, kWebPageClass, 1, "XXX", 600102);
    ASSERT_TRUE(Generate(100001, 3001)) << error;
    // "<p>other master</" is 17 characters: 3 for "<p>", 12 for the text and 2 for "</".
    EXPECT_EQ(html.substr(0, 17), "<p>other master</") << html;
    EXPECT_NE(html.find("<h1>Welcome &amp; more</h1>"), std::string::npos) << "the type's default body stays";
    EXPECT_EQ(catalog.CurrentTemplateIds(), std::make_pair(600102, 600201));
}

TEST_F(TransformerTest, FixedTemplatesAndStyleReplaceThePagesOwn)
{
    // The fixed ids take the place of the page's own choice; 504002 shows up in the footer where
    // the default run has 0, and 505003 becomes the css2 parameter.
    configure = [](TTransformer& t) { t.SetTemplates(600101, 600201, 504002, 505003, 0); };
    catalog.PutNumber(100001, kWebPageClass, 1, "XXX", 999999);  // ignored
    ASSERT_TRUE(Generate(100001, 3001)) << error;
    EXPECT_NE(html.find("| 1/9/504002/preview"), std::string::npos) << html;
    EXPECT_NE(catalog.WorkFile("out.xsl").find("<xsl:param name=\"css2\">505003</xsl:param>"), std::string::npos);
}

// ---- source pages -----------------------------------------------------------------------------

TEST_F(TransformerTest, SourcePagesAreTheirStoredCodeWithTokensReplacedInPreviews)
{
    // The code mixes two tokens with script blocks of two kinds; previews replace the tokens and
    // drop the scripts, while publishing leaves all of it.
    const std::string code = "<p>$$PageName$$</p><% secret() %><?php echo 1; ?>$$LanguageCode$$";
    struct TCase {
        int type;
        int classId;
    };
    // One item per source type, each with its own data class, all given the same name and code.
    for (const TCase& c : {TCase{401, kHtmlDataClass}, TCase{402, kAspDataClass}, TCase{403, kJspDataClass},
                           TCase{404, kPhpDataClass}, TCase{405, kShtmlDataClass}}) {
        const int id = 200000 + c.type;
        catalog.AddItem(id, c.type, 1);
        // The ampersand shows that the name is XML-escaped when a token is replaced.
        catalog.Name(id, "EN", "Tom & Jerry");
        catalog.PutText(id, c.classId, 1, "EN", code);

        // SetReplaceParams gives the preview run; the no-op hook that follows gives the published
        // run.
        configure = [](TTransformer& t) { t.SetReplaceParams(); };
        ASSERT_TRUE(Generate(id, c.type)) << c.type;
        EXPECT_EQ(html, "<p>Tom &amp; Jerry</p>EN") << c.type;

        configure = [](TTransformer&) {};
        ASSERT_TRUE(Generate(id, c.type)) << c.type;
        EXPECT_EQ(html, code) << "published as stored: " << c.type;
    }
    // The fixture is fresh, so out.xml would exist here only if one of the source pages had been
    // transformed.
    EXPECT_FALSE(std::filesystem::exists(catalog.GetPreviewDir() + "/out.xml")) << "no transformation ran";
}

TEST_F(TransformerTest, AnEmptySourcePageIsAnEmptyDocumentInPreviewsAndEmptyWhenPublished)
{
    // An item of type 403 with no stored code.
    catalog.AddItem(200403, 403, 1);
    configure = [](TTransformer& t) { t.SetReplaceParams(); };
    ASSERT_TRUE(Generate(200403, 403));
    EXPECT_EQ(html, "<HTML></HTML>");
    configure = [](TTransformer&) {};
    ASSERT_TRUE(Generate(200403, 403));
    EXPECT_EQ(html, "");
}

TEST_F(TransformerTest, AWebPageWithALinkedJspPageIsThatPageWhenPublishedForAServer)
{
    catalog.AddItem(200403, 403, 1);
    catalog.PutText(200403, kJspDataClass, 1, "EN", "<%= header %><h1>$$PageName$$</h1>");
    // Slot 3 of the page object links the JSP page, whose code takes the web page's place when it
    // is published as jsp.
    catalog.PutNumber(100001, kWebPageClass, 3, "XXX", 200403);

    configure = [](TTransformer& t) { t.SetOutputKind(true, "jsp"); };
    ASSERT_TRUE(Generate(100001, 3001));
    // PageName here is the web page's name, escaped as in the transformed page.
    EXPECT_EQ(html, "<%= header %><h1>Welcome &amp; more</h1>") << "scripts stay, tokens are replaced";

    // With html as the kind, the link is ignored and the page is transformed.
    configure = [](TTransformer& t) { t.SetOutputKind(true, "html"); };
    ASSERT_TRUE(Generate(100001, 3001));
    EXPECT_NE(html.find("<h1>Welcome &amp; more</h1><ul>"), std::string::npos) << "transformed as usual: " << html;

    catalog.PutText(200403, kJspDataClass, 1, "EN", "");
    // After the code is emptied and the collection reset, the linked page without code makes
    // generation fail rather than give an empty page.
    catalog.ResetCollection();
    configure = [](TTransformer& t) { t.SetOutputKind(true, "jsp"); };
    EXPECT_FALSE(Generate(100001, 3001)) << "a linked page without code gives no page";
}

// ---- templates shown by themselves -------------------------------------------------------------------

TEST_F(TransformerTest, ATemplateShownByItselfIsItsOwnMasterWithTheDesktopsLook)
{
    // Shown by itself, this template's match on "/" is the master, and its attribute value
    // templates read the desktop look's parameters.
    catalog.AddTemplate(600501, 517, 5, "Preview",
                        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                        "<xsl:template match=\"/\"><p style=\"font:{$FontSize}pt {$FontName};color:{$TextColor};"
                        "background:{$WindowColor}\"><xsl:call-template name=\"body\"/></p></xsl:template>"
                        "</xsl:stylesheet>");
    // The type's body prints the css parameter and the highlight colour, separated by '-'.
    catalog.SetTypeBodyTemplate(BodyTemplate("<xsl:value-of select=\"$css\"/>-<xsl:value-of select=\"$Highlight\"/>"));
    TDesktopLook look;
    look.FontName = "Sans";
    look.FontSize = 11;
    // Colours come out as '#' and six lowercase hex digits with leading zeros, so 0x0a0b0c gives
    // "#0a0b0c" and 0xff0000 gives "#ff0000"; font size 11 gives "11pt".
    look.Colours.Window = 0xff0000;
    look.Colours.Text = 0x0a0b0c;
    look.Colours.Highlight = 0x00ff00;
    catalog.SetDesktopLook(look);

    ASSERT_TRUE(Generate(600501, 517)) << error;
    EXPECT_EQ(html, "<p style=\"font:11pt Sans;color:#0a0b0c;background:#ff0000\">0-#00ff00</p>\n");
    // The second member is 0 because the shown template is used as master and no body id is
    // recorded.
    EXPECT_EQ(catalog.CurrentTemplateIds(), std::make_pair(600501, 0));
    // css is passed as 0, which the body writes before the '-'.
    EXPECT_EQ(catalog.WorkFile("out.xsl").find("<xsl:param name=\"css\">0</xsl:param>") != std::string::npos, true);
}

// ---- reports -----------------------------------------------------------------------------------------

class TransformerReportTest : public TransformerTest {
protected:
    TransformerReportTest()
    {
        // The report's master wraps the body in a report element and calls no top or bottom
        // template.
        catalog.AddTemplate(600601, 501, 5, "Report master",
                            "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                            "<xsl:template match=\"/\"><report><xsl:call-template name=\"body\"/></report>"
                            "</xsl:template></xsl:stylesheet>");
        // The '$' is literal text followed by the language code, so in English the line reads
        // "$EN".
        catalog.AddTemplate(600602, 502, 5, "Report body", BodyTemplate("<line>$<xsl:value-of select=\"$lang\"/></line>"));
        // An empty stylesheet, so the common templates of reports define nothing, as the first
        // report test checks.
        catalog.AddTemplate(600603, 518, 5, "Report common",
                            "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"/>");
        // Two report items of types 7001 and 7003, both pointing slots 1 and 2 of kReportClass at
        // this master and body.
        for (const int id : {700001, 700003}) {
            catalog.AddItem(id, id == 700001 ? 7001 : 7003, 1);
            catalog.PutNumber(id, kReportClass, 1, "XXX", 600601);
            catalog.PutNumber(id, kReportClass, 2, "XXX", 600602);
        }
    }
};

TEST_F(TransformerReportTest, AReportUsesItsOwnTemplatesAndNoTopOrBottom)
{
    ASSERT_TRUE(Generate(700001, 7001)) << error;
    // Type 7001 gives XML output: the declaration, a newline, then the report with no trailing
    // newline.
    EXPECT_EQ(html, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<report><line>$EN</line></report>");
    const std::string xsl = catalog.WorkFile("out.xsl");
    EXPECT_NE(xsl.find("method=\"xml\""), std::string::npos);
    EXPECT_EQ(xsl.find("name=\"top\""), std::string::npos);
    EXPECT_EQ(catalog.WorkFile("common.xsl").find("xsl:template"), std::string::npos) << "common templates of reports";

    ASSERT_TRUE(Generate(700003, 7003)) << error;
    // Type 7003 gives HTML output, with no declaration and a trailing newline.
    EXPECT_EQ(html, "<report><line>$EN</line></report>\n") << "an HTML report";
    EXPECT_NE(catalog.WorkFile("out.xsl").find("method=\"html\""), std::string::npos);
    EXPECT_EQ(catalog.WorkFile("out.xsl").find("name=\"top\""), std::string::npos);
}

TEST_F(TransformerReportTest, AReportWithABrokenBodyGivesThePlainErrorText)
{
    // "count(" is an XPath expression that does not compile, so the failure comes from the
    // processor and not from the XML parser.
    ReplaceTemplate(600602, BodyTemplate("<xsl:value-of select=\"count(\"/>"));
    EXPECT_FALSE(Generate(700003, 7003));
    EXPECT_EQ(error.rfind("XSL transformation error occurred: ", 0), 0u) << error;
    EXPECT_NE(error.find("Invalid number of arguments"), std::string::npos) << "the processor's message: " << error;
    // Reports use the centred error page, unlike the web pages' error page, which puts the
    // processor's message after a BR.
    EXPECT_EQ(html.rfind("<HTML><BODY><CENTER><H2>XSL transformation error occurred: ", 0), 0u) << html;
}

TEST_F(TransformerReportTest, AReportWithABodyThatIsNotWellFormedGivesTheParseError)
{
    ReplaceTemplate(600602, BodyTemplate("<line>open</lines>"));
    EXPECT_FALSE(Generate(700003, 7003));
    EXPECT_EQ(error.rfind("XSL data parse error occurred: body.xsl:3:", 0), 0u) << error;
    EXPECT_NE(error.find("mismatch"), std::string::npos) << "the parser's reason: " << error;
    // The page is the whole error text, XML-escaped.
    EXPECT_EQ(html, "<HTML><BODY><CENTER><H2>" + TCommonFunctions::EncodeXmlText(error) + "</H2></CENTER></BODY></HTML>");
}

TEST_F(TransformerReportTest, AReportTransformedOnAThreadOfItsOwnGivesWhatTheCallingThreadGives)
{
    const auto onAThread = [](TTransformer& transformer) {
        // The runner starts the work on a new thread and waits for it, so the page comes from
        // another thread while the call still blocks.
        transformer.SetTransformRunner(
            [](const std::function<void()>& work) { std::async(std::launch::async, work).get(); });
    };
    const struct {
        const char* why;
        std::string body;
    } cases[] = {
        {"a report", BodyTemplate("<line>$<xsl:value-of select=\"$lang\"/></line>")},
        {"a transformation that fails", BodyTemplate("<xsl:value-of select=\"count(\"/>")},
        {"a body that is not well-formed", BodyTemplate("<line>open</lines>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ReplaceTemplate(600602, c.body);
        // Reset because the previous case left onAThread in place; the reference run must be on
        // the calling thread.
        configure = [](TTransformer&) {};
        const bool generated = Generate(700003, 7003);
        const std::string expectedHtml = html;
        const std::string expectedError = error;
        const std::string expectedXml = catalog.WorkFile("out.xml");
        const std::string expectedOut = catalog.WorkFile("out.html");
        // Removed so the threaded run has to write them again for the comparison to mean anything.
        for (const char* name : {"out.xml", "out.html"})
            std::filesystem::remove(catalog.GetPreviewDir() + "/" + name);
        configure = onAThread;
        EXPECT_EQ(Generate(700003, 7003), generated);
        EXPECT_EQ(html, expectedHtml);
        EXPECT_EQ(error, expectedError);
        EXPECT_EQ(catalog.WorkFile("out.xml"), expectedXml);
        EXPECT_EQ(catalog.WorkFile("out.html"), expectedOut);
    }
}

TEST_F(TransformerReportTest, AReportWithoutItsObjectIsNoPage)
{
    // Giving the report class an empty tag leaves the report without its object.
    catalog.Fixture().DeclareClass(kReportClass, "");  // the class has no tag: no report object
    EXPECT_FALSE(Generate(700003, 7003));
    EXPECT_EQ(error, "Cannot load report object");
}

// ---- failures ----------------------------------------------------------------------------------------

TEST_F(TransformerTest, MissingTemplatesGiveNoPage)
{
    // Deleting every stored text of template 600301 leaves the page without a template it needs.
    catalog.Fixture().Exec("DELETE FROM CText WHERE ItemId = 600301");
    EXPECT_FALSE(Generate(100001, 3001));
    EXPECT_EQ(error, "Cannot load templates");
    EXPECT_EQ(html, "<HTML><BODY><CENTER><H2>Cannot load templates</H2></CENTER></BODY></HTML>");
    // The failure comes before any template is written to the folder.
    EXPECT_FALSE(std::filesystem::exists(catalog.GetPreviewDir() + "/master.xsl")) << "nothing written";

    // Template 600301 gets its text back, so only the removal of 600101 below causes the second
    // failure.
    ReplaceTemplate(600301, TTransformerTestCatalog::SmallCommon);
    catalog.Fixture().Exec("DELETE FROM CText WHERE ItemId = 600101");
    EXPECT_FALSE(Generate(100001, 3001));
    EXPECT_EQ(error, "Cannot load templates");
}

TEST_F(TransformerTest, AWebPageWithoutItsPageObjectIsNoPage)
{
    // An empty tag for the page class leaves the page without its object, as for reports.
    catalog.Fixture().DeclareClass(kWebPageClass, "");
    EXPECT_FALSE(Generate(100001, 3001));
    EXPECT_EQ(error, "Cannot load page object");
}

TEST_F(TransformerTest, AFailedTransformationIsAFailureWithAnErrorPageForThePreview)
{
    // The cases fail in different ways while the style sheet is compiled or run, and all are
    // reported as transformation errors.
    const struct {
        const char* why;
        std::string body;
    } cases[] = {
        {"runtime error", BodyTemplate("<xsl:message terminate=\"yes\">stopped here</xsl:message>")},
        {"XPath error", BodyTemplate("<xsl:value-of select=\"1 +\"/>")},
        {"undefined template", BodyTemplate("<xsl:call-template name=\"nowhere\"/>")},
        {"an instruction without its select", BodyTemplate("<xsl:value-of/>")},
    };
    for (const auto& c : cases) {
        ReplaceTemplate(600201, c.body);
        EXPECT_FALSE(Generate(100001, 3001)) << c.why;
        // The prefix is 52 characters long, so more than 60 means at least nine characters of the
        // processor's message follow it.
        EXPECT_EQ(html.rfind("<HTML><H2>XSL transformation error occurred</H2><BR>", 0), 0u) << c.why << ": " << html;
        EXPECT_GT(html.size(), 60u) << "with the processor's message: " << c.why;
        EXPECT_EQ(error.rfind("XSL transformation error occurred: ", 0), 0u) << c.why;
        // out.html holds the error page in CR LF form with one more CR LF at its end.
        EXPECT_EQ(catalog.WorkFile("out.html"), WithCrLf(html) + "\r\n") << c.why;
    }
    // Restoring the body shows that a failed run leaves nothing behind that spoils the next page.
    ReplaceTemplate(600201, TTransformerTestCatalog::SmallBody);
    EXPECT_TRUE(Generate(100001, 3001)) << "a mended template gives the page again: " << error;
    EXPECT_EQ(html, SmallPageHtml);
}

// A template that is not well-formed XML is named with its line, column
// and the parser's reason, so its author can find the fault.
TEST_F(TransformerTest, ATemplateThatIsNotWellFormedShowsTheParseError)
{
    const struct {
        const char* why;
        int templateId;
        std::string xsl;
        std::string where;   // how the reason starts
        std::string reason;  // a part of the parser's reason
    } cases[] = {
        {"an end tag that does not match", 600201, BodyTemplate("<p>open</b>"), "body.xsl:3:", "mismatch"},
        {"an undefined entity", 600201, BodyTemplate("a&nbsp;b"), "body.xsl:3:", "nbsp"},
        {"an unquoted attribute", 600201, BodyTemplate("<p class=x/>"), "body.xsl:3:", "AttValue"},
        {"a style sheet that never ends", 600201,
         "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">", "body.xsl:", ""},
        {"a broken master", 600101, "<xsl:stylesheet version=\"1.0\"\r\n<", "master.xsl:", ""},
    };
    // Each case breaks one template, and the others stay as the small site has them.
    for (const auto& c : cases) {
        ReplaceTemplate(c.templateId, c.xsl);
        EXPECT_FALSE(Generate(100001, 3001)) << c.why;
        const std::string head = "<HTML><H2>A parse error occurred</H2><BR>";
        ASSERT_EQ(html.rfind(head, 0), 0u) << c.why << ": " << html;
        const std::string reason = html.substr(head.size());
        EXPECT_EQ(reason.rfind(c.where, 0), 0u) << c.why << ": " << reason;
        // An empty reason is found at position 0, so the last two cases check only where the
        // reason starts.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.why << ": " << reason;
        // More than ten characters after the position, so the page does not hold the position
        // alone.
        EXPECT_GT(reason.size(), c.where.size() + 10) << "with the parser's reason: " << c.why;
        const std::string prefix = "XSL data parse error occurred: ";
        ASSERT_EQ(error.rfind(prefix, 0), 0u) << c.why << ": " << error;
        // The error text after its prefix, once XML-escaped, is exactly the reason shown in the
        // page.
        EXPECT_EQ(TCommonFunctions::EncodeXmlText(error.substr(prefix.size())), reason) << "escaped in the page";
        EXPECT_EQ(catalog.WorkFile("out.html"), WithCrLf(html) + "\r\n") << c.why;
        // Both templates are restored after each case, since a case breaks either the master or
        // the body.
        ReplaceTemplate(600101, TTransformerTestCatalog::SmallMaster);
        ReplaceTemplate(600201, TTransformerTestCatalog::SmallBody);
    }
    EXPECT_TRUE(Generate(100001, 3001)) << "mended templates give the page again: " << error;
    EXPECT_EQ(html, SmallPageHtml);
}

TEST_F(TransformerTest, TheMessageOfAFailureIsEscapedInTheErrorPage)
{
    // The message text is a script element escaped in the template, so the processor's message
    // contains the tag itself.
    ReplaceTemplate(600201, BodyTemplate("<xsl:message terminate=\"yes\">&lt;script&gt;x&lt;/script&gt;</xsl:message>"));
    EXPECT_FALSE(Generate(100001, 3001));
    // The raw tag must not reach the page, while its escaped form must.
    EXPECT_EQ(html.find("<script>"), std::string::npos) << html;
    EXPECT_NE(html.find("&lt;script&gt;"), std::string::npos) << html;
}

TEST_F(TransformerTest, ACancelledRunStopsBetweenThePhases)
{
    TLog cancelled;
    // The log is already cancelled before generation starts.
    cancelled.SetCancelled(true);
    log = &cancelled;
    EXPECT_FALSE(Generate(100001, 3001));
    // A cancelled run fails without any error text.
    EXPECT_EQ(error, "");
    // out.xsl exists and out.xml does not, so the run stopped after the style sheet was written
    // and before the document was.
    EXPECT_TRUE(std::filesystem::exists(catalog.GetPreviewDir() + "/out.xsl"));
    EXPECT_FALSE(std::filesystem::exists(catalog.GetPreviewDir() + "/out.xml"));
}

TEST_F(TransformerTest, StyleSheetsCannotWriteFilesOrReadFromTheNetwork)
{
    // The file that an EXSLT document element would write, inside the preview folder.
    const std::string written = catalog.GetPreviewDir() + "/written.txt";
    ReplaceTemplate(600201, BodyTemplate("<exsl:document href=\"" + written + "\" method=\"text\">x</exsl:document>",
                                         " xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\""));
    // Generation fails and the file is not created.
    EXPECT_FALSE(Generate(100001, 3001));
    EXPECT_FALSE(std::filesystem::exists(written));

    // Success is not checked here; the page must only lack the h1 heading, so the small body's
    // output did not appear.
    ReplaceTemplate(600201, BodyTemplate("<xsl:copy-of select=\"document('http://127.0.0.1:9/page.xml')\"/>"));
    Generate(100001, 3001);
    EXPECT_EQ(html.find("<h1>"), std::string::npos);

    // A master that only includes a remote style sheet; generation fails and the error text names
    // that href.
    ReplaceTemplate(600101, "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                            "<xsl:include href=\"http://127.0.0.1:9/master.xsl\"/></xsl:stylesheet>");
    EXPECT_FALSE(Generate(100001, 3001));
    EXPECT_NE(error.find("http://127.0.0.1:9/master.xsl"), std::string::npos) << error;
}

TEST_F(TransformerTest, ASecondPageOfTheSameTransformerStartsAfresh)
{
    // One transformer for two pages, without a log.
    TTransformer transformer(catalog, "shop", nullptr);
    ASSERT_TRUE(transformer.GeneratePage(100001, 100001, 3001, "EN", catalog.Collection(),
                                         catalog.Fixture().Connection(), ""));
    ASSERT_TRUE(transformer.GeneratePage(100002, 100002, 3001, "EN", catalog.Collection(),
                                         catalog.Fixture().Connection(), ""))
        << transformer.GetErrorText();
    // Item 100002's heading is "First" and its list is empty, so nothing of the first page's list
    // remains.
    EXPECT_NE(transformer.GetResultHtml().find("<h1>First</h1><ul></ul>"), std::string::npos)
        << transformer.GetResultHtml();
    // out.xml was rewritten for the second page and holds no text of the first page's title.
    EXPECT_EQ(catalog.WorkFile("out.xml").find("Welcome"), std::string::npos);
}

}  // namespace
