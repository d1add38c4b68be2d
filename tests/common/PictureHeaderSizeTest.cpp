// The size a picture file's header declares, read without decoding: each
// format the codecs write, and headers that are cut short or are no picture.
#include "common/PictureHeaderSize.h"

#include "common/Picture.h"
#include "common/PictureCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Le16(int value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)};
}

// A GIF's records up to its first image's descriptor (no image data): a
// logical screen, optionally a global colour table of 4 entries and a
// comment, and an image of Width x Height at Left, Top.
std::string GifHead(int screenWidth, int screenHeight, int left, int top, int width, int height, bool extras)
{
    std::string gif = "GIF89a" + Le16(screenWidth) + Le16(screenHeight);
    gif += extras ? std::string("\x81\0\0", 3) + std::string(12, '\x40') : std::string("\0\0\0", 3);
    if (extras)
        gif += std::string("\x21\xFE\x05hello\x03" "abc\0", 13);
    return gif + "\x2C" + Le16(left) + Le16(top) + Le16(width) + Le16(height) + std::string("\0", 1);
}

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

// The decoder draws a GIF's first image on its logical screen grown to hold
// it: the header's size is that canvas, so that a small screen cannot hide
// a frame of many megapixels.
TEST(PictureHeaderSize, AGifIsSizedAsItsDecoderWillAllocateIt)
{
    struct TCase {
        std::string bytes;
        std::int64_t width, height;
    };
    for (const TCase& c : {TCase{GifHead(100, 100, 0, 0, 6000, 6000, false), 6000, 6000},
                           TCase{GifHead(100, 100, 0, 0, 9000, 9000, true), 9000, 9000},
                           TCase{GifHead(100, 100, 10, 20, 50, 40, true), 100, 100},
                           TCase{GifHead(100, 100, 65535, 60, 65535, 50, false), 131070, 110}}) {
        const std::optional<TPictureHeaderSize> size = PictureHeaderSize(c.bytes);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->Width, c.width);
        EXPECT_EQ(size->Height, c.height);
        // Cut before the descriptor ends, or an end of the file before any image: no size.
        EXPECT_FALSE(PictureHeaderSize(c.bytes.substr(0, c.bytes.size() - 3)));
    }
    EXPECT_FALSE(PictureHeaderSize(std::string("GIF89a\x0a\0\x0a\0\0\0\0\x3B", 14)));
    EXPECT_FALSE(PictureHeaderSize(std::string("GIF89a\x0a\0\x0a\0\0\0\0\x21\xFE\x05hel", 18)));

    // A real file whose image lies beyond its screen: the header says what the decoder makes.
    TPicture picture(30, 20);
    picture.Fill({10, 20, 30, 255});
    std::string gif = TPictureCodec::ForKind(TPictureKind::Gif).Encode(picture);
    const std::string descriptor = "\x2C" + Le16(0) + Le16(0) + Le16(30) + Le16(20);
    const std::size_t at = gif.find(descriptor);
    ASSERT_NE(at, std::string::npos);
    gif.replace(at, descriptor.size(), "\x2C" + Le16(5) + Le16(7) + Le16(30) + Le16(20));
    gif.replace(6, 4, Le16(10) + Le16(10));
    const TPicture decoded = TPictureCodec::ForKind(TPictureKind::Gif).Decode(gif);
    ASSERT_TRUE(PictureHeaderSize(gif));
    EXPECT_EQ(PictureHeaderSize(gif)->Width, decoded.Width());
    EXPECT_EQ(PictureHeaderSize(gif)->Height, decoded.Height());
    EXPECT_EQ(decoded.Width(), 35);
    EXPECT_EQ(decoded.Height(), 27);
}

}  // namespace
