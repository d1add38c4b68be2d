// The page document "out.xml": the page's identity on the root, the extra
// data of the caller, a submitted web form and the simulated logins of the
// preview roles, before what the rules write; and malformed data, which
// ends the generation with an error.
#include "TransformerTestCatalog.h"

#include "common/Exceptions.h"
#include "generation/PageDocument.h"
#include "generation/Transformer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

class TransformerPageDocumentTest : public ::testing::Test {
protected:
    // Each test starts from the small site before any page is generated.
    TransformerPageDocumentTest() { catalog.AddSmallSite(); }

    // The page document of the page, without its XML declaration and
    // without what the rules wrote.
    std::string Header(const std::string& role = "", int treeItemId = 100001)
    {
        // A fresh transformer on each call, so each call generates the page anew; a test that
        // calls Header twice in one expression generates twice.
        TTransformer transformer(catalog, "shop", nullptr);
        // configure runs before GeneratePage, so whatever it sets on the transformer reaches the
        // page document read below.
        configure(transformer);
        // EXPECT rather than ASSERT: a failed generation still goes on to read out.xml, and the
        // error text goes into the failure message.
        EXPECT_TRUE(transformer.GeneratePage(100001, treeItemId, 3001, "EN", catalog.Collection(),
                                             catalog.Fixture().Connection(), role))
            << transformer.GetErrorText();
        std::string xml = catalog.WorkFile("out.xml");
        // Cutting at the root's start tag drops the XML declaration; a document without "<Page"
        // makes find return npos and substr throw std::out_of_range.
        xml = xml.substr(xml.find("<Page"));
        // "<Current>" is where the rules' output begins; a document without it is returned whole.
        const std::size_t rules = xml.find("<Current>");
        return rules == std::string::npos ? xml : xml.substr(0, rules);
    }

    TTransformerTestCatalog catalog;
    // A no-op by default; a test replaces it before calling Header to set parameters or a
    // submitted query.
    std::function<void(TTransformer&)> configure = [](TTransformer&) {};
};

TEST_F(TransformerPageDocumentTest, TheRootCarriesThePagesIdentity)
{
    // The catalog info number 8 on item 604 is what CatalogType shows, and the page's name string
    // becomes FileName.
    catalog.AddItem(604, 604, 8);
    catalog.PutNumber(604, kCatalogInfoClassId, 1, "XXX", 8);
    catalog.PutString(100001, kNamesClassId, 2, "XXX", "welcome");
    EXPECT_EQ(Header(), "<Page CatalogCode=\"shop\" CatalogType=\"8\" ItemId=\"100001\" ItemType=\"3001\" "
                        "TreeItemId=\"100001\" FileName=\"welcome\">");
    // With tree item 0 the root keeps the catalog and the item but loses ItemType, TreeItemId and
    // FileName.
    EXPECT_EQ(Header("", 0), "<Page CatalogCode=\"shop\" CatalogType=\"8\" ItemId=\"100001\">")
        << "without a tree item no type and no file name";
}

TEST_F(TransformerPageDocumentTest, ParametersBecomeElementsWithOneChildPerField)
{
    configure = [](TTransformer& t) {
        t.SetParameter("Search", "Word=red+shoes&Page=2");
        t.SetParameter("Cart", "Total=%2410");
        t.SetParameter("search", "Word=blue");  // replaces the first, whose name it keeps
    };
    // The text after the root's start tag holds one element per parameter, in the order first set,
    // with one child per field and URL-decoded values (%24 gives $). The lowercase "search"
    // replaced the fields of Search in place, so parameter names match regardless of case.
    EXPECT_EQ(Header().substr(Header().find('>') + 1),
              "<Search><Word>blue</Word></Search><Cart><Total>$10</Total></Cart>");
}

TEST_F(TransformerPageDocumentTest, ASubmittedQueryIsWrittenFieldByFieldAndWhole)
{
    configure = [](TTransformer& t) { t.SetSubmittedQuery("a=1&b=x+y"); };
    // Each field becomes a Parameter with a decoded Value (x+y gives "x y"). QueryString keeps the
    // raw text, with & escaped as &amp;.
    EXPECT_EQ(Header().substr(Header().find('>') + 1),
              "<Page><SubmitedParameters><Parameter><Name>a</Name><Value>1</Value></Parameter>"
              "<Parameter><Name>b</Name><Value>x y</Value></Parameter></SubmitedParameters>"
              "<QueryString>a=1&amp;b=x+y</QueryString></Page>");
}

