// Publishing a catalog's site into a folder: the whole tree of files in two
// languages, names and bytes; further pages found in a page's links; output
// kinds by the item type's flags; a single page; cancelling; pages that
// cannot be generated; names that must not lead out of the site folder.
#include "common/IniSettings.h"
#include "PublishSiteFixture.h"

#include "publishing/PageWorkerProcesses.h"
#include "publishing/PublishParameters.h"
#include "publishing/RunJournal.h"
#include "publishing/SiteFolder.h"
#include "publishing/SiteLinks.h"
#include "catalog/Catalog.h"
#include "publishing/WorkFolder.h"

#include "catalog/CatalogPageGeneration.h"
#include "common/CommonFunctions.h"
#include "common/Exceptions.h"
#include "common/WellKnownIds.h"
#include "generation/Templates.h"
#include "generation/Transformer.h"
#include "storage/AbstractCObject.h"
#include "storage/IdRanges.h"
#include "storage/QueryGuard.h"
#include "storage/AbstractObjectFactory.h"
#include "storage/ObjectCollection.h"
#include "storage/TolvexObject.h"
#include "storage/TolvexObjectContext.h"
#include "storage/ObjectFactory.h"

#include "support/KilledChild.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <csignal>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>
#include <tuple>

namespace fs = std::filesystem;

