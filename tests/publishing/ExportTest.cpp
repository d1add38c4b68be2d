// Exporting the stored pictures and the template sources of a created
// catalog into a folder.
#include "PublishSiteFixture.h"

#include "common/CommonFunctions.h"
#include "common/Exceptions.h"
#include "publishing/ExportImages.h"
#include "publishing/ExportTemplates.h"
#include "storage/QueryGuard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// Arbitrary bytes stored as a GIF picture; the tests compare written files against this exact
// string, so it serves only as a recognisable payload.
const std::string kGif("GIF89a-logo-bytes");

// Maps each top-level entry's file name to its contents; the iterator is built without an
// error_code, so a missing folder throws instead of giving an empty map.
std::map<std::string, std::string> FilesIn(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = TTempFolder::Read(entry.path().string());
    return files;
}

// Builds any exporter on the site's connection, with the site's GUI, runner and root in the
// environment and null for the other two slots; params must be a named vector because it is taken
// by non-const reference.
template <class TExport>
std::unique_ptr<TExport> MakeExport(TPublishSite& site, std::vector<std::string>& params)
{
    return std::make_unique<TExport>(params, site.Connection(),
                                     TPublisherEnvironment{site.Program().Gui(), nullptr, &site.Runner(),
                                                           &site.Program().Root(), nullptr});
}

// The alt file name "my.logo" comes out as "my_logo.gif": the dot becomes an underscore and the
// MIME subtype of "image/gif" is the extension; the fixture's own picture, 600121.png, makes the
// second file, so progress counts to 2.
TEST(ExportImages, EveryPictureIsWrittenUnderItsSafeNameWithItsSubtype)
{
    TPublishSite site;
    const int logo = site.AddItem(301, 3);
    site.AddBinary(logo, 5, "image/gif", kGif);
    site.SetAltFileName(logo, "my.logo");
    site.SetName(logo, "Logo", "Logo");
    TTempFolder folder;
    std::vector<std::string> params{"DirName=" + folder.Path()};
    auto exporter = MakeExport<TExportImages>(site, params);
    EXPECT_TRUE(exporter->ShowProgressBar());
    exporter->Run();
    const std::map<std::string, std::string> files = FilesIn(folder.Path());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files.at("my_logo.gif"), kGif);
    EXPECT_TRUE(files.count("600121.png"));
    EXPECT_TRUE(site.Runner().Has("Image: Logo (my_logo.gif)"));
    EXPECT_EQ(site.Runner().progressMax, 2);
    EXPECT_EQ(site.Runner().progressSteps, 2);
    EXPECT_EQ(site.Runner().Last(), "Successfully exported.");
}

// With every CBinary row deleted there is nothing to export; progressMax staying at -1 shows the
// progress range was never set, and the log holds only the start and success lines.
TEST(ExportImages, ACatalogWithoutPicturesEndsAtOnceSuccessfully)
{
    TPublishSite site;
    {
        TQueryGuard query(site.Connection());
        query->SetSQL("DELETE FROM CBinary");
        query->ExecSQL();
    }
    TTempFolder folder;
    std::vector<std::string> params{"DirName=" + folder.Path()};
    MakeExport<TExportImages>(site, params)->Run();
    EXPECT_TRUE(fs::is_empty(folder.Path()));
    EXPECT_EQ(site.Runner().progressMax, -1) << "no progress";
    EXPECT_EQ(site.Runner().Texts(), (std::vector<std::string>{"Start export", "Successfully exported."}));
}

// Three added pictures plus the fixture's own make four; cancelling at the first "Image:" log line
// still leaves exactly one file, so the picture whose line was logged is written before the cancel
// is checked.
TEST(ExportImages, CancellingStopsBeforeTheNextPictureAndKeepsTheWrittenOnes)
{
    TPublishSite site;
    for (int i = 0; i < 3; ++i)
        site.AddBinary(site.AddItem(301, 3), 5, "image/gif", kGif);
    TTempFolder folder;
    std::vector<std::string> params{"DirName=" + folder.Path()};
    auto exporter = MakeExport<TExportImages>(site, params);
    // The IsCancelled guard makes Cancel run once even though the hook fires at every later log
    // line.
    site.Runner().onProcessMessages = [&] {
        if (!exporter->IsCancelled() && site.Runner().Last().rfind("Image:", 0) == 0)
            exporter->Cancel();
    };
    exporter->Run();
    EXPECT_EQ(FilesIn(folder.Path()).size(), 1u);
    EXPECT_EQ(site.Runner().Last(), "Operation was canceled by user.");
}