TEST_F(TransformerPageDocumentTest, PreviewRolesSimulateALogin)
{
    const struct {
        const char* role;
        std::string written;
    } cases[] = {
        {"visitor", ""},
        {"unknown", ""},
        {"hotelowner", "<LogonResult><UserName>Administrator</UserName><CatalogCode>demo</CatalogCode>"
                       "<CatalogType>3</CatalogType><UserRole>Admin</UserRole></LogonResult>"},
        {"approvedwholesale", "<LogonResult><UserName>Administrator</UserName><CatalogCode>demo</CatalogCode>"
                              "<CatalogType>9</CatalogType><UserRole>Admin</UserRole></LogonResult>"
                              "<WholesaleBuyer><WholesaleBuyerLogin ItemId=\"0\" TreeItemId=\"0\"><Id>-1010101</Id><Login>test</Login>"
                              "</WholesaleBuyerLogin></WholesaleBuyer>"},
    };
    // Each role runs through Header with a fresh transformer; only the two listed roles write
    // anything before the rules' output.
    for (const auto& c : cases) {
        const std::string header = Header(c.role);
        EXPECT_EQ(header.substr(header.find('>') + 1), c.written) << c.role;
    }
}

TEST_F(TransformerPageDocumentTest, MalformedDataEndsTheGenerationBeforeThePageDocumentIsSaved)
{
    const struct {
        const char* why;
        std::function<void(TTransformer&)> set;
    } cases[] = {
        {"bad URL encoding in a parameter", [](TTransformer& t) { t.SetParameter("Search", "Word=%zz"); }},
        {"bad URL encoding in the query", [](TTransformer& t) { t.SetSubmittedQuery("a=%4"); }},
        {"a field without a name", [](TTransformer& t) { t.SetParameter("Search", "Word"); }},
        {"a name that is no XML name", [](TTransformer& t) { t.SetParameter("Search", "1st=x"); }},
        {"a parameter name that is no XML name", [](TTransformer& t) { t.SetParameter("a b", "x=1"); }},
    };
    for (const auto& c : cases) {
        // Removed first, so the check below sees only what this case saved and not a file left by
        // the previous case.
        std::filesystem::remove(catalog.GetPreviewDir() + "/out.xml");
        TTransformer transformer(catalog, "shop", nullptr);
        // Each case sets one malformed value, and GeneratePage throws rather than returning false.
        c.set(transformer);
        EXPECT_THROW(transformer.GeneratePage(100001, 100001, 3001, "EN", catalog.Collection(),
                                              catalog.Fixture().Connection(), ""),
                     ECriticalTolvexException)
            << c.why;
        // out.xsl is present, so the style sheet is written before the page document is built, and
        // the failure comes after that.
        EXPECT_TRUE(std::filesystem::exists(catalog.GetPreviewDir() + "/out.xsl")) << c.why;
        EXPECT_FALSE(std::filesystem::exists(catalog.GetPreviewDir() + "/out.xml")) << c.why;
    }
}

TEST_F(TransformerPageDocumentTest, TheHourglassShowsWhileTheDocumentIsBuiltAndGoesAfterAFailure)
{
    Header();
    // Two rules ran, each while the hourglass was shown at depth one.
    EXPECT_EQ(catalog.WaitDepthsOfRules(), (std::vector<int>{1, 1}));
    // The depth is back to zero once generation returns.
    EXPECT_EQ(catalog.Gui().WaitDepth(), 0);
    TTransformer transformer(catalog, "shop", nullptr);
    // A field without '=' has no name, so generation throws; the depth must still fall back to
    // zero afterwards.
    transformer.SetParameter("Search", "Word");
    EXPECT_THROW(transformer.GeneratePage(100001, 100001, 3001, "EN", catalog.Collection(),
                                          catalog.Fixture().Connection(), ""),
                 ECriticalTolvexException);
    EXPECT_EQ(catalog.Gui().WaitDepth(), 0);
}

}  // namespace
