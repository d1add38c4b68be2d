// A web-site import that ends half-way leaves no dead link: the catalog
// refuses the Nth page's write (a trigger, as a full disk would), the pages
// committed before it stay, and every link they hold leads to a stored page
// or to an address on the web.
#include "publishing/ImportWebSite.h"

#include "common/GlobalSettings.h"
#include "common/WellKnownIds.h"
#include "common/Picture.h"
#include "common/PictureCodec.h"
#include "publishing/RunJournal.h"

#include "ImportFixture.h"
#include "support/KilledChild.h"
#include "support/LocalWebServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <regex>
#include <sys/wait.h>

namespace {

// A start page, four section pages each linking to a page of its own, to
// the start page and to the next section.
void ServeSections(TLocalWebServer& web)
{
    std::string start = "<html><head><title>Start</title></head><body><p>Sections</p>";
    for (int i = 1; i <= 4; ++i)
        start += "<a href=\"a" + std::to_string(i) + ".html#top\">Section " + std::to_string(i) + "</a>";
    web.Serve("/s/index.html", start + "</body></html>");
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        web.Serve("/s/a" + n + ".html", "<html><body><p>Section " + n + "</p><a href=\"b" + n +
                                            ".html\">more</a><a href=\"index.html\">start</a><a href=\"a" +
                                            std::to_string(i % 4 + 1) + ".html\">next</a></body></html>");
        web.Serve("/s/b" + n + ".html", "<html><body><p>More of " + n + "</p><a href=\"a" + n +
                                            ".html\">back</a></body></html>");
    }
}

class ImportWebSiteInterruptedTest : public ::testing::Test {
protected:
    void Exec(const std::string& sql)
    {
        TQueryGuard query(site.Connection());
        query->SetSQL(sql);
        query->ExecSQL();
    }
    std::unique_ptr<TImportWebSite> Import(const std::string& url, int depth)
    {
        std::vector<std::string> params{"URL=" + url, "DownloadDepth=" + std::to_string(depth), "StartItemId=0",
                                        "ParentItemId=1", "CatalogCode=shop"};
        return site.Run<TImportWebSite>(params);
    }
    // The links of the stored pages that name a page file no item has.
    std::vector<std::string> DeadLinks(int& pagesWithLinks)
    {
        const std::vector<int> pages = site.ItemsOfType(401);
        std::vector<std::string> dead;
        pagesWithLinks = 0;
        const std::regex local("(href|src)=\"([0-9]+)\\.html");
        for (const int page : pages) {
            const std::string html = site.Text(page, 17, 1, "EN");
            bool links = false;
            for (auto it = std::sregex_iterator(html.begin(), html.end(), local); it != std::sregex_iterator(); ++it) {
                links = true;
                const int target = std::stoi((*it)[2]);
                if (std::find(pages.begin(), pages.end(), target) == pages.end())
                    dead.push_back(std::to_string(page) + " -> " + (*it)[2].str());
            }
            pagesWithLinks += links ? 1 : 0;
        }
        return dead;
    }

    TLocalWebServer web;
    TImportSite site;
};

TEST_F(ImportWebSiteInterruptedTest, AWriteThatFailsHalfWayLeavesNoDeadLink)
{
    ServeSections(web);
    Exec("CREATE TABLE PageBudget (Pages INTEGER)");
    Exec("INSERT INTO PageBudget VALUES (0)");
    Exec("CREATE TRIGGER PageBudgetSpent BEFORE INSERT ON Items WHEN NEW.ItemType = 401 BEGIN "
         "SELECT RAISE(ABORT, 'the disk is full') WHERE (SELECT Pages FROM PageBudget) <= 0; "
         "UPDATE PageBudget SET Pages = Pages - 1; END");
    const std::size_t pagesBefore = site.ItemsOfType(401).size();
    // The start page, then sections and their pages breadth first: the write
    // fails at the second, third, fourth and sixth page of the crawl.
    for (const int budget : {1, 2, 3, 5}) {
        SCOPED_TRACE("pages written before the failure: " + std::to_string(budget));
        const std::size_t before = site.ItemsOfType(401).size();
        Exec("UPDATE PageBudget SET Pages = " + std::to_string(budget));
        auto import = Import(web.Url("/s/index.html"), 3);
        EXPECT_FALSE(import->Succeeded());
        EXPECT_EQ(site.ItemsOfType(401).size(), before + budget) << "the pages committed before the failure stay";
        EXPECT_NE(site.Runner().Last(), "Successfully imported.");
        int linking = 0;
        EXPECT_EQ(DeadLinks(linking), std::vector<std::string>{});
        if (budget >= 3) {
            EXPECT_GT(linking, 0) << "pages stored before the failure link to each other locally";
        }
    }
    EXPECT_GT(site.ItemsOfType(401).size(), pagesBefore);

    // Unhindered, the whole site links locally (a page's fragment kept).
    Exec("DROP TRIGGER PageBudgetSpent");
    const std::vector<int> before = site.ItemsOfType(401);
    ASSERT_TRUE(Import(web.Url("/s/index.html"), 3)->Succeeded()) << site.Runner().Last();
    const std::vector<int> after = site.ItemsOfType(401);
    ASSERT_EQ(after.size(), before.size() + 9);
    const int start = after[before.size()];
    const std::string html = site.Text(start, 17, 1, "EN");
    EXPECT_EQ(html.find(web.Url("/s/")), std::string::npos) << html;
    EXPECT_NE(html.find(std::to_string(after[before.size() + 1]) + ".html#top"), std::string::npos) << html;
    int linking = 0;
    EXPECT_EQ(DeadLinks(linking), std::vector<std::string>{});
}


