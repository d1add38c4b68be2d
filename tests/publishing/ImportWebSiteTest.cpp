// A web site imported from a server on 127.0.0.1 (tests/publishing/fixtures/website):
// the pages, pictures, style sheets and scripts a crawl of depth 2 stores,
// links rewritten so that the site published locally resolves every link
// and picture, the site's bounds (a second server never asked), missing
// pages skipped, charset-typed pages, the caps, and a start page that fails.
#include "publishing/ImportWebSite.h"

#include "ImportFixture.h"
#include "support/LocalWebServer.h"

#include "common/Picture.h"
#include "common/PictureCodec.h"
#include "common/FileContent.h"
#include "common/Translation.h"
#include "publishing/HtmlLoader.h"
#include "publishing/SiteScope.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {

// Draws a 3 by 2 picture in one solid colour and encodes it with the codec for the given kind, so
// each served picture is a small, valid file of the type its content type names.
std::string Picture(TPictureKind kind)
{
    TPicture picture(3, 2);
    picture.Fill({30, 90, 160, 255});
    return TPictureCodec::ForKind(kind).Encode(picture);
}

// Picks the content type the fixture server sends from the file extension alone. Example:
// "/shop/css/site.css" gives "text/css", and an extension not listed here gives
// "application/octet-stream".
std::string TypeOf(const std::string& path)
{
    const std::string extension = fs::path(path).extension().string();
    if (extension == ".css")
        return "text/css";
    if (extension == ".js")
        return "application/javascript";
    if (extension == ".html")
        return "text/html; charset=utf-8";
    return "application/octet-stream";
}

// The fixture site on one server, a partner page on a second one.
class TFixtureSite {
public:
    // Serves every fixture file except the .md ones under its path relative to the fixture root,
    // then adds the pictures, the SVG and the PDF directly, and puts two files on the second
    // server.
    TFixtureSite()
    {
        const fs::path root = TestSourceDir() + "/publishing/fixtures/website";
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() == ".md")
                continue;
            // A file that cannot be read is served as an empty body instead of stopping the
            // fixture.
            std::string text = ReadFileContent(entry.path().string()).value_or("");
            // Each search starts again from the front, and each replacement swaps the 12 letters
            // of OTHER_ORIGIN for the second server's origin. This puts the second server's real
            // address into the fixture pages before they are served.
            for (std::size_t at = text.find("OTHER_ORIGIN"); at != std::string::npos; at = text.find("OTHER_ORIGIN"))
                text.replace(at, 12, other.Origin());
            // generic_string gives forward slashes on every platform. For example,
            // root/shop/index.html becomes "/shop/index.html".
            const std::string path = "/" + fs::relative(entry.path(), root).generic_string();
            site.Serve(path, text, TypeOf(path));
        }
        // about.html is served again with an iso-8859-1 charset in its type, after the loop has
        // served it typed as UTF-8. This copy is read straight from disk, so it gets no
        // OTHER_ORIGIN substitution.
        site.Serve("/shop/about.html", ReadFileContent(root.string() + "/shop/about.html").value_or(""),
                   "text/html; charset=iso-8859-1");
        site.Serve("/shop/pics/logo.png", Picture(TPictureKind::Png), "image/png");
        site.Serve("/shop/pics/bg.png", Picture(TPictureKind::Png), "image/png");
        site.Serve("/shop/pics/apple.jpg", Picture(TPictureKind::Jpeg), "image/jpeg");
        site.Serve("/shop/pics/drawing.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "image/svg+xml");
        site.Serve("/shop/manual.pdf", "%PDF-1.4", "application/pdf");
        other.Serve("/page.html", "<html><body>partner</body></html>");
        other.Serve("/banner.png", Picture(TPictureKind::Png), "image/png");
    }
    // The crawl starts at /shop/index.html, so an import that keeps to the start folder stays
    // under /shop/.
    std::string Start() const { return site.Url("/shop/index.html"); }

    TLocalWebServer other;  // first, so that the site's pages can name it
    TLocalWebServer site;
};

class ImportWebSiteTest : public ::testing::Test {
protected:
    // Builds the import's parameter lines and takes a snapshot before running, so Added reports
    // only what this run stored. The setup callback installs the limits on the operation when the
    // caller passes some.
    std::unique_ptr<TImportWebSite> Import(const std::string& url, int depth, int maxPages, bool onlyUnderlying,
                                           const TImportWebSite::TLimits* limits = nullptr)
    {
        // MaxPages=0 gives the most pages in the depth tests, and MaxPages 1 and 2 give one and
        // two pages beyond the start page.
        params = {"URL=" + url, "DownloadDepth=" + std::to_string(depth), "MaxPages=" + std::to_string(maxPages),
                  "StartItemId=0", "ParentItemId=1", "CatalogCode=shop"};
        if (onlyUnderlying)
            params.push_back("OnlyUnderlying=yes");
        before = Snapshot();
        return catalog.Run<TImportWebSite>(params, [limits](TImportWebSite& import) {
            if (limits)
                import.SetLimits(*limits);
        });
    }
    // Holds the item ids of four kinds, taken once before a run and once after it.
    struct TSnapshot {
        std::set<int> pages, pictures, sheets, scripts;
    };
    TSnapshot Snapshot()
    {
        // Each type number fills the snapshot field in the same position: 401, 301, 504 and 506 go
        // to pages, pictures, sheets and scripts.
        auto ids = [this](int type) {
            const std::vector<int> list = catalog.ItemsOfType(type);
            return std::set<int>(list.begin(), list.end());
        };
        return {ids(401), ids(301), ids(504), ids(506)};
    }
    // What the last import added, of one kind.
    std::vector<int> Added(std::set<int> TSnapshot::*kind)
    {
        // The loop walks a std::set, so the added ids come out in ascending order. The tests take
        // the lowest new id to be the page stored first.
        const TSnapshot now = Snapshot();
        std::vector<int> added;
        for (int id : now.*kind)
            if (!(before.*kind).count(id))
                added.push_back(id);
        return added;
    }
    // The tests read DownloadedPages here, and Import never sets that key, so they rely on the run
    // writing it into params. The "=" in the prefix test keeps a name from matching a longer name
    // that starts the same way. Example: "MaxPages=0" with the name MaxPages gives "0".
    std::string Param(const std::string& name)
    {
        for (const std::string& line : params)
            if (line.rfind(name + "=", 0) == 0)
                return line.substr(name.size() + 1);
        return {};
    }
    std::string Source(int page) { return catalog.Text(page, 17, 1, "EN"); }