namespace {

constexpr int kBinaryItemType = 304;
constexpr int kAspSourcePage = 402;
constexpr int kReportPage = 7001;
constexpr int kHtmlReportPage = 7003;

const std::string kGif("GIF89a-logo-bytes");
const std::string kPdf("%PDF-1.4 manual");

std::set<std::string> Names(const std::map<std::string, std::string>& files)
{
    std::set<std::string> names;
    for (const auto& [name, bytes] : files)
        names.insert(name);
    return names;
}

std::string Redirect(const std::string& target)
{
    return "<HTML><BODY>\r\n<SCRIPT LANGUAGE=JavaScript>window.location=\"" + target +
           "\";</SCRIPT>\r\nFollow the link to reach main page <A HREF=\"" + target + "\">" + target +
           "</A>\r\n</BODY></HTML>\r\n";
}

// The page as the page generator gives it for publishing, generated apart from the run.
std::string GeneratedPage(TPublishSite& site, int itemId, int itemType, const std::string& lang)
{
    TObjectCollection collection(site.Program().Root().ObjectContext());
    collection.Open(TPublishSite::kCode, site.Connection());
    TTransformer transformer(site.Data().GetPageGeneration(), TPublishSite::kCode, nullptr);
    transformer.SetOutputKind(true, "html");
    transformer.SetPublishMode("locally");
    transformer.SetPageNumber(1);
    EXPECT_TRUE(transformer.GeneratePage(itemId, itemId, itemType, lang, collection, site.Connection(), ""));
    return transformer.GetResultHtml();
}

// What the fixture catalog gains for the whole-site test.
std::string SourcePageText(int id)
{
    const std::string text = std::to_string(id);
    return "<p><a href=\"" + text + "-2.html\">2</a> <a href=\"" + text + "-3.HTML\">3</a> <a href=\"" + text +
           "-0.html\">0</a> <a href=\"9" + text + "-7.html\">other</a></p>";
}

struct TAddedItems {
    int logo = 0, manual = 0, script = 0, sourcePage = 0;
};

TAddedItems AddSiteContent(TPublishSite& site)
{
    TAddedItems added;
    added.logo = site.AddItem(kImageItemType, 3);
    site.AddBinary(added.logo, 5, "image/gif", kGif);
    site.SetAltFileName(added.logo, "logo");
    added.manual = site.AddItem(kBinaryItemType, 4);
    site.AddBinary(added.manual, 304, "application/pdf", kPdf, "Manual v2.pdf");
    site.SetAltFileName(added.manual, "manual");
    added.script = site.AddItem(kScriptItemType, 5);
    site.SetSource(added.script, "JavaScript", "var a = 1;\nvar b = 2;");
    site.SetAltFileName(added.script, "menu");
    site.SetAltFileName(site.HomePageId(), "start");
    added.sourcePage = site.AddItem(kHtmlPageType, site.HomePageId());
    site.SetName(added.sourcePage, "Offers", "Angebote");
    site.SetSource(added.sourcePage, "HtmlData", SourcePageText(added.sourcePage));
    return added;
}

TEST(PublishLocally, TheWholeSiteInTwoLanguagesIsTheExpectedTreeOfFiles)
{
    TPublishSite site;
    const TAddedItems added = AddSiteContent(site);
    std::vector<std::string> params = site.Params();
    auto publish = site.Make(params);
    publish->Run();
    ASSERT_EQ(site.Runner().Last(), "Successfully published.");
    EXPECT_TRUE(publish->Succeeded());

    const std::string logo = std::to_string(added.logo), manual = std::to_string(added.manual);
    const std::string script = std::to_string(added.script), source = std::to_string(added.sourcePage);
    std::set<std::string> expected{"index.html",       "css/600111.css",   "css/600112.css",
                                   "js/" + script + ".js", "js/menu.js",   "images/600121.png",
                                   "images/" + logo + ".gif", "images/logo.gif", "bin/" + manual + ".pdf",
                                   "bin/manual.pdf"};
    for (const std::string lang : {"EN", "DE"}) {
        for (const std::string page : {"index", "100001", "start", "100002", "100003", "100004"})
            expected.insert(lang + "/" + page + ".html");
        for (const std::string& page : {source, source + "-2", source + "-3"})
            expected.insert(lang + "/" + page + ".html");
    }
    // The list of the files the run wrote, for the next run.
    expected.insert("publish.files");
    const std::map<std::string, std::string> files = site.Files();
    EXPECT_EQ(Names(files), expected);

    EXPECT_EQ(files.at("index.html"), Redirect("EN/index.html")) << "the default language when both are published";
    EXPECT_EQ(files.at("images/logo.gif"), kGif);
    EXPECT_EQ(files.at("images/" + logo + ".gif"), kGif);
    EXPECT_EQ(files.at("bin/manual.pdf"), kPdf);
    EXPECT_EQ(files.at("js/menu.js"), "var a = 1;\r\nvar b = 2;\r\n");
    EXPECT_EQ(files.at("js/" + script + ".js"), files.at("js/menu.js"));
    // Style sheets are text files: their lines end with CR LF.
    std::string css = site.Data().GetPageGeneration().GetTemplates().GetTemplateCss(600111, "", site.Connection());
    ASSERT_FALSE(css.empty());
    for (std::size_t at = css.find('\n'); at != std::string::npos; at = css.find('\n', at + 2))
        css.replace(at, 1, "\r\n");
    EXPECT_EQ(files.at("css/600111.css"), css);
    // The home page under its three names, with the same bytes, in each language.
    for (const std::string lang : {"EN", "DE"}) {
        EXPECT_EQ(files.at(lang + "/index.html"), files.at(lang + "/100001.html"));
        EXPECT_EQ(files.at(lang + "/start.html"), files.at(lang + "/100001.html"));
        EXPECT_EQ(files.at(lang + "/" + source + "-3.html"), files.at(lang + "/" + source + ".html"));
    }
    EXPECT_NE(files.at("EN/index.html"), files.at("DE/index.html"));
    // Every web page is the page the generator gives for it; the source page is its text as stored.
    for (const std::string lang : {"EN", "DE"}) {
        for (const int id : {100001, 100002, 100003, 100004}) {
            const TItemDescription item = site.Data().GetItemDescription(id, TPublishSite::kCode, site.Connection());
            EXPECT_EQ(files.at(lang + "/" + std::to_string(id) + ".html"),
                      GeneratedPage(site, id, item.ItemType, lang))
                << lang << "/" << id;
        }
        EXPECT_EQ(files.at(lang + "/" + source + ".html"), SourcePageText(added.sourcePage));
    }
    EXPECT_NE(files.at("DE/100002.html").find("<html lang=\"de\""), std::string::npos);
    // Each page links to itself in the other language, and names both as alternates.
    EXPECT_NE(files.at("EN/100002.html").find("<a hreflang=\"de\" lang=\"de\" href=\"../DE/100002.html\">Deutsch</a>"),
              std::string::npos);
    EXPECT_NE(files.at("DE/100002.html").find("<a hreflang=\"en\" lang=\"en\" href=\"../EN/100002.html\">English</a>"),
              std::string::npos);
    EXPECT_NE(files.at("DE/index.html").find("<link rel=\"alternate\" hreflang=\"en\" href=\"../EN/index.html\">"),
              std::string::npos);

    // The log: one line per template, image, binary object and page in each language; further pages announced.
    const std::vector<std::string> lines = site.Runner().Texts();
    auto count = [&](const std::string& text) { return std::count(lines.begin(), lines.end(), text); };
    EXPECT_EQ(count("Publishing image " + logo + ".gif"), 1);
    EXPECT_EQ(count("Publishing binary object " + manual + ".pdf"), 1);
    EXPECT_EQ(count("Publishing EN/Offers page"), 1);
    EXPECT_EQ(count("Publishing DE/Angebote page"), 1) << "each page named in its own language";
    EXPECT_EQ(count("  Page 2"), 2);
    EXPECT_EQ(count("  Page 3"), 2);
    EXPECT_EQ(count("  Page 7"), 0) << "a link of another item";
    EXPECT_FALSE(fs::exists(site.Site().File("publish.info"))) << "no file logging when publishing locally";
}

// What the user deletes leaves the site: a run removes the files earlier
// runs wrote that it no longer makes (a page in each language, a picture)
// and keeps the files it never wrote; a run of one language judges only
// that language's folder.
namespace {

// Adds the page "Teapot" under the home page and publishes the whole site; the page's id.
int PublishedWithATeapotPage(TPublishSite& site, std::vector<std::string>& params)
{
    const int page = site.AddItem(kInfoPageType, site.HomePageId());
    site.SetName(page, "Teapot", "Teekanne");
    site.Make(params)->Run();
    return page;
}

}  // namespace

TEST(PublishLocally, FilesAnEarlierRunWroteAndThisRunNoLongerMakesAreRemoved)
{
    TPublishSite site;
    const int page = site.AddItem(kInfoPageType, site.HomePageId());
    site.SetName(page, "Teapot", "Teekanne");
    const int picture = site.AddItem(kImageItemType, 3);
    site.AddBinary(picture, 5, "image/gif", kGif);
    std::vector<std::string> params = site.Params();
    site.Make(params)->Run();
    ASSERT_EQ(site.Runner().Last(), "Successfully published.");
    const std::string pageFile = std::to_string(page) + ".html", pictureFile = "images/" + std::to_string(picture) + ".gif";
    for (const std::string& name : {"EN/" + pageFile, "DE/" + pageFile, pictureFile})
        ASSERT_TRUE(fs::exists(site.Site().File(name))) << name;
    // The user's own files in the site folder.
    site.Site().Write("EN/own.html", "mine");
    site.Site().Write("notes.txt", "mine too");

    ASSERT_TRUE(site.Program().Root().Catalog().DeleteItem(page, TPublishSite::kCode, site.Connection(), false, false,
                                                           TDeleteChildren::Cascade));
    ASSERT_TRUE(site.Program().Root().Catalog().DeleteItem(picture, TPublishSite::kCode, site.Connection(), false,
                                                           false, TDeleteChildren::Cascade));
    std::vector<std::string> german = site.Params("DE");
    site.Make(german)->Run();
    ASSERT_EQ(site.Runner().Last(), "Successfully published.");
    EXPECT_FALSE(fs::exists(site.Site().File("DE/" + pageFile)));
    EXPECT_TRUE(fs::exists(site.Site().File("EN/" + pageFile))) << "not the German run's to judge";
    EXPECT_TRUE(fs::exists(site.Site().File(pictureFile))) << "not the German run's to judge";

    std::vector<std::string> all = site.Params();
    site.Make(all)->Run();
    ASSERT_EQ(site.Runner().Last(), "Successfully published.");
    EXPECT_FALSE(fs::exists(site.Site().File("EN/" + pageFile)));
    EXPECT_FALSE(fs::exists(site.Site().File(pictureFile)));
    EXPECT_TRUE(site.Runner().Has("Removed file EN/" + pageFile + " of an earlier run"));
    EXPECT_EQ(TTempFolder::Read(site.Site().File("EN/own.html")), "mine");
    EXPECT_EQ(TTempFolder::Read(site.Site().File("notes.txt")), "mine too");
    EXPECT_TRUE(fs::exists(site.Site().File("EN/index.html")));
}

// Publishing again into the folder that holds the site leaves every file
// whose bytes stay the same as it is (its inode kept: no file made again),
// on one thread and on several; a page whose name changed is written anew.
TEST(PublishLocally, PublishingAgainKeepsTheFilesWhoseBytesStayTheSame)
{
    TPublishSite site;
    const int page = site.AddItem(kInfoPageType, site.HomePageId());
    site.SetName(page, "Teapot", "Teekanne");
    const auto files = [&] {
        std::map<std::string, std::pair<ino_t, std::string>> found;
        for (const auto& entry : fs::recursive_directory_iterator(site.Site().Path())) {
            struct stat info {};
            if (entry.is_regular_file() && ::stat(entry.path().c_str(), &info) == 0)
                found[fs::relative(entry.path(), site.Site().Path()).string()] = {
                    info.st_ino, TTempFolder::Read(entry.path().string())};
        }
        return found;
    };
    std::vector<std::string> params = site.Params();
    site.Make(params)->Run();
    ASSERT_EQ(site.Runner().Last(), "Successfully published.");
    const auto first = files();
    for (const int workers : {1, 3}) {
        SCOPED_TRACE(std::to_string(workers) + " worker(s)");
        auto again = site.Make(params);
        again->SetWorkers(workers);
        again->Run();
        ASSERT_EQ(site.Runner().Last(), "Successfully published.");
        const auto second = files();
        ASSERT_EQ(second.size(), first.size());
        int kept = 0;
        for (const auto& [name, file] : first) {
            const auto now = second.find(name);
            ASSERT_NE(now, second.end()) << name;
            if (now->second.second == file.second) {
                EXPECT_EQ(now->second.first, file.first) << name << " was made again";
                kept += name.size() > 5 && name.compare(name.size() - 5, 5, ".html") == 0;
            }
        }
        EXPECT_GT(kept, 3) << "the pages are among the files kept";
    }

    // One page renamed: exactly the files whose bytes change (the page and
    // those that show its name) are made again, and the site equals one
    // published into an empty folder.
    const auto before = files();
    site.SetName(page, "Kettle", "Kessel");
    site.Make(params)->Run();
    ASSERT_EQ(site.Runner().Last(), "Successfully published.");
    const std::string pageFile = "EN/" + std::to_string(page) + ".html";
    const std::string text = TTempFolder::Read(site.Site().File(pageFile));
    EXPECT_NE(text.find("Kettle"), std::string::npos);
    EXPECT_EQ(text.find("Teapot"), std::string::npos);
    const auto after = files();
    ASSERT_EQ(after.size(), before.size());
    std::set<std::string> remade;
    for (const auto& [name, file] : after) {
        const auto old = before.find(name);
        ASSERT_NE(old, before.end()) << name;
        EXPECT_EQ(file.first == old->second.first, file.second == old->second.second)
            << name << ": made again exactly when its bytes changed";
        if (file.first != old->second.first)
            remade.insert(name);
    }
    EXPECT_TRUE(remade.count(pageFile));
    EXPECT_LT(remade.size(), after.size()) << "the files that do not show the page stay";

    TTempFolder fresh;
    std::vector<std::string> freshParams = params;
    freshParams.front() = "Path=" + fresh.Path();
    site.Make(freshParams)->Run();
    ASSERT_EQ(site.Runner().Last(), "Successfully published.");
    for (const auto& [name, file] : after) {
        if (name != "publish.info") {
            EXPECT_EQ(TTempFolder::Read(fresh.File(name)), file.second) << name;
        }
    }
}

// A page's file whose place cannot be written (a folder of the same name)
// fails the run with the reason, on one thread and on several: no run
// reports success for a file it did not write.
TEST(PublishLocally, AFileThatCannotBeWrittenFailsTheRunWithItsReason)
{
    TPublishSite site;
    std::vector<std::string> params = site.Params();
    const int page = PublishedWithATeapotPage(site, params);
    ASSERT_EQ(site.Runner().Last(), "Successfully published.");
    const std::string blocked = site.Site().File("EN/" + std::to_string(page) + ".html");
    fs::remove(blocked);
    site.Site().Write("EN/" + std::to_string(page) + ".html/keep", "x");
    for (const int workers : {1, 3}) {
        SCOPED_TRACE(std::to_string(workers) + " worker(s)");
        site.Runner().lines.clear();
        const std::string reason = "Cannot write file " + blocked + ": Is a directory";
        auto again = site.Make(params);
        again->SetWorkers(workers);
        try {
            again->Run();
            ADD_FAILURE() << "the run went on";
        } catch (const ETolvexException& error) {
            EXPECT_EQ(error.what(), reason);
        }
        EXPECT_FALSE(again->Succeeded());
        EXPECT_EQ(site.Runner().Last(), reason) << "the log ends with the reason, no success";
        EXPECT_TRUE(fs::is_directory(blocked));
    }
}

// A page's log line names it in the page's language; a page without a name
// there has the default language's, and one without any name its item id.
TEST(PublishLocally, EachPagesLogLineNamesItInItsOwnLanguage)
{
    TPublishSite site;
    const int cheese = site.AddItem(kInfoPageType, site.HomePageId());
    site.SetName(cheese, "Cheese", "K\xC3\xA4se");
    const int nameless = site.AddItem(kInfoPageType, site.HomePageId());
    // The language being edited is not the page's.
    ASSERT_TRUE(site.Data().SetCurrentLangCode("DE"));
    for (const bool parallel : {false, true}) {
        SCOPED_TRACE(parallel ? "worker threads" : "in order");
        site.Runner().lines.clear();
        std::vector<std::string> params = site.Params();
        auto publish = site.Make(params);
        publish->SetWorkers(parallel ? 3 : 1);
        publish->Run();
        ASSERT_EQ(site.Runner().Last(), "Successfully published.");
        const std::vector<std::string> lines = site.Runner().Texts();
        auto count = [&](const std::string& text) { return std::count(lines.begin(), lines.end(), text); };
        EXPECT_EQ(count("Publishing EN/Cheese page"), 1);
        EXPECT_EQ(count("Publishing DE/K\xC3\xA4se page"), 1);
        for (const std::string lang : {"EN", "DE"})
            EXPECT_EQ(count("Publishing " + lang + "/" + std::to_string(nameless) + " page"), 1);
        EXPECT_EQ(count("Publishing EN/ page"), 0);
    }
}

TEST(PublishLocally, OneChosenLanguageIsTheOnlyFolderAndTheRedirectTarget)
{
    TPublishSite site;
    std::vector<std::string> params = site.Params("DE");
    site.Make(params)->Run();
    const std::map<std::string, std::string> files = site.Files();
    EXPECT_EQ(files.at("index.html"), Redirect("DE/index.html"));
    EXPECT_TRUE(files.count("DE/index.html"));
    EXPECT_FALSE(fs::exists(site.Site().File("EN")));
}

TEST(PublishLocally, OutputKindsFollowTheItemTypeFlags)
{
    // Information pages html and PDF (0x81), stories every kind (0x1F).
    TPublishSite site({{kInfoPageType, 0x81}, {kStoryItemType, 0x1F}});
    const int story = site.AddItem(kStoryItemType, site.HomePageId());
    const int asp = site.AddItem(kAspSourcePage, site.HomePageId());
    site.SetSource(asp, "ASPData", "<% Response.Write(1) %>");
    const int report = site.AddItem(kReportPage, site.HomePageId());
    std::vector<std::vector<std::string>> reportParams;
    struct TCase { bool serverSide; };
    for (const bool serverSide : {false, true}) {
        SCOPED_TRACE(serverSide ? "with server-side kinds" : "without server-side kinds");
        fs::remove_all(site.Site().Path());
        fs::create_directories(site.Site().Path());
        std::vector<std::string> params = site.Params("EN");
        if (serverSide)
            params.push_back("MakeServerSideScripts=yes");
        auto publish = site.Make(params);
        // A report operation that writes its file.
        publish->SetReportFactory([&](std::vector<std::string>& p, TAbstractDBConnection& c) {
            reportParams.push_back(p);
            struct TWriter : TLongOperation {
                using TLongOperation::TLongOperation;
                void Execute() override
                {
                    std::ofstream(Param("ReportFileName")) << "%PDF report";
                    success_ = true;
                }
            };
            return std::make_unique<TWriter>(p, c, TPublisherEnvironment{site.Program().Gui(), nullptr, &site.Runner()});
        });
        publish->Run();
        EXPECT_EQ(site.Runner().Last(), "Successfully published.");
        const std::set<std::string> names = Names(site.Files());
        const std::string s = "EN/" + std::to_string(story), a = "EN/" + std::to_string(asp);
        EXPECT_TRUE(names.count("EN/100003.html")) << "0x81 gives the html page";
        EXPECT_FALSE(names.count("EN/100003.pdf")) << "and no PDF";
        EXPECT_TRUE(names.count(s + ".html"));
        EXPECT_TRUE(names.count("EN/" + std::to_string(report) + ".pdf")) << "0x80 alone: a report";
        for (const char* kind : {".jsp", ".php", ".asp", ".shtml"})
            EXPECT_EQ(names.count(s + kind), serverSide ? 1u : 0u) << kind;
        EXPECT_EQ(names.count(a + ".asp"), serverSide ? 1u : 0u);
    }
    ASSERT_EQ(reportParams.size(), 2u);
    // The report writes its file into the new site beside the old one; it
    // is put in place with the site's other files (its name is checked above).
    std::string& written = reportParams.front().front();
    const std::string hidden = "ReportFileName=" + site.Site().File(TSiteFolder::kStagingPrefix);
    const std::string tail = "/EN/" + std::to_string(report) + ".pdf";
    ASSERT_EQ(written.rfind(hidden, 0), 0u) << written;
    ASSERT_TRUE(written.ends_with(tail)) << written;
    ASSERT_EQ(written.find('/', hidden.size()), written.size() - tail.size()) << written;
    written = "ReportFileName=" + site.Site().File(tail.substr(1));
    const std::vector<std::string> expected{"ReportFileName=" + site.Site().File("EN/" + std::to_string(report) + ".pdf"),
                                            "LangCode=EN",
                                            "ItemId=" + std::to_string(report),
                                            "ItemType=7001",
                                            "NotCustomize=yes",
                                            "NotOpenReport=yes",
                                            "NoMessageBoxes=yes"};
    EXPECT_EQ(reportParams.front(), expected);
}

TEST(PublishLocally, ReportPagesWithoutReportsAreCountedAsFailedPages)
{
    TPublishSite site;
    const int report = site.AddItem(kReportPage, site.HomePageId());
    std::vector<std::string> params = site.Params();
    auto publish = site.Make(params);
    publish->Run();
    EXPECT_EQ(publish->GetFailedPages(), 2);
    EXPECT_TRUE(site.Runner().Has("Cannot create \"" + std::to_string(report) + ".pdf\" page"));
    EXPECT_EQ(site.Runner().Last(), "Published and 2 error(s) occur");
}

TEST(PublishLocally, APageThatCannotBeGeneratedIsLoggedCountedAndTheRunGoesOn)
{
    TPublishSite site;
    // An HTML report page without its report object.
    const int broken = site.AddItem(kHtmlReportPage, site.HomePageId());
    std::vector<std::string> params = site.Params();
    auto publish = site.Make(params);
    publish->Run();
    const std::string fileName = std::to_string(broken) + ".html";
    EXPECT_TRUE(site.Runner().Has("Cannot create \"" + fileName + "\" page"));
    EXPECT_EQ(publish->GetFailedPages(), 2);
    EXPECT_EQ(site.Runner().Last(), "Published and 2 error(s) occur");
    EXPECT_EQ(site.Program().Gui().Messages("error").size(), 1u);
    const std::set<std::string> names = Names(site.Files());
    EXPECT_FALSE(names.count("EN/" + fileName));
    EXPECT_TRUE(names.count("EN/100004.html")) << "the pages after it are published";
}

TEST(PublishLocally, ASinglePageIsWrittenAloneWithoutStyleSheetsOrChildren)
{
    TPublishSite site;
    const int child = site.AddItem(kStoryItemType, 100002);
    std::vector<std::string> params = site.Params();
    params.push_back("PublishPage=100002");
    site.Make(params)->Run();
    const std::set<std::string> names = Names(site.Files());
    // With the list of the files written, for later runs.
    const std::set<std::string> expected{"index.html", "images/600121.png", "EN/100002.html", "DE/100002.html",
                                         "publish.files"};
    EXPECT_EQ(names, expected) << "child " << child << " is not published";
    EXPECT_EQ(site.Runner().Last(), "Successfully published.");
}

TEST(PublishLocally, CancellingDuringTheImagesStopsBeforeBinaryObjectsAndPages)
{
    TPublishSite site;
    const int manual = site.AddItem(kBinaryItemType, 4);
    site.AddBinary(manual, 304, "application/pdf", kPdf);
    std::vector<std::string> params = site.Params();
    auto publish = site.Make(params);
    site.Runner().onProcessMessages = [&] {
        if (!publish->IsCancelled() && site.Runner().Last().rfind("Publishing image", 0) == 0)
            publish->Cancel();
    };
    publish->Run();
    EXPECT_EQ(site.Runner().Last(), "Operation was canceled by user.");
    EXPECT_FALSE(publish->Succeeded());
    EXPECT_FALSE(fs::exists(site.Site().File("bin/" + std::to_string(manual) + ".pdf")));
    EXPECT_FALSE(fs::exists(site.Site().File("EN")));
    EXPECT_TRUE(site.Program().Gui().Messages("error").empty());
}

namespace {

// Every file of the folder: its inode, its change time and its bytes.
std::map<std::string, std::tuple<ino_t, long long, std::string>> FilesAsTheyAre(const std::string& folder)
{
    std::map<std::string, std::tuple<ino_t, long long, std::string>> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat info {};
        if (entry.is_regular_file() && ::stat(entry.path().c_str(), &info) == 0)
            found[fs::relative(entry.path(), folder).string()] = {
                info.st_ino, info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec,
                TTempFolder::Read(entry.path().string())};
    }
    return found;
}

}  // namespace

