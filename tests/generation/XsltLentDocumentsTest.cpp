// Documents lent to transformations: read by document() instead of the
// file, parsed again when their text changes, kept alive across the
// contexts that borrowed them, and not lent where the file must be read;
// the key indexes built over them are lent again with them.
#include "common/XmlPtr.h"
#include "generation/XsltLentDocuments.h"
#include "XsltContextRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpathInternals.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <string>

namespace {

// Each test gets a new fixture, so lent_ carries documents and key indexes from one Transform call
// to the next only within one test.
class XsltLentDocuments : public testing::Test {
protected:
    // Transforms a one-element page with a sheet whose Top (top-level
    // elements) and match="/" Body are given; Lend lends "EN.xml" with Text.
    std::string Transform(const std::string& top, const char* lentText)
    {
        // Top goes before the global variable so sheet-wide settings such as xsl:strip-space can
        // be tried; the output is built only from EN.xml's texts, as "id=text;" for each one.
        const std::string text = "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                                 "<xsl:output method='text'/>" +
                                 top +
                                 "<xsl:variable name='resource' select=\"document('EN.xml')\"/>"
                                 "<xsl:template match='/'><xsl:for-each select='$resource/resources/text'>"
                                 "<xsl:value-of select='concat(@id, \"=\", ., \";\")'/></xsl:for-each>"
                                 "</xsl:template></xsl:stylesheet>";
        // The sheet's URL is a file in the folder, so document('EN.xml') resolves to the folder's
        // EN.xml; the same URL goes to Lend, which must match it to answer that call.
        const std::string sheetUrl = folder_.File("out.xsl");
        xsltStylesheetPtr sheet = xsltParseStylesheetDoc(
            xmlReadMemory(text.data(), static_cast<int>(text.size()), sheetUrl.c_str(), nullptr, 0));
        EXPECT_NE(sheet, nullptr);
        // 7 is the byte length of "<Page/>"; the page's content is never read by the sheet.
        const TXmlDocPtr page(xmlReadMemory("<Page/>", 7, "page.xml", nullptr, 0));
        const std::string output =
            TransformThroughContext(sheet, page.get(), [&](xsltTransformContextPtr context) {
                // Without a lent text nothing is put into the context and EN.xml is read from
                // disk.
                if (lentText)
                    lent_.Lend(context, sheetUrl, "EN.xml", lentText);
            });
        xsltFreeStylesheet(sheet);
        return output;
    }

    // Transforms with a sheet keying the lent resource's texts by Use and
    // asking the text "menu"; the key indexes are taken back after it.
    std::string TransformKeyed(const std::string& use, const char* lentText)
    {
        // Use is spliced into the key's use attribute. key() is called inside a for-each over
        // $resource, so it searches the lent document and not the page.
        const std::string text = "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
                                 "<xsl:output method='text'/><xsl:key name='text' match='/resources/text' use='" +
                                 use +
                                 "'/><xsl:variable name='resource' select=\"document('EN.xml')\"/>"
                                 "<xsl:template match='/'><xsl:for-each select='$resource'>"
                                 "<xsl:value-of select='key(\"text\", \"menu\")'/></xsl:for-each>"
                                 "</xsl:template></xsl:stylesheet>";
        const std::string sheetUrl = folder_.File("out.xsl");
        xsltStylesheetPtr sheet = xsltParseStylesheetDoc(
            xmlReadMemory(text.data(), static_cast<int>(text.size()), sheetUrl.c_str(), nullptr, 0));
        EXPECT_NE(sheet, nullptr);
        const TXmlDocPtr page(xmlReadMemory("<Page/>", 7, "page.xml", nullptr, 0));
        const std::string output = TransformThroughContext(
            sheet, page.get(),
            [&](xsltTransformContextPtr context) {
                // tally() must be registered in every new context before the key is indexed,
                // because Use calls it once for each text it indexes.
                xmlXPathRegisterFunc(context->xpathCtxt, reinterpret_cast<const xmlChar*>("tally"), Tally);
                lent_.Lend(context, sheetUrl, "EN.xml", lentText);
            },
            [&](xsltTransformContextPtr context) { lent_.TakeBack(context); });
        xsltFreeStylesheet(sheet);
        return output;
    }