// A folder that is not there, from the start or gone after the first
// picture, ends the run as a failure that says how many pictures were written.
TEST(ExportImages, AFolderThatIsNotThereEndsTheRunSayingWhatWasWritten)
{
    struct TCase {
        bool goneAfterFirst;
        const char* expected;
    };
    // Case one never creates the folder, so 0 of 3 are written; case two creates it and deletes it
    // at the first "Image:" line, so 1 of 3 are written.
    for (const TCase& c : {TCase{false, "0 of 3 picture(s) were written."}, TCase{true, "1 of 3 picture(s) were written."}}) {
        TPublishSite site;
        {
            TQueryGuard query(site.Connection());
            query->SetSQL("DELETE FROM CBinary");
            query->ExecSQL();
        }
        for (int i = 0; i < 3; ++i)
            site.AddBinary(site.AddItem(301, 3), 5, "image/gif", kGif);
        TTempFolder folder;
        const std::string target = folder.Path() + "/pictures";
        if (c.goneAfterFirst)
            fs::create_directory(target);
        std::vector<std::string> params{"DirName=" + target};
        auto exporter = MakeExport<TExportImages>(site, params);
        site.Runner().onProcessMessages = [&] {
            if (site.Runner().Last().rfind("Image:", 0) == 0)
                fs::remove_all(target);
        };
        // The failure must be a critical exception, and its count must also appear in the last log
        // line, with no success line logged.
        EXPECT_THROW(exporter->Run(), ECriticalTolvexException) << c.expected;
        EXPECT_NE(site.Runner().Last().find(c.expected), std::string::npos) << site.Runner().Last();
        EXPECT_FALSE(site.Runner().Has("Successfully exported.")) << c.expected;
    }
}

TEST(ExportTemplates, TemplateSourcesAreWrittenByTypeUnderTheirNames)
{
    TPublishSite site;
    const int script = site.AddItem(506, 5);
    // "menu: main/top" becomes the file "menu_ main_top.js": the colon and the slash turn into
    // underscores while the blank stays, and the Script type gives ".js".
    site.SetName(script, "menu: main/top", "Menue");
    site.SetSource(script, "JavaScript", "var a = 1;\nvar b = 2;");
    const int empty = site.AddItem(506, 5);
    site.SetName(empty, "empty", "leer");
    TTempFolder folder;
    std::vector<std::string> params{"DirName=" + folder.Path()};
    MakeExport<TExportTemplates>(site, params)->Run();
    const std::map<std::string, std::string> files = FilesIn(folder.Path());
    std::set<std::string> names;
    for (const auto& [name, bytes] : files)
        names.insert(name);
    // The shipped templates of the catalog type, body templates included, and the added script.
    const std::set<std::string> expected{
        "All products.xsl", "All stories.xsl",     "Common templates.xsl", "Contact page.xsl",
        "English.xml",      "French.xml",          "German.xml",           "Harbor colours.css",
        "Harbor fonts.css", "Harbor.xsl",          "Information page.xsl", "Product line.xsl",
        "Product.xsl",      "Service.xsl",         "Spanish.xml",          "menu_ main_top.js",
        // The report templates with their common templates and form.
        "Common templates of reports.xsl", "Product list (PDF).xsl", "Product list (HTML).xsl",
        "Customize product list.xsl"};
    // The names are compared as an exact set, so any change to the shipped templates of the
    // catalog type changes this expectation.
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(site.Runner().Has("Template (Master template): Harbor.xsl"));
    EXPECT_TRUE(site.Runner().Has("Template (Colour style sheet): Harbor colours.css"));
    EXPECT_TRUE(site.Runner().Has("Template (Script): menu_ main_top.js"));
    // Each "\n" in the source is written as "\r\n", and a final CR LF is added after the last
    // line.
    EXPECT_EQ(files.at("menu_ main_top.js"), "var a = 1;\r\nvar b = 2;\r\n");
    EXPECT_FALSE(files.count("empty.js")) << "a template without source writes no file";
    EXPECT_EQ(site.Runner().Last(), "Successfully exported.");
}

}  // namespace
