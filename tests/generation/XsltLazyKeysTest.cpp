// key() indexing only the keys asked of a document: style sheets give what
// libxslt's own key() gives (keys of the source, of a document read by
// document(), of a fragment, with a node-set of values, of two definitions
// under one name, a key in a template's pattern, a missing key's error),
// a key no one asks is never indexed and a key that matches nothing is
// looked for once per document.
#include "common/XmlPtr.h"
#include "generation/XsltLazyKeys.h"
#include "XsltContextRun.h"
#include "generation/TransformerXsltScope.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpathInternals.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <string>

namespace {

const char* const kKeyedSource =
    "<Page><Menu><Entry Id='1' Kind='a'>One</Entry><Entry Id='2' Kind='b'>Two</Entry>"
    "<Entry Id='3' Kind='a'>Three</Entry></Menu><Body><Link To='2'/><Link To='3'/></Body></Page>";

// How often tally() was called: a key that calls it in its pattern or its
// value counts the nodes its indexing visits.
int keyTallies = 0;

void KeyTally(xmlXPathParserContextPtr parser, int argumentCount)
{
    for (int i = 0; i < argumentCount; ++i)
        xmlXPathFreeObject(valuePop(parser));
    ++keyTallies;
    valuePush(parser, xmlXPathNewBoolean(0));
}

class XsltLazyKeys : public testing::Test {
protected:
    // The libraries set up as the program sets them up (EXSLT registered).
    static void SetUpTestSuite() { TTransformerXsltScope::SetUpLibraries(); }

    // Transforms the source with the templates and keys Body; Lazy installs
    // the key() that indexes only what is asked. "other.xml" is in the folder.
    std::string Transform(const std::string& body, bool lazy)
    {
        folder_.Write("other.xml", "<Other><Entry Id='9' Kind='a'>Nine</Entry></Other>");
        const std::string text = "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
                                 "xmlns:exsl='http://exslt.org/common' xmlns:k='urn:k' "
                                 "extension-element-prefixes='exsl'><xsl:output method='text'/>" +
                                 body + "</xsl:stylesheet>";
        const std::string sheetUrl = folder_.File("out.xsl");
        xsltStylesheetPtr sheet = xsltParseStylesheetDoc(
            xmlReadMemory(text.data(), static_cast<int>(text.size()), sheetUrl.c_str(), nullptr, 0));
        EXPECT_NE(sheet, nullptr);
        if (!sheet)
            return {};
        const TXmlDocPtr source(
            xmlReadMemory(kKeyedSource, static_cast<int>(std::char_traits<char>::length(kKeyedSource)), "page.xml", nullptr, 0));
        keyTallies = 0;
        const std::string output =
            TransformThroughContext(sheet, source.get(), [lazy](xsltTransformContextPtr context) {
                xmlXPathRegisterFunc(context->xpathCtxt, reinterpret_cast<const xmlChar*>("tally"), KeyTally);
                if (lazy)
                    TXsltLazyKeys::Install(context);
            });
        xsltFreeStylesheet(sheet);
        return output;
    }

    TTempFolder folder_;
};

TEST_F(XsltLazyKeys, GivesWhatLibxsltsKeyGives)
{
    const std::string keys = "<xsl:key name='entry' match='Entry' use='@Id'/>"
                             "<xsl:key name='kind' match='Entry' use='@Kind'/>"
                             "<xsl:key name='k:both' match='Entry[@Kind=\"a\"]' use='@Kind'/>"
                             "<xsl:key name='k:both' match='Link' use='\"a\"'/>"
                             "<xsl:key name='nothing' match='Missing' use='@Id'/>";
    const struct {
        const char* name;
        const char* body;
        const char* expected;
    } cases[] = {
        {"values", "<xsl:template match='/'><xsl:value-of select='key(\"entry\", \"2\")'/>|"
                   "<xsl:value-of select='count(key(\"kind\", \"a\"))'/></xsl:template>",
         "Two|2"},
        {"a node-set of values", "<xsl:template match='/'><xsl:for-each select='key(\"entry\", //Link/@To)'>"
                                 "<xsl:value-of select='.'/>;</xsl:for-each></xsl:template>",
         "Two;Three;"},
        {"two definitions under one prefixed name",
         "<xsl:template match='/'><xsl:value-of select='count(key(\"k:both\", \"a\"))'/></xsl:template>", "4"},
        {"a key that matches nothing, asked again",
         "<xsl:template match='/'><xsl:for-each select='//Entry'>[<xsl:value-of select='count(key(\"nothing\", @Id))'/>]"
         "</xsl:for-each><xsl:value-of select='key(\"entry\", \"1\")'/></xsl:template>",
         "[0][0][0]One"},
        {"a document read by document()",
         "<xsl:template match='/'><xsl:for-each select='document(\"other.xml\")'>"
         "<xsl:value-of select='key(\"kind\", \"a\")'/></xsl:for-each>|<xsl:value-of select='count(key(\"kind\", \"a\"))'/>"
         "</xsl:template>",
         "Nine|2"},
        {"a fragment", "<xsl:variable name='made'><Entry Id='5' Kind='c'>Five</Entry></xsl:variable>"
                       "<xsl:template match='/'><xsl:for-each select='exsl:node-set($made)'>"
                       "<xsl:value-of select='key(\"entry\", \"5\")'/></xsl:for-each>|"
                       "<xsl:value-of select='count(key(\"entry\", \"5\"))'/></xsl:template>",
         "Five|0"},
        {"a key in a template's pattern",
         "<xsl:template match='/'><xsl:apply-templates select='//Entry'/></xsl:template>"
         "<xsl:template match='key(\"kind\", \"b\")'>b:<xsl:value-of select='.'/>;</xsl:template>"
         "<xsl:template match='Entry'><xsl:value-of select='key(\"entry\", @Id)/@Kind'/>;</xsl:template>",
         "a;b:Two;a;"},
        {"a key no sheet defines", "<xsl:template match='/'>[<xsl:value-of select='count(key(\"undefined\", \"1\"))'/>]"
                                   "</xsl:template>",
         "[0]"},
    };
    for (const auto& sheet : cases) {
        const std::string body = keys + sheet.body;
        const std::string own = Transform(body, false);
        EXPECT_EQ(own, sheet.expected) << sheet.name << ": libxslt's own key()";
        EXPECT_EQ(Transform(body, true), own) << sheet.name;
    }
}

TEST_F(XsltLazyKeys, IndexesOnlyTheKeysAskedAndAKeyThatMatchesNothingOnce)
{
    const std::string body = "<xsl:key name='asked' match='Entry' use='@Id'/>"
                             "<xsl:key name='never-asked' match='Entry' use='tally()'/>"
                             "<xsl:key name='nothing' match='Entry[tally()]' use='@Id'/>"
                             "<xsl:template match='/'><xsl:value-of select='key(\"asked\", \"3\")'/>"
                             "<xsl:for-each select='//Entry'>[<xsl:value-of select='count(key(\"nothing\", @Id))'/>]"
                             "</xsl:for-each></xsl:template>";
    // libxslt's own: every key indexed at the first key(), the three
    // entries visited by each key that counts.
    EXPECT_EQ(Transform(body, false), "Three[0][0][0]");
    EXPECT_EQ(keyTallies, 6);
    EXPECT_EQ(Transform(body, true), "Three[0][0][0]");
    EXPECT_EQ(keyTallies, 3) << "the key never asked was indexed, or the empty one looked for again";
}

}  // namespace