// A run published again into the folder of the whole site and cancelled:
// what its last line says the folder holds is what it holds. Cancelled at
// once, or after the one picture that changed was written (beside the
// site, with the new site's other files), no file of the folder changed.
TEST(PublishLocally, ACancelledRunSaysTheFolderHoldsTheEarlierSite)
{
    struct TCase {
        const char* why;
        bool changePicture;
        // The start of the log line at which the user cancels.
        std::string cancelAt;
        std::string said;
    };
    TPublishSite site;
    const int page = site.AddItem(kInfoPageType, site.HomePageId());
    site.SetName(page, "Teapot", "Teekanne");
    const int picture = site.AddItem(kImageItemType, 3);
    site.AddBinary(picture, 5, "image/gif", kGif);
    const int manual = site.AddItem(kBinaryItemType, 4);
    site.AddBinary(manual, 304, "application/pdf", kPdf);
    std::vector<std::string> params = site.Params();
    site.Make(params)->Run();
    ASSERT_EQ(site.Runner().Last(), "Successfully published.");
    const std::string folder = site.Site().Path();
    for (const TCase& c :
         {TCase{"at once", false, "Start publishing",
                "Cancelled before any file changed: \"" + folder + "\" holds the site as an earlier run left it."},
          TCase{"after a changed picture", true, "Publishing binary object",
                "Cancelled before any file changed: \"" + folder + "\" holds the site as an earlier run left it."}}) {
        SCOPED_TRACE(c.why);
        if (c.changePicture) {
            TQueryGuard query(site.Connection());
            query->SetSQL("UPDATE CBinary SET DataBlob = :Blob WHERE CatalogCode = :CatalogCode AND ItemId = :ItemId");
            query->SetParam("Blob", TVariant(TBytes{"GIF89a-another-logo"}));
            query->SetParam("CatalogCode", std::string(TPublishSite::kCode));
            query->SetParam("ItemId", picture);
            query->ExecSQL();
        }
        const auto before = FilesAsTheyAre(folder);
        site.Runner().lines.clear();
        auto publish = site.Make(params);
        site.Runner().onProcessMessages = [&] {
            if (!publish->IsCancelled() && site.Runner().Last().rfind(c.cancelAt, 0) == 0)
                publish->Cancel();
        };
        publish->Run();
        site.Runner().onProcessMessages = nullptr;
        ASSERT_TRUE(publish->IsCancelled());
        const auto after = FilesAsTheyAre(folder);
        std::set<std::string> changed;
        for (const auto& [name, file] : after)
            if (!before.count(name) || before.at(name) != file)
                changed.insert(name);
        EXPECT_EQ(changed, std::set<std::string>{});
        const std::vector<std::string> log = site.Runner().Texts();
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log.back(), "Operation was canceled by user.");
        EXPECT_EQ(log[log.size() - 2].rfind(c.said, 0), 0u) << log[log.size() - 2];
    }
}

