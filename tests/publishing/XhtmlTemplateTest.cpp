// The XHTML form of templates for outside design tools, and the export of
// a catalog's templates tree in that form.
#include "ImportFixture.h"

#include "catalog/CatalogPageGeneration.h"
#include "catalog/CatalogQueries.h"
#include "generation/Transformer.h"
#include "publishing/ImportTemplateFromXhtml.h"
#include "storage/ObjectCollection.h"
#include "common/CommonGui.h"

#include "publishing/ExportXhtmlTemplates.h"
#include "publishing/XhtmlTemplateText.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace xhtml_template;

TEST(XhtmlTemplateText, ExportFormUnwrapsEntitiesRewritesRegionsAndLinksTheSchemes)
{
    // The source holds an XML declaration, a CR LF right after <head>, an xsl:text with
    // disable-output-escaping that wraps escaped entities, and an editable region in the
    // #BeginEditable form, so one call exercises every rewrite.
    const std::string source =
        "<?xml version=\"1.0\"?><html><head>\r\n<title>t</title></head><body>"
        "<xsl:text disable-output-escaping=\"yes\">&amp;nbsp;&amp;copy;</xsl:text>"
        "<!-- #BeginEditable \"main\" -->x<!-- #EndEditable --></body></html>";
    // The last two arguments are the two scheme ids; with the second one 0, only the 600111 sheet
    // may be linked, and 501 is the master kind that gets links at all.
    const std::string xhtml = ToXhtml(source, 501, 600111, 0);
    // rfind with start 0 returns 0 only when the text begins with the DOCTYPE, so this is a prefix
    // check rather than a search.
    EXPECT_EQ(xhtml.rfind("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\"", 0), 0u);
    EXPECT_EQ(xhtml.find("<?xml"), std::string::npos);
    // The xsl:text wrapper is dropped and its &amp;nbsp; becomes a raw &nbsp;, while the editable
    // markers turn into the TemplateBeginEditable name= form with the region's content kept
    // between them.
    EXPECT_NE(xhtml.find("<body>&nbsp;&copy;<!-- TemplateBeginEditable name=\"main\" -->x<!-- TemplateEndEditable -->"),
              std::string::npos)
        << xhtml;
    // The root element is written in upper case with the XHTML namespace; the next check makes
    // sure the closing tag matches that case.
    EXPECT_NE(xhtml.find("<HTML xmlns=\"http://www.w3.org/1999/xhtml\">"), std::string::npos);
    EXPECT_NE(xhtml.find("</HTML>"), std::string::npos);
    // One link (no font scheme), between CR and LF after <head>.
    EXPECT_NE(xhtml.find("<head>\r<!-- #tolvexstartremove --><LINK REL=\"stylesheet\" TYPE=\"text/css\" TITLE=\"Style\" "
                         "HREF=\"../css/600111.css\"/><!-- #tolvexendremove -->\n"),
              std::string::npos)
        << xhtml;
    // A body template gets no links.
    EXPECT_EQ(ToXhtml(source, 502, 600111, 0).find("tolvexstartremove"), std::string::npos);
}

TEST(XhtmlTemplateText, ImportFormRemovesMarkerPairsOneByOneAndFindsTheLinksInFileOrder)
{
    // Two marked link pairs with a title between them, one tag in lower case and one in upper
    // case, and b.css listed before a.css, so both the pairwise removal and the file order are
    // tested.
    const std::string xhtml =
        "<!DOCTYPE html PUBLIC \"x\">\r\n<HTML xmlns=\"http://www.w3.org/1999/xhtml\"><head>"
        "<!-- #tolvexstartremove --><link rel=\"stylesheet\" href=\"../css/b.css\"/><!-- #tolvexendremove -->"
        "<title>kept</title>"
        "<!-- #tolvexstartremove --><LINK HREF=\"../css/a.css\"/><!-- #tolvexendremove -->"
        "</head><body>&nbsp;&amp;</body></HTML>";
    const std::string text = FromXhtml(xhtml);
    EXPECT_EQ(text.find("DOCTYPE"), std::string::npos);
    // Removing each start/end marker pair takes its link with it but leaves the title between the
    // pairs; the namespace attribute goes too, while the upper-case HTML stays.
    EXPECT_NE(text.find("<HTML><head><title>kept</title></head>"), std::string::npos) << text;
    // A raw &nbsp; is wrapped back into an xsl:text as &amp;nbsp;, whereas the plain &amp; after
    // it is left unwrapped.
    EXPECT_NE(text.find("<xsl:text disable-output-escaping=\"yes\">&amp;nbsp;</xsl:text>&amp;"), std::string::npos)
        << text;
    // Hrefs come back whatever the tag case, in the order they appear in the file, not sorted.
    EXPECT_EQ(LinkedStyleSheets(xhtml), (std::vector<std::string>{"../css/b.css", "../css/a.css"}));
    // BaseName drops both the folder and the extension; a name without an extension yields an
    // empty string, as the next line shows.
    EXPECT_EQ(BaseName("../css/600111.css"), "600111");
    EXPECT_EQ(BaseName("../css/noext"), "");

    // The export's form comes back to the source.
    const std::string source = "<html><head>\r\n<title>t</title></head><body>&amp;</body></html>";
    // With both scheme ids, the export adds two marked links, and the import removes them again;
    // the expected text still keeps a leading CR LF and the upper-case HTML tags, so the round
    // trip is not byte for byte.
    EXPECT_EQ(FromXhtml(ToXhtml(source, 501, 600111, 600112)), "\r\n<HTML><head>\r\n<title>t</title></head><body>&amp;</body></HTML>");
}

