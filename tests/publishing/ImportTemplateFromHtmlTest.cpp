// An HTML page made into a master and a body template beside the skeleton
// it was given: the page in the template's main rule, its pictures, style
// sheets and scripts imported from its own folder only and referred to where
// publishing writes them, numeric file names that name an item only of the
// right type, and pages generated with the new templates.
#include "publishing/ImportTemplateFromHtml.h"

#include "ImportFixture.h"

#include "catalog/CatalogPageGeneration.h"
#include "catalog/CatalogQueries.h"
#include "common/CommonGui.h"
#include "common/Picture.h"
#include "common/PictureCodec.h"
#include "common/XmlPtr.h"
#include "generation/Transformer.h"
#include "storage/ObjectCollection.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Encodes a 2x2 picture of one colour as PNG bytes, so the logo file is a readable picture.
std::string LogoPng()
{
    TPicture picture(2, 2);
    picture.Fill({1, 2, 3, 255});
    return TPictureCodec::ForKind(TPictureKind::Png).Encode(picture);
}

// The page covers each case the import handles: a sheet in a subfolder, a sheet named by a number,
// a sheet above the folder, and an absolute-path placeholder. It also has an external script and
// an inline script with characters special in XML, an inline style, and an attribute holding
// braces. A non-ASCII byte is spliced between two raw-string pieces. One picture is used as both
// img src and table background, and the page has a prefixed element and a fragment link.
const char* const kTemplatePage = R"HTML(<!DOCTYPE html>
<html><head><meta charset="iso-8859-1"><title>Imported</title>
<link rel="stylesheet" href="css/site.css"><link rel="stylesheet" href="1.css">
<link rel="stylesheet" href="../secret.css"><link rel="stylesheet" href="ABSOLUTE">
<script src="js/app.js"></script><script>if (a < b && c) { go(); }</script>
<style>p { color: red }</style></head>
<body><h1 onclick="show({x: 1})">Caf)HTML" "\xE9" R"HTML( du port</h1><img src="pics/logo.png" alt="logo">
<table background="pics/logo.png"><tr><td>cell</td></tr></table><o:p>office</o:p>
<a href="#top">top</a></body></html>)HTML";

class ImportTemplateTest : public ::testing::Test {
protected:
    ImportTemplateTest()
    {
        // secret.css lies above site, so both references to it exercise the folder rule.
        disk.Write("secret.css", "body { secret: 1 }");
        disk.Write("site/css/site.css", "h1 { color: navy }");
        disk.Write("site/1.css", "p { margin: 0 }");
        disk.Write("site/js/app.js", "function go() {}");
        disk.Write("site/pics/logo.png", LogoPng());
        std::string page = kTemplatePage;
        // Replaces the 8-character placeholder ABSOLUTE with the full path of secret.css, because
        // that path is only known at run time.
        page.replace(page.find("ABSOLUTE"), 8, disk.Path() + "/secret.css");
        file = disk.Write("site/page.html", page);
    }
    // Imports the page with the template as skeleton, answering yes to every question.
    std::unique_ptr<TImportTemplateFromHtml> Import(int skeleton)
    {
        for (int i = 0; i < 3; ++i)
            site.Program().Gui().QueueAnswer(mrYes);
        // The skeleton id goes in original, with originaltype=0.
        std::vector<std::string> params{"filename=" + file, "original=" + std::to_string(skeleton),
                                        "originaltype=0"};
        return site.Run<TImportTemplateFromHtml>(params);
    }
    // Reads field 503, 1 in language XXX, where the tests find a template's XSL text.
    std::string Xsl(int templateId) { return site.Text(templateId, 503, 1, "XXX"); }
    // Opens the site's object collection and generates one page locally as HTML in EN, page 1. A
    // failed GeneratePage is reported without stopping the test, and the result HTML is returned
    // either way.
    std::string Generate(int itemId, int itemType)
    {
        TObjectCollection collection(site.Program().Root().ObjectContext());
        collection.Open(TPublishSite::kCode, site.Connection());
        TTransformer transformer(site.Data().GetPageGeneration(), TPublishSite::kCode, nullptr);
        transformer.SetOutputKind(true, "html");
        transformer.SetPublishMode("locally");
        transformer.SetPageNumber(1);
        EXPECT_TRUE(transformer.GeneratePage(itemId, itemId, itemType, "EN", collection, site.Connection(), ""));
        return transformer.GetResultHtml();
    }