// Pages p0 to p39, each linking to the next three and back to p0: most links
// lead to pages the crawl stores later.
void ServeChain(TLocalWebServer& web)
{
    constexpr int kPages = 40;
    for (int i = 0; i < kPages; ++i) {
        std::string page = "<html><head><title>p" + std::to_string(i) + "</title></head><body><p>Page " +
                           std::to_string(i) + "</p><a href=\"p0.html\">start</a>";
        for (int next = i + 1; next <= i + 3 && next < kPages; ++next)
            page += "<a href=\"p" + std::to_string(next) + ".html\">next</a>";
        web.Serve("/k/p" + std::to_string(i) + ".html", page + "</body></html>");
    }
}

// The database files this process has open.
std::vector<std::string> OpenDatabaseFiles()
{
    std::vector<std::string> files;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
        if (!error && target.find(".sqlite") != std::string::npos)
            files.push_back(target);
    }
    return files;
}

// The program killed in the middle of an import (in a child process, at the
// request for page N) leaves pages that link to each other: no stored page
// keeps a link to the web for a page the same import stored. No database
// connection crosses the fork: the program's root object ends before it,
// the child starts its own and opens the catalog, and the test does the
// same again once the child is gone.
TEST_F(ImportWebSiteInterruptedTest, AKilledImportLeavesNoLinkToTheWebForAPageItStored)
{
    ServeChain(web);
    for (const int killedAt : {3, 11, 26}) {
        SCOPED_TRACE("killed at the request for p" + std::to_string(killedAt));
        const std::vector<int> before = site.ItemsOfType(401);
        const std::string fatal = "Loading data: " + web.Url("/k/p" + std::to_string(killedAt) + ".html");
        site.Program().Stop();
        ASSERT_EQ(OpenDatabaseFiles(), std::vector<std::string>{}) << "a connection would cross the fork";
        const int status = RunKilledBeyondFileSize(RLIM_INFINITY, [&] {
            site.Program().Restart();
            if (!site.Program().Open(TImportSite::kCode, "admin", "secret").empty())
                return;
            site.Runner().onProcessMessages = [&] {
                if (site.Runner().Has(fatal))
                    std::raise(SIGKILL);
            };
            Import(web.Url("/k/p0.html"), 100);
        });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended without the kill";
        site.Program().Restart();
        ASSERT_EQ(site.Program().Open(TImportSite::kCode, "admin", "secret"), "");

        std::map<std::string, int> stored;  // by name, the pages this import kept
        for (const int page : site.ItemsOfType(401))
            if (std::find(before.begin(), before.end(), page) == before.end())
                stored[site.Name(page)] = page;
        EXPECT_EQ(stored.size(), static_cast<std::size_t>(killedAt)) << "the pages committed before the kill stay";
        const std::regex onTheWeb("href=\"" + web.Url("/k/") + "(p[0-9]+)\\.html");
        std::vector<std::string> stale;
        for (const auto& [name, page] : stored) {
            const std::string html = site.Text(page, 17, 1, "EN");
            for (auto it = std::sregex_iterator(html.begin(), html.end(), onTheWeb); it != std::sregex_iterator(); ++it)
                if (stored.count((*it)[1].str()))
                    stale.push_back(name + " -> " + (*it)[1].str());
        }
        EXPECT_EQ(stale, std::vector<std::string>{});
        int linking = 0;
        EXPECT_EQ(DeadLinks(linking), std::vector<std::string>{});
    }
}


