// Every import stores a picture as the bytes it read, never a second
// encoding of them: from a server on 127.0.0.1 (the web-site import, a page
// from the web) and from files (a story, a template from HTML, an HTML file,
// style images). The pictures carry a JPEG comment and a PNG text chunk, which
// any decode-and-encode drops, so a re-encoded picture cannot pass for the one read.
#include "ImportFixture.h"
#include "support/LocalWebServer.h"
#include "support/TempFolder.h"

#include "catalog/CatalogData.h"
#include "common/BinaryDataInfo.h"
#include "common/CommonGui.h"
#include "common/Picture.h"
#include "common/PictureCodec.h"
#include "common/PictureFile.h"
#include "publishing/HtmlImport.h"
#include "publishing/ImportMedia.h"
#include "publishing/ImportStory.h"
#include "publishing/ImportTemplateFromHtml.h"
#include "publishing/ImportWebSite.h"
#include "publishing/ImportedItems.h"
#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <sstream>

namespace {

TPicture PatternPicture()
{
    TPicture picture(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            picture.SetPixel(x, y, {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 50), 90, 255});
    return picture;
}

// A JPEG whose comment segment (right after its start marker) a re-encoding loses.
std::string CommentedJpeg()
{
    std::string bytes = TPictureCodec::ForKind(TPictureKind::Jpeg).Encode(PatternPicture());
    const std::string comment = "shot at quality 97";
    std::string segment = "\xFF\xFE";
    segment += static_cast<char>((comment.size() + 2) >> 8);
    segment += static_cast<char>((comment.size() + 2) & 0xFF);
    bytes.insert(2, segment + comment);
    return bytes;
}

std::uint32_t PngCrc(const std::string& data)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// A PNG with a text chunk before its end chunk, which a re-encoding loses.
std::string TextedPng()
{
    std::string bytes = TPictureCodec::ForKind(TPictureKind::Png).Encode(PatternPicture());
    const std::string body = std::string("tEXt") + "Comment" + '\0' + "the shop's own";
    const auto big = [](std::uint32_t value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    bytes.insert(bytes.size() - 12, big(static_cast<std::uint32_t>(body.size() - 4)) + body + big(PngCrc(body)));
    return bytes;
}

class ImportedPictureBytesTest : public ::testing::Test {
protected:
    ImportedPictureBytesTest()
    {
        EXPECT_NE(TPictureFile::Decode(jpeg).Width(), 0) << "the fixtures are pictures";
        EXPECT_NE(TPictureFile::Decode(png).Width(), 0);
    }
    // The images made since the last call: their stored bytes with their MIME type.
    std::map<std::string, std::string> NewImages()
    {
        std::map<std::string, std::string> stored;
        for (const int id : site.ItemsOfType(301)) {
            if (!seen.insert(id).second)
                continue;
            std::unique_ptr<TTolvexObject> image = site.Program().Root().Catalog().GetObjectFactory().GetObjectTyped(
                id, 5, site.Connection(), TImportSite::kCode);
            std::ostringstream bytes;
            TBinaryDataInfo info;
            if (image->GetBinaryData("ImageData", "XXX", bytes, 0, &info))
                stored[bytes.str()] = info.MimeType;
        }
        return stored;
    }
    // Both fixtures, each with the type of its bytes.
    std::map<std::string, std::string> Both() const { return {{jpeg, "image/jpeg"}, {png, "image/png"}}; }

    const std::string jpeg = CommentedJpeg();
    const std::string png = TextedPng();
    TImportSite site;
    std::set<int> seen{[this] {
        const std::vector<int> ids = site.ItemsOfType(301);
        return std::set<int>(ids.begin(), ids.end());
    }()};
};

TEST_F(ImportedPictureBytesTest, PicturesFromTheWebAreStoredAsServed)
{
    TLocalWebServer web;
    // The PNG is sent as a JPEG: it is stored as what its bytes are.
    web.Serve("/a/photo.jpg", jpeg, "image/jpeg");
    web.Serve("/a/drawing.png", png, "image/jpeg");
    web.Serve("/a/index.html", "<html><head><title>Shop</title></head><body><p>Our photos</p>"
                               "<img src=\"photo.jpg\"><img src=\"drawing.png\"></body></html>");

    std::vector<std::string> siteParams{"URL=" + web.Url("/a/index.html"), "DownloadDepth=1", "ParentItemId=1",
                                        "CatalogCode=shop"};
    ASSERT_TRUE(site.Run<TImportWebSite>(siteParams)->Succeeded()) << site.Runner().Last();
    EXPECT_EQ(NewImages(), Both()) << "the web-site import";

    // The editor's import commits on the editor's connection: here the catalog's own.
    THtmlImport fromWeb(site.Program().Gui(), &site.Data().GetFolders(), site.Connection(), TImportSite::kCode);
    std::string html;
    ASSERT_TRUE(fromWeb.ReadPage(web.Url("/a/index.html"), false, true, html));
    EXPECT_EQ(NewImages(), Both()) << "a page from the web";
}

TEST_F(ImportedPictureBytesTest, PicturesFromFilesAreStoredAsTheFilesHoldThem)
{
    TTempFolder disk;
    disk.Write("pics/photo.jpg", jpeg);
    disk.Write("pics/drawing.png", png);
    const std::string page =
        disk.Write("story.html", "<html><head><title>Story</title></head><body><p>Spring</p>"
                                 "<img src=\"pics/photo.jpg\"><img src=\"pics/drawing.png\"></body></html>");

    std::vector<std::string> storyParams{"FileName=" + page};
    ASSERT_TRUE(site.Run<TImportStory>(storyParams)->Succeeded()) << site.Runner().Last();
    EXPECT_EQ(NewImages(), Both()) << "a story";

    for (int i = 0; i < 3; ++i)
        site.Program().Gui().QueueAnswer(mrYes);
    std::vector<std::string> templateParams{"filename=" + page,
                                            "original=" + std::to_string(site.ItemsOfType(501).front()),
                                            "originaltype=0"};
    ASSERT_TRUE(site.Run<TImportTemplateFromHtml>(templateParams)->Succeeded()) << site.Runner().Last();
    EXPECT_EQ(NewImages(), Both()) << "a template from HTML";

    THtmlImport fromFile(site.Program().Gui(), &site.Data().GetFolders(), site.Connection(), TImportSite::kCode);
    std::string html;
    ASSERT_TRUE(fromFile.ReadFile(page, true, html));
    EXPECT_EQ(NewImages(), Both()) << "an HTML file";

    // Named apart from the pictures above, whose alternative file names a style image would take over.
    const std::vector<std::string> styleFiles{disk.Write("style/TopJpeg.jpg", jpeg), disk.Write("style/TopPng.png", png)};
    TImportedItems items(site.Program().Root(), site.Connection(), TImportSite::kCode, site.Program().Gui());
    const TImportMedia::TServices services{{}, site.Program().Gui(), {}};
    EXPECT_EQ(TImportMedia::ImportStyleImages(services, items, styleFiles, "").Imported, 2);
    EXPECT_EQ(NewImages(), Both()) << "style images";
}

}  // namespace