    TFixtureSite web;
    TImportSite catalog;
    std::vector<std::string> params;
    TSnapshot before;
};

TEST(SiteScope, AddressesAreComparedInTheirNormalFormAndKeptToTheSite)
{
    // The scheme and host are given in upper case and the default port 80 is spelled out. Both
    // must compare equal to the lower-case form without a port.
    const TSiteScope everything("HTTP://A.test:80/dir/index.html", false);
    const TSiteScope underlying("http://a.test/dir", true);
    struct TCase {
        const char* address;
        bool onSite;
        bool underStart;
    };
    // The cases cover a folder name that merely starts with "dir", a ".." that climbs out, user
    // info that puts the host after "@", another port, another scheme, and a path that differs
    // only in case. All of these leave the start folder.
    const TCase cases[] = {
        {"http://a.test/x.html", true, false},
        {"http://a.test/dir/x.html", true, true},
        {"http://a.test/dir", true, true},
        {"http://a.test/directory/x.html", true, false},
        {"http://a.test/dir/../x.html", true, false},
        {"http://a.test.evil/dir/x.html", false, false},
        {"http://a.test@evil.test/dir/x.html", false, false},
        {"http://a.test:8080/dir/x.html", false, false},
        {"https://a.test/dir/x.html", false, false},
        {"ftp://a.test/dir/x.html", false, false},
        {"http://a.test/DIR/x.html", true, false},
    };
    for (const TCase& c : cases) {
        // Every address is normalized first because SameSite and Contains compare normalized
        // forms. The scope that is not limited to its folder must give the same answer to both
        // questions.
        const std::string address = TSiteScope::Normalize(c.address);
        EXPECT_EQ(everything.SameSite(address), c.onSite) << c.address;
        EXPECT_EQ(everything.Contains(address), c.onSite) << c.address;
        EXPECT_EQ(underlying.Contains(address), c.underStart) << c.address;
    }
    EXPECT_EQ(TSiteScope::Normalize("HTTP://A.Test:80"), "http://a.test/");
    // Resolving "../b/./c.html?x=1#top" against /dir/p.html climbs to /, drops the "." step, keeps
    // the query and drops the fragment.
    EXPECT_EQ(TSiteScope::Resolve("http://a.test/dir/p.html", "../b/./c.html?x=1#top"), "http://a.test/b/c.html?x=1");
    // A mailto link, a link that is only a fragment, and a javascript link resolve to an empty
    // string, which marks something the crawl never fetches.
    EXPECT_EQ(TSiteScope::Resolve("http://a.test/dir/p.html", "mailto:x@a.test"), "");
    EXPECT_EQ(TSiteScope::Resolve("http://a.test/dir/p.html", "#top"), "");
    EXPECT_EQ(TSiteScope::Resolve("http://a.test/dir/p.html", "javascript:go()"), "");
    EXPECT_EQ(TSiteScope::FragmentOf("a.html#team"), "#team");
}