// Pages q0 to q19, each with a picture of its own and links to the next two.
void ServePicturedChain(TLocalWebServer& web)
{
    TPicture picture(3, 2);
    picture.Fill({30, 90, 160, 255});
    const std::string png = TPictureCodec::ForKind(TPictureKind::Png).Encode(picture);
    for (int i = 0; i < 20; ++i) {
        const std::string n = std::to_string(i);
        std::string page = "<html><head><title>q" + n + "</title></head><body><p>Page " + n + "</p><img src=\"q" + n +
                           ".png\">";
        for (int next = i + 1; next <= i + 2 && next < 20; ++next)
            page += "<a href=\"q" + std::to_string(next) + ".html\">next</a>";
        web.Serve("/q/q" + n + ".html", page + "</body></html>");
        web.Serve("/q/q" + n + ".png", png, "image/png");
    }
}

// The program killed in the middle of an import (early, among the
// pictures, near the end) leaves a record that the next start finds: it
// names the import, how many pages it stored and the last one. Removing
// what it stored leaves the catalog as it was before; finishing it imports
// the site again with one start page. An import that ends by itself
// (done, or stopped by the user) leaves no record.
TEST_F(ImportWebSiteInterruptedTest, AKilledImportIsFoundAtTheNextStartAndCanBeRemovedOrFinished)
{
    ServePicturedChain(web);
    const std::string programFolder = site.Program().Root().Settings().AppDir();
    const std::vector<int> pagesBefore = site.ItemsOfType(401);
    const std::vector<int> picturesBefore = site.ItemsOfType(kImageItemType);
    struct TCase {
        const char* where;
        std::string fatal;  // the log line at which the program is killed
        int pagesKept;
    };
    for (const TCase& c : {TCase{"early", "Loading data: " + web.Url("/q/q1.html"), 1},
                           TCase{"among the pictures", "Loading data: " + web.Url("/q/q7.png"), 7},
                           TCase{"near the end", "Loading data: " + web.Url("/q/q19.html"), 19}}) {
        SCOPED_TRACE(c.where);
        site.Program().Stop();
        const int status = RunKilledBeyondFileSize(RLIM_INFINITY, [&] {
            site.Program().Restart();
            if (!site.Program().Open(TImportSite::kCode, "admin", "secret").empty())
                return;
            site.Runner().onProcessMessages = [&] {
                if (site.Runner().Has(c.fatal))
                    std::raise(SIGKILL);
            };
            Import(web.Url("/q/q0.html"), 100);
        });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended without the kill";
        site.Program().Restart();
        ASSERT_EQ(site.Program().Open(TImportSite::kCode, "admin", "secret"), "");

        const std::vector<TRunJournal::TRecord> cut = TRunJournal::FindCut(programFolder, TRunJournal::kWebSiteImport, TImportSite::kCode);
        ASSERT_EQ(cut.size(), 1u);
        EXPECT_EQ(cut[0].Count, c.pagesKept);
        EXPECT_EQ(cut[0].Last, web.Url("/q/q" + std::to_string(c.pagesKept - 1) + ".html"));
        const std::string question = TRunJournal::Question(cut[0], 0, nullptr);
        EXPECT_NE(question.find("The import of the web site " + web.Url("/q/q0.html") + " into the catalog \"shop\""),
                  std::string::npos)
            << question;
        EXPECT_NE(question.find("was cut off after " + std::to_string(c.pagesKept) +
                                (c.pagesKept == 1 ? " page" : " pages")),
                  std::string::npos)
            << question;
        EXPECT_EQ(site.ItemsOfType(401).size(), pagesBefore.size() + c.pagesKept);
        EXPECT_GE(site.ItemsOfType(kImageItemType).size(), picturesBefore.size() + c.pagesKept - 1);

        TRunJournal::RemoveStored(cut[0], site.Program().Root().Catalog(), site.Connection());
        EXPECT_EQ(site.ItemsOfType(401), pagesBefore) << "what the cut import stored is gone";
        EXPECT_EQ(site.ItemsOfType(kImageItemType), picturesBefore);
        EXPECT_EQ(TRunJournal::FindCut(programFolder).size(), 0u);
    }

    // Finishing: the import again, as it was started, once; it ends by itself and leaves no record.
    std::vector<std::string> params{"URL=" + web.Url("/q/q0.html"), "DownloadDepth=100", "StartItemId=0",
                                    "ParentItemId=1", "CatalogCode=shop"};
    auto done = site.Run<TImportWebSite>(params);
    ASSERT_TRUE(done->Succeeded()) << site.Runner().Last();
    EXPECT_EQ(site.ItemsOfType(401).size(), pagesBefore.size() + 20);
    EXPECT_EQ(TRunJournal::FindCut(programFolder).size(), 0u);
    auto stopped = site.Run<TImportWebSite>(params, [&](TImportWebSite& import) {
        site.Runner().onProcessMessages = [&] {
            if (!import.IsCancelled() && site.Runner().Has("Loading data: " + web.Url("/q/q3.html")))
                import.Cancel();
        };
    });
    site.Runner().onProcessMessages = nullptr;
    EXPECT_TRUE(stopped->IsCancelled());
    EXPECT_EQ(TRunJournal::FindCut(programFolder).size(), 0u) << "a stop is no cut";
}