// A cancel that comes while the run removes what earlier runs wrote (its
// last steps: every page is written) comes too late: the run says so and
// ends as the whole run it is.
TEST(PublishLocally, ACancelDuringTheLastStepsComesTooLate)
{
    TPublishSite site;
    std::vector<std::string> params = site.Params();
    const int page = PublishedWithATeapotPage(site, params);
    ASSERT_EQ(site.Runner().Last(), "Successfully published.");
    ASSERT_TRUE(site.Program().Root().Catalog().DeleteItem(page, TPublishSite::kCode, site.Connection(), false, false,
                                                           TDeleteChildren::Cascade));
    site.Runner().lines.clear();
    auto publish = site.Make(params);
    const std::string removed = "Removed file DE/" + std::to_string(page) + ".html of an earlier run";
    site.Runner().onProcessMessages = [&] {
        if (!publish->IsCancelled() && site.Runner().Last() == removed)
            publish->Cancel();
    };
    publish->Run();
    site.Runner().onProcessMessages = nullptr;
    const std::vector<std::string> log = site.Runner().Texts();
    const auto at = std::find(log.begin(), log.end(), removed);
    ASSERT_NE(at, log.end());
    EXPECT_EQ(std::vector<std::string>(at + 1, log.end()),
              (std::vector<std::string>{"Process cancelled by user",
                                        "Removed file EN/" + std::to_string(page) + ".html of an earlier run",
                                        "The cancel came too late: the run had already done its work.",
                                        "Successfully published."}));
    EXPECT_TRUE(publish->Succeeded());
    EXPECT_FALSE(publish->IsCancelled());
    EXPECT_FALSE(fs::exists(site.Site().File("EN/" + std::to_string(page) + ".html")));
    EXPECT_TRUE(site.Program().Gui().Messages("error").empty());
}

TEST(PublishLocally, NamesThatWouldLeaveTheSiteFolderAreRefused)
{
    TPublishSite site;
    const int image = site.AddItem(kImageItemType, 3);
    site.AddBinary(image, 5, "image/gif", kGif);
    site.SetAltFileName(image, "../../escaped");
    site.SetAltFileName(100002, "../escaped-page");
    std::vector<std::string> params = site.Params();
    auto publish = site.Make(params);
    publish->Run();
    EXPECT_TRUE(site.Runner().Has("Invalid alternative file name \"../../escaped\""));
    EXPECT_FALSE(fs::exists(site.Site().File("../escaped.gif")));
    EXPECT_FALSE(fs::exists(site.Site().File("escaped-page.html")));
    EXPECT_TRUE(fs::exists(site.Site().File("EN/100002.html")));
    EXPECT_GE(publish->GetErrorCount(), 1);

    // A language code or an index file name that is no plain name.
    TTempFolder outside;
    std::vector<std::string> badLang = site.Params("../" + fs::path(outside.Path()).filename().string());
    site.Make(badLang)->Run();
    EXPECT_TRUE(fs::is_empty(outside.Path()));
    std::vector<std::string> badIndex = {"Path=" + site.Site().Path(), "IndexFileName=../index.html"};
    EXPECT_THROW(site.Make(badIndex)->Run(), EPublisherTolvexException);
}

// Names with blanks, accented letters and characters that mean something in
// an address are file names like any other: the redirect page and the
// copies under alternative names are written, and the run has no error.
TEST(PublishLocally, NamesWithBlanksAndAccentedLettersArePublished)
{
    TPublishSite site;
    const int image = site.AddItem(kImageItemType, 3);
    site.AddBinary(image, 5, "image/gif", kGif);
    site.SetAltFileName(image, "Logo gro\xc3\x9f");
    site.SetAltFileName(100002, "\xc3\x9c" "ber uns #1");
    std::vector<std::string> params = {"Path=" + site.Site().Path(), "LangCode=EN",
                                       "IndexFileName= Start seite.html"};
    auto publish = site.Make(params);
    publish->Run();
    EXPECT_EQ(site.Runner().Last(), "Successfully published.");
    EXPECT_EQ(publish->GetErrorCount(), 0);
    EXPECT_EQ(TTempFolder::Read(site.Site().File(" Start seite.html")), Redirect("EN/index.html"));
    EXPECT_EQ(TTempFolder::Read(site.Site().File("images/Logo gro\xc3\x9f.gif")), kGif);
    EXPECT_EQ(TTempFolder::Read(site.Site().File("EN/\xc3\x9c" "ber uns #1.html")),
              TTempFolder::Read(site.Site().File("EN/100002.html")));
}

TEST(CommonFunctions, FileNamesArePercentEncodedInLinks)
{
    EXPECT_EQ(TCommonFunctions::EncodeUrlPath("EN/\xc3\x9c" "ber uns #1 100%?.html"),
              "EN/%C3%9Cber%20uns%20%231%20100%25%3F.html");
    EXPECT_EQ(TCommonFunctions::EncodeUrlPath("a-b_c.d~/index.html"), "a-b_c.d~/index.html");
}

// The company's address names its country in the page's language, not by
// its code; a value that is no code is shown as it was typed.
TEST(PublishLocally, TheCompanysCountryIsShownByNameInThePagesLanguage)
{
    TPublishSite site;
    const int classId = site.Program().Root().ObjectContext().GetClassId("CommonCompanyInfo");
    TTolvexObjectFactory& factory = site.Program().Root().Catalog().GetObjectFactory();
    const auto setCountry = [&](const std::string& value) {
        std::unique_ptr<TTolvexObject> company =
            factory.GetObjectTyped(kCompanyItemId, classId, site.Connection(), TPublishSite::kCode);
        ASSERT_NE(company->GetInstanceId(), 0);
        for (const char* lang : {"EN", "DE"})
            company->SetLangString("CompanyCountry", lang, value, 0);
        company->Save();
    };
    setCountry("CA");
    std::vector<std::string> params = site.Params();
    site.Make(params)->Run();
    ASSERT_EQ(site.Runner().Last(), "Successfully published.");
    const std::string en = site.Files().at("EN/100004.html"), de = site.Files().at("DE/100004.html");
    EXPECT_NE(en.find("Canada<br>"), std::string::npos);
    EXPECT_NE(de.find("Kanada<br>"), std::string::npos);
    EXPECT_EQ(en.find(">CA<"), std::string::npos);
    EXPECT_EQ(en.find("CA<br>"), std::string::npos);

    setCountry("Lower Saxony");
    site.Make(params)->Run();
    EXPECT_NE(site.Files().at("DE/100004.html").find("Lower Saxony<br>"), std::string::npos);
}

TEST(PublishLocally, AMissingSiteFolderIsNotCreated)
{
    TPublishSite site;
    std::vector<std::string> params = {"Path=" + site.Site().File("missing"), "IndexFileName=index.html"};
    EXPECT_THROW(site.Make(params)->Run(), EPublisherTolvexException);
    EXPECT_FALSE(fs::exists(site.Site().File("missing")));
    std::vector<std::string> noPath = {"Path=", "IndexFileName=index.html"};
    EXPECT_THROW(site.Make(noPath)->Run(), EPublisherTolvexException);
}

TEST(PublishLocally, FileLoggingListsTheBinaryObjectsInPublishInfo)
{
    struct TLoggingPublish : TPublishLocally {
        TLoggingPublish(std::vector<std::string>& p, TAbstractDBConnection& c, const TPublisherEnvironment& e)
            : TPublishLocally(p, c, e)
        {
            fileLogging_ = true;
        }
    };
    TPublishSite site;
    const int manual = site.AddItem(kBinaryItemType, 4);
    site.AddBinary(manual, 304, "application/pdf", kPdf, "manual.pdf");
    site.SetAltFileName(manual, "manual");
    std::vector<std::string> params = site.Params("EN");
    TLoggingPublish publish(params, site.Connection(),
                            {site.Program().Gui(), nullptr, &site.Runner(), &site.Program().Root(), nullptr});
    publish.Run();
    EXPECT_EQ(TTempFolder::Read(site.Site().File("publish.info")),
              site.Site().File("bin/" + std::to_string(manual) + ".pdf") + "\r\n");
}

struct TLinkCase {
    const char* name;
    const char* html;
    std::vector<int> numbers;
};

class LinkedPages : public testing::TestWithParam<TLinkCase> {};