TEST(ExportXhtmlTemplates, TheTreeIsWrittenByKindAndNamesNeverCollide)
{
    TPublishSite site;
    // Two items of type 504, each with CSSData, whose alternative file names differ only in '.'
    // against '_', so both map to the same safe file name.
    const int a = site.AddItem(504, 5);
    site.SetSource(a, "CSSData", "a{}");
    site.SetAltFileName(a, "site.colours");
    const int b = site.AddItem(505, 5);
    site.SetSource(b, "CSSData", "b{}");
    site.SetAltFileName(b, "site_colours");  // the same file name once made safe
    TTempFolder folder;
    std::vector<std::string> params{"DirName=" + folder.Path()};
    // The exporter is built directly rather than through Run, with an environment that holds the
    // program's GUI, the runner and the root, and null in the other two slots.
    auto exporter = std::make_unique<TExportXhtmlTemplates>(
        params, site.Connection(),
        TPublisherEnvironment{site.Program().Gui(), nullptr, &site.Runner(), &site.Program().Root(), nullptr});
    exporter->Run();
    EXPECT_TRUE(exporter->Succeeded());
    // The first item keeps the plain safe name, and the written sheet ends in an added CR LF.
    EXPECT_EQ(TTempFolder::Read(folder.File("css/site_colours.css")), "a{}\r\n");
    // The second item, whose name collides with the first, gets an underscore and its own item id
    // appended.
    EXPECT_EQ(TTempFolder::Read(folder.File("css/site_colours_" + std::to_string(b) + ".css")), "b{}\r\n");
    // The shipped master (600101) with its colour sheet linked, the pictures of the templates.
    const std::string master = TTempFolder::Read(folder.File("templates/600101.xhtml"));
    EXPECT_EQ(master.rfind("<!DOCTYPE html", 0), 0u);
    EXPECT_NE(master.find("HREF=\"../css/600111.css\""), std::string::npos);
    // Besides the .xhtml masters, the templates folder also holds .xml files, and the templates'
    // pictures go to images.
    EXPECT_TRUE(fs::exists(folder.File("templates/600302.xml")));
    EXPECT_TRUE(fs::exists(folder.File("images/600121.png")));
}

namespace {

int Number(TImportSite& site, int itemId, int classId, int memberId)
{
    // Reads one NumberValue from CNumbers for catalog 'shop'; a missing row gives 0, the same as a
    // stored 0, so the callers cannot tell the two apart.
    TQueryGuard query(site.Connection());
    query->SetSQL("SELECT NumberValue FROM CNumbers WHERE CatalogCode = 'shop' AND ItemId = " + std::to_string(itemId) +
                  " AND ClassId = " + std::to_string(classId) + " AND MemberId = " + std::to_string(memberId));
    TAbstractRecordset& rows = query->Open(true);
    return rows.Eof() ? 0 : catalog_sql::IntOf(rows.Field("NumberValue"));
}

// Imports the exported master 600101 back as a master, answering Yes to every question.
std::unique_ptr<TImportTemplateFromXhtml> ImportMasterBack(TImportSite& site, TTempFolder& folder,
                                                           std::vector<std::string>& params)
{
    // Three Yes answers are queued in advance for the questions the import may ask.
    for (int i = 0; i < 3; ++i)
        site.Program().Gui().QueueAnswer(mrYes);
    // The caller's vector is overwritten on each call, so a test can import twice with the same
    // vector.
    params = {"filename=" + folder.File("templates/600101.xhtml"), "original=600101", "originaltype=501"};
    return site.Run<TImportTemplateFromXhtml>(params);
}

}  // namespace

