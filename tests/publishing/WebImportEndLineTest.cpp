// A web-site import that missed something (a page or a picture the server
// did not give) says what it imported and what it did not: its last lines
// never say that all went well after the lines that name what is missing.
// (A page from the web that lost pictures: ImportHtmlPageFromWebTest.)
#include "ImportFixture.h"
#include "support/LocalWebServer.h"

#include "common/Picture.h"
#include "common/PictureCodec.h"
#include "publishing/ImportWebSite.h"

#include <gtest/gtest.h>

namespace {

class WebImportEndLineTest : public ::testing::Test {
protected:
    WebImportEndLineTest()
    {
        TPicture picture(3, 2);
        picture.Fill({30, 90, 160, 255});
        web.Serve("/m/logo.png", TPictureCodec::ForKind(TPictureKind::Png).Encode(picture), "image/png");
        web.Serve("/m/index.html", "<html><body><p>Shop</p><img src=\"logo.png\"><img src=\"gone.png\">"
                                   "<a href=\"here.html\">here</a><a href=\"missing.html\">missing</a></body></html>");
        web.Serve("/m/here.html", "<html><body><p>Here</p></body></html>");
    }
    // The last Count lines of the run's log.
    std::vector<std::string> LastLines(std::size_t count)
    {
        const std::vector<std::string> lines = site.Runner().Texts();
        return {lines.end() - static_cast<std::ptrdiff_t>(std::min(count, lines.size())), lines.end()};
    }

    TLocalWebServer web;
    TImportSite site;
};

TEST_F(WebImportEndLineTest, AWebSiteImportCountsWhatItImportedAndWhatNot)
{
    std::vector<std::string> params{"URL=" + web.Url("/m/index.html"), "DownloadDepth=2", "ParentItemId=1",
                                    "CatalogCode=shop"};
    EXPECT_TRUE(site.Run<TImportWebSite>(params)->Succeeded()) << "two pages were imported";
    EXPECT_EQ(LastLines(3), (std::vector<std::string>{
                                "Imported: 2 pages, 1 picture, 0 style sheets, 0 scripts",
                                "Not imported: 1 page, 1 picture, 0 style sheets, 0 scripts (the lines above say why)",
                                "Imported and 2 error(s) occur"}));
}

}  // namespace
