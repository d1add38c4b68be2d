// The generated style sheet "out.xsl": its elements and values for each
// kind of page; the compiled form, which must transform a page exactly as
// the work file does; and the compiled sheets, reused while the templates
// stay the same and compiled afresh when one changes.
#include "TransformerTestCatalog.h"

#include "common/XmlPtr.h"
#include "generation/StyleSheetCache.h"
#include "generation/Transformer.h"
#include "generation/TransformerStyleSheet.h"
#include "generation/TransformerXsltScope.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlmemory.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include "support/TempFolder.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <mutex>
#include <regex>
#include <thread>
#include <unordered_set>

namespace {

class TransformerStyleSheetTest : public ::testing::Test {
protected:
    // Each test starts from the small site and has its own catalog, so it counts compilations from
    // zero.
    TransformerStyleSheetTest() { catalog.AddSmallSite(); }

    // Generates with the tree item equal to the item id, and keeps the result HTML and the error
    // text for the assertions; returns what GeneratePage returned.
    bool Generate(int itemId = 100001, int itemType = 3001, const std::string& lang = "EN")
    {
        TTransformer transformer(catalog, "shop", nullptr);
        configure(transformer);
        const bool done = transformer.GeneratePage(itemId, itemId, itemType, lang, catalog.Collection(),
                                                   catalog.Fixture().Connection(), "");
        html = transformer.GetResultHtml();
        error = transformer.GetErrorText();
        return done;
    }

    // The top-level elements of out.xsl, one line each: the element name and its name or href attribute.
    std::vector<std::string> Elements()
    {
        std::vector<std::string> lines;
        const std::string xsl = catalog.WorkFile("out.xsl");
        // Only lines indented by two spaces count, which in out.xsl are the children of the root.
        // The attribute is captured only when it directly follows the element name, so <xsl:output
        // method="html" gives "output html".
        const std::regex element("\n  <xsl:(\\w+)(?: (?:name|href|method)=\"([^\"]*)\")?");
        for (std::sregex_iterator it(xsl.begin(), xsl.end(), element), end; it != end; ++it)
            lines.push_back((*it)[1].str() + ((*it)[2].matched ? " " + (*it)[2].str() : ""));
        return lines;
    }

    // The name goes into the pattern as it stands, so callers pass plain word names. The value is
    // the text before the first '<', so an empty parameter gives "" and a missing one gives
    // "(none)".
    std::string Param(const std::string& name)
    {
        const std::string xsl = catalog.WorkFile("out.xsl");
        // The match holds iterators into xsl, which lives for the whole function, so found[1] can
        // still be read at the return.
        const std::smatch found = [&] {
            std::smatch m;
            std::regex_search(xsl, m, std::regex("<xsl:param name=\"" + name + "\">([^<]*)</xsl:param>"));
            return m;
        }();
        return found.empty() ? "(none)" : found[1].str();
    }

    // Sheets compiled by the catalog's style sheet cache since the catalog was made.
    int Compilations() { return catalog.GetTemplates().StyleSheets().CompileCount(); }