TEST_F(ImportWebSiteTest, ADepthTwoImportHoldsTheSiteAndPublishesWithEveryLinkResolved)
{
    // Depth 2 counts the start page as the first level, so the crawl reaches only the pages the
    // start page links to. OnlyUnderlying keeps it inside /shop/.
    auto import = Import(web.Start(), 2, 0, true);
    ASSERT_TRUE(import->Succeeded()) << catalog.Runner().Last();
    EXPECT_EQ(Param("DownloadedPages"), "3");

    const std::vector<int> pages = Added(&TSnapshot::pages);
    ASSERT_EQ(pages.size(), 3u) << "the start page, about.html and products/list.html";
    // This relies on ids ascending in the order pages are stored: the start page first, then
    // about.html.
    const int index = pages[0], about = pages[1];
    EXPECT_EQ(catalog.Name(index), "Harbour Shop");
    EXPECT_EQ(catalog.Name(about), "About us");
    EXPECT_EQ(catalog.ParentOf(index), 1);
    EXPECT_EQ(catalog.ParentOf(about), index);
    // logo.png is referenced more than once yet stored once, and the SVG is not stored as a
    // picture.
    EXPECT_EQ(Added(&TSnapshot::pictures).size(), 3u) << "logo.png once, bg.png, apple.jpg; no svg, nothing elsewhere";
    for (const int picture : Added(&TSnapshot::pictures))
        EXPECT_EQ(catalog.ParentOf(picture), 3) << "straight into the picture library, no folder of the import";
    ASSERT_EQ(Added(&TSnapshot::sheets).size(), 1u);
    ASSERT_EQ(Added(&TSnapshot::scripts).size(), 1u);
    EXPECT_EQ(catalog.Text(Added(&TSnapshot::scripts)[0], 506, 1, "XXX"), "function openMenu() { return true; }\n");

    // The charset-typed page is a page, its text UTF-8; the data is in the default language.
    EXPECT_NE(Source(about).find("Café by the harbour"), std::string::npos) << Source(about);
    // The text is stored only in the default language, so asking for another language gives
    // nothing.
    EXPECT_EQ(catalog.Text(about, 17, 1, "DE"), "");

    const std::string start = Source(index);
    // A stored page is linked as "<id>.html". The fragment of a link such as "about.html#team" is
    // kept after the rewritten name.
    const std::string aboutLink = std::to_string(about) + ".html";
    EXPECT_NE(start.find("href=\"" + aboutLink + "\""), std::string::npos) << start;
    EXPECT_NE(start.find("href=\"" + aboutLink + "#team\""), std::string::npos) << "the second link too: " << start;
    // A link to a page that was not stored, or that lies off the site or on the other server,
    // becomes or stays an absolute address. mailto and "#top" links are left as they were.
    EXPECT_NE(start.find("href=\"" + web.site.Url("/shop/missing.html") + "\""), std::string::npos)
        << "a page that was not stored is linked where it was: " << start;
    EXPECT_NE(start.find("href=\"" + web.site.Url("/outside.html") + "\""), std::string::npos) << start;
    EXPECT_NE(start.find("href=\"" + web.other.Url("/page.html") + "\""), std::string::npos) << start;
    EXPECT_NE(start.find("href=\"mailto:info@harbour.test\""), std::string::npos) << start;
    EXPECT_NE(start.find("href=\"#top\""), std::string::npos) << start;
    EXPECT_NE(Source(about).find("href=\"" + std::to_string(index) + ".html\""), std::string::npos)
        << "a link back to a page already stored";
    EXPECT_NE(Source(about).find(web.site.Url("/shop/team/deeper.html")), std::string::npos) << "beyond the depth";

    // The site stays on its server: no second server, nothing outside the start folder or too deep.
    EXPECT_TRUE(web.other.Requests().empty());
    // Each address is fetched at most once: logo.png once despite several references, and
    // missing.html once, its failure logged.
    const std::vector<std::string> requests = web.site.Requests();
    EXPECT_EQ(web.site.RequestsFor("/shop/pics/logo.png"), 1);
    for (const char* never : {"/outside.html", "/shop/team/deeper.html", "/shop/products/item.html"})
        EXPECT_EQ(web.site.RequestsFor(never), 0) << never;
    EXPECT_EQ(web.site.RequestsFor("/shop/missing.html"), 1);
    bool missingLogged = false;
    // Level 3 is the level these tests look for when a fetch fails, and the picture test checks
    // the same level.
    for (const TScriptedRunner::TLine& line : catalog.Runner().lines)
        missingLogged = missingLogged || (line.Text.find("missing.html") != std::string::npos && line.Level == 3);
    EXPECT_TRUE(missingLogged) << "the 404 is logged";

    // Published locally, every relative link and picture of the imported pages names a file of the site.
    std::vector<std::string> publish = catalog.Params("EN");
    // Publishing writes the catalog out as files. The paths that Files returns are what every
    // relative link below is checked against.
    auto publishing = catalog.Make(publish);
    publishing->Run();
    ASSERT_TRUE(publishing->Succeeded()) << catalog.Runner().Last();
    const std::map<std::string, std::string> files = catalog.Files();
    int checked = 0;
    for (int page : pages) {
        const std::string name = "EN/" + std::to_string(page) + ".html";
        ASSERT_TRUE(files.count(name)) << name;
        THtmlLoader loader;
        ASSERT_TRUE(loader.LoadFromMemory(files.at(name), ""));
        // a and link carry their target in href, while img and script carry it in src.
        for (const char* element : {"a", "img", "link", "script"}) {
            std::vector<xmlNode*> found;
            THtmlLoader::CollectElements(loader.Root(), element, found);
            for (xmlNode* node : found) {
                std::string target = THtmlLoader::Attribute(node, std::string(element) == "a" || std::string(element) == "link" ? "href" : "src");
                // The fragment is cut before the lookup because a file name never holds one.
                target = target.substr(0, target.find('#'));
                // An empty target, such as "#top" after the cut, is skipped. So is any target with
                // a ":" (mailto: or an absolute http address), since only relative links name
                // files of the published site.
                if (target.empty() || target.find(':') != std::string::npos)
                    continue;
                // The link is taken relative to the page's EN folder and normalized. Example:
                // "../images/12.png" becomes "EN/../images/12.png" and then "images/12.png".
                const std::string file = fs::path("EN/" + target).lexically_normal().generic_string();
                EXPECT_TRUE(files.count(file)) << target << " in " << name;
                ++checked;
            }
        }
        // None of the fixture's original relative folders may remain in a published page in either
        // quote style, which shows every such reference was rewritten.
        for (const char* old : {"\"pics/", "'pics/", "\"../pics/", "\"css/", "\"js/"})
            EXPECT_EQ(files.at(name).find(old), std::string::npos) << old << " left in " << name;
    }
    // This guards against a loop that passed only because it found no relative links.
    EXPECT_GE(checked, 10);
    const std::string css = files.at("css/" + std::to_string(Added(&TSnapshot::sheets)[0]) + ".css");
    const std::size_t image = css.find("../images/");
    ASSERT_NE(image, std::string::npos) << css;
    // The sheet lives in css/, so its "../images/..." points at the root images folder. Skipping
    // the 3 letters of "../" up to the closing double quote gives the file name. Example:
    // url("../images/7.png") gives "images/7.png".
    EXPECT_TRUE(files.count(css.substr(image + 3, css.find('"', image) - image - 3))) << css;
}

TEST_F(ImportWebSiteTest, DepthPagesAndBytesBoundTheCrawl)
{
    struct TCase {
        const char* why;
        int depth;
        int maxPages;
        bool onlyUnderlying;
        std::size_t pages;
    };
    // Each case reuses the same catalog and the same site, and Added counts only what that run
    // stored. MaxPages 1 and 2 allow one and two pages beyond the start page. Dropping
    // OnlyUnderlying also lets the crawl take a page beside /shop/.
    const TCase cases[] = {
        {"depth 1: the start page alone", 1, 0, true, 1},
        {"the start page and one more", 3, 1, true, 2},
        {"the start page and two more (all there are)", 3, 2, true, 3},
        {"depth 3 below the start", 3, 0, true, 3},
        {"beside the start folder too", 2, 0, false, 4},
    };
    for (const TCase& c : cases) {
        auto import = Import(web.Start(), c.depth, c.maxPages, c.onlyUnderlying);
        EXPECT_TRUE(import->Succeeded()) << c.why;
        EXPECT_EQ(Added(&TSnapshot::pages).size(), c.pages) << c.why;
    }
    EXPECT_TRUE(web.other.Requests().empty());

    TImportWebSite::TLimits small;
    // The byte cap is checked only after the start page is stored, so a cap of 1 still keeps that
    // page but stops every later fetch, pictures included.
    small.MaxTotalBytes = 1;  // the start page alone passes it
    auto bounded = Import(web.Start(), 3, 0, true, &small);
    EXPECT_TRUE(bounded->Succeeded());
    EXPECT_EQ(Added(&TSnapshot::pages).size(), 1u);
    EXPECT_TRUE(Added(&TSnapshot::pictures).empty());
    EXPECT_TRUE(catalog.Runner().Has("The import reached its limit of 1 bytes"));

    // The limits are reset first. Otherwise MaxTotalBytes=1 from the run above would still stop
    // this run.
    small = {};
    small.MaxResponseBytes = 600;  // larger than the start page's pictures' bytes, not than the page
    auto tooLarge = Import(web.Start(), 1, 0, true, &small);
    // The start page is over the response cap. A start page that cannot be fetched fails the whole
    // import instead of being skipped.
    EXPECT_FALSE(tooLarge->Succeeded()) << "a start page over the limit ends the import";
}

