// The image dialog, as File › Import › Images runs it for each chosen file,
// stores a picture kept at its size and format as the file's own bytes (a
// JPEG comment, lost by any encoding, survives); a picture turned in the
// dialog is encoded anew.
#include "ImageDialogFixture.h"

#include "storage/ObjectFactory.h"
#include "storage/TolvexObject.h"

#include <sstream>

namespace {

class ImageDialogStoredBytesTest : public TImageDialogFixture {
protected:
    std::string StoredBytes(int itemId)
    {
        const std::unique_ptr<TTolvexObject> image =
            f.Root().Catalog().GetObjectFactory().GetObjectTyped(itemId, 5, f.Main(), Code());
        std::ostringstream bytes;
        image->GetBinaryData("ImageData", "XXX", bytes, 0, nullptr);
        return bytes.str();
    }
    // A JPEG whose comment segment a re-encoding drops.
    static std::string CommentedJpeg(int width, int height)
    {
        std::string bytes = Jpeg(width, height);
        const std::string comment = "the photographer's own";
        bytes.insert(2, std::string("\xFF\xFE") + static_cast<char>(0) + static_cast<char>(comment.size() + 2) + comment);
        return bytes;
    }
};

TEST_F(ImageDialogStoredBytesTest, APictureKeptAsItIsIsStoredAsTheFilesBytes)
{
    const std::string bytes = CommentedJpeg(120, 80);
    struct TCase {
        const char* file;
        bool turn;
        bool same;
        const char* size;
    };
    const TCase cases[] = {{"harbour.jpg", false, true, "120 x 80"}, {"pier.jpg", true, false, "80 x 120"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.file);
        // What File › Import › Images asks of the dialog.
        std::vector<std::string> params = {"FolderName=Imported Images", "InitFileName=" + Folder().Write(c.file, bytes),
                                           "ThumbnailImageSize=30", "CanThumbnailCopy=yes", "DontDefaultMainScale=yes",
                                           "DontShowDatabaseList=yes"};
        WhenShown([&](TfrmFrameContainer& window) {
            if (c.turn)
                Click(window, "btnRotateRight");
            window.btnContainerOk->click();
        });
        ASSERT_TRUE(RunDialog("image", params));
        const int image = Number(params, "ImageItemId");
        ASSERT_GT(image, 0);
        EXPECT_EQ(StoredBytes(image) == bytes, c.same) << "a turned picture is encoded anew";
        EXPECT_EQ(StoredMimeType(image), "image/jpeg");
        EXPECT_EQ(StoredSize(image), c.size);
    }
}

}  // namespace