    TTransformerTestCatalog catalog;
    std::function<void(TTransformer&)> configure = [](TTransformer&) {};
    std::string html;
    std::string error;
};

TEST_F(TransformerStyleSheetTest, AWebPageIncludesItsTemplatesAndPassesItsSettings)
{
    // Master fields 1 to 3 become css, css2 and bgimage; image 610001 resolves to the file name
    // registered for it in catalog shop.
    catalog.PutNumber(600101, kMasterTemplateClass, 1, "XXX", 504001);
    catalog.PutNumber(600101, kMasterTemplateClass, 2, "XXX", 505002);
    catalog.PutNumber(600101, kMasterTemplateClass, 3, "XXX", 610001);
    catalog.SetImageFileName("shop", 610001, "610001.png");
    // Body field 1 is the count on a page, which appears as countonpage.
    catalog.PutNumber(600201, kBodyTemplateClass, 1, "XXX", 12);
    configure = [](TTransformer& t) {
        // php sets both out and linkext, while dynamicext and staticext keep jsp and html.
        t.SetOutputKind(true, "php");
        t.SetPublishMode("publish");
        t.SetPageNumber(3);
    };
    ASSERT_TRUE(Generate()) << error;
    // Order matters: output first, then the three includes, the parameters, the resource variable
    // and the two HTML templates.
    const std::vector<std::string> expected = {
        "output html", "include master.xsl", "include body.xsl", "include common.xsl", "param lang",
        "param out", "param linkext", "param dynamicext", "param staticext", "param css", "param css2",
        "param bgimage", "param pagenum", "param countonpage", "param host", "param publish", "param dynamic",
        "param charset", "param year", "param day", "param month", "param monthname", "variable resource",
        "template top", "template bottom"};
    EXPECT_EQ(Elements(), expected);
    const std::vector<std::pair<std::string, std::string>> values = {
        {"lang", "EN"},     {"out", "php"},       {"linkext", "php"},  {"dynamicext", "jsp"},
        {"staticext", "html"}, {"css", "504001"}, {"css2", "505002"},  {"bgimage", "610001.png"},
        {"pagenum", "3"},   {"countonpage", "12"}, {"host", "1"},      {"publish", "publish"},
        {"dynamic", "0"},   {"charset", ""}};
    for (const auto& [name, value] : values)
        EXPECT_EQ(Param(name), value) << name;
    // The small body prints pagenum, countonpage, css and publish after a bar, here
    // 3/12/504001/publish.
    EXPECT_NE(html.find("| 3/12/504001/publish"), std::string::npos) << html;
    // The work file declares utf-8 encoding.
    EXPECT_NE(catalog.WorkFile("out.xsl").find("encoding=\"utf-8\""), std::string::npos);
}

TEST_F(TransformerStyleSheetTest, TheDateParametersAreToday)
{
    ASSERT_TRUE(Generate()) << error;
    // Today in local time, the clock that the date parameters are compared against.
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    EXPECT_EQ(Param("year"), std::to_string(today.tm_year + 1900));
    EXPECT_EQ(Param("month"), std::to_string(today.tm_mon + 1));
    EXPECT_EQ(Param("day"), std::to_string(today.tm_mday));
    // Three letters per month in one string: tm_mon 2 takes offset 6, giving "Mar". Only the first
    // three letters of monthname are compared.
    EXPECT_EQ(Param("monthname").substr(0, 3), std::string("JanFebMarAprMayJunJulAugSepOctNovDec").substr(today.tm_mon * 3, 3));
}

TEST_F(TransformerStyleSheetTest, TheOutputIsInTheLanguagesWebCharset)
{
    // DE gets its own web charset, while the page name is stored as UTF-8.
    catalog.SetWebCharset("DE", "iso-8859-1");
    catalog.Name(100001, "DE", "Gr\xC3\xBC\xC3\x9F" "e");
    ASSERT_TRUE(Generate(100001, 3001, "DE")) << error;
    EXPECT_NE(html.find("charset=iso-8859-1"), std::string::npos) << html;
    // Each two-byte UTF-8 letter of the name comes out as a single byte, so the HTML is converted
    // to iso-8859-1 and not only labelled with it.
    EXPECT_NE(html.find("<title>Gr\xFC\xDF" "e</title>"), std::string::npos) << "the page's bytes are in its charset";
}

TEST_F(TransformerStyleSheetTest, PageNumberZeroIsTheFirstPageAndAMissingCountIsNine)
{
    // Page 0 is reported as page 1, and the body sets no count, so the default of 9 applies.
    configure = [](TTransformer& t) { t.SetPageNumber(0); };
    ASSERT_TRUE(Generate()) << error;
    EXPECT_EQ(Param("pagenum"), "1");
    EXPECT_EQ(Param("countonpage"), "9");
}

TEST_F(TransformerStyleSheetTest, CustomTemplatesAreIncludedOnlyWhenTheBodyAsksForThem)
{
    // The default custom templates, as catalog opening writes them.
    std::ofstream(catalog.GetPreviewDir() + "/custom.xsl") << TTemplates::GetDefaultCustomXsl();
    // custom.xsl exists, but body field 3 is unset, so out.xsl does not include it.
    ASSERT_TRUE(Generate()) << error;
    EXPECT_EQ(catalog.WorkFile("out.xsl").find("custom.xsl"), std::string::npos);

    // With body field 3 set to 1, the include comes right after the output element and the three
    // template includes.
    catalog.PutNumber(600201, kBodyTemplateClass, 3, "XXX", 1);
    ASSERT_TRUE(Generate()) << error;
    const std::vector<std::string> elements = Elements();
    ASSERT_GE(elements.size(), 5u);
    EXPECT_EQ(elements[4], "include custom.xsl");
}

TEST_F(TransformerStyleSheetTest, TheBackgroundImageIsLookedUpInTheTemplatesCatalogToo)
{
    // Copies of the three templates in catalog t#1; background image 610007 is registered only
    // there.
    catalog.AddTemplate(600101, 501, 600010, "Plain", TTransformerTestCatalog::SmallMaster, "t#1");
    catalog.AddTemplate(600201, 502, 600020, "Information", TTransformerTestCatalog::SmallBody, "t#1");
    catalog.AddTemplate(600301, 512, 5, "Common", TTransformerTestCatalog::SmallCommon, "t#1");
    catalog.SetImageFileName("t#1", 610007, "610007.gif");
    // Templates and background image both come from t#1, so bgimage resolves through that catalog
    // rather than through shop.
    configure = [this](TTransformer& t) {
        t.SetTemplateSource("t#1", catalog.Fixture().Connection());
        t.SetTemplates(600101, 600201, 0, 0, 610007);
    };
    ASSERT_TRUE(Generate()) << error;
    EXPECT_EQ(Param("bgimage"), "610007.gif");
}

// ---- the compiled form --------------------------------------------------------------------------

TEST_F(TransformerStyleSheetTest, TheCompiledFormTransformsAPageAsTheWorkFileDoes)
{
    // Parameters are result tree fragments with text in out.xsl, and empty
    // ones are empty strings: true and false as conditions, and so on.
    catalog.PutNumber(600201, kBodyTemplateClass, 1, "XXX", 12);
    catalog.PutText(100001, kDesignClass, 1, "EN", "");
    // With lang EN, charset and bgimage empty and countonpage 12, the probe prints
    // truefalsefalse24truetrue. It then prints EN from the copy, [EN] from the node-set's one text
    // node, nothing for the empty charset, and finally top and bottom.
    const std::string probe =
        "<xsl:value-of select=\"concat(boolean($lang), boolean($charset), boolean($bgimage), $countonpage * 2, "
        "string-length($monthname) &gt; 2, $lang = 'EN')\"/>|<xsl:copy-of select=\"$lang\"/>|"
        "<xsl:for-each select=\"exsl:node-set($lang)/text()\">[<xsl:value-of select=\".\"/>]</xsl:for-each>|"
        "<xsl:if test=\"$charset\">charset set</xsl:if>|<xsl:call-template name=\"top\"/>|"
        "<xsl:call-template name=\"bottom\"/>";
    catalog.PutText(600201, kXslSourceClass, 1, "XXX",
                    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                    "xmlns:exsl=\"http://exslt.org/common\"><xsl:template name=\"body\">" + probe +
                        "</xsl:template></xsl:stylesheet>");
    ASSERT_TRUE(Generate()) << error;
    // The transformer's own result, made with its cached compiled form.
    EXPECT_NE(html.find("truefalsefalse24truetrue|EN|[EN]||"), std::string::npos) << html;

    // Compiles the work file afresh with libxslt and applies it to the saved page document; its
    // output must equal html byte for byte.
    xsltStylesheetPtr style = xsltParseStylesheetFile(
        reinterpret_cast<const xmlChar*>((catalog.GetPreviewDir() + "/out.xsl").c_str()));
    ASSERT_NE(style, nullptr);
    const TXmlDocPtr doc(xmlReadFile((catalog.GetPreviewDir() + "/out.xml").c_str(), nullptr, 0));
    const TXmlDocPtr result(xsltApplyStylesheet(style, doc.get(), nullptr));
    xmlChar* text = nullptr;
    int length = 0;
    xsltSaveResultToString(&text, &length, result.get(), style);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)), html);
    xmlFree(text);
    xsltFreeStylesheet(style);
}