    TTempFolder disk;
    std::string file;
    TImportSite site;
};

TEST_F(ImportTemplateTest, APageBecomesAMasterTemplateWithItsFilesThatGeneratesPages)
{
    // The first item of type 501 serves as skeleton. The new master is expected last in the list
    // and under the skeleton's parent.
    const int skeleton = site.ItemsOfType(501).front();
    const std::vector<int> sheetsBefore = site.ItemsOfType(504);
    auto import = Import(skeleton);
    ASSERT_TRUE(import->Succeeded()) << site.Runner().Last();

    const std::vector<int> masters = site.ItemsOfType(501);
    const int master = masters.back();
    EXPECT_EQ(site.Name(master), "page.html");
    EXPECT_EQ(site.ParentOf(master), site.ParentOf(skeleton));
    EXPECT_TRUE(site.Runner().Has("New template \"page.html\" was created with ID " + std::to_string(master)));

    // Two sheets: css/site.css and 1.css, a new item (item 1 is the web root, no sheet).
    const std::vector<int> sheets = site.ItemsOfType(504, master);
    // Only css/site.css and 1.css become sheets of the master. ../secret.css and the absolute path
    // lie outside the page's folder.
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(site.Text(sheets[0], 504, 1, "XXX"), "h1 { color: navy }");
    EXPECT_EQ(site.Text(sheets[1], 504, 1, "XXX"), "p { margin: 0 }");
    // 1.css reads like a reference to item 1, but that item is no sheet, so the file becomes a new
    // sheet and item 1's field stays empty.
    EXPECT_EQ(site.Text(1, 504, 1, "XXX"), "") << "1.css never touches item 1";
    EXPECT_EQ(site.ItemsOfType(504).size(), sheetsBefore.size() + 2) << "the sheets outside the folder are not read";
    EXPECT_TRUE(site.Runner().Has("Not loaded: \"../secret.css\" is no file in the page's folder or below it"))
        << "and the log says so";
    const std::vector<int> scripts = site.ItemsOfType(506, master);
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_EQ(site.Text(scripts[0], 506, 1, "XXX"), "function go() {}");
    // The logo is imported once although the page uses it twice, so it is the last picture item.
    const int logo = site.ItemsOfType(301).back();
    EXPECT_EQ(site.Name(site.ParentOf(logo)), "page.html Template Images");

    // References are rewritten to where publishing writes files: a sheet with id 12 becomes
    // href="../css/12.css". The inline script is wrapped in CDATA so that < and && stay as
    // written. Braces in attributes are doubled, as XSLT attribute value templates require, so {x:
    // 1} is stored as {{x: 1}}.
    const std::string xsl = Xsl(master);
    for (const std::string& expected :
         {"href=\"../css/" + std::to_string(sheets[0]) + ".css\"", "href=\"../css/" + std::to_string(sheets[1]) + ".css\"",
          "src=\"../js/" + std::to_string(scripts[0]) + ".js\"", "src=\"../images/" + std::to_string(logo) + ".png\"",
          "background=\"../images/" + std::to_string(logo) + ".png\"", std::string("href=\"../secret.css\""),
          std::string("<![CDATA[if (a < b && c) { go(); }]]>"), std::string("Café du port"),
          std::string("onclick=\"show({{x: 1}})\""), std::string("<head>")})
        EXPECT_NE(xsl.find(expected), std::string::npos) << expected << "\n" << xsl;
    // Non-ASCII text must stay as UTF-8 characters, not numeric character references.
    EXPECT_EQ(xsl.find("&#"), std::string::npos) << "UTF-8 kept, no character references";
    // The prefixed o:p tags are dropped, while their text stays.
    EXPECT_EQ(xsl.find("<o:p"), std::string::npos) << xsl;
    EXPECT_NE(xsl.find("office"), std::string::npos) << "the content of a prefixed element is kept";

    // A page generated with the new master template is the imported page.
    site.Data().MakeDefaultTemplate(master, site.Connection());
    // With the master made the default, generating the home page shows that the doubled braces
    // come out single again and that the sheet references survive.
    const std::string html = Generate(site.HomePageId(), site.Data().GetQueries().GetItemType(
                                                             site.HomePageId(), TPublishSite::kCode, site.Connection()));
    EXPECT_NE(html.find("Café du port"), std::string::npos) << html;
    EXPECT_NE(html.find("onclick=\"show({x: 1})\""), std::string::npos) << html;
    EXPECT_NE(html.find("../css/" + std::to_string(sheets[0]) + ".css"), std::string::npos) << html;

    // The same file again makes a second template with a name of its own.
    ASSERT_TRUE(Import(skeleton)->Succeeded());
    // A second import of the same file gets its own name with the suffix " (1)".
    EXPECT_EQ(site.Name(site.ItemsOfType(501).back()), "page.html (1)");
    // The second import may update the earlier sheet made from 1.css or create another one; either
    // log line is accepted.
    EXPECT_TRUE(site.Runner().Has("Update CSS with ID " + std::to_string(sheets[1])) ||
                site.Runner().Has("New CSS with ID " + std::to_string(site.ItemsOfType(504).back()) + " was created"));
}

