// The size a picture file's header declares, read without decoding: each
// format the codecs write, and headers that are cut short or are no picture.
#include "common/PictureHeaderSize.h"

#include "common/Picture.h"
#include "common/PictureCodec.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureHeaderSize, EachFormatsHeaderGivesItsSizeAndACutOneNothing)
{
    TPicture picture(5, 3);
    picture.Fill({10, 20, 30, 255});
    for (TPictureKind kind : {TPictureKind::Png, TPictureKind::Gif, TPictureKind::Jpeg, TPictureKind::Bitmap}) {
        const std::string bytes = TPictureCodec::ForKind(kind).Encode(picture);
        const std::optional<TPictureHeaderSize> size = PictureHeaderSize(bytes);
        ASSERT_TRUE(size) << static_cast<int>(kind);
        EXPECT_EQ(size->Width, 5) << static_cast<int>(kind);
        EXPECT_EQ(size->Height, 3) << static_cast<int>(kind);
        EXPECT_FALSE(PictureHeaderSize(bytes.substr(0, 9))) << static_cast<int>(kind);
    }
    EXPECT_FALSE(PictureHeaderSize("<html>not a picture</html>"));
    EXPECT_FALSE(PictureHeaderSize(""));
    // Sizes far beyond what the bytes hold are read as declared.
    const std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x23\x28\0\0\x23\x28\x08\x06\0\0\0", 29);
    EXPECT_EQ(PictureHeaderSize(huge)->Pixels(), 81'000'000);
}

}  // namespace