TEST_F(TransformerStyleSheetTest, TheCompiledFormDiffersOnlyByTheEmptinessOfValues)
{
    TTransformerStyleSheet a;
    TTransformerStyleSheet b;
    for (TTransformerStyleSheet* sheet : {&a, &b}) {
        sheet->SetOutput("html", "utf-8");
        sheet->AddInclude("master.xsl");
    }
    a.AddParam("lang", "EN");
    b.AddParam("lang", "DE");
    a.AddHtmlTemplate("top", "<b>one</b>");
    b.AddHtmlTemplate("top", "<i>two</i>");
    // Values are left out of the compiled text: a and b differ in a parameter and in a template's
    // HTML, yet they compile to the same text.
    EXPECT_EQ(a.CompiledText(), b.CompiledText());
    EXPECT_EQ(a.CompiledShape(), b.CompiledShape()) << "the shape stands for the compiled text";
    // The work file writes the values in, so it tells a and b apart.
    EXPECT_NE(a.WorkFileText(), b.WorkFileText());
    // The values are set aside as pairs, each keyed by a name in the page-values namespace made
    // from its kind and its name.
    EXPECT_EQ(b.PageValues(), (std::vector<std::pair<std::string, std::string>>{
                                  {"{urn:tolvex:page-values}param-lang", "DE"},
                                  {"{urn:tolvex:page-values}template-top", "<i>two</i>"}}));

    TTransformerStyleSheet c;
    c.SetOutput("html", "utf-8");
    c.AddInclude("master.xsl");
    // c matches b except that lang is empty.
    c.AddParam("lang", "");
    c.AddHtmlTemplate("top", "<i>two</i>");
    EXPECT_NE(c.CompiledText(), b.CompiledText()) << "an empty value is no result tree fragment";
    EXPECT_NE(c.CompiledShape(), b.CompiledShape());

    // What the compiled form writes out (a variable's expression, the
    // output's encoding) tells the shapes apart as it does the texts.
    TTransformerStyleSheet d = a;
    TTransformerStyleSheet e = a;
    // A variable's expression is written into the compiled form, so two expressions give two
    // shapes, unlike two parameter values.
    d.AddVariable("resource", "document('EN.xml')");
    e.AddVariable("resource", "empty");
    EXPECT_NE(d.CompiledShape(), e.CompiledShape());
    TTransformerStyleSheet f = a;
    // Only the encoding differs from a.
    f.SetOutput("html", "iso-8859-1");
    EXPECT_NE(f.CompiledShape(), a.CompiledShape());
}