// Kept at the next start ("Cancel"), a cut import is worked on: the user
// adds a page below its start page and one below a deeper imported page.
// The question names them, and removing what the import stored leaves them
// with the imported pages above them; the rest of the import goes.
TEST_F(ImportWebSiteInterruptedTest, RemovingACutImportKeepsThePagesTheUserAddedBelowIt)
{
    ServePicturedChain(web);
    const std::string programFolder = site.Program().Root().Settings().AppDir();
    const std::vector<int> pagesBefore = site.ItemsOfType(401);
    site.Program().Stop();
    const int status = RunKilledBeyondFileSize(RLIM_INFINITY, [&] {
        site.Program().Restart();
        if (!site.Program().Open(TImportSite::kCode, "admin", "secret").empty())
            return;
        site.Runner().onProcessMessages = [&] {
            if (site.Runner().Has("Loading data: " + web.Url("/q/q7.png")))
                std::raise(SIGKILL);
        };
        Import(web.Url("/q/q0.html"), 100);
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended without the kill";
    site.Program().Restart();
    ASSERT_EQ(site.Program().Open(TImportSite::kCode, "admin", "secret"), "");
    const std::vector<TRunJournal::TRecord> cut =
        TRunJournal::FindCut(programFolder, TRunJournal::kWebSiteImport, TImportSite::kCode);
    ASSERT_EQ(cut.size(), 1u);

    std::map<std::string, int> imported;
    for (const int page : site.ItemsOfType(401))
        if (std::find(pagesBefore.begin(), pagesBefore.end(), page) == pagesBefore.end())
            imported[site.Name(page)] = page;
    ASSERT_EQ(imported.size(), 7u);
    const int start = imported.at("q0");
    const int deep = imported.at("q5");
    ASSERT_NE(site.ParentOf(deep), start) << "q5 lies below another imported page";
    TCatalog& catalog = site.Program().Root().Catalog();
    const int mine = catalog.CreateItem(401, start, 0, TImportSite::kCode, site.Connection(), 0);
    const int mineToo = catalog.CreateItem(401, deep, 0, TImportSite::kCode, site.Connection(), 0);
    std::vector<int> kept{start};  // the imported pages above the user's
    for (int page = deep; page != start; page = site.ParentOf(page))
        kept.push_back(page);

    EXPECT_EQ(TRunJournal::AddedSince(cut[0], catalog, site.Connection()), (std::vector<int>{mine, mineToo}));
    const std::string question = TRunJournal::Question(cut[0], 2, nullptr);
    EXPECT_NE(question.find("2 items were added below its pages since: with Yes and No they stay, and so do the "
                            "imported pages above them."),
              std::string::npos)
        << question;

    TRunJournal::RemoveStored(cut[0], catalog, site.Connection());
    EXPECT_TRUE(catalog.ItemExists(mine, TImportSite::kCode, site.Connection()));
    EXPECT_TRUE(catalog.ItemExists(mineToo, TImportSite::kCode, site.Connection()));
    std::vector<int> left;
    for (const auto& [name, page] : imported)
        if (catalog.ItemExists(page, TImportSite::kCode, site.Connection()))
            left.push_back(page);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(left, kept) << "the imported pages holding the user's stay, the others go";
    EXPECT_EQ(TRunJournal::FindCut(programFolder).size(), 0u);
}

}  // namespace