TEST_F(ImportWebSiteTest, ACancelStopsTheCrawlAndKeepsThePagesStoredSoFar)
{
    params = {"URL=" + web.Start(), "DownloadDepth=3", "MaxPages=0", "StartItemId=0", "ParentItemId=1",
              "CatalogCode=shop"};
    before = Snapshot();
    // The setup callback sets this before the crawl runs, so the message hook can reach the
    // running operation.
    TImportWebSite* running = nullptr;
    catalog.Runner().onProcessMessages = [&] {
        // The cancel fires once the log shows about.html being loaded. The IsCancelled check makes
        // it fire only once, and the crawl reaches about.html before list.html.
        if (running && !running->IsCancelled() && catalog.Runner().Has("Loading data: " + web.site.Url("/shop/about.html")))
            running->Cancel();
    };
    auto import = catalog.Run<TImportWebSite>(params, [&running](TImportWebSite& operation) { running = &operation; });
    // The hook captures locals of this test by reference, so it is cleared before they go out of
    // scope.
    catalog.Runner().onProcessMessages = nullptr;
    EXPECT_FALSE(import->Succeeded());
    EXPECT_EQ(Added(&TSnapshot::pages).size(), 1u) << "the start page stays";
    EXPECT_EQ(web.site.RequestsFor("/shop/products/list.html"), 0);
    EXPECT_EQ(catalog.Runner().Last(), "Operation was canceled by user.");
}

// A start page linking to a gallery of five pictures and to a later page.
void ServeGallery(TLocalWebServer& site)
{
    // The gallery's picture sources are absolute paths such as "/g/p1.png", and Serve is called
    // without a content type for the three pages.
    site.Serve("/g/index.html", "<html><head><title>Start</title></head><body><a href=\"gallery.html\">g</a>"
                                "<a href=\"later.html\">later</a></body></html>");
    // Five pictures go on one page, so a test can cut or fail one in the middle while others come
    // before and after it.
    std::string gallery = "<html><head><title>Gallery</title></head><body>";
    for (int n = 1; n <= 5; ++n) {
        const std::string name = "/g/p" + std::to_string(n) + ".png";
        site.Serve(name, Picture(TPictureKind::Png), "image/png");
        gallery += "<img src=\"" + name + "\">";
    }
    site.Serve("/g/gallery.html", gallery + "</body></html>");
    site.Serve("/g/later.html", "<html><head><title>Later</title></head><body>later</body></html>");
}

TEST_F(ImportWebSiteTest, APictureTheServerCutsOrFailsIsLoggedAndThePageFinishesWithTheOthers)
{
    ServeGallery(web.site);
    // p3 goes through Cut with a limit of 10, and p4 answers with status 500. The other three
    // pictures are served normally.
    web.site.Cut("/g/p3.png", Picture(TPictureKind::Png), "image/png", 10);
    web.site.Serve("/g/p4.png", "broken", "text/plain", 500);
    auto import = Import(web.site.Url("/g/index.html"), 2, 0, false);
    ASSERT_TRUE(import->Succeeded()) << ::testing::PrintToString(catalog.Runner().Texts());
    const std::vector<int> pages = Added(&TSnapshot::pages);
    ASSERT_EQ(pages.size(), 3u);
    const std::vector<int> pictures = Added(&TSnapshot::pictures);
    // The crawl takes pages in the order start, gallery, later, so pages[1] below is the gallery.
    ASSERT_EQ(pictures.size(), 3u) << "p1, p2 and p5";
    const std::string gallery = Source(pages[1]);
    for (int picture : pictures)
        EXPECT_NE(gallery.find("src=\"../images/" + std::to_string(picture) + ".png\""), std::string::npos) << gallery;
    for (const char* failed : {"/g/p3.png", "/g/p4.png"}) {
        // A picture that failed keeps its absolute web address in the page instead of a local
        // file.
        EXPECT_NE(gallery.find("src=\"" + web.site.Url(failed) + "\""), std::string::npos) << gallery;
        bool logged = false;
        for (const TScriptedRunner::TLine& line : catalog.Runner().lines)
            logged = logged || (line.Level == 3 && line.Text.find(web.site.Url(failed)) != std::string::npos);
        EXPECT_TRUE(logged) << failed;
    }
}