// ---- compiled sheets kept -------------------------------------------------------------------------

TEST_F(TransformerStyleSheetTest, PagesWithTheSameTemplatesShareOneCompiledSheet)
{
    // Three pages with the same templates need only one compilation.
    for (const int id : {100001, 100002, 100003})
        ASSERT_TRUE(Generate(id)) << error;
    EXPECT_EQ(Compilations(), 1);
    // html holds the last page generated, and its text comes from that page's own values rather
    // than from the first page's.
    EXPECT_NE(html.find("<h1>Second</h1>"), std::string::npos) << "each page has its own values: " << html;

    // Another page number changes only a value, so the cached sheet still serves: the body prints
    // page 2, the default count 9, css 0 and preview.
    configure = [](TTransformer& t) { t.SetPageNumber(2); };
    ASSERT_TRUE(Generate(100001)) << error;
    EXPECT_EQ(Compilations(), 1) << "other values, same sheet";
    EXPECT_NE(html.find("| 2/9/0/preview"), std::string::npos) << html;
}

TEST_F(TransformerStyleSheetTest, AChangedTemplateIsCompiledAfresh)
{
    ASSERT_TRUE(Generate()) << error;
    // Every <h1> of the small body gets a class, which changes the compiled text.
    const std::string changed = std::regex_replace(std::string(TTransformerTestCatalog::SmallBody),
                                                   std::regex("<h1>"), "<h1 class=\"changed\">");
    catalog.PutText(600201, kXslSourceClass, 1, "XXX", changed);
    ASSERT_TRUE(Generate()) << error;
    EXPECT_EQ(Compilations(), 2);
    EXPECT_NE(html.find("<h1 class=\"changed\">"), std::string::npos) << html;

    // Back to the first text: its sheet is still cached, so nothing is compiled.
    catalog.PutText(600201, kXslSourceClass, 1, "XXX", TTransformerTestCatalog::SmallBody);
    ASSERT_TRUE(Generate()) << error;
    EXPECT_EQ(Compilations(), 2) << "the first sheet is still kept";
    EXPECT_NE(html.find("<h1>Welcome"), std::string::npos) << html;

    // Turning on the custom templates adds an include and so gives a new compiled text.
    catalog.PutNumber(600201, kBodyTemplateClass, 3, "XXX", 1);
    std::ofstream(catalog.GetPreviewDir() + "/custom.xsl") << TTemplates::GetDefaultCustomXsl();
    ASSERT_TRUE(Generate()) << error;
    EXPECT_EQ(Compilations(), 3) << "a sheet that includes the custom templates";
    // Same include, but other contents of custom.xsl: the included file's text takes part in
    // choosing a sheet.
    std::ofstream(catalog.GetPreviewDir() + "/custom.xsl")
        << "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
           "<xsl:template name=\"custom\"/></xsl:stylesheet>";
    ASSERT_TRUE(Generate()) << error;
    EXPECT_EQ(Compilations(), 4) << "changed custom templates";
}