TEST(ImportTemplateFromXhtml, AnEditedExportComesBackAsATemplateWithItsSchemesAndGeneratesThePage)
{
    TImportSite site;
    TTempFolder folder;
    std::vector<std::string> exportParams{"DirName=" + folder.Path()};
    ASSERT_TRUE(site.Run<TExportXhtmlTemplates>(exportParams)->Succeeded());
    // The design tool's edits: a paragraph in the page, a changed colour sheet.
    std::string xhtml = TTempFolder::Read(folder.File("templates/600101.xhtml"));
    // This finds the '>' that closes the opening body tag, so the paragraph goes in as the body's
    // first child and not inside the tag.
    const std::size_t body = xhtml.find('>', xhtml.find("<body"));
    ASSERT_NE(body, std::string::npos);
    // The inserted &nbsp; checks that a raw entity added by the design tool survives the import.
    xhtml.insert(body + 1, "<p>Edited outside&nbsp;now</p>");
    folder.Write("templates/600101.xhtml", xhtml);
    folder.Write("css/600111.css", "body { color: #123456 }");

    std::vector<std::string> params;
    auto import = ImportMasterBack(site, folder, params);
    ASSERT_TRUE(import->Succeeded()) << ::testing::PrintToString(site.Runner().Texts());
    const int master = import->TemplateId();
    // The new template is placed under the same parent as the original it was exported from, and
    // it is named after the file.
    EXPECT_EQ(site.ParentOf(master), site.ParentOf(600101));
    EXPECT_EQ(site.Name(master), "600101.xhtml");
    const std::string source = site.Text(master, 503, 1, "XXX");
    EXPECT_EQ(source.find("tolvexstartremove"), std::string::npos);
    EXPECT_EQ(source.find("XHTML 1.0 Transitional"), std::string::npos);
    // The schemes come back from the links between the markers; the sheet was updated, not copied.
    EXPECT_EQ(Number(site, master, 501, 1), 600111);
    EXPECT_EQ(Number(site, master, 501, 2), 600112);
    // The edited sheet went into the existing 600111 item, and no second item of type 504 was
    // made.
    EXPECT_EQ(site.Text(600111, 504, 1, "XXX").find("#123456") != std::string::npos, true);
    EXPECT_EQ(site.ItemsOfType(504).size(), 1u);

    TObjectCollection collection(site.Program().Root().ObjectContext());
    collection.Open(TPublishSite::kCode, site.Connection());
    TTransformer transformer(site.Data().GetPageGeneration(), TPublishSite::kCode, nullptr);
    // The imported master replaces 600101 for this page, so finding the edited paragraph in the
    // result shows the new source is the one used.
    transformer.SetTemplates(master, 600201, 600111, 600112, 0);
    const int home = site.HomePageId();
    const int homeType = site.Data().GetQueries().GetItemType(home, TPublishSite::kCode, site.Connection());
    ASSERT_TRUE(transformer.GeneratePage(home, home, homeType, "EN", collection, site.Connection(), ""))
        << transformer.GetErrorText();
    EXPECT_NE(transformer.GetResultHtml().find("Edited outside"), std::string::npos);

    // Importing it again makes a second template, named with (1).
    auto again = ImportMasterBack(site, folder, params);
    // A name that is taken gets " (1)" appended, so a second import never overwrites the first.
    EXPECT_EQ(site.Name(again->TemplateId()), "600101.xhtml (1)");
}

TEST(ImportTemplateFromXhtml, AMasterWithAFontSchemeAloneGetsItBackAsItsFontScheme)
{
    TImportSite site;
    {
        TQueryGuard query(site.Connection());
        // Clearing member 1 leaves 600101 with a font scheme only, which makes the export link a
        // single sheet.
        query->SetSQL("UPDATE CNumbers SET NumberValue = 0 WHERE CatalogCode = 'shop' AND ItemId = 600101 AND "
                      "ClassId = 501 AND MemberId = 1");
        query->ExecSQL();
    }
    ASSERT_EQ(Number(site, 600101, 501, 1), 0);
    TTempFolder folder;
    std::vector<std::string> exportParams{"DirName=" + folder.Path()};
    ASSERT_TRUE(site.Run<TExportXhtmlTemplates>(exportParams)->Succeeded());
    // The export links the one scheme there is: the font sheet.
    const std::string xhtml = TTempFolder::Read(folder.File("templates/600101.xhtml"));
    ASSERT_NE(xhtml.find("HREF=\"../css/600112.css\""), std::string::npos);
    ASSERT_EQ(xhtml.find("HREF=\"../css/600111.css\""), std::string::npos);

    std::vector<std::string> params;
    auto import = ImportMasterBack(site, folder, params);
    ASSERT_TRUE(import->Succeeded()) << ::testing::PrintToString(site.Runner().Texts());
    // The link to the font sheet must come back as member 2, not as the colour scheme in member 1,
    // which stays 0.
    EXPECT_EQ(Number(site, import->TemplateId(), 501, 1), 0);
    EXPECT_EQ(Number(site, import->TemplateId(), 501, 2), 600112);
    EXPECT_TRUE(site.ItemsOfType(504).size() == 1u && site.ItemsOfType(505).size() == 1u);
}

