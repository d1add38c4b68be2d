// HTML brought into the editor from a file and from a real HTTP server on
// 127.0.0.1: the body of the page, scripts kept or removed, the pictures of
// the page imported as image items and their references pointed at them,
// never a picture from outside the page's folder, and the limits of a fetch.
#include "publishing/HtmlImport.h"

#include "catalog/CatalogFolders.h"
#include "catalog/CatalogQueries.h"
#include "common/GlobalSettings.h"
#include "common/PictureCodec.h"
#include "support/CatalogFixture.h"
#include "support/LocalWebServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

std::string Png()
{
    // A 3 x 2 picture of one colour, encoded as PNG. Every served picture in this file is this
    // one.
    TPicture picture(3, 2);
    picture.Fill({200, 40, 10, 255});
    return TPictureCodec::ForKind(TPictureKind::Png).Encode(picture);
}

// Two inline scripts, one in the head and one in the body, plus a script with a src. There are two
// pictures, one relative and one an absolute path.
const char* const kPage = R"(<html><head><title>Shop</title><script>var head = 1;</script></head>
<body class="main"><h1>Spring sale</h1><script>alert(1)</script><p>Fresh <b>apples</b></p>
<img src="pics/apple.png"><img src="/abs/pear.png"><script src="x.js"></script></body></html>)";