TEST_F(TransformerStyleSheetTest, ABrokenTemplateIsNotCompiledForEveryPage)
{
    // A body that does not parse makes both pages fail, yet it is compiled only once, so the
    // failure is kept just as a sheet is.
    catalog.PutText(600201, kXslSourceClass, 1, "XXX", "<xsl:stylesheet");
    EXPECT_FALSE(Generate(100001));
    EXPECT_FALSE(Generate(100002));
    EXPECT_EQ(Compilations(), 1);
    // The error names the file that failed.
    EXPECT_NE(error.find("body.xsl"), std::string::npos) << error;
}

TEST(StyleSheetCacheTest, TheLeastRecentlyUsedSheetMakesRoom)
{
    TTempFolder folder;
    // Room for two sheets.
    TStyleSheetCache cache(2);
    const auto sheet = [](const std::string& text) {
        return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
               "<xsl:template match=\"/\">" + text + "</xsl:template></xsl:stylesheet>";
    };
    const std::string base = folder.File("out.xsl");
    EXPECT_NE(cache.Get("a", sheet("a"), base).Sheet, nullptr);
    cache.Get("b", sheet("b"), base);
    // a and b are compiled as the first and second sheets; using a again leaves b least recently
    // used, so compiling c, the third, evicts b.
    cache.Get("a", sheet("a"), base);
    cache.Get("c", sheet("c"), base);  // b goes
    EXPECT_EQ(cache.CompileCount(), 3);
    // a is still cached; b then compiles anew as the fourth sheet and evicts c, which is now the
    // least recently used.
    cache.Get("a", sheet("a"), base);
    EXPECT_EQ(cache.CompileCount(), 3);
    cache.Get("b", sheet("b"), base);
    EXPECT_EQ(cache.CompileCount(), 4);
    EXPECT_EQ(cache.Size(), 2u);

    // A text that does not compile gives a null sheet with the error text, not an exception.
    const TStyleSheetCache::TSheet& broken = cache.Get("x", "<xsl:stylesheet", base);
    EXPECT_EQ(broken.Sheet, nullptr);
    EXPECT_NE(broken.Error, "");
}

// The blocks that libxml2 and libxslt allocate while one is alive, less those
// they free meanwhile: what they keep for the process.
class TLibraryBlocks {
public:
    // Saves the libraries' current allocators and installs the recording wrappers. The set and the
    // saved functions are static, so only one instance may be alive at a time; a second would save
    // the first one's wrappers as the originals.
    TLibraryBlocks()
    {
        // Blocks recorded by an earlier instance are forgotten, so each instance counts from
        // empty.
        kept_.clear();
        xmlMemGet(&free_, &malloc_, &realloc_, &strdup_);
        xmlMemSetup(Free, Malloc, Realloc, Strdup);
    }
    // Restores the allocators saved by the constructor.
    ~TLibraryBlocks() { xmlMemSetup(free_, malloc_, realloc_, strdup_); }
    // Blocks allocated through the wrappers and not freed since.
    static std::size_t Kept()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return kept_.size();
    }