TEST_P(LinkedPages, AreTheNumberedLinksOfTheItem)
{
    EXPECT_EQ(LinkedPageNumbers(GetParam().html, 1234), GetParam().numbers);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkedPages,
    testing::Values(TLinkCase{"Plain", "<a href=\"1234-2.html\">", {2}},
                    TLinkCase{"UpperCaseExtension", "<a href=\"1234-3.HTML\">", {3}},
                    TLinkCase{"PageZeroIgnored", "<a href=\"1234-0.html\">", {}},
                    TLinkCase{"OtherItemPrefix", "<a href=\"91234-2.html\">", {}},
                    TLinkCase{"AtTheStartNeedsACharacterBefore", "1234-2.html", {}},
                    TLinkCase{"OtherExtension", "x1234-2.htm x1234-4.php", {}},
                    TLinkCase{"NoDigits", "x1234-.html", {}},
                    TLinkCase{"HugeNumberCapped", "x1234-99999999999999.html", {TPublishLocally::kMaxPagesPerItem + 1}},
                    TLinkCase{"InOrder", "x1234-5.html x1234-2.html x1234-5.html", {5, 2, 5}}),
    [](const testing::TestParamInfo<TLinkCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST(PublishParameters, OfferTheCatalogsLanguagesAndItsIndexFileName)
{
    TPublishSite site;
    TPublishParameters choices = TPublishParameters::ForOpenCatalog(site.Program().Root(), nullptr);
    ASSERT_EQ(choices.Languages.size(), 3u);
    EXPECT_EQ(choices.Languages[0], "[All possible]===");
    EXPECT_EQ(choices.Languages[1].substr(choices.Languages[1].find("===")), "===EN");
    EXPECT_EQ(choices.Languages[2].substr(choices.Languages[2].find("===")), "===DE");
    EXPECT_NE(choices.Languages[1], "===EN") << "a language shows its name";
    EXPECT_EQ(choices.IndexFileName, "index.html");
    site.Data().SetCatalogProperty(711, "start.htm", site.Connection());
    EXPECT_EQ(TPublishParameters::ForOpenCatalog(site.Program().Root(), nullptr).IndexFileName, "start.htm");

    EXPECT_EQ(TPublishParameters::RunParameters("/site", "", "index.html", false, 0),
              (std::vector<std::string>{"Path=/site", "LangCode=", "IndexFileName=index.html"}));
    EXPECT_EQ(TPublishParameters::RunParameters("/site", "DE", "start.htm", true, 100002),
              (std::vector<std::string>{"Path=/site", "LangCode=DE", "IndexFileName=start.htm",
                                        "MakeServerSideScripts=yes", "PublishPage=100002"}));
}

}  // namespace

namespace {

struct TNameCase {
    const char* name;
    std::string text;
    bool plain;
};

class PlainNames : public testing::TestWithParam<TNameCase> {};

TEST_P(PlainNames, AreSinglePathComponentsThatStayInTheSiteFolder)
{
    EXPECT_EQ(TSiteFolder::IsPlainName(GetParam().text), GetParam().plain) << GetParam().text;
}

class SafeNames : public testing::TestWithParam<TNameCase> {};

// What a file system and a browser accept is a name of the site; only what
// leads elsewhere or cannot name a file is refused.
TEST_P(SafeNames, AreTheNamesAFileOfTheSiteMayHave)
{
    EXPECT_EQ(TSiteFolder::IsSafeName(GetParam().text), GetParam().plain) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SafeNames,
    testing::Values(TNameCase{"Empty", "", false}, TNameCase{"Dot", ".", false}, TNameCase{"DotDot", "..", false},
                    TNameCase{"Slash", "a/b", false}, TNameCase{"Backslash", "..\\x", false},
                    TNameCase{"Nul", std::string("a\0b", 3), false}, TNameCase{"LineBreak", "a\nb", false},
                    TNameCase{"TooLong", std::string(256, 'a'), false},
                    TNameCase{"OwnTemporary", ".a.html.tolvex-tmp-AbC123", false},
                    TNameCase{"Blanks", "  my page .html", true}, TNameCase{"Accented", "\xc3\x9c" "ber uns", true},
                    TNameCase{"UrlCharacters", "#1 100%?.html", true}, TNameCase{"Hidden", ".htaccess", true},
                    TNameCase{"DotsInside", "a..b", true}, TNameCase{"Longest", std::string(255, 'a'), true}),
    [](const testing::TestParamInfo<TNameCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Cases, PlainNames,
    testing::Values(TNameCase{"Empty", "", false}, TNameCase{"Dot", ".", false}, TNameCase{"DotDot", "..", false},
                    TNameCase{"Hidden", ".htaccess", false}, TNameCase{"Slash", "a/b", false},
                    TNameCase{"Backslash", "a\\b", false}, TNameCase{"Space", "a b", false},
                    TNameCase{"NonAscii", "caf\xc3\xa9", false}, TNameCase{"TooLong", std::string(256, 'a'), false},
                    TNameCase{"FileName", "ok-1_2.css", true}, TNameCase{"LanguageCode", "EN", true},
                    TNameCase{"Subtype", "1234.svg+xml", true}, TNameCase{"Longest", std::string(255, 'a'), true}),
    [](const testing::TestParamInfo<TNameCase>& info) { return std::string(info.param.name); });

}  // namespace

// A run keeps its pages' work files and menus back: the work folder ends as
// the last page left it, and what a run kept is read again by the next run.
TEST(PublishLocally, WorkFilesAreTheLastPagesAndTheNextRunSeesEdits)
{
    TPublishSite site;
    std::vector<std::string> params = site.Params("EN");
    site.Make(params)->Run();
    ASSERT_EQ(site.Runner().Last(), "Successfully published.");
    const std::string work = site.Data().GetPageGeneration().GetPreviewDir();
    const std::string xml = TTempFolder::Read(work + "/out.xml");
    const std::size_t at = xml.find("TreeItemId=\"");
    ASSERT_NE(at, std::string::npos);
    const int last = std::stoi(xml.substr(at + 12));
    const std::string lastFile = last == site.HomePageId() ? "EN/index.html" : "EN/" + std::to_string(last) + ".html";
    EXPECT_EQ(TTempFolder::Read(work + "/out.html"), TCommonFunctions::WithCrLfLines(site.Files().at(lastFile)));
    // The same page generated by itself writes the same work files.
    const int type = site.Data().GetQueries().GetItemType(last, TPublishSite::kCode, site.Connection());
    GeneratedPage(site, last, type, "EN");
    EXPECT_EQ(TTempFolder::Read(work + "/out.xml"), xml);

    // Another page's menu names the page renamed between the runs.
    EXPECT_EQ(site.Files().at("EN/100003.html").find("Who We Are"), std::string::npos);
    site.SetName(100002, "Who We Are", "Wer wir sind");
    site.Make(params)->Run();
    EXPECT_NE(site.Files().at("EN/100003.html").find("Who We Are"), std::string::npos);
}

// What a run leaves behind: the site's files, the runner's log, the counts
// and the preview folder's work files.
struct TRunOutcome {
    std::map<std::string, std::string> files;
    std::vector<std::string> log;
    int errors = 0, failed = 0;
    std::map<std::string, std::string> workFiles;
    bool operator==(const TRunOutcome&) const = default;
};

// The page worker program built beside the test programs' folder.
std::string WorkerProgram()
{
    return TestBinaryDir() + "/../" + TPageWorkerProcesses::kProgramName;
}

// The names of the work files that differ or are in one of the two only.
std::set<std::string> DifferentWorkFiles(const TRunOutcome& a, const TRunOutcome& b)
{
    std::set<std::string> names;
    for (const auto& [name, bytes] : a.workFiles)
        if (!b.workFiles.count(name) || b.workFiles.at(name) != bytes)
            names.insert(name);
    for (const auto& [name, bytes] : b.workFiles)
        if (!a.workFiles.count(name))
            names.insert(name);
    return names;
}

// CancelAt: the log line at which the user cancels; none when empty.
// Processes: the workers are processes (however few the pages), else threads.
TRunOutcome PublishWith(TPublishSite& site, int workers, const std::string& cancelAt = "", bool processes = false)
{
    const std::string work = site.Data().GetPageGeneration().GetPreviewDir();
    for (const auto& entry : fs::directory_iterator(site.Site().Path()))
        fs::remove_all(entry.path());
    for (const auto& entry : fs::directory_iterator(work))
        fs::remove_all(entry.path());
    site.Runner().lines.clear();
    std::vector<std::string> params = site.Params();
    params.push_back("MakeServerSideScripts=yes");
    auto publish = site.Make(params);
    publish->SetWorkers(workers);
    publish->SetWorkerProcesses(processes, WorkerProgram(), 0, 2);
    site.Runner().onProcessMessages = [&] {
        if (cancelAt.empty() || site.Runner().Last() != cancelAt || publish->IsCancelled())
            return;
        // Workers have the time to go on to later pages (in the other language too).
        if (workers > 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        publish->Cancel();
    };
    publish->Run();
    site.Runner().onProcessMessages = nullptr;
    TRunOutcome outcome{site.Files(), site.Runner().Texts(), publish->GetErrorCount(), publish->GetFailedPages(), {}};
    for (const auto& entry : fs::directory_iterator(work))
        outcome.workFiles[entry.path().filename().string()] = TTempFolder::Read(entry.path().string());
    return outcome;
}

// Pages generated by several threads give exactly what one thread gives:
// every file byte for byte, the log line for line, the counts and the work
// files, with further pages, server-side kinds, alternative names and a
// page that cannot be generated among them.
TEST(PublishLocally, SeveralWorkersLeaveWhatOneWorkerLeaves)
{
    TPublishSite site(std::map<int, int>{{kStoryItemType, 0x1F}});
    AddSiteContent(site);
    const int section = site.AddItem(kInfoPageType, site.HomePageId());
    site.SetAltFileName(section, "section");
    for (int i = 0; i < 12; ++i)
        site.SetName(site.AddItem(kStoryItemType, section), "Story " + std::to_string(i), "Geschichte " + std::to_string(i));
    site.AddItem(kHtmlReportPage, section);

    const TRunOutcome inOrder = PublishWith(site, 1);
    EXPECT_EQ(inOrder.failed, 2);
    EXPECT_GT(inOrder.files.size(), 100u);
    EXPECT_TRUE(inOrder.workFiles.count("out.xml") && inOrder.workFiles.count("master.xsl"));
    // Worker processes start the program's root object but are no session
    // of the program: the settings file the program keeps is not theirs to write.
    TIniSettings& ini = site.Program().Root().Settings().IniSettings();
    const int sessions = ini.GetInteger(siSessionId, 0);
    for (const auto& [workers, processes] : {std::pair{2, false}, std::pair{5, false}, std::pair{3, true}}) {
        const TRunOutcome parallel = PublishWith(site, workers, "", processes);
        const std::string what = std::to_string(workers) + (processes ? " worker processes" : " worker threads");
        EXPECT_TRUE(parallel == inOrder) << what;
        EXPECT_EQ(parallel.log, inOrder.log) << what;
        EXPECT_EQ(DifferentWorkFiles(parallel, inOrder), std::set<std::string>()) << what;
    }
    EXPECT_EQ(TIniSettings(ini.FileName()).GetInteger(siSessionId, 0), sessions);
}

TEST(PublishLocally, CancellingAParallelRunStopsItsWorkers)
{
    TPublishSite site;
    const int section = site.AddItem(kInfoPageType, site.HomePageId());
    for (int i = 0; i < 40; ++i)
        site.AddItem(kStoryItemType, section);
    std::vector<std::string> params = site.Params("EN");
    auto publish = site.Make(params);
    publish->SetWorkers(4);
    int pages = 0;
    site.Runner().onProcessMessages = [&] {
        if (site.Runner().Last().rfind("Publishing EN/", 0) == 0 && ++pages == 3)
            publish->Cancel();
    };
    publish->Run();
    EXPECT_TRUE(publish->IsCancelled());
    EXPECT_EQ(site.Runner().Last(), "Operation was canceled by user.");
    std::size_t written = 0;
    for (const auto& [name, bytes] : site.Files())
        written += name.rfind("EN/", 0) == 0;
    EXPECT_LT(written, 10u) << "the pages after the cancel are not written";
}

// The folder of the story pages' master templates has no default yet: the
// first page that needs it stores the folder's first template as its default.
// Workers store it as one thread does, through the catalog's own connection,
// and the site is the same.
TEST(PublishLocally, AFolderWithoutDefaultTemplateGetsItsFirstTemplateAlsoFromWorkers)
{
    TPublishSite site;
    const int section = site.AddItem(kInfoPageType, site.HomePageId());
    for (int i = 0; i < 16; ++i)
        site.AddItem(kStoryItemType, section);
    TCatalogPageGeneration& pages = site.Data().GetPageGeneration();
    const int folder = pages.GetItemTypeTemplateId(kStoryItemType, kMasterTemplateKind);
    ASSERT_NE(folder, 0);
    const auto defaultOfFolder = [&] {
        auto object = pages.GetObjectFactory().GetObject(folder, kTemplateFolderClass, site.Connection(), "");
        object->Load();
        return object->GetInteger("TemplateItemId", 0);
    };
    const int stored = defaultOfFolder();
    ASSERT_NE(stored, 0);
    const auto forget = [&] {
        auto object = pages.GetObjectFactory().GetObject(folder, kTemplateFolderClass, site.Connection(), "");
        object->Load();
        object->SetNumber("TemplateItemId", 0, 0);
        object->Save();
        ASSERT_EQ(defaultOfFolder(), 0);
    };

    forget();
    const TRunOutcome inOrder = PublishWith(site, 1);
    EXPECT_EQ(defaultOfFolder(), stored);
    EXPECT_EQ(inOrder.failed, 0);
    for (const bool processes : {false, true}) {
        forget();
        const TRunOutcome parallel = PublishWith(site, 4, "", processes);
        EXPECT_EQ(defaultOfFolder(), stored) << processes;
        EXPECT_TRUE(parallel == inOrder) << processes;
        EXPECT_FALSE(site.Connection().InTransaction()) << processes;
    }
}

// A run cancelled at a page leaves the site, the log and the preview
// folder's work files as one thread cancelled at the same page does, though
// the workers have generated pages past it, with other templates, by then:
// the last page is German, the English resource was last written for the
// English page before it and by a worker again for a later page.
TEST(PublishLocally, ACancelledParallelRunLeavesWhatOneThreadLeaves)
{
    TPublishSite site;
    const int section = site.AddItem(kInfoPageType, site.HomePageId());
    for (int i = 0; i < 30; ++i) {
        const int story = site.AddItem(i % 3 == 0 ? kInfoPageType : kStoryItemType, section);
        site.SetName(story, "Page " + std::to_string(i), "Seite " + std::to_string(i));
    }
    const std::string cancelAt = "Publishing EN/Page 10 page";
    const TRunOutcome inOrder = PublishWith(site, 1, cancelAt);
    ASSERT_EQ(inOrder.log.back(), "Operation was canceled by user.");
    ASSERT_TRUE(inOrder.workFiles.count("out.xml") && inOrder.workFiles.count("master.xsl"));
    EXPECT_NE(inOrder.workFiles.at("out.xml").find("Page 9"), std::string::npos) << "the last page finished";
    for (const bool processes : {false, true}) {
        const TRunOutcome parallel = PublishWith(site, 4, cancelAt, processes);
        EXPECT_EQ(parallel.log, inOrder.log) << processes;
        EXPECT_EQ(DifferentWorkFiles(parallel, inOrder), std::set<std::string>()) << processes;
        EXPECT_TRUE(parallel == inOrder) << processes;
    }
}

namespace {

// Whether the process is gone (ended and reaped).
bool Gone(int pid)
{
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// A site of a home page, a section and Stories story pages, in English and German.
void AddStories(TPublishSite& site, int stories)
{
    const int section = site.AddItem(kInfoPageType, site.HomePageId());
    for (int i = 0; i < stories; ++i)
        site.SetName(site.AddItem(kStoryItemType, section), "Story " + std::to_string(i), "Geschichte " + std::to_string(i));
}

}  // namespace

// A worker process killed during the run: the pages it had not sent are
// logged as pages that could not be created, with the reason, and counted;
// the other worker generates the rest and the run ends.
TEST(PublishLocally, AKilledWorkerProcessFailsItsUnfinishedPagesAndTheRunGoesOn)
{
    TPublishSite site;
    AddStories(site, 80);
    const TRunOutcome whole = PublishWith(site, 2);
    ASSERT_EQ(whole.failed, 0);
    for (const auto& entry : fs::directory_iterator(site.Site().Path()))
        fs::remove_all(entry.path());
    site.Runner().lines.clear();
    std::vector<std::string> params = site.Params();
    params.push_back("MakeServerSideScripts=yes");
    auto publish = site.Make(params);
    publish->SetWorkers(2);
    publish->SetWorkerProcesses(true, WorkerProgram(), 0, 2);
    int killed = 0;
    site.Runner().onProcessMessages = [&] {
        if (killed == 0 && site.Runner().Last().rfind("Publishing ", 0) == 0 && !publish->WorkerProcessIds().empty()) {
            killed = publish->WorkerProcessIds().front();
            ::kill(killed, SIGKILL);
        }
    };
    publish->Run();
    site.Runner().onProcessMessages = nullptr;
    ASSERT_NE(killed, 0);
    EXPECT_TRUE(Gone(killed));
    const std::vector<std::string> log = site.Runner().Texts();
    const std::string reason = "The page worker process " + std::to_string(killed) + " was ended by signal 9";
    EXPECT_GT(publish->GetFailedPages(), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), reason), publish->GetFailedPages());
    EXPECT_EQ(publish->GetErrorCount(), publish->GetFailedPages());
    EXPECT_EQ(site.Runner().Last(), "Published and " + std::to_string(publish->GetErrorCount()) + " error(s) occur");
    // What was written is what the whole run wrote; what is missing was logged as failed.
    const std::map<std::string, std::string> files = site.Files();
    for (const auto& [name, bytes] : whole.files) {
        if (name == TSiteFolder::kFileListName)
            continue;  // the list of what each run wrote
        const auto found = files.find(name);
        if (found != files.end()) {
            EXPECT_EQ(found->second, bytes) << name;
            continue;
        }
        // The home page is logged under its name with "index".
        std::string base = fs::path(name).filename().string();
        if (base == std::to_string(site.HomePageId()) + ".html")
            base = "index.html";
        EXPECT_NE(std::find(log.begin(), log.end(), "Cannot create \"" + base + "\" page"), log.end()) << name;
    }
    EXPECT_LT(files.size(), whole.files.size());
}

// Cancel ends the worker processes within a second, and none is left.
TEST(PublishLocally, CancellingWorkerProcessesEndsThemWithinASecond)
{
    TPublishSite site;
    AddStories(site, 120);
    std::vector<std::string> params = site.Params();
    auto publish = site.Make(params);
    publish->SetWorkers(4);
    publish->SetWorkerProcesses(true, WorkerProgram(), 0, 2);
    std::chrono::steady_clock::time_point cancelled;
    int pages = 0;
    site.Runner().onProcessMessages = [&] {
        if (site.Runner().Last().rfind("Publishing ", 0) == 0 && ++pages == 5 && !publish->IsCancelled()) {
            cancelled = std::chrono::steady_clock::now();
            publish->Cancel();
        }
    };
    publish->Run();
    const auto took = std::chrono::steady_clock::now() - cancelled;
    site.Runner().onProcessMessages = nullptr;
    EXPECT_EQ(site.Runner().Last(), "Operation was canceled by user.");
    EXPECT_LT(took, std::chrono::seconds(1));
    ASSERT_EQ(publish->WorkerProcessIds().size(), 4u);
    for (const int pid : publish->WorkerProcessIds())
        EXPECT_TRUE(Gone(pid)) << pid;
}

// The default is one worker per core the process may run on (taskset, a
// container's cpuset), less one in eight for the replay and the file writers.
TEST(PublishLocally, DefaultWorkersFollowTheCoresTheProcessMayRunOn)
{
    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all))
            cpus.push_back(cpu);
    for (const std::size_t count : {std::size_t{1}, std::size_t{2}, std::size_t{8}, std::size_t{9}}) {
        if (count > cpus.size())
            continue;
        cpu_set_t some;
        CPU_ZERO(&some);
        for (std::size_t i = 0; i < count; ++i)
            CPU_SET(cpus[i], &some);
        ASSERT_EQ(::sched_setaffinity(0, sizeof some, &some), 0);
        const int expected = std::min<int>(static_cast<int>(count - count / 8), TPublishLocally::kMaxWorkers);
        EXPECT_EQ(TPublishLocally::DefaultWorkers(), expected) << count << " cores";
    }
    ASSERT_EQ(::sched_setaffinity(0, sizeof all, &all), 0);
}