TEST_F(ImportWebSiteTest, AStopAmongAPagesPicturesDropsThatPageAndLinksTheKeptPagesToTheWeb)
{
    ServeGallery(web.site);
    // The count of type 2 items is taken before the run, so a folder made by the dropped page
    // shows up as a difference.
    const int foldersBefore = static_cast<int>(catalog.ItemsOfType(2).size());
    params = {"URL=" + web.site.Url("/g/index.html"), "DownloadDepth=2", "MaxPages=0", "StartItemId=0",
              "ParentItemId=1", "CatalogCode=shop"};
    before = Snapshot();
    TImportWebSite* running = nullptr;
    catalog.Runner().onProcessMessages = [&] {
        // The stop comes while the gallery's pictures are loading: p1 and p2 are already fetched
        // and p3 is being loaded.
        if (running && !running->IsCancelled() && catalog.Runner().Has("Loading data: " + web.site.Url("/g/p3.png")))
            running->Cancel();
    };
    auto import = catalog.Run<TImportWebSite>(params, [&running](TImportWebSite& operation) { running = &operation; });
    catalog.Runner().onProcessMessages = nullptr;
    EXPECT_FALSE(import->Succeeded());
    // Only the start page counts, because a page stopped among its pictures is dropped whole.
    EXPECT_EQ(Param("DownloadedPages"), "1");
    const std::vector<int> pages = Added(&TSnapshot::pages);
    ASSERT_EQ(pages.size(), 1u) << "the start page alone, finished before the stop"
                                << ::testing::PrintToString(catalog.Runner().Texts());
    EXPECT_TRUE(Added(&TSnapshot::pictures).empty()) << "p1 and p2 went with their page";
    EXPECT_EQ(static_cast<int>(catalog.ItemsOfType(2).size()), foldersBefore) << "and the pictures' folder";
    EXPECT_EQ(web.site.RequestsFor("/g/later.html"), 0);
    // The start page was rewritten while the other pages were still expected. Its links to gallery
    // and later must fall back to web addresses.
    const std::string start = Source(pages[0]);
    EXPECT_NE(start.find("href=\"" + web.site.Url("/g/gallery.html") + "\""), std::string::npos) << start;
    EXPECT_NE(start.find("href=\"" + web.site.Url("/g/later.html") + "\""), std::string::npos) << start;
    // Any link of the form "<digits>.html" would point at a page that was never stored.
    EXPECT_FALSE(std::regex_search(start, std::regex(R"(href="\d+\.html)")))
        << "no link to a page that was never stored: " << start;
    EXPECT_TRUE(catalog.Runner().Has("The import was stopped: the page imported before the stop is kept; " +
                                     web.site.Url("/g/gallery.html") + " was not imported"))
        << ::testing::PrintToString(catalog.Runner().Texts());
    EXPECT_EQ(catalog.Runner().Last(), "Operation was canceled by user.");
}

TEST_F(ImportWebSiteTest, AStartPageThatCannotBeFetchedEndsTheImport)
{
    // One address is not served at all and the other is a PDF, so neither gives an HTML start
    // page. Each must end the import with no pages stored.
    for (const std::string& url : {web.site.Url("/shop/nothing.html"), web.site.Url("/shop/manual.pdf")}) {
        auto import = Import(url, 2, 0, false);
        EXPECT_FALSE(import->Succeeded()) << url;
        EXPECT_EQ(Param("DownloadedPages"), "0") << url;
        EXPECT_TRUE(Added(&TSnapshot::pages).empty()) << url;
        EXPECT_NE(catalog.Runner().Last(), "Successfully imported.");
    }
}

}  // namespace

namespace {

// Pages are read as a browser reads them: a stray byte costs one letter,
// never the rest of the page; a page read as nothing is an error, not an
// empty page; a folder and its index page are one page; a stored page says
// it is UTF-8.
TEST_F(ImportWebSiteTest, PagesAreReadAsABrowserReadsThemAndNothingIsImportedEmpty)
{
    // The start page declares windows-1253 and holds one byte in its paragraph that the charset
    // cannot read. The title's bytes must come out as the expected name.
    const std::string start = "<html><head><meta charset=\"windows-1253\"><title>\xC1\xE8\xDE\xED\xE1</title></head>"
                              "<body><p>\xE1\x81\xE2</p><a href=\"greek.html\">g</a><a href=\"empty.html\">e</a>"
                              "<a href=\"index.html\">home</a><a href=\"plain.html\">p</a></body></html>";
    // The same page is served at the folder and at its index.html, so the crawl must treat both
    // addresses as one page.
    web.site.Serve("/e/", start);
    web.site.Serve("/e/index.html", start);
    web.site.Serve("/e/greek.html", "<html><head><meta charset=\"windows-1253\"><title>Καλημέρα</title></head>"
                                    "<body><a href=\"./\">back</a> Καλημέρα</body></html>");
    // The page is only whitespace and an empty body. It must be logged as an error, not stored as
    // an empty page.
    web.site.Serve("/e/empty.html", "\n\n<html><head><title>x</title></head><body> \n </body></html>");
    // The type names no charset and the meta tag is missing, so the stored copy must gain a UTF-8
    // meta tag.
    web.site.Serve("/e/plain.html", "<html><body>Tiramisù 12,50 €</body></html>", "text/html");

    auto import = Import(web.site.Url("/e/"), 2, 0, true);
    EXPECT_TRUE(import->Succeeded());
    const std::vector<int> pages = Added(&TSnapshot::pages);
    // The start page, greek.html and plain.html are the 3 pages. The empty page and the index.html
    // address of the start page add none.
    ASSERT_EQ(pages.size(), 3u) << ::testing::PrintToString(catalog.Runner().Texts());
    EXPECT_EQ(catalog.Name(pages[0]), "Αθήνα");
    const std::string stored = Source(pages[0]);
    // The unreadable byte becomes the replacement character U+FFFD, encoded EF BF BD, while the
    // letters on both sides of it stay.
    EXPECT_NE(stored.find("α\xEF\xBF\xBDβ"), std::string::npos) << stored;
    EXPECT_NE(stored.find("href=\"" + std::to_string(pages[0]) + ".html\">home"), std::string::npos)
        << "the folder and its index page are one page: " << stored;
    // Text that is already UTF-8 keeps its letters under the wrong label instead of being decoded
    // a second time.
    EXPECT_EQ(catalog.Name(pages[1]), "Καλημέρα") << "UTF-8 under a wrong charset is kept";
    // The greek page's "./" link back leads to the folder, which is already stored. It is not
    // fetched again.
    EXPECT_EQ(web.site.RequestsFor("/e/greek.html"), 1);
    const std::string plain = Source(pages[2]);
    EXPECT_NE(plain.find("Tiramisù 12,50 €"), std::string::npos) << plain;
    EXPECT_NE(plain.find("<meta charset=\"utf-8\">"), std::string::npos) << "a page without a charset says it: " << plain;
    EXPECT_TRUE(catalog.Runner().Has("Error: " + web.site.Url("/e/empty.html") +
                                     ": The page holds nothing that could be read"))
        << ::testing::PrintToString(catalog.Runner().Texts());
    // The one error is the empty page, and the import still counts as successful.
    EXPECT_EQ(catalog.Runner().Last(), "Imported and 1 error(s) occur");
}

// An import that stored nothing says so in its log; the box is every run's own.
TEST_F(ImportWebSiteTest, AnImportThatStoredNothingSaysSo)
{
    auto import = Import(web.site.Url("/shop/nothing.html"), 2, 0, false);
    EXPECT_FALSE(import->Succeeded());
    EXPECT_EQ(catalog.Runner().Last(), "Nothing was imported and 1 error(s) occur");
    // Exactly one error box is shown, and its text sends the user to the log.
    const std::vector<std::string> boxes = catalog.Program().Gui().Messages("error");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front(), "Errors occurred during the import operation. Please check the log");
}

TEST(SiteScope, EscapesAreKeptAndUnsafeLettersEscaped)
{
    struct TCase {
        const char* reference;
        const char* address;
    };
    // Valid escapes keep their spelling with upper-case hex: %3f becomes %3F, and "%41" in the
    // query is not decoded. A space and non-ASCII bytes are percent-encoded. A "%" with no two hex
    // digits after it is escaped as %25.
    const TCase cases[] = {
        {"my%20page.html", "http://a.test/dir/my%20page.html"},
        {"a%3Fb.html", "http://a.test/dir/a%3Fb.html"},
        {"a%3fb.html?q=%41", "http://a.test/dir/a%3Fb.html?q=%41"},
        {"my page.html", "http://a.test/dir/my%20page.html"},
        {"caf\xC3\xA9.html", "http://a.test/dir/caf%C3%A9.html"},
        {"100%.html", "http://a.test/dir/100%25.html"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TSiteScope::Resolve("http://a.test/dir/index.html", c.reference), c.address) << c.reference;
    const TSiteScope scope("http://a.test/dir/", false);
    EXPECT_TRUE(scope.SameHost("https://a.test:8443/x"));
    EXPECT_TRUE(scope.SameHost("http://www.a.test/"));
    EXPECT_FALSE(scope.SameHost("http://b.test/"));
}

// An escaped "/" stays in its segment, the normal form is stable, and no
// spelling of ".." or of the host steps out of the scope.
TEST(SiteScope, TheNormalFormIsStableAndTheScopeCannotBeSteppedOutOf)
{
    // An escaped "/" stays escaped with upper-case hex, so it is not split into a new path
    // segment, in the path or in the query.
    EXPECT_EQ(TSiteScope::Resolve("http://a.test/dir/index.html", "sub/x%2Fy.html"), "http://a.test/dir/sub/x%2Fy.html");
    EXPECT_EQ(TSiteScope::Resolve("http://a.test/dir/index.html", "sub/x%2fy.html?a=%2F"),
              "http://a.test/dir/sub/x%2Fy.html?a=%2F");
    // A reference starting with "//" takes its host from the reference and its scheme from the
    // base.
    EXPECT_EQ(TSiteScope::Resolve("http://a.test/dir/index.html", "//b.test/x"), "http://b.test/x");
    // A query-only reference keeps the base path and replaces the query. An empty reference gives
    // an empty string.
    EXPECT_EQ(TSiteScope::Resolve("http://a.test/dir/index.html?q=1", "?r=2"), "http://a.test/dir/index.html?r=2");
    EXPECT_EQ(TSiteScope::Resolve("http://a.test/dir/index.html?q=1", ""), "");

    const char* const addresses[] = {
        "http://a.test/a///",         "http://a.test/a//b/../c",  "http://a.test/./a/.//b/..",
        "http://a.test/%2E%2E/a",     "http://a.test/a/%2e/b/",   "http://a.test/%7Euser/x%2Fy",
        "http://a.test/a/b/../../..", "http://a.test//x",         "http://a.test/a%2E%2E/b",
        "http://[::1]:8080/p",        "http://a.test:0080/p",     "http://a.test/p?%2E%2E/q",
    };
    // Normalizing twice must give the same result as normalizing once, and none of these addresses
    // may be rejected.
    for (const char* address : addresses) {
        const std::string once = TSiteScope::Normalize(address);
        EXPECT_FALSE(once.empty()) << address;
        EXPECT_EQ(TSiteScope::Normalize(once), once) << address;
    }
    // Repeated slashes are kept as they are. A default port written with leading zeros is still
    // dropped.
    EXPECT_EQ(TSiteScope::Normalize("http://a.test/a///"), "http://a.test/a///");
    EXPECT_EQ(TSiteScope::Normalize("http://a.test:0080/p"), "http://a.test/p");

    const TSiteScope underlying("http://a.test/dir/", true);
    struct TCase {
        const char* address;
        bool inside;
    };
    // Escaped dots in any mix of case count as ".." and climb out of /dir/. A ".." inside a deeper
    // folder stays inside.
    const TCase cases[] = {
        {"http://a.test/dir/%2E%2E/secret.html", false},
        {"http://a.test/dir/%2e%2E/secret.html", false},
        {"http://a.test/dir/.%2E/secret.html", false},
        {"http://a.test/dir/x/%2E%2E/y.html", true},
        {"http://a.test/dir/%2E%2E%2Fsecret.html", false},  // "..%2F" is a step up where "%2F" is read as "/"
        {"http://a.test/dir/%64ir.html", true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(underlying.Contains(TSiteScope::Normalize(c.address)), c.inside) << c.address;
    // The same rule holds when the escaped ".." arrives as a reference resolved against a page.
    EXPECT_FALSE(underlying.Contains(TSiteScope::Resolve("http://a.test/dir/index.html", "%2E%2E/secret.html")));

    // A host holds what a host name can: nothing else is an address.
    for (const char* address : {"http://[a.test#x]/dir/", "http://[a.test/dir]/", "http://[::1/dir/", "http://[]/",
                                "http://a.test:99999/", "http://a.test:8x/", "http://a%2Etest/", "http://a_b!/"})
        EXPECT_EQ(TSiteScope::Normalize(address), "") << address;
    // A bracketed IPv6 host with its port is kept as it is.
    EXPECT_EQ(TSiteScope::Normalize("http://[::1]:8080/p"), "http://[::1]:8080/p");
}

TEST_F(ImportWebSiteTest, RedirectsAreFollowedWithinTheSiteAndEveryOtherIsRefusedWithItsReason)
{
    // Links reach the folder with and without its slash and through its index page, along with a
    // redirect off the site, a redirect loop and a redirected picture.
    web.site.Serve("/r/index.html", "<html><head><title>Start</title></head><body><a href=\"dir\">dir</a>"
                                    "<a href=\"away.html\">away</a><a href=\"loop.html\">loop</a>"
                                    "<a href=\"dir/index.html\">again</a><img src=\"pic.png\"></body></html>");
    web.site.Redirect("/r/dir", "/r/dir/", 301);
    web.site.Redirect("/r/dir/", "/r/dir/index.html");
    web.site.Serve("/r/dir/index.html", "<html><head><title>Inside</title></head><body>in</body></html>");
    web.site.Redirect("/r/away.html", web.other.Url("/page.html"));
    web.site.Redirect("/r/loop.html", "/r/loop.html", 307);
    web.site.Redirect("/r/pic.png", "/r/real.png");
    web.site.Serve("/r/real.png", Picture(TPictureKind::Png), "image/png");
    // The start address moves to the site on another port of its host, as a site sends http to https.
    web.other.Redirect("/go", web.site.Url("/r/index.html"));

    // The start address is on the other server and redirects into the site. The site's pages are
    // imported and the other server's page stays outside.
    auto import = Import(web.other.Url("/go"), 2, 0, true);
    ASSERT_TRUE(import->Succeeded()) << catalog.Runner().Last();
    const std::vector<int> pages = Added(&TSnapshot::pages);
    // /r/dir reaches dir/index.html through two redirects, and the direct link leads to the same
    // page, so it is stored only once.
    ASSERT_EQ(pages.size(), 2u) << "the start page and dir/index.html, stored once under its two addresses";
    EXPECT_EQ(catalog.Name(pages[1]), "Inside");
    EXPECT_EQ(Added(&TSnapshot::pictures).size(), 1u);
    const std::string start = Source(pages[0]);
    EXPECT_NE(start.find("href=\"" + std::to_string(pages[1]) + ".html\">dir"), std::string::npos) << start;
    EXPECT_NE(start.find("href=\"" + std::to_string(pages[1]) + ".html\">again"), std::string::npos) << start;
    EXPECT_NE(start.find("src=\"../images/"), std::string::npos) << start;
    // The other server was asked for /go, so its request list is not empty. This checks only the
    // redirected target.
    EXPECT_EQ(web.other.RequestsFor("/page.html"), 0) << "a redirect out of the site is never followed";
    // The first request and the 5 redirects that follow make 6. After that the crawl gives up and
    // logs the error below.
    EXPECT_EQ(web.site.RequestsFor("/r/loop.html"), 6);
    EXPECT_TRUE(catalog.Runner().Has("Error: " + web.site.Url("/r/away.html") + ": Redirected to " +
                                     web.other.Url("/page.html") + ", outside the imported site"))
        << ::testing::PrintToString(catalog.Runner().Texts());
    EXPECT_TRUE(catalog.Runner().Has("Error: " + web.site.Url("/r/loop.html") + ": Redirected more than 5 times"));
}

TEST_F(ImportWebSiteTest, BaseAddressEscapesALatinPageUnderAUtf8LabelAndAPictureAddressWithEquals)
{
    // The page is labelled utf-8 but holds Latin-1 bytes. Its base points links at /c/sub/.
    web.site.Serve("/c/index.html",
                   "<html><head><title>Caf\xE9</title><base href=\"/c/sub/\"></head><body><p>Caf\xE9 cr\xE8me</p>"
                   "<a href=\"my%20page.html\">space</a><a href=\"a%3Fb.html\">question</a>"
                   "<img src=\"img.php?id=5\"></body></html>",
                   "text/html; charset=utf-8");
    // The server is asked for the decoded path, so "my%20page.html" under the base reaches
    // "/c/sub/my page.html" and "a%3Fb.html" reaches "/c/sub/a?b.html".
    web.site.Serve("/c/sub/my page.html", "<html><body>space</body></html>");
    web.site.Serve("/c/sub/a?b.html", "<html><body>question</body></html>");
    // A picture address with a query ("img.php?id=5") is still fetched and stored as a picture.
    web.site.Serve("/c/sub/img.php", Picture(TPictureKind::Png), "image/png");

    auto import = Import(web.site.Url("/c/index.html"), 2, 0, false);
    ASSERT_TRUE(import->Succeeded()) << ::testing::PrintToString(catalog.Runner().Texts());
    const std::vector<int> pages = Added(&TSnapshot::pages);
    ASSERT_EQ(pages.size(), 3u) << ::testing::PrintToString(web.site.Requests());
    EXPECT_EQ(web.site.RequestsFor("/c/my page.html"), 0) << "links lead where the base says";
    const std::string start = Source(pages[0]);
    EXPECT_NE(start.find("Caf\xC3\xA9 cr\xC3\xA8me"), std::string::npos) << "read as Latin-1, stored as UTF-8";
    // A lone Latin-1 byte followed by a space must not remain in the stored text.
    EXPECT_EQ(start.find("\xE9 "), std::string::npos) << "no invalid UTF-8 is stored";
    EXPECT_EQ(catalog.Name(pages[0]), "Caf\xC3\xA9");
    // The base tag is removed, because rewritten links are relative to the published copy.
    EXPECT_EQ(start.find("<base"), std::string::npos) << "published elsewhere, a base would lead back: " << start;
    EXPECT_NE(start.find("href=\"" + std::to_string(pages[1]) + ".html\""), std::string::npos) << start;
    EXPECT_NE(start.find("href=\"" + std::to_string(pages[2]) + ".html\""), std::string::npos) << start;
    const std::vector<int> pictures = Added(&TSnapshot::pictures);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_NE(start.find("src=\"../images/" + std::to_string(pictures[0]) + ".png\""), std::string::npos) << start;
}


// The serializer writes "$", "[" and "]" of an address escaped: the links a
// page got before the pages they lead to were stored still find them. A file
// of the site that has no item to become says so, and why.
TEST_F(ImportWebSiteTest, AddressesTheSerializerEscapesAreLinkedLocallyAndEachFileNotImportedSaysWhy)
{
    // A "$" and square brackets in page names check that rewritten links still match addresses the
    // serializer escapes. A link to a zip and a param value naming a film check files that are not
    // imported.
    web.site.Serve("/d/index.html", "<html><head><title>Start</title></head><body><a href=\"price$list.html\">p</a>"
                                    "<a href=\"list[2].html#b\">l</a><a href=\"files/big.zip\">zip</a>"
                                    "<object><param name=\"Movie\" value=\"media/intro.swf\"></object></body></html>");
    web.site.Serve("/d/price$list.html", "<html><head><title>Prices</title></head><body><a href=\"index.html\">s</a>"
                                         "</body></html>");
    web.site.Serve("/d/list[2].html", "<html><head><title>List</title></head><body>list</body></html>");
    web.site.Serve("/d/files/big.zip", std::string(1000, 'z'), "application/zip");
    // The param's name is written "Movie" while the page checks for "movie", so the name match
    // ignores case.
    web.site.Serve("/d/media/intro.swf", std::string(1000, 'f'), "application/x-shockwave-flash");

    auto import = Import(web.site.Url("/d/index.html"), 2, 0, false);
    ASSERT_TRUE(import->Succeeded()) << ::testing::PrintToString(catalog.Runner().Texts());
    const std::vector<int> pages = Added(&TSnapshot::pages);
    ASSERT_EQ(pages.size(), 3u) << ::testing::PrintToString(catalog.Runner().Texts());
    const std::string start = Source(pages[0]);
    EXPECT_NE(start.find("href=\"" + std::to_string(pages[1]) + ".html\">p"), std::string::npos) << start;
    // The fragment "#b" survives after the rewritten name of list[2].html.
    EXPECT_NE(start.find("href=\"" + std::to_string(pages[2]) + ".html#b\">l"), std::string::npos) << start;
    EXPECT_NE(start.find("href=\"" + web.site.Url("/d/files/big.zip") + "\""), std::string::npos) << start;
    // The film a <param name="movie"> plays is one more file the page takes from the web.
    EXPECT_NE(start.find("value=\"" + web.site.Url("/d/media/intro.swf") + "\""), std::string::npos) << start;
    for (const char* file : {"/d/files/big.zip", "/d/media/intro.swf"}) {
        SCOPED_TRACE(file);
        // Neither file is fetched: each is logged as not imported and left as its web address.
        EXPECT_EQ(web.site.RequestsFor(file), 0);
        EXPECT_TRUE(catalog.Runner().Has("Not imported: " + web.site.Url(file) +
                                         " (a file that is no web page, picture, style sheet or script; links to "
                                         "it lead to its address on the web)"))
            << ::testing::PrintToString(catalog.Runner().Texts());
    }
    // The summary counts only files that were not imported, here the 2 of other kinds.
    EXPECT_TRUE(catalog.Runner().Has(
        "Not imported: 0 pages, 0 pictures, 0 style sheets, 0 scripts, 2 other files (the lines above say why)"));
}

}  // namespace

// What the import kept that leads back to the old site works only while that
// site is there: a page skipped at the depth asked for, a page that could not
// be fetched, the script a form posts to (made absolute, since the new site
// has no such script). The log names each page with those addresses; what
// was imported (a page, a picture) is named nowhere. Importing the site again
// then finds what the first import brought.
TEST_F(ImportWebSiteTest, TheLogNamesEachPageThatStillLeadsToTheOldSiteAndASecondImportIsFoundBefore)
{
    // The old site gets its own server, separate from the fixture's servers.
    TLocalWebServer old;
    // gone.html is never served, so that link fails. The form posts to a script outside /studio/,
    // and deep.html is one level past depth 2.
    old.Serve("/studio/index.html",
              "<html><head><title>Studio</title></head><body><p><a href=\"prices.html\">Prices</a> "
              "<a href=\"gone.html\">Gone</a> <img src=\"logo.png\" alt=\"logo\"></p>"
              "<form action=\"/cgi-bin/mail.pl\" method=\"post\"><input name=\"mail\"></form></body></html>");
    old.Serve("/studio/prices.html", "<html><head><title>Prices</title></head><body><p><a href=\"deep.html\">Deep</a> "
                                     "<a href=\"index.html\">Home</a></p></body></html>");
    old.Serve("/studio/deep.html", "<html><head><title>Deep</title></head><body><p>deep</p></body></html>");
    old.Serve("/studio/logo.png", Picture(TPictureKind::Png), "image/png");
    const std::string start = old.Url("/studio/index.html");
    // Before any import, the catalog holds nothing from this site.
    EXPECT_FALSE(TImportWebSite::FindEarlierImport(catalog.Connection(), "shop", start).Found());

    auto import = Import(start, 2, 0, false);
    ASSERT_TRUE(import->Succeeded()) << catalog.Runner().Last();
    const std::vector<int> pages = Added(&TSnapshot::pages);
    ASSERT_EQ(pages.size(), 2u) << ::testing::PrintToString(catalog.Runner().Texts());
    // The form's relative action is made absolute so the imported page still posts to the old
    // site.
    EXPECT_NE(Source(pages[0]).find("action=\"" + old.Url("/cgi-bin/mail.pl") + "\""), std::string::npos)
        << Source(pages[0]);
    const std::vector<std::string> lines = catalog.Runner().Texts();
    const auto line = [&lines](const std::string& text) {
        return std::count(lines.begin(), lines.end(), text);
    };
    // Each page gets exactly one line naming its addresses that still lead to the old site. The
    // imported logo is named nowhere.
    EXPECT_EQ(line("The page \"Studio\" (" + std::to_string(pages[0]) + ".html) still leads to the old site: " +
                   old.Url("/studio/gone.html") + ", " + old.Url("/cgi-bin/mail.pl")),
              1)
        << ::testing::PrintToString(lines);
    EXPECT_EQ(line("The page \"Prices\" (" + std::to_string(pages[1]) + ".html) still leads to the old site: " +
                   old.Url("/studio/deep.html")),
              1)
        << ::testing::PrintToString(lines);
    const std::string host = old.Origin().substr(old.Origin().find("://") + 3);
    // The addresses are gone.html, mail.pl and deep.html, which make the 3 in the summary line.
    EXPECT_EQ(line("3 address(es) of the imported pages still lead to " + host +
                   " (the lines above name them): they work only while the old site is there. Point them at pages "
                   "of this catalog in the pages' editors."),
              1);

    // Asked again: what the first import brought is found (the picture is named by its address).
    const TImportWebSite::TEarlierImport earlier = TImportWebSite::FindEarlierImport(catalog.Connection(), "shop", start);
    EXPECT_TRUE(earlier.Found());
    // The one picture is the logo. The second import's question names that count and warns that
    // the pages would be stored twice.
    EXPECT_EQ(earlier.Pictures, 1);
    EXPECT_EQ(earlier.Question(TTranslation::OrEnglish(nullptr)),
              "The site " + host + " was imported into this catalog before, and what it brought is still here (1 "
              "picture). Import it again? Its pages and pictures are then in the catalog twice.");
    // The other server's page was never imported, so no earlier import is found for it.
    EXPECT_FALSE(TImportWebSite::FindEarlierImport(catalog.Connection(), "shop", web.other.Url("/page.html")).Found())
        << "another site was never imported";
}