    // Called by the key's value for every text indexed; gives "", or an
    // error that stops the transformation at the call numbered failAt.
    static void Tally(xmlXPathParserContextPtr parser, int argumentCount)
    {
        for (int i = 0; i < argumentCount; ++i)
            xmlXPathFreeObject(valuePop(parser));
        // indexed counts up from 1, so failAt 0 never fails; with failAt 2 the second text indexed
        // raises the error.
        if (++indexed == failAt) {
            xmlXPathErr(parser, XPATH_EXPR_ERROR);
            return;
        }
        // The empty string keeps concat(@id, tally()) equal to @id, so the text with id "menu" is
        // found under "menu".
        valuePush(parser, xmlXPathNewCString(""));
    }
    // The counters are static because Tally is a plain function pointer with no object to capture;
    // each keyed test sets them first.
    static inline int indexed = 0;
    static inline int failAt = 0;

    TTempFolder folder_;
    TXsltLentDocuments lent_;
};

TEST_F(XsltLentDocuments, TheLentTextIsReadInsteadOfTheFileUntilItChanges)
{
    folder_.Write("EN.xml", "<resources><text id='home'>On disk</text></resources>");
    EXPECT_EQ(Transform("", nullptr), "home=On disk;");
    const char* lent = "<resources><text id='home'>Home</text><text id='menu'> Menu </text></resources>";
    // A second call with the same text must still see it, although the first context was freed; a
    // different text is parsed anew and replaces it.
    EXPECT_EQ(Transform("", lent), "home=Home;menu= Menu ;");
    EXPECT_EQ(Transform("", lent), "home=Home;menu= Menu ;") << "lent again after the first context freed it";
    EXPECT_EQ(Transform("", "<resources><text id='home'>Start</text></resources>"), "home=Start;");
}

TEST_F(XsltLentDocuments, ASheetThatStripsBlanksOrATextThatDoesNotParseReadsTheFile)
{
    folder_.Write("EN.xml", "<resources><text id='menu'> Menu </text></resources>");
    // With strip-space the lent text is not used: the output is the disk's " Menu ", not "lent".
    EXPECT_EQ(Transform("<xsl:strip-space elements='*'/>", "<resources><text id='menu'>lent</text></resources>"),
              "menu= Menu ;");
    // An unclosed element does not parse, so the file on disk is read instead.
    EXPECT_EQ(Transform("", "<resources><text id='menu'>broken"), "menu= Menu ;");
}

TEST_F(XsltLentDocuments, TheKeysBuiltOverALentDocumentAreLentAgainToASheetWithTheSameKeys)
{
    const char* texts = "<resources><text id='home'>Home</text><text id='menu'>Menu</text></resources>";
    const std::string use = "concat(@id, tally())";
    indexed = 0;
    // Indexing the two texts calls tally() twice, so 2 means exactly one indexing; the next two
    // equal sheets must reuse it.
    EXPECT_EQ(TransformKeyed(use, texts), "Menu");
    EXPECT_EQ(indexed, 2);
    EXPECT_EQ(TransformKeyed(use, texts), "Menu");
    EXPECT_EQ(TransformKeyed(use, texts), "Menu");
    EXPECT_EQ(indexed, 2) << "the texts were indexed again for an equal sheet";

    // The key's use differs, so both texts are indexed again (2 + 2 = 4).
    EXPECT_EQ(TransformKeyed("concat(tally(), @id)", texts), "Menu");
    EXPECT_EQ(indexed, 4) << "a sheet whose key differs indexes for itself";
    // This key maps the texts to "homex" and "menux", so "menu" finds nothing; the count of 6
    // shows that the earlier indexes were not borrowed.
    EXPECT_EQ(TransformKeyed("concat(@id, \"x\", tally())", texts), "");
    EXPECT_EQ(indexed, 6) << "the indexes of another key definition were lent";

    // One changed text gives one more tally() call: 6 + 1 = 7.
    EXPECT_EQ(TransformKeyed(use, "<resources><text id='menu'>Changed</text></resources>"), "Changed");
    EXPECT_EQ(indexed, 7) << "a changed text is indexed anew";
}

TEST_F(XsltLentDocuments, KeysWhoseIndexingStoppedAreNotLentAgain)
{
    const char* texts = "<resources><text id='home'>Home</text><text id='menu'>Menu</text></resources>";
    const std::string use = "concat(@id, tally())";
    indexed = 0;
    // The second text's value fails, which stops the run with no output; the next run must index
    // both texts again (calls 3 and 4).
    failAt = 2;
    EXPECT_EQ(TransformKeyed(use, texts), "");
    failAt = 0;
    EXPECT_EQ(TransformKeyed(use, texts), "Menu") << "the half-built indexes were lent";
    EXPECT_EQ(indexed, 4);
}

}  // namespace