private:
    // Records a non-null block; the nullptr of a failed allocation is passed back unrecorded.
    static void* Note(void* block)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (block)
            kept_.insert(block);
        return block;
    }
    // Forgets the block before freeing it, so a reused address is not taken for the old block.
    // Blocks allocated before the wrappers were set are not in the set, and erasing them does
    // nothing.
    static void Free(void* block)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            kept_.erase(block);
        }
        free_(block);
    }
    static void* Malloc(std::size_t size) { return Note(malloc_(size)); }
    static char* Strdup(const char* text) { return static_cast<char*>(Note(strdup_(text))); }
    // The result is recorded only when the call allocates afresh (null block) or moves a recorded
    // block. Growing a block allocated before the wrappers were set therefore never counts as
    // kept.
    static void* Realloc(void* block, std::size_t size)
    {
        bool ours = block == nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ours = ours || kept_.erase(block) != 0;
        }
        void* moved = realloc_(block, size);
        return ours ? Note(moved) : moved;
    }

    // Static because xmlMemSetup takes plain function pointers, which can reach no instance.
    static inline std::mutex mutex_;
    static inline std::unordered_set<void*> kept_;
    static inline xmlFreeFunc free_ = nullptr;
    static inline xmlMallocFunc malloc_ = nullptr;
    static inline xmlReallocFunc realloc_ = nullptr;
    static inline xmlStrdupFunc strdup_ = nullptr;
};

// The libraries' process-wide tables are made before any worker thread
// compiles: a sheet compiled and freed on a thread of its own (as a publish
// worker does) leaves nothing of the libraries' behind, though it has a
// top-level element of a foreign namespace (which makes libxslt look for an
// extension module) and includes a file that is not there (which makes
// libxml2 look in the XML catalogs). Made there instead, such a table would
// be made by whichever thread came first, and by two at once, one of the
// two lost. In a fresh process, since the tables live as long as it does.
TEST(StyleSheetCacheDeathTest, ASheetCompiledOnAWorkerThreadLeavesNoTableOfTheLibrariesBehind)
{
    // The threadsafe style runs the child as a fresh execution of the test binary, so the
    // libraries start without tables made by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto compileOnAThread = [] {
        TTempFolder folder;
        // settings.xsl is present, so the foreign sheet's include resolves and that sheet
        // compiles; missing.xsl is never written.
        folder.Write("settings.xsl", "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"/>");
        const std::string head = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                                 "xmlns:site=\"urn:example:site\">";
        const std::string foreign = head + "<site:settings language=\"en\"/><xsl:include href=\"settings.xsl\"/>"
                                           "<xsl:template match=\"/\"><p/></xsl:template></xsl:stylesheet>";
        const std::string missing = head + "<xsl:include href=\"missing.xsl\"/></xsl:stylesheet>";
        // The catalogs a machine lists are read once and kept, by design: none here.
        setenv("XML_CATALOG_FILES", "", 1);
        // What the first page of the process does, on whatever thread.
        { TTransformerXsltScope first; }
        // The wrappers go in before the worker starts and come out after it joins, so only the
        // worker's compile and free are counted. Any block still recorded is one the libraries
        // kept.
        const auto keptByCompiling = [&](const std::string& text) {
            TLibraryBlocks blocks;
            bool compiled = false;
            std::thread worker([&] {
                // Compiled and freed on the worker, so a block left behind belongs to the
                // libraries and not to the sheet.
                TStyleSheetCache::TSheet sheet = TStyleSheetCache::Compile(text, folder.File("out.xsl"));
                compiled = sheet.Sheet != nullptr;
                TStyleSheetCache::Free(sheet);
            });
            worker.join();
            return std::pair{compiled, TLibraryBlocks::Kept()};
        };
        const auto [foreignCompiled, keptByForeign] = keptByCompiling(foreign);
        const auto [missingCompiled, keptByMissing] = keptByCompiling(missing);
        // Printed to stderr, where EXPECT_EXIT matches it, so a failure shows which sheet kept
        // blocks.
        std::fprintf(stderr, "foreign element: compiled %d, %zu blocks kept; missing include: compiled %d, %zu blocks kept\n",
                     foreignCompiled, keptByForeign, missingCompiled, keptByMissing);
        return foreignCompiled && !missingCompiled && keptByForeign == 0 && keptByMissing == 0;
    };
    // _Exit ends the child without static destructors or atexit handlers, so the exit code is the
    // lambda's answer alone.
    EXPECT_EXIT(std::_Exit(compileOnAThread() ? 0 : 1), ::testing::ExitedWithCode(0),
                "foreign element: compiled 1, 0 blocks kept; missing include: compiled 0, 0 blocks kept");
}

}  // namespace