// Asked for processes, fewer than four workers are still threads (they
// generate faster than processes on two or three cores); four and more are processes.
TEST(PublishLocally, FewerThanFourWorkersAreThreadsEvenWhenProcessesAreAsked)
{
    TPublishSite site;
    AddStories(site, 6);
    for (const auto& [workers, processes] : {std::pair{3, false}, std::pair{4, true}}) {
        std::vector<std::string> params = site.Params();
        auto publish = site.Make(params);
        publish->SetWorkers(workers);
        publish->SetWorkerProcesses(true, WorkerProgram(), 0);
        publish->Run();
        EXPECT_TRUE(publish->Succeeded()) << workers;
        EXPECT_EQ(!publish->WorkerProcessIds().empty(), processes) << workers;
    }
}

// Without the worker program the pages are generated on threads, and the
// log says so; the site is the same.
TEST(PublishLocally, WithoutTheWorkerProgramThePagesAreGeneratedOnThreads)
{
    TPublishSite site;
    AddStories(site, 6);
    const TRunOutcome inOrder = PublishWith(site, 1);
    std::vector<std::string> params = site.Params();
    params.push_back("MakeServerSideScripts=yes");
    auto publish = site.Make(params);
    publish->SetWorkers(3);
    publish->SetWorkerProcesses(true, site.Site().Path() + "/no-such-program", 0, 2);
    site.Runner().lines.clear();
    publish->Run();
    EXPECT_TRUE(publish->Succeeded());
    EXPECT_TRUE(publish->WorkerProcessIds().empty());
    const std::vector<std::string> log = site.Runner().Texts();
    EXPECT_NE(std::find_if(log.begin(), log.end(), [](const std::string& line) {
                  return line.find("the pages are generated on threads") != std::string::npos;
              }), log.end());
    EXPECT_EQ(site.Files(), inOrder.files);
}

