// One web page for the HTML editor as a run of the runner window, from a
// real HTTP server on 127.0.0.1: the run's log names the page and each
// picture as it loads, a picture that fails is logged and the next one
// follows, a page that cannot be loaded says why, and a cancel among the
// pictures gives no page.
#include "publishing/ImportHtmlPageFromWeb.h"

#include "ImportFixture.h"

#include "common/Picture.h"
#include "common/PictureCodec.h"
#include "storage/NameValueLines.h"
#include "support/LocalWebServer.h"

#include <gtest/gtest.h>

namespace {

// A small filled PNG encoded in memory, so the picture answers carry bytes that really decode.
std::string WebPagePng()
{
    TPicture picture(3, 2);
    picture.Fill({20, 90, 200, 255});
    return TPictureCodec::ForKind(TPictureKind::Png).Encode(picture);
}

// Each test gets its own local server and import site. Import returns the finished operation, and
// the parameter list then holds what the operation wrote back.
class ImportHtmlPageFromWebTest : public ::testing::Test {
protected:
    std::unique_ptr<TImportHtmlPageFromWeb> Import(std::vector<std::string>& params,
                                                   const std::function<void(TImportHtmlPageFromWeb&)>& prepare = {})
    {
        return site.Run<TImportHtmlPageFromWeb>(params, prepare);
    }

    TLocalWebServer web;
    TImportSite site;
};

TEST_F(ImportHtmlPageFromWebTest, TheLogFollowsThePageAndEachPictureAndAFailedPictureIsSkipped)
{
    // The page names two pictures, but only the first is served, so the second answers Not Found.
    web.Serve("/shop/page.html", "<html><head><title>Shop</title></head><body><h1>Sale</h1><script>alert(1)</script>"
                                 "<img src=\"pics/apple.png\"><img src=\"pics/gone.png\"></body></html>");
    web.Serve("/shop/pics/apple.png", WebPagePng(), "image/png");
    std::vector<std::string> params{"URL=" + web.Url("/shop/page.html"), "RemoveScripts=yes", "ImportImages=yes"};
    auto import = Import(params);
    ASSERT_TRUE(import->Succeeded()) << site.Runner().Last();
    // Each picture is announced before its outcome, and the failed second one still lets the page
    // end as a success, with a count of the missing pictures.
    EXPECT_EQ(site.Runner().Texts(),
              (std::vector<std::string>{"Start import", "Loading HTML Page", "Loaded",
                                        "Loading image: " + web.Url("/shop/pics/apple.png"), "Loaded",
                                        "Loading image: " + web.Url("/shop/pics/gone.png"),
                                        "Error: " + web.Url("/shop/pics/gone.png") + ": Not Found",
                                        "Imported the page without 1 of its pictures (the lines above say which)"}));
    EXPECT_EQ(site.Runner().lines[6].Level, 3) << "the error is red";
    const std::string html = ValueOfName(params, "HtmlData");
    EXPECT_NE(html.find("<h1>Sale</h1>"), std::string::npos) << html;
    EXPECT_EQ(html.find("<script"), std::string::npos) << "scripts removed: " << html;
    // The loaded picture's address is rewritten to a path under ../images/, while the failed one
    // keeps its address.
    EXPECT_EQ(html.find("pics/apple.png"), std::string::npos) << html;
    EXPECT_NE(html.find("../images/"), std::string::npos) << html;
    EXPECT_NE(html.find("pics/gone.png"), std::string::npos) << "left as written: " << html;

    // Without the two choices the scripts stay and no picture is fetched.
    std::vector<std::string> plain{"URL=" + web.Url("/shop/page.html")};
    ASSERT_TRUE(Import(plain)->Succeeded());
    EXPECT_NE(ValueOfName(plain, "HtmlData").find("alert(1)"), std::string::npos);
    // The site clears the runner's lines before each run, so only the second run's log is
    // searched.
    EXPECT_FALSE(site.Runner().Has("Loading image: " + web.Url("/shop/pics/apple.png")));
}

TEST_F(ImportHtmlPageFromWebTest, APageThatCannotBeLoadedSaysWhyAndGivesNothing)
{
    // Nothing is served at /gone.html, so the server answers Not Found and the page itself fails.
    std::vector<std::string> params{"URL=" + web.Url("/gone.html"), "ImportImages=yes"};
    auto import = Import(params);
    EXPECT_FALSE(import->Succeeded());
    EXPECT_TRUE(site.Runner().Has("Cannot download page data"));
    EXPECT_TRUE(site.Runner().Has("Not Found"));
    // A failed page writes back an empty HtmlData rather than part of a page.
    EXPECT_EQ(ValueOfName(params, "HtmlData"), "");
    EXPECT_EQ(site.Runner().Last(), "Errors occurred during the import operation");
}

TEST_F(ImportHtmlPageFromWebTest, ACancelAmongThePicturesGivesNoPage)
{
    std::string page = "<html><body><p>Gallery</p>";
    for (int n = 1; n <= 3; ++n) {
        web.Serve("/p" + std::to_string(n) + ".png", WebPagePng(), "image/png");
        page += "<img src=\"/p" + std::to_string(n) + ".png\">";
    }
    web.Serve("/gallery.html", page + "</body></html>");
    std::vector<std::string> params{"URL=" + web.Url("/gallery.html"), "ImportImages=yes"};
    // The prepare step runs before the operation starts, so the hook is in place for the whole
    // run.
    auto import = Import(params, [this](TImportHtmlPageFromWeb& operation) {
        // Called while the runner processes messages. It cancels once the second picture's line is
        // logged, and checks IsCancelled so that Cancel is called only once.
        site.Runner().onProcessMessages = [this, &operation] {
            if (site.Runner().Has("Loading image: " + web.Url("/p2.png")) && !operation.IsCancelled())
                operation.Cancel();
        };
    });
    site.Runner().onProcessMessages = nullptr;
    EXPECT_FALSE(import->Succeeded());
    EXPECT_TRUE(import->IsCancelled());
    EXPECT_EQ(ValueOfName(params, "HtmlData"), "");
    // Once the cancel is seen, the third picture is never asked for.
    EXPECT_FALSE(site.Runner().Has("Loading image: " + web.Url("/p3.png")));
    // A cancel writes no Error line, unlike the missing picture in the first test.
    for (const auto& line : site.Runner().lines)
        EXPECT_NE(line.Text.rfind("Error: ", 0), 0u) << "a cancel is no error: " << line.Text;
}

}  // namespace