// Serves the page, its pictures and a page over the size limit.
class TPageServer {
public:
    // Handlers are registered before binding. bind_to_any_port picks a free loopback port, and the
    // listening loop runs on its own thread.
    TPageServer()
    {
        server_.Get("/shop/page.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kPage, "text/html");
        });
        for (const char* path : {"/shop/pics/apple.png", "/abs/pear.png"})
            server_.Get(path, [](const httplib::Request&, httplib::Response& res) { res.set_content(Png(), "image/png"); });
        server_.Get("/huge.html", [](const httplib::Request&, httplib::Response& res) {
            // One byte over the page limit of content, wrapped in tags, so the fetch is refused by
            // size alone.
            res.set_content("<p>" + std::string(THtmlImport::kMaxPageBytes + 1, 'x') + "</p>", "text/html");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~TPageServer()
    {
        // stop must come before join: the listening loop blocks until stopped, so join alone would
        // wait forever.
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

class HtmlImportTest : public ::testing::Test {
protected:
    HtmlImportTest()
    {
        // Declares the image class whose items the import creates, with its width, height and data
        // members.
        env.Db().DeclareClass(5, "Image").Member(1, "ImageWidth", 101).Member(2, "ImageHeight", 101).Member(6, "ImageData", 252);
    }
    int ImageItems() { return env.Db().Count("Items", "ItemType = 301"); }

    // The members depend on each other in declaration order: queries uses env, folders uses
    // queries, and import uses folders. C++ initializes them in that order, so reordering them
    // breaks construction.
    TCatalogEnvironment env;
    TCatalogQueries queries{env.Db(), env.Db().Context()};
    TCatalogFolders folders{{env.Db(), env.Catalog(), queries, env.Db().Context(), env.Gui(), env.Settings()}};
    THtmlImport import{env.Gui(), &folders, env.Connection(), "shop"};
};

TEST(HtmlImportBody, TheBodyOfThePageWithOrWithoutScripts)
{
    // The second argument removes scripts when true. With false, the body content is kept with its
    // scripts, but without the head or the body tag.
    const std::string kept = THtmlImport::PageBody(kPage, false);
    EXPECT_EQ(kept.find("<title>"), std::string::npos) << kept;
    EXPECT_EQ(kept.find("<body"), std::string::npos) << kept;
    EXPECT_NE(kept.find("<h1>Spring sale</h1>"), std::string::npos) << kept;
    EXPECT_NE(kept.find("alert(1)"), std::string::npos) << kept;

    const std::string removed = THtmlImport::PageBody(kPage, true);
    EXPECT_EQ(removed.find("<script"), std::string::npos) << removed;
    EXPECT_NE(removed.find("<p>Fresh <b>apples</b></p>"), std::string::npos) << removed;

    // A fragment without a body still gives its content.
    EXPECT_NE(THtmlImport::PageBody("<p>Only this</p>", false).find("<p>Only this</p>"), std::string::npos);
    // An empty page gives an empty body.
    EXPECT_EQ(THtmlImport::PageBody("", false), "");

    std::vector<THtmlImport::TPictureReference> pictures;
    std::string page = kPage;
    // A repeated picture and a reference with &amp; are added. The result lists each picture once,
    // in order of first appearance, with &amp; decoded and each reference resolved against the
    // page's folder or, for an absolute path, the server root.
    page.insert(page.find("</body>"), "<img src=\"pics/apple.png\"><img src=\"img.php?id=5&amp;s=2\">");
    THtmlImport::PageBody(page, false, "http://example.test/shop/page.html", &pictures);
    EXPECT_EQ(pictures, (std::vector<THtmlImport::TPictureReference>{
                            {"http://example.test/shop/pics/apple.png", "pics/apple.png"},
                            {"http://example.test/abs/pear.png", "/abs/pear.png"},
                            {"http://example.test/shop/img.php?id=5&s=2", "img.php?id=5&s=2"}}))
        << "absolute addresses, each once";
}

TEST(HtmlImportBody, OnlyReferencesInsideThePagesFolderAreLocal)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {"apple.png", true},        {"pics/apple.png", true},   {"../apple.png", false},
        {"pics/../../x.png", false}, {"/etc/x.png", false},      {"file:///etc/x.png", false},
        {"http://a.test/x.png", false}, {"pics\\..\\..\\x.png", false}, {"a.png?v=1", false},
        {"", false},
    };
    // Only plain relative paths that stay inside the folder count as local. Parent steps written
    // with backslashes, a query, a scheme, a leading slash and the empty string all count as not
    // local.
    for (const auto& [reference, local] : cases)
        EXPECT_EQ(THtmlImport::IsLocalReference(reference), local) << reference;
}

TEST_F(HtmlImportTest, AFilesPicturesFromItsFolderAreImported)
{
    TTempFolder disk;
    // The picture inside the page's folder is imported. secret.png lies one level above it and
    // gone.png does not exist, so both references stay as written.
    disk.Write("site/pics/apple.png", Png());
    disk.Write("secret.png", Png());
    const std::string file = disk.Write(
        "site/page.html", "<html><body><img src=\"pics/apple.png\"><img src=\"../secret.png\"><img src=\"gone.png\">"
                          "<script>var kept = 1;</script></body></html>");
    std::string html;
    ASSERT_TRUE(import.ReadFile(file, true, html));
    EXPECT_EQ(ImageItems(), 1) << "only the picture inside the page's folder";
    EXPECT_EQ(html.find("pics/apple.png"), std::string::npos) << html;
    // The imported picture's reference now points into the images folder.
    EXPECT_NE(html.find("../images/"), std::string::npos) << html;
    EXPECT_NE(html.find("../secret.png"), std::string::npos) << "left as written: " << html;
    EXPECT_NE(html.find("gone.png"), std::string::npos) << html;
    EXPECT_NE(html.find("var kept"), std::string::npos) << html;

    std::string none;
    // A missing file and a page whose body is only blank both fail.
    EXPECT_FALSE(import.ReadFile(disk.Path() + "/missing.html", true, none));
    EXPECT_FALSE(import.ReadFile(disk.Write("empty.html", "<html><body>  </body></html>"), true, none));
}

TEST_F(HtmlImportTest, AWebPageComesWithItsPicturesAndWithoutItsScriptsWhenAsked)
{
    TPageServer server;
    // FromWeb asks for the address and the script choice, which are answered from the queued input
    // and the cleared box.
    env.Gui().QueueInput(server.Url("/shop/page.html"));
    env.Gui().QueueCheckBox(false);  // "Include script elements" cleared
    std::string html;
    ASSERT_TRUE(import.FromWeb(true, html));
    EXPECT_EQ(html.find("<script"), std::string::npos) << html;
    EXPECT_NE(html.find("<h1>Spring sale</h1>"), std::string::npos) << html;
    // The picture at an absolute path on the same server is imported as well.
    EXPECT_EQ(ImageItems(), 2);
    EXPECT_EQ(html.find("pics/apple.png"), std::string::npos) << html;
    EXPECT_EQ(html.find("/abs/pear.png"), std::string::npos) << html;

    // Without images the references stay as written.
    std::string plain;
    // Scripts kept and no pictures imported: the references and alert(1) stay, and no image item
    // is added.
    ASSERT_TRUE(import.ReadPage(server.Url("/shop/page.html"), false, false, plain));
    EXPECT_NE(plain.find("pics/apple.png"), std::string::npos);
    EXPECT_NE(plain.find("alert(1)"), std::string::npos);
    EXPECT_EQ(ImageItems(), 2);
}

TEST_F(HtmlImportTest, WhatIsNotFetchedImportsNothing)
{
    TPageServer server;
    std::string html;
    // An oversized page and a missing page each add one error. Only the start of the first error
    // is checked.
    EXPECT_FALSE(import.ReadPage(server.Url("/huge.html"), false, true, html)) << "over the size limit";
    EXPECT_FALSE(import.ReadPage(server.Url("/nothing.html"), false, true, html));
    const std::vector<std::string> errors = env.Gui().Messages("error");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("Cannot download page data", 0), 0u) << errors[0];

    // Only web addresses are fetched, without a word.
    TTempFolder disk;
    const std::string local = disk.Write("page.html", kPage);
    // file and ftp addresses are refused without adding an error.
    EXPECT_FALSE(import.ReadPage("file://" + local, false, true, html));
    EXPECT_FALSE(import.ReadPage("ftp://127.0.0.1/page.html", false, true, html));
    // Cancelling the address prompt fails with no error, no text and no items.
    env.Gui().QueueInput("", false);
    EXPECT_FALSE(import.FromWeb(true, html)) << "cancelled";
    EXPECT_EQ(env.Gui().Messages("error").size(), 2u);
    EXPECT_EQ(html, "");
    EXPECT_EQ(ImageItems(), 0);
}

// A PNG whose header says 9000 x 9000 pixels: refused before any pixel is decoded.
std::string HugePng()
{
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x23\x28\0\0\x23\x28\x08\x06\0\0\0", 29);
    return bytes + std::string(200, '\0');
}

TEST_F(HtmlImportTest, AMovedPageIsFollowedAndEachPictureThatFailsIsNamedWhileTheOthersComeIn)
{
    TLocalWebServer web;
    // Two redirects, the first with 301, lead to the page. Its base element makes the pictures
    // resolve under /media/.
    web.Redirect("/old/", "/shop/", 301);
    web.Redirect("/shop/", "/shop/index.html");
    web.Serve("/shop/index.html", "<html><head><base href=\"/media/\"></head><body><p>Sale</p>"
                                  "<img src=\"img.php?id=5\"><img src=\"missing.png\"><img src=\"huge.png\">"
                                  "<img src=\"notes.txt\"><img src=\"ok.png\"></body></html>");
    web.Serve("/media/img.php", Png(), "image/png");
    web.Serve("/media/huge.png", HugePng(), "image/png");
    web.Serve("/media/notes.txt", "text", "text/plain");
    web.Serve("/media/ok.png", Png(), "image/png");
    std::string html;
    ASSERT_TRUE(import.ReadPage(web.Url("/old/"), false, true, html)) << ::testing::PrintToString(env.Gui().Messages("error"));
    // Of the five pictures, only img.php?id=5 and ok.png are images that can be read. The others
    // are missing, oversized, or not pictures.
    EXPECT_EQ(ImageItems(), 2) << "img.php?id=5 and ok.png, nothing left unreferenced";
    std::size_t referenced = 0;
    for (std::size_t at = html.find("../images/"); at != std::string::npos; at = html.find("../images/", at + 1))
        ++referenced;
    EXPECT_EQ(referenced, 2u) << html;
    // The query-string reference is replaced as well.
    EXPECT_EQ(html.find("img.php"), std::string::npos) << html;
    const std::vector<std::string> errors = env.Gui().Messages("error");
    // All failed pictures are named together in a single error.
    ASSERT_EQ(errors.size(), 1u);
    for (const char* named : {"missing.png: Not Found", "huge.png: The picture is 9000 x 9000 pixels",
                              "notes.txt: no picture but text/plain"})
        EXPECT_NE(errors[0].find(named), std::string::npos) << named << " in " << errors[0];

    // A page that cannot be imported says why.
    web.Redirect("/loop.html", "/loop.html");
    web.Serve("/picture.png", Png(), "image/png");
    web.Serve("/empty.html", "<html><body> </body></html>");
    const std::vector<std::pair<std::string, std::string>> failures = {
        {"/loop.html", "Redirected more than 5 times"},
        {"/picture.png", "is no web page but image/png"},
        {"/empty.html", "the page shows nothing"},
        {"/gone.html", "Not Found"},
    };
    for (const auto& [path, reason] : failures) {
        std::string none;
        EXPECT_FALSE(import.ReadPage(web.Url(path), false, true, none)) << path;
        const std::vector<std::string> now = env.Gui().Messages("error");
        EXPECT_EQ(now.back().find("Cannot download page data: "), 0u) << now.back();
        EXPECT_NE(now.back().find(reason), std::string::npos) << now.back();
    }
    // Failed pages import no pictures.
    EXPECT_EQ(ImageItems(), 2);
}

TEST_F(HtmlImportTest, AStopAmongThePicturesLeavesNoneOfThemAndACutPictureIsNamed)
{
    TLocalWebServer web;
    std::atomic<bool> third{false};
    std::atomic<bool> stopped{false};
    // The request for the third picture is held until the stop is seen, at most 6000 waits of 10
    // ms each.
    web.OnRequest([&third, &stopped](const std::string& path) {
        if (path == "/p3.png") {
            third = true;
            // The stop comes while it is loading: it is held until the import
            // was told to stop (a minute at most).
            for (int i = 0; i < 6000 && !stopped; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    std::string page = "<html><body><p>Gallery</p>";
    for (int n = 1; n <= 4; ++n) {
        web.Serve("/p" + std::to_string(n) + ".png", Png(), "image/png");
        page += "<img src=\"/p" + std::to_string(n) + ".png\">";
    }
    web.Serve("/gallery.html", page + "</body></html>");
    // The stop is asked for as soon as the third picture is being fetched. The same flag releases
    // the held request.
    env.Gui().StopProgressWhen([&third, &stopped] {
        stopped = third.load();
        return stopped.load();
    });
    std::string html;
    EXPECT_FALSE(import.ReadPage(web.Url("/gallery.html"), false, true, html));
    // The first two pictures were fetched, their items are removed by the stop, and the fourth is
    // never requested.
    EXPECT_EQ(web.RequestsFor("/p2.png"), 1) << "the first two came in before the stop";
    EXPECT_EQ(ImageItems(), 0) << "and went with it";
    EXPECT_EQ(web.RequestsFor("/p4.png"), 0);
    EXPECT_TRUE(env.Gui().Messages("error").empty()) << "a stop is no failure";
    EXPECT_EQ(html, "");

    // The server cutting the third picture short: it is named and the others come in.
    env.Gui().StopProgressWhen({});
    web.Cut("/p3.png", Png(), "image/png", 10);
    ASSERT_TRUE(import.ReadPage(web.Url("/gallery.html"), false, true, html));
    // The three whole pictures come in, the cut one keeps its reference as written, and its
    // address is named in the one error.
    EXPECT_EQ(ImageItems(), 3);
    EXPECT_NE(html.find("/p3.png"), std::string::npos) << html;
    const std::vector<std::string> errors = env.Gui().Messages("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(web.Url("/p3.png") + ": "), std::string::npos) << errors[0];
}

}  // namespace