namespace {

// Writes Name into Folder in a child process that the file size limit kills
// part-way through the write, as a run is killed while it writes a file.
void KillWhileWriting(const std::string& folder, const std::string& name)
{
    const pid_t child = fork();
    if (child == 0) {
        const rlimit size{64 * 1024, 64 * 1024}, core{0, 0};
        setrlimit(RLIMIT_CORE, &core);
        setrlimit(RLIMIT_FSIZE, &size);
        signal(SIGXFSZ, SIG_DFL);
        TSiteFolder(folder).WriteFile(name, std::string(1 << 20, 'x'));
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the child was not killed while writing";
}

std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

void Backdate(const std::string& path)
{
    const auto past = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    fs::last_write_time(path, past);
}

// The system's temporary folder (TMPDIR) is Folder while the object lives;
// worker processes started meanwhile inherit it.
class TTemporaryFolderIs {
public:
    explicit TTemporaryFolderIs(const std::string& folder)
    {
        const char* old = std::getenv("TMPDIR");
        had_ = old != nullptr;
        old_ = old ? old : "";
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TTemporaryFolderIs()
    {
        if (had_)
            ::setenv("TMPDIR", old_.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    TTemporaryFolderIs(const TTemporaryFolderIs&) = delete;
    TTemporaryFolderIs& operator=(const TTemporaryFolderIs&) = delete;

private:
    bool had_ = false;
    std::string old_;
};

}  // namespace

// A run that was killed leaves the file it was writing under a temporary
// name in the site folder, and its workers' folders in the system's
// temporary folder. The next run removes them, and nothing else: look-alike
// names of the user's, and the folders of a run still going on, stay.
TEST(PublishLocally, ARunRemovesWhatAKilledRunLeftAndNothingElse)
{
    TTempFolder site, temp;
    site.Write("index.html", "old");
    // Before the fixture: the child is forked while this process has no other thread.
    KillWhileWriting(site.Path(), "index.html");
    std::set<std::string> left = NamesIn(site.Path());
    left.erase("index.html");
    ASSERT_EQ(left.size(), 1u);
    const std::string killed = *left.begin();
    EXPECT_EQ(killed.rfind(".index.html.", 0), 0u) << killed;
    site.Write("css/.600111.css.tolvex-tmp-Ab12Cd", "half a style sheet");
    const std::vector<std::string> usersOwn{".notes.tmp-123456", "keep.tolvex-tmp-abcdef", ".x.tolvex-tmp-abc",
                                            "css/.y.tolvex-tmp-abcdefg"};
    for (const std::string& name : usersOwn)
        site.Write(name, "the user's");

    const std::string abandoned = temp.Write("tolvex-publish-AbCdEf/out.xsl", "work");
    Backdate(fs::path(abandoned).parent_path().string());
    temp.Write("tolvex-publish-NeW123/out.xsl", "a run killed a moment ago");
    TWorkFolder running(temp.Path());
    Backdate(running.Path());

    TPublishSite fixture;
    std::vector<std::string> params = fixture.Params();
    params.front() = "Path=" + site.Path();
    auto publish = fixture.Make(params);
    publish->SetWorkers(2);
    {
        const TTemporaryFolderIs inTemp(temp.Path());
        publish->Run();
    }

    EXPECT_TRUE(publish->Succeeded()) << fixture.Runner().Last();
    const std::vector<std::string> log = fixture.Runner().Texts();
    EXPECT_NE(std::find(log.begin(), log.end(), "Removed 2 unfinished file(s) of an earlier run"), log.end());
    EXPECT_FALSE(fs::exists(site.File(killed)));
    EXPECT_FALSE(fs::exists(site.File("css/.600111.css.tolvex-tmp-Ab12Cd")));
    for (const std::string& name : usersOwn)
        EXPECT_TRUE(fs::exists(site.File(name))) << name;
    EXPECT_NE(TTempFolder::Read(site.File("index.html")), "old");
    std::set<std::string> workFolders;
    for (const std::string& name : NamesIn(temp.Path()))
        if (name.rfind(TWorkFolder::kPrefix, 0) == 0)
            workFolders.insert(name);
    EXPECT_EQ(workFolders,
              (std::set<std::string>{fs::path(running.Path()).filename().string()}))
        << "no process holds a killed run's folder, however new it is";
}

// No worker process leaves its work folder behind, whether the run went
// through, was cancelled or lost a worker that was killed: nothing is left
// for a later run to clear away.
TEST(PublishLocally, WorkerProcessesLeaveNoWorkFolderBehind)
{
    TPublishSite site;
    AddStories(site, 40);
    enum TEnd { kWhole, kCancelled, kOneKilled };
    for (const TEnd end : {kWhole, kCancelled, kOneKilled}) {
        TTempFolder temp;
        std::vector<std::string> params = site.Params();
        auto publish = site.Make(params);
        publish->SetWorkers(4);
        publish->SetWorkerProcesses(true, WorkerProgram(), 0, 2);
        int pages = 0;
        site.Runner().onProcessMessages = [&] {
            if (site.Runner().Last().rfind("Publishing ", 0) != 0 || ++pages != 5)
                return;
            if (end == kCancelled)
                publish->Cancel();
            else if (end == kOneKilled)
                ::kill(publish->WorkerProcessIds().front(), SIGKILL);
        };
        {
            const TTemporaryFolderIs inTemp(temp.Path());
            publish->Run();
        }
        site.Runner().onProcessMessages = nullptr;
        ASSERT_EQ(publish->WorkerProcessIds().size(), 4u) << end;
        EXPECT_EQ(publish->IsCancelled(), end == kCancelled);
        EXPECT_EQ(NamesIn(temp.Path()), std::set<std::string>()) << end;
    }
}

// Worker processes start while the pages are listed, when the catalog's
// items promise enough pages; a list that turns out shorter is generated on
// threads, the processes started for it end and leave nothing behind, and
// the log says nothing of processes.
TEST(PublishLocally, FewerPagesThanTheItemsPromisedAreGeneratedOnThreads)
{
    TPublishSite site;
    AddStories(site, 6);
    const TRunOutcome inOrder = PublishWith(site, 1);
    const std::size_t pages = std::count_if(inOrder.log.begin(), inOrder.log.end(), [](const std::string& line) {
        return line.rfind("Publishing ", 0) == 0 && line.size() > 5 && line.compare(line.size() - 5, 5, " page") == 0;
    });
    ASSERT_GT(pages, 0u);
    TTempFolder temp;
    std::vector<std::string> params = site.Params();
    params.push_back("MakeServerSideScripts=yes");
    auto publish = site.Make(params);
    publish->SetWorkers(3);
    publish->SetWorkerProcesses(true, WorkerProgram(), pages + 1, 2);
    site.Runner().lines.clear();
    {
        const TTemporaryFolderIs inTemp(temp.Path());
        publish->Run();
    }
    EXPECT_TRUE(publish->Succeeded());
    EXPECT_TRUE(publish->WorkerProcessIds().empty());
    EXPECT_EQ(site.Runner().Texts(), inOrder.log);
    EXPECT_EQ(site.Files(), inOrder.files);
    EXPECT_EQ(NamesIn(temp.Path()), std::set<std::string>());
}

// A page whose text links to an item that is deleted: the question before
// the delete names the page, and the publish after it says which page links
// to a page it did not publish (links to the web and to other files are not
// judged); the run still ends as published.
TEST(PublishLocally, ThePagesThatLinkToAPageTheRunDidNotPublishAreNamed)
{
    TPublishSite site;
    const int teapot = site.AddItem(kStoryItemType, site.HomePageId());
    site.SetName(teapot, "Teapot", "Teekanne");
    const int offers = site.AddItem(kHtmlPageType, site.HomePageId());
    site.SetName(offers, "Offers", "Angebote");
    const std::string target = std::to_string(teapot) + ".html";
    site.SetSource(offers, "HtmlData",
                   "<p><a href=\"" + target + "#top\">Teapot</a> <a href='../DE/" + target +
                       "'>Teekanne</a> <a href=\"http://example.com/" + target + "\">web</a> <a href=\"" + target +
                       ".pdf\">sheet</a></p>");
    std::vector<std::string> params = site.Params();
    site.Make(params)->Run();
    ASSERT_EQ(site.Runner().Last(), "Successfully published.");
    const auto said = [&] {
        std::vector<std::string> lines;
        for (const std::string& line : site.Runner().Texts())
            if (line.find("which this run did not publish") != std::string::npos)
                lines.push_back(line);
        return lines;
    };
    EXPECT_EQ(said(), std::vector<std::string>{});

    TCatalog& catalog = site.Program().Root().Catalog();
    EXPECT_FALSE(catalog.DeleteItem(teapot, TPublishSite::kCode, site.Connection(), true, false,
                                    TDeleteChildren::Cascade));
    EXPECT_EQ(site.Program().Gui().Messages("question"),
              std::vector<std::string>{"There are hyperlinks to the item. Do you want to delete it anyway?\n\n"
                                       "Pages that link to it: \"Offers\""});
    site.Program().Gui().QueueAnswer(mrYes);
    ASSERT_TRUE(catalog.DeleteItem(teapot, TPublishSite::kCode, site.Connection(), true, false,
                                   TDeleteChildren::Cascade));

    site.Runner().lines.clear();
    site.Make(params)->Run();
    const std::string page = std::to_string(offers) + ".html";
    EXPECT_EQ(said(), (std::vector<std::string>{
                          "DE/" + page + " links to DE/" + target + ", which this run did not publish",
                          "EN/" + page + " links to DE/" + target + ", EN/" + target +
                              ", which this run did not publish"}));
    EXPECT_EQ(site.Runner().Last(), "Successfully published.");
}

// A start page made of other pages (one imported from an old site, chosen
// as the catalog's default page) whose text links only to a page of its
// own: no link leads from it to the program's pages, and the publish names
// each of them in each language; the pages the start page leads to, and
// every page while the start page's menu leads to them all, are not named.
TEST(PublishLocally, APageNoLinkLeadsToFromTheStartPageIsNamed)
{
    TPublishSite site;
    const int teapot = site.AddItem(kStoryItemType, site.HomePageId());
    site.SetName(teapot, "Teapot", "Teekanne");
    std::vector<std::string> params = site.Params();
    const auto said = [&] {
        std::set<std::string> pages;
        // "<lang>/<name> is published as <file>, but no link …": the file.
        for (const std::string& line : site.Runner().Texts())
            if (const std::size_t end = line.find(", but no link leads to it from the start page");
                end != std::string::npos)
                pages.insert(line.substr(line.find(" is published as ") + 17, end - line.find(" is published as ") - 17));
        return pages;
    };
    site.Make(params)->Run();
    ASSERT_EQ(site.Runner().Last(), "Successfully published.");
    EXPECT_EQ(said(), std::set<std::string>{});

    const int home = site.HomePageId();
    const int start = site.AddItem(kHtmlPageType, kWebTreeRootId);
    const int rooms = site.AddItem(kHtmlPageType, start);
    site.SetSource(start, "HtmlData", "<p><a href=\"" + std::to_string(rooms) + ".html\">Our rooms</a></p>");
    site.SetSource(rooms, "HtmlData", "<p>Rooms, and back <a href=\"index.html\">home</a></p>");
    site.Program().Root().Catalog().SetCatalogProperty(kPropertyHomePage, std::to_string(start), site.Connection(),
                                                       TPublishSite::kCode);
    site.Program().Root().ResetHomePageId();
    ASSERT_EQ(site.HomePageId(), start);
    site.Runner().lines.clear();
    site.Make(params)->Run();
    ASSERT_EQ(site.Runner().Last(), "Successfully published.");
    std::set<std::string> unreached;
    for (const std::string lang : {"DE", "EN"})
        for (const auto& entry : fs::directory_iterator(site.Site().File(lang))) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".html") && name != "index.html" && name != std::to_string(start) + ".html" &&
                name != std::to_string(rooms) + ".html")
                unreached.insert(lang + "/" + name);
        }
    EXPECT_TRUE(unreached.count("EN/" + std::to_string(teapot) + ".html"));
    EXPECT_TRUE(unreached.count("DE/" + std::to_string(home) + ".html"));
    EXPECT_EQ(said(), unreached);
    EXPECT_TRUE(site.Runner().Has("EN/Teapot is published as EN/" + std::to_string(teapot) +
                                  ".html, but no link leads to it from the start page"));
}

TEST(SiteLinks, OnlyLinksToPagesOfTheSiteAreTargets)
{
    struct TCase {
        const char* link;
        const char* target;
    } cases[] = {
        {"12.html", "EN/12.html"},           {"12.HTML#part", "EN/12.HTML"}, {"12.html?a=1", "EN/12.html"},
        {"../DE/12.html", "DE/12.html"},     {"../images/1.gif", ""},        {"http://x.org/12.html", ""},
        {"/EN/12.html", ""},                 {"../../12.html", ""},          {"mailto:a@b.c", ""},
        {"javascript:go('1.html')", ""},     {"#top", ""},                   {"", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TSiteLinks::Target("EN/5.html", c.link), c.target) << c.link;
}

namespace {

// The "Publishing <lang>/<name> page" lines of a run's log, as "<lang>/<name>".
std::vector<std::string> PageLines(const std::vector<std::string>& log)
{
    std::vector<std::string> pages;
    for (const std::string& line : log)
        if (line.rfind("Publishing ", 0) == 0 && line.size() > 16 && line.compare(line.size() - 5, 5, " page") == 0)
            pages.push_back(line.substr(11, line.size() - 16));
    return pages;
}

// The files of the site folder outside the hidden folder of a new site
// being made (name -> bytes), and that folder's name, when there is one.
std::map<std::string, std::string> VisibleFiles(const TPublishSite& site, std::string* staging = nullptr)
{
    std::map<std::string, std::string> files;
    for (auto& [name, bytes] : site.Files()) {
        if (name.rfind(TSiteFolder::kStagingPrefix, 0) == 0) {
            if (staging)
                *staging = name.substr(0, name.find('/'));
            continue;
        }
        files[name] = std::move(bytes);
    }
    return files;
}

}  // namespace

// The program killed in the middle of a local publish into the folder of an
// earlier site, every page of which the new run changes (in a child process):
// while the new site is made, the folder keeps the earlier site byte for
// byte (the new one is beside it, in a hidden folder) and the next start
// has nothing to tell; once every file of the new site is made, they are
// put in place, and a run killed then has a record that the next start
// finds, naming the folder and the pages made, while every file of the
// folder is whole, of one site or the other. The next run removes what the
// killed one left and makes the site whole. A run that ends by itself,
// whole or cancelled, leaves no record.
TEST(PublishLocally, AKilledRunLeavesTheEarlierSiteWholeUntilTheNewOneIsPutInPlace)
{
    TPublishSite site;
    const int section = site.AddItem(kInfoPageType, site.HomePageId());
    site.SetName(section, "Stories", "Geschichten");
    std::vector<int> stories;
    for (int i = 0; i < 20; ++i) {
        stories.push_back(site.AddItem(kStoryItemType, section));
        site.SetName(stories.back(), "Story " + std::to_string(i), "Geschichte " + std::to_string(i));
    }
    std::vector<std::string> params = site.Params();
    site.Make(params)->Run();
    ASSERT_EQ(site.Runner().Last(), "Successfully published.");
    const std::map<std::string, std::string> earlier = site.Files();
    // Every page shows the section's name in its menu.
    site.SetName(section, "Tales", "Erzaehlungen");
    const std::string programFolder = site.Program().Root().Settings().AppDir();

    struct TKillPoint {
        const char* name;
        bool puttingInPlace;
    };
    for (const TKillPoint& point : {TKillPoint{"while the new site is made", false},
                                    TKillPoint{"while its files are put in place", true}}) {
        SCOPED_TRACE(point.name);
        site.Program().Stop();
        const int status = RunKilledBeyondFileSize(RLIM_INFINITY, [&] {
            site.Program().Restart();
            if (!site.Program().Open(TPublishSite::kCode, "admin", "secret").empty())
                return;
            site.Runner().lines.clear();
            auto publish = site.Make(params);
            site.Runner().onProcessMessages = [&] {
                if (!point.puttingInPlace && PageLines(site.Runner().Texts()).size() == 30)
                    std::raise(SIGKILL);
                // The German pages are put in place before the English ones.
                if (point.puttingInPlace &&
                    TTempFolder::Read(site.Site().File("DE/" + std::to_string(stories[0]) + ".html")) !=
                        earlier.at("DE/" + std::to_string(stories[0]) + ".html"))
                    std::raise(SIGKILL);
            };
            publish->Run();
        });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended without the kill";
        site.Program().Restart();
        ASSERT_EQ(site.Program().Open(TPublishSite::kCode, "admin", "secret"), "");

        std::string staging;
        const std::map<std::string, std::string> cut = VisibleFiles(site, &staging);
        EXPECT_FALSE(staging.empty()) << "the new site was made beside the earlier one";
        const std::vector<TRunJournal::TRecord> records =
            TRunJournal::FindCut(programFolder, TRunJournal::kLocalPublish, TPublishSite::kCode);
        if (!point.puttingInPlace) {
            EXPECT_TRUE(cut == earlier) << "the folder holds the earlier site as it was";
            EXPECT_EQ(records.size(), 0u) << "nothing in the folder changed: there is nothing to tell";
        }

        auto whole = site.Make(params);
        site.Runner().lines.clear();
        whole->Run();
        ASSERT_TRUE(whole->Succeeded()) << site.Runner().Last();
        std::string left;
        const std::map<std::string, std::string> now = VisibleFiles(site, &left);
        EXPECT_EQ(left, "") << "the next run removes the hidden folder the killed one left";
        const std::size_t pages = PageLines(site.Runner().Texts()).size();

        if (point.puttingInPlace) {
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(records[0].Url, site.Site().Path());
            EXPECT_EQ(records[0].Count, static_cast<int>(pages)) << "every page of the new site was made";
            const std::string told = TRunJournal::Information(records[0], nullptr);
            EXPECT_NE(told.find("into the folder " + site.Site().Path()), std::string::npos) << told;
            // Every file is whole, of the earlier site or the new one, and both are there.
            std::size_t old = 0, fresh = 0;
            for (const auto& [name, bytes] : cut) {
                const bool isOld = earlier.count(name) && earlier.at(name) == bytes;
                const bool isNew = now.count(name) && now.at(name) == bytes;
                EXPECT_TRUE(isOld || isNew) << name;
                old += isOld && !isNew;
                fresh += isNew && !isOld;
            }
            EXPECT_GT(old, 0u);
            EXPECT_GT(fresh, 0u);
            TRunJournal::Forget(records[0]);
        }
        // Back to the earlier site for the next kill point.
        site.SetName(section, "Stories", "Geschichten");
        site.Make(params)->Run();
        ASSERT_TRUE(VisibleFiles(site) == earlier);
        site.SetName(section, "Tales", "Erzaehlungen");
    }

    EXPECT_EQ(TRunJournal::FindCut(programFolder).size(), 0u);
    auto cancelled = site.Make(params);
    site.Runner().onProcessMessages = [&] {
        if (!cancelled->IsCancelled() && site.Runner().Last().rfind("Publishing image", 0) == 0)
            cancelled->Cancel();
    };
    cancelled->Run();
    site.Runner().onProcessMessages = nullptr;
    EXPECT_TRUE(cancelled->IsCancelled());
    EXPECT_EQ(TRunJournal::FindCut(programFolder).size(), 0u) << "a cancel is no cut";
}