// A script the page names that is not in its folder is skipped without a
// word: the template and the other files are imported, and the run succeeds.
TEST_F(ImportTemplateTest, AMissingScriptIsSkippedWithoutAMessage)
{
    // Removing app.js leaves the page naming a script file that does not exist.
    std::filesystem::remove(disk.Path() + "/site/js/app.js");
    const std::size_t templates = site.ItemsOfType(501).size();
    auto import = Import(site.ItemsOfType(501).front());
    EXPECT_TRUE(import->Succeeded()) << site.Runner().Last();
    ASSERT_EQ(site.ItemsOfType(501).size(), templates + 1) << "the template is made";
    // No log line may mention the missing script.
    for (const std::string& line : site.Runner().Texts())
        EXPECT_EQ(line.find("js/app.js"), std::string::npos) << line;
    const int made = site.ItemsOfType(501).back();
    // The new template gets no script items, but still gets the sheets that exist.
    EXPECT_EQ(site.ItemsOfType(506, made).size(), 0u);
    EXPECT_FALSE(site.ItemsOfType(504, made).empty()) << "the style sheets that are there come";
}

TEST_F(ImportTemplateTest, ABodyTemplateKeepsOnlyTheBodyAndANumberNamesOnlyItsOwnType)
{
    const int home = site.HomePageId();
    // The home page's item type is needed to generate it.
    const int homeType = site.Data().GetQueries().GetItemType(home, TPublishSite::kCode, site.Connection());
    // The home page's own body template is the skeleton.
    int skeleton = 0;
    // Picks the template of type 502 whose name or field 1, 1 is "Product line". If several match,
    // the last one wins; 0 means none was found.
    for (int id : site.ItemsOfType(502))
        if (site.Name(id) == "Product line" || site.Text(id, 1, 1, "XXX") == "Product line")
            skeleton = id;
    ASSERT_NE(skeleton, 0);
    // A sheet whose id the body names as "<id>.css" is updated, not duplicated.
    const int sheet = site.ItemsOfType(504).front();
    disk.Write("site/" + std::to_string(sheet) + ".css", "h2 { color: green }");
    std::string page = kTemplatePage;
    // A replace of length 0 inserts the link just before </body>.
    page.replace(page.find("</body>"), 0, "<link rel=\"stylesheet\" href=\"" + std::to_string(sheet) + ".css\">");
    disk.Write("site/page.html", page);
    ASSERT_TRUE(Import(skeleton)->Succeeded());

    // The new body template is expected last among type 502.
    const int body = site.ItemsOfType(502).back();
    const std::string xsl = Xsl(body);
    // A body template keeps neither head nor body tag. The content starts directly inside the
    // template named body.
    EXPECT_EQ(xsl.find("<head>"), std::string::npos) << xsl;
    EXPECT_EQ(xsl.find("<body"), std::string::npos) << xsl;
    EXPECT_NE(xsl.find("<xsl:template name=\"body\"><h1"), std::string::npos) << xsl;
    EXPECT_EQ(site.Text(sheet, 504, 1, "XXX"), "h2 { color: green }");
    EXPECT_TRUE(site.Runner().Has("Update CSS with ID " + std::to_string(sheet)));

    // Generating the home page with this body template as default shows the master's HTML wrapped
    // around it.
    site.Data().MakeDefaultTemplate(body, site.Connection());
    const std::string html = Generate(home, homeType);
    EXPECT_NE(html.find("Café du port"), std::string::npos) << html;
    EXPECT_NE(html.find("<html"), std::string::npos) << "the master template around it";
}