// A picture file the template names that cannot be read is named in red with
// the reason; the template is stored and the run, as for any single file, goes on.
TEST(ImportTemplateFromXhtml, APictureFileThatCannotBeReadIsNamedInRedWithItsReason)
{
    TImportSite site;
    TTempFolder folder;
    // The file exists, but its bytes are not a PNG, so reading it fails rather than finding
    // nothing.
    folder.Write("broken.png", "no picture here");
    const std::string file = folder.Write(
        "page.xhtml", "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                      "<xsl:template match=\"/\"><html><body><img src=\"broken.png\"/></body></html>"
                      "</xsl:template></xsl:stylesheet>");
    // The count of type 301 items taken before the import lets the last check show that no item
    // was added for the broken file.
    const std::size_t pictures = site.ItemsOfType(301).size();
    site.Program().Gui().QueueAnswer(mrYes);
    std::vector<std::string> params{"filename=" + file, "original=600101", "originaltype=501"};
    auto import = site.Run<TImportTemplateFromXhtml>(params);
    EXPECT_TRUE(import->Succeeded()) << ::testing::PrintToString(site.Runner().Texts());
    EXPECT_NE(import->TemplateId(), 0);
    bool named = false;
    for (const auto& line : site.Runner().lines)
        named = named || (line.Text.rfind("broken.png: The PNG picture cannot be read", 0) == 0 && line.Level == 3);
    EXPECT_TRUE(named) << ::testing::PrintToString(site.Runner().Texts());
    EXPECT_EQ(site.ItemsOfType(301).size(), pictures);
}

// A picture or script the template names that is not in its folder is
// skipped without a word; the template is stored and the run succeeds.
TEST(ImportTemplateFromXhtml, AFileTheTemplateNamesThatIsMissingIsSkippedWithoutAMessage)
{
    TImportSite site;
    TTempFolder folder;
    const std::string file = folder.Write(
        "page.xhtml", "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                      "<xsl:template match=\"/\"><html><head><script src=\"js/gone.js\"></script></head>"
                      "<body><img src=\"gone.png\"/></body></html></xsl:template></xsl:stylesheet>");
    const std::size_t pictures = site.ItemsOfType(301).size();
    // Two Yes answers here, one more than the broken-picture case, since this template names two
    // files.
    site.Program().Gui().QueueAnswer(mrYes);
    site.Program().Gui().QueueAnswer(mrYes);
    std::vector<std::string> params{"filename=" + file, "original=600101", "originaltype=501"};
    auto import = site.Run<TImportTemplateFromXhtml>(params);
    EXPECT_TRUE(import->Succeeded()) << ::testing::PrintToString(site.Runner().Texts());
    EXPECT_NE(import->TemplateId(), 0);
    // Neither missing name may show up on any log line, not even as a warning.
    for (const std::string& line : site.Runner().Texts())
        EXPECT_TRUE(line.find("gone.png") == std::string::npos && line.find("gone.js") == std::string::npos) << line;
    EXPECT_EQ(site.ItemsOfType(301).size(), pictures);
}

TEST(ImportTemplateFromXhtml, AFileThatIsNotWellFormedIsRefusedWithItsLineAndNothingIsStored)
{
    TImportSite site;
    TTempFolder folder;
    const std::string file = folder.Write("broken.xhtml", "<html>\n<body>\n<p>open\n</body></html>");
    const std::size_t masters = site.ItemsOfType(501).size();
    // No answers are queued, because the import stops at the parse error before it asks anything.
    std::vector<std::string> params{"filename=" + file, "original=600101", "originaltype=501"};
    auto import = site.Run<TImportTemplateFromXhtml>(params);
    EXPECT_FALSE(import->Succeeded());
    EXPECT_EQ(site.ItemsOfType(501).size(), masters);
    bool told = false;
    for (const auto& line : site.Runner().lines)
        told = told || line.Text.rfind("The file is not well-formed XSL (line 4)", 0) == 0;
    EXPECT_TRUE(told) << ::testing::PrintToString(site.Runner().Texts());
}