TEST_F(ImportTemplateTest, AnEmptyPageOrAWrongSkeletonMakesNoTemplate)
{
    const std::size_t masters = site.ItemsOfType(501).size();
    // A page holding only whitespace fails with "Empty HTML data".
    file = disk.Write("site/empty.html", "  ");
    EXPECT_FALSE(Import(site.ItemsOfType(501).front())->Succeeded());
    EXPECT_TRUE(site.Runner().Has("Empty HTML data"));
    // A page item given as skeleton fails too. Neither call adds a master.
    file = disk.Write("site/page2.html", "<p>x</p>");
    EXPECT_FALSE(Import(site.HomePageId())->Succeeded()) << "a page is no skeleton";
    EXPECT_EQ(site.ItemsOfType(501).size(), masters);
}

// A picture of the page that cannot be read is named in red with the reason;
// the template is made all the same.
TEST_F(ImportTemplateTest, APictureThatCannotBeReadIsNamedInRedWithItsReason)
{
    // bad.png has a picture's name but no picture data.
    disk.Write("site/bad.png", "no picture here");
    file = disk.Write("site/bad.html", "<html><body><img src=\"bad.png\"><p>x</p></body></html>");
    const std::size_t pictures = site.ItemsOfType(301).size();
    EXPECT_TRUE(Import(site.ItemsOfType(501).front())->Succeeded());
    bool named = false;
    // rfind at position 0 tests for a prefix. The line must start with the file and reason and
    // have level 3, which the test's name calls red.
    for (const auto& line : site.Runner().lines)
        named = named || (line.Text.rfind("bad.png: The PNG picture cannot be read", 0) == 0 && line.Level == 3);
    EXPECT_TRUE(named) << ::testing::PrintToString(site.Runner().Texts());
    // No picture item is added for the unreadable file, yet the import succeeds.
    EXPECT_EQ(site.ItemsOfType(301).size(), pictures);
}

TEST_F(ImportTemplateTest, CommentsWithDoubleHyphensAreMendedSoPagesStillGenerate)
{
    // The comments hold "--" inside, a "-" just before the closing "--", and an empty comment.
    // Each would make the XSL ill-formed XML if copied as written.
    disk.Write("site/page.html", "<html><head><title>t</title></head><body><!-- menu -- top --><p>Shop</p>"
                                 "<!-- ends with a hyphen- --><!----></body></html>");
    const int skeleton = site.ItemsOfType(501).front();
    ASSERT_TRUE(Import(skeleton)->Succeeded()) << ::testing::PrintToString(site.Runner().Texts());
    const int master = site.ItemsOfType(501).back();
    const std::string xsl = Xsl(master);
    // libxml2 parses the stored XSL with errors and warnings silenced. The pointer is empty if the
    // text is not well-formed.
    const TXmlDocPtr parsed(xmlReadMemory(xsl.data(), static_cast<int>(xsl.size()), "t.xsl", nullptr,
                                          XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    EXPECT_TRUE(parsed) << xsl;
    // Each inner "--" is split into "- -", while the comment itself is kept.
    EXPECT_NE(xsl.find("<!-- menu - - top -->"), std::string::npos) << xsl;

    site.Data().MakeDefaultTemplate(master, site.Connection());
    const std::string html = Generate(site.HomePageId(), site.Data().GetQueries().GetItemType(
                                                             site.HomePageId(), TPublishSite::kCode, site.Connection()));
    // Generation still works, so the mended comments no longer block the page.
    EXPECT_NE(html.find("<p>Shop</p>"), std::string::npos) << html;
}

}  // namespace
