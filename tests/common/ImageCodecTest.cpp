// Picture codecs: every format written and read back, the variants of the
// formats that other programs write, and what each format cannot hold.
#include "common/BmpCodec.h"
#include "common/ColorQuantizer.h"
#include "common/Exceptions.h"
#include "common/GifCodec.h"
#include "common/IcoCodec.h"
#include "common/JpegCodec.h"
#include "common/PictureBytes.h"
#include "common/PictureEncoding.h"
#include "common/PictureFile.h"
#include "common/PngCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace {

// A picture of many colours: red grows to the right, green downwards, blue
// along the diagonal.
TPicture Gradient(int width, int height)
{
    // Both sides must be at least 2, because the divisions by width - 1 and height - 1 are by zero
    // otherwise. Red and green reach 255 only on the last column and the last row; for a width of
    // 37, column 18 gets 18 * 255 / 36 = 127. Blue reaches 255 only in the bottom-right corner.
    TPicture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, {static_cast<std::uint8_t>(x * 255 / (width - 1)),
                                    static_cast<std::uint8_t>(y * 255 / (height - 1)),
                                    static_cast<std::uint8_t>((x + y) * 255 / (width + height - 2)), 255});
    return picture;
}

// A picture of six colours whose top-left 3 x 3 corner is transparent.
TPicture FewColorsWithHole(int width, int height)
{
    // A colour moves to the next entry every 4 columns and every 3 rows, taken modulo 6. For
    // example, pixel (10, 6) gets (2 + 2) % 6 = 4, the cyan entry. The hole is TRgba{}, which the
    // transparency test reads back with alpha 0.
    static const TRgba colors[] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                                   {255, 255, 0, 255}, {0, 255, 255, 255}, {20, 30, 40, 255}};
    TPicture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, x < 3 && y < 3 ? TRgba{} : colors[(x / 4 + y / 3) % 6]);
    return picture;
}

bool StartsWith(const std::string& bytes, const std::string& magic)
{
    // Position 0 is always in range, so an empty or shorter byte string gives false rather than
    // throwing.
    return bytes.compare(0, magic.size(), magic) == 0;
}

// The mean difference of the colour channels of two pictures of one size.
double MeanColorError(const TPicture& a, const TPicture& b)
{
    // Alpha is left out, and b must be at least as large as a. The result is the error of one
    // channel of one pixel on the 0 to 255 scale: red off by 3 at every pixel, with the other
    // channels exact, gives 3 / 3 = 1.0.
    double sum = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const TRgba p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            sum += std::abs(p.Red - q.Red) + std::abs(p.Green - q.Green) + std::abs(p.Blue - q.Blue);
        }
    return sum / (3.0 * a.Width() * a.Height());
}

bool SamePixels(const TPicture& a, const TPicture& b)
{
    // Alpha is compared too, at 4 bytes a pixel. The size check comes first, so std::equal never
    // reads past the end of a smaller b.
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Pixels(), a.Pixels() + std::size_t(a.Width()) * a.Height() * 4, b.Pixels());
}

// magic holds the bytes every encoding of the format must start with. lossless picks between an
// exact pixel comparison and a mean-error bound.
struct TFormat {
    const TPictureCodec& codec;
    std::string magic;
    bool lossless;
};

std::vector<TFormat> Formats()
{
    // The icon signature is built with an explicit length because it contains NUL bytes, which
    // would cut a plain literal short.
    return {
        {TPictureCodec::ForKind(TPictureKind::Jpeg), "\xFF\xD8\xFF", false},
        {TPictureCodec::ForKind(TPictureKind::Png), "\x89PNG\r\n\x1A\n", true},
        {TPictureCodec::ForKind(TPictureKind::Gif), "GIF8", false},
        {TPictureCodec::ForKind(TPictureKind::Bitmap), "BM", true},
        {TPictureCodec::ForKind(TPictureKind::Icon), std::string("\0\0\1\0", 4), true},
    };
}

// A 16-bit RGB PNG of one pixel as another program writes it, with a gAMA
// chunk of the given gamma (0: none).
std::string Png16(std::uint16_t red, std::uint16_t green, std::uint16_t blue, double gamma)
{
    std::string bytes;
    // Every libpng call that fails jumps back to the setjmp below. That branch frees both structs
    // and returns an empty string, which the test rejects with ASSERT_FALSE.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // libpng hands each block of output to this callback, which appends it to the std::string
    // given as the I/O pointer. No flush callback is needed for a string.
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, png_size_t size) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), size);
        },
        nullptr);
    png_set_IHDR(png, info, 1, 1, 16, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (gamma > 0)
        png_set_gAMA(png, info, gamma);
    png_write_info(png, info);
    png_byte row[6];
    // A 16-bit sample is written as two bytes, high byte first.
    const std::uint16_t channels[] = {red, green, blue};
    for (int i = 0; i < 3; ++i) {
        row[i * 2] = static_cast<png_byte>(channels[i] >> 8);  // big-endian samples
        row[i * 2 + 1] = static_cast<png_byte>(channels[i] & 0xFF);
    }
    png_write_row(png, row);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

}  // namespace

TEST(ImageCodec, SixteenBitPngWithoutGammaKeepsItsColours)
{
    struct TCase {
        double Gamma;
        TRgba Expected;
        const char* Why;
    };
    // With linear light stated, an 8-bit level of 128 is taken as linear and raised to 1/2.2,
    // giving (128 / 255)^(1/2.2) * 255, about 186. Red, green and blue get brighter that way, each
    // checked within 2 levels.
    const TCase cases[] = {
        {0, {128, 64, 200, 255}, "no gamma stated: sRGB like any picture"},
        {1.0 / 2.2, {128, 64, 200, 255}, "gamma of sRGB stated"},
        {1.0, {186, 136, 228, 255}, "linear light stated: brighter in sRGB"},
    };
    for (const TCase& c : cases) {
        // Multiplying by 257 spreads an 8-bit level over 16 bits exactly: 128 * 257 = 32896, and
        // its high byte is 128 again. The expected 8-bit values therefore need no rounding.
        const std::string bytes = Png16(128 * 257, 64 * 257, 200 * 257, c.Gamma);
        ASSERT_FALSE(bytes.empty());
        const TRgba pixel = TPictureCodec::ForKind(TPictureKind::Png).Decode(bytes).GetPixel(0, 0);
        EXPECT_NEAR(pixel.Red, c.Expected.Red, 2) << c.Why;
        EXPECT_NEAR(pixel.Green, c.Expected.Green, 2) << c.Why;
        EXPECT_NEAR(pixel.Blue, c.Expected.Blue, 2) << c.Why;
    }
}

// ---- round trips ----------------------------------------------------------------

TEST(ImageCodec, EveryFormatWritesItsOwnBytesAndReadsThemBack)
{
    // The sides are odd and not multiples of 8. Bitmap rows need padding (37 * 3 = 111 bytes,
    // padded to 112), and JPEG has partial blocks at the edges.
    const TPicture original = Gradient(37, 23);
    for (const TFormat& format : Formats()) {
        SCOPED_TRACE(PictureKindMimeType(format.codec.Kind()));
        const std::string bytes = format.codec.Encode(original);
        EXPECT_TRUE(StartsWith(bytes, format.magic));
        const TPicture back = format.codec.Decode(bytes);
        EXPECT_EQ(back.Kind(), format.codec.Kind());
        ASSERT_EQ(back.Width(), 37);
        ASSERT_EQ(back.Height(), 23);
        EXPECT_FALSE(back.HasTransparency());
        // GIF counts as lossy here, because the gradient has more colours than a 256-entry palette
        // can hold.
        if (format.lossless)
            EXPECT_TRUE(SamePixels(back, original));
        else
            EXPECT_LT(MeanColorError(back, original), 4.0) << "lossy, but close";
    }
}

// A bitmap written at each colour depth reads back at that depth, its
// pixels the nearest the depth can hold; odd widths pad their rows.
TEST(ImageCodec, BitmapsAreWrittenAtEachColourDepth)
{
    // Column x gets red, white, brown or grey by x % 4. With 7 columns, a 24-bit row is 21 bytes,
    // padded to 24.
    const TRgba red{255, 0, 0, 255}, white{255, 255, 255, 255}, brown{200, 100, 50, 255}, grey{128, 128, 128, 255};
    TPicture original(7, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            original.SetPixel(x, y, x % 4 == 0 ? red : x % 4 == 1 ? white : x % 4 == 2 ? brown : grey);
    // The tolerance narrows with the depth. One bit allows anything, 5 bits a channel allow 9
    // levels, and 24 and 32 bits must be exact. Red and white are checked exactly at every depth,
    // except for red at 1 bit.
    const struct {
        unsigned depth;
        int tolerance;  // per channel, for the brown and the grey
    } cases[] = {{1, 255}, {4, 128}, {8, 26}, {15, 9}, {16, 9}, {24, 0}, {32, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        // DepthOf reads the depth back from the written header, so the check below sees the depth
        // the file says, not the one that was asked for.
        const std::string bytes = TBmpCodec::EncodeDepth(original, c.depth);
        EXPECT_EQ(TBmpCodec::DepthOf(bytes), c.depth);
        const TPicture back = TBmpCodec().Decode(bytes);
        ASSERT_EQ(back.Width(), 7);
        ASSERT_EQ(back.Height(), 3);
        EXPECT_FALSE(back.HasTransparency());
        EXPECT_EQ(back.GetPixel(1, 2), white);
        const TRgba black{0, 0, 0, 255};
        EXPECT_EQ(back.GetPixel(4, 0), c.depth == 1 ? black : red) << "1 bit: red is nearer black";
        for (const int x : {2, 3}) {
            const TRgba want = original.GetPixel(x, 1), got = back.GetPixel(x, 1);
            EXPECT_LE(std::abs(want.Red - got.Red), c.tolerance) << x;
            EXPECT_LE(std::abs(want.Green - got.Green), c.tolerance) << x;
            EXPECT_LE(std::abs(want.Blue - got.Blue), c.tolerance) << x;
        }
    }
    // Asking for a depth the format lacks falls back to 24 bits rather than throwing.
    EXPECT_EQ(TBmpCodec::DepthOf(TBmpCodec::EncodeDepth(original, 12)), 24u) << "a depth no bitmap has";
    // Bytes that are not a bitmap give depth 0.
    EXPECT_EQ(TBmpCodec::DepthOf("GIF89a"), 0u);
}

TEST(ImageCodec, TransparencySurvivesEveryFormatThatHasIt)
{
    // Six colours and a hole fit in any palette, so even GIF, which the round-trip test treats as
    // lossy, must keep the opaque pixels exactly here.
    const TPicture original = FewColorsWithHole(20, 12);
    for (const TFormat& format : Formats()) {
        SCOPED_TRACE(PictureKindMimeType(format.codec.Kind()));
        const TPicture back = format.codec.Decode(format.codec.Encode(original));
        // JPEG is checked on its own: alpha must come back as 255, and the hole must come back
        // near white.
        if (format.codec.Kind() == TPictureKind::Jpeg) {
            EXPECT_EQ(back.GetPixel(0, 0).Alpha, 255) << "JPEG has no alpha";
            EXPECT_GT(back.GetPixel(1, 1).Red, 230) << "transparent pixels are laid over white";
            continue;
        }
        EXPECT_EQ(back.GetPixel(1, 1).Alpha, 0);
        EXPECT_EQ(back.GetPixel(10, 6), original.GetPixel(10, 6)) << "few colours are kept exactly, GIF too";
    }
}

TEST(ImageCodec, GifOfManyColoursUsesAtMost256WithOneTransparentEntry)
{
    // A 64 x 64 gradient has far more than 256 colours, so the quantizer has to merge them. The
    // single transparent pixel must get its own palette entry.
    TPicture original = Gradient(64, 64);
    original.SetPixel(5, 5, {9, 9, 9, 0});
    const TQuantizedPicture quantized = TColorQuantizer::Quantize(original);
    EXPECT_LE(quantized.Palette.size(), 256u);
    ASSERT_GE(quantized.TransparentIndex, 0);
    EXPECT_EQ(quantized.Indices[5 * 64 + 5], quantized.TransparentIndex);
    // Indices is row-major with one byte a pixel, so (5, 5) is index 5 * 64 + 5 = 325. Counting
    // the transparent index over the whole picture must give exactly that one pixel.
    const long transparentUses = std::count(quantized.Indices.begin(), quantized.Indices.end(),
                                            static_cast<std::uint8_t>(quantized.TransparentIndex));
    EXPECT_EQ(transparentUses, 1) << "no opaque pixel is mapped to the transparent entry";

    const TPicture back = TGifCodec().Decode(TGifCodec().Encode(original));
    EXPECT_EQ(back.GetPixel(5, 5).Alpha, 0);
    // The hole's RGB is copied from the decoded pixel, so the mean error measures only the opaque
    // pixels.
    original.SetPixel(5, 5, back.GetPixel(5, 5));
    EXPECT_LT(MeanColorError(back, original), 8.0) << "median cut and Stucki diffusion keep the picture close";
}

TEST(ImageCodec, FormatsRefusePicturesTheyCannotHold)
{
    // Each picture is one pixel too large on one side. It is filled with a plain colour, so only
    // its size can make the encoder refuse it.
    struct Case { const TPictureCodec& codec; int width; int height; const char* why; };
    const Case cases[] = {
        {TPictureCodec::ForKind(TPictureKind::Icon), 257, 10, "icons hold at most 256 x 256"},
        {TPictureCodec::ForKind(TPictureKind::Gif), 65536, 1, "GIF sides are 16-bit"},
        {TPictureCodec::ForKind(TPictureKind::Jpeg), 65501, 1, "JPEG sides stop at 65500"},
    };
    for (const Case& c : cases) {
        TPicture picture(c.width, c.height);
        picture.Fill({1, 2, 3, 255});
        EXPECT_THROW(c.codec.Encode(picture), ECriticalTolvexException) << c.why;
    }
    // The limit is inclusive: a side of exactly 256 still encodes and decodes.
    EXPECT_EQ(TIcoCodec().Decode(TIcoCodec().Encode(TPicture(256, 256))).Width(), 256) << "256 itself fits";
}

// ---- bitmaps written by other programs --------------------------------------------

namespace {

// Builds a bitmap file: file header, an info (40), V4 (108) or core (12)
// header, optional bit masks after an info header, colour table, pixels.
std::string BitmapFile(std::uint32_t headerSize, std::int32_t width, std::int32_t height, int bits,
                       std::uint32_t compression, const std::vector<TRgba>& palette, const std::string& pixels,
                       const std::vector<std::uint32_t>& masks = {})
{
    // dib collects the header, the optional masks and the colour table. The 14-byte file header is
    // built afterwards, since it must hold the total size and the pixel offset, which depend on
    // the DIB's length.
    TPictureByteWriter dib;
    dib.U32(headerSize);
    // A core header has only 16-bit sides, planes and depth, and no compression, size or palette
    // fields.
    if (headerSize == 12) {
        dib.U16(static_cast<std::uint16_t>(width));
        dib.U16(static_cast<std::uint16_t>(height));
        dib.U16(1);
        dib.U16(static_cast<std::uint16_t>(bits));
    } else {
        // A negative height is written as given; the top-down case below depends on that.
        dib.I32(width);
        dib.I32(height);
        dib.U16(1);
        dib.U16(static_cast<std::uint16_t>(bits));
        dib.U32(compression);
        dib.U32(static_cast<std::uint32_t>(pixels.size()));
        // These are the header's horizontal and vertical resolution fields.
        dib.U32(2835);
        dib.U32(2835);
        dib.U32(static_cast<std::uint32_t>(palette.size()));
        dib.U32(0);
        // Masks follow the header's fixed 40 bytes. A 40-byte header with 3 masks gets no padding,
        // while a 108-byte V4 header with 4 masks is filled out with 108 - 40 - 16 = 52 zero
        // bytes.
        for (std::uint32_t mask : masks)
            dib.U32(mask);
        dib.Zeros(headerSize > 40 ? headerSize - 40 - 4 * masks.size() : 0);
    }
    // Colour table entries are blue, green, red, plus a fourth zero byte except after a core
    // header.
    for (const TRgba& c : palette) {
        dib.U8(c.Blue);
        dib.U8(c.Green);
        dib.U8(c.Red);
        if (headerSize != 12)
            dib.U8(0);
    }
    TPictureByteWriter file;
    file.U8('B');
    file.U8('M');
    // The file size is 14 + DIB + pixels, and the pixel offset is 14 + DIB. The mask and colour
    // table bytes are in the DIB, so the offset accounts for them.
    file.U32(static_cast<std::uint32_t>(14 + dib.Size() + pixels.size()));
    file.U32(0);
    file.U32(static_cast<std::uint32_t>(14 + dib.Size()));
    file.Append(dib.Bytes());
    file.Append(pixels);
    return file.Bytes();
}

std::string Bytes(std::initializer_list<int> values)
{
    // Each int is narrowed to one raw byte, so values from 0 to 255 become the bytes written.
    std::string bytes;
    for (int v : values)
        bytes.push_back(static_cast<char>(v));
    return bytes;
}

const TRgba Black{0, 0, 0, 255};
const TRgba White{255, 255, 255, 255};
const TRgba Red{255, 0, 0, 255};
const TRgba Blue{0, 0, 255, 255};

}  // namespace

TEST(ImageCodec, BitmapVariantsOfOtherProgramsAreRead)
{
    struct Case {
        const char* what;
        std::string file;
        int width, height;
        std::vector<std::pair<std::pair<int, int>, TRgba>> expected;  // (x, y) top-down -> colour
    };
    // Rows are stored bottom-up unless the height is negative, and each row is padded to 4 bytes.
    // Tracing RLE8: {2, 1} paints two blue pixels on the bottom row (y = 1). {0, 2, 1, 1} moves 1
    // right and 1 up to (3, 0), skipping (2, 1) and (0..2, 0), which stay transparent. {1, 0}
    // paints one red pixel there, and {0, 1} ends the bitmap.
    const Case cases[] = {
        {"1 bit, bottom-up: the first row in the file is the bottom row",
         BitmapFile(40, 3, 2, 1, 0, {Black, White}, Bytes({0xA0, 0, 0, 0, 0x40, 0, 0, 0})), 3, 2,
         {{{0, 1}, White}, {{1, 1}, Black}, {{2, 1}, White}, {{1, 0}, White}, {{0, 0}, Black}}},
        {"4 bits, core header with 3-byte colour entries",
         BitmapFile(12, 2, 1, 4, 0, std::vector<TRgba>(16, Black), Bytes({0x00, 0, 0, 0})), 2, 1,
         {{{0, 0}, Black}}},
        {"8 bits, top-down",
         BitmapFile(40, 2, -2, 8, 0, {Red, Blue}, Bytes({0, 1, 0, 0, 1, 0, 0, 0})), 2, 2,
         {{{0, 0}, Red}, {{1, 0}, Blue}, {{0, 1}, Blue}, {{1, 1}, Red}}},
        {"16 bits without masks are 5-5-5",
         BitmapFile(40, 1, 1, 16, 0, {}, Bytes({0x00, 0x7C, 0, 0})), 1, 1, {{{0, 0}, Red}}},
        {"16 bits with 5-6-5 bit fields after the info header",
         BitmapFile(40, 1, 1, 16, 3, {}, Bytes({0x1F, 0x00, 0, 0}), {0xF800, 0x07E0, 0x001F}), 1, 1,
         {{{0, 0}, Blue}}},
        {"24 bits, rows padded to 4 bytes",
         BitmapFile(40, 1, 2, 24, 0, {}, Bytes({0, 0, 255, 0, 255, 0, 0, 0})), 1, 2,
         {{{0, 0}, Blue}, {{0, 1}, Red}}},
        {"32 bits whose fourth byte is always 0: opaque, not invisible",
         BitmapFile(40, 1, 1, 32, 0, {}, Bytes({0, 0, 255, 0})), 1, 1, {{{0, 0}, Red}}},
        {"32 bits with an alpha mask in a V4 header",
         BitmapFile(108, 1, 1, 32, 3, {}, Bytes({0, 0, 255, 0x80}),
                    {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}), 1, 1, {{{0, 0}, {255, 0, 0, 0x80}}}},
        {"RLE8: a run, a delta that skips pixels (left transparent), end of bitmap",
         BitmapFile(40, 4, 2, 8, 1, {Red, Blue}, Bytes({2, 1, 0, 2, 1, 1, 1, 0, 0, 1})), 4, 2,
         {{{0, 1}, Blue}, {{1, 1}, Blue}, {{2, 1}, {}}, {{3, 0}, Red}, {{0, 0}, {}}}},
        {"RLE4: an absolute run of three pixels, padded to a word",
         BitmapFile(40, 3, 1, 4, 2, {Red, Blue}, Bytes({0, 3, 0x01, 0x00, 0, 1})), 3, 1,
         {{{0, 0}, Red}, {{1, 0}, Blue}, {{2, 0}, Red}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is decoded as a whole file, and only the listed pixels are checked.
        const TPicture picture = TBmpCodec().Decode(c.file);
        ASSERT_EQ(picture.Width(), c.width);
        ASSERT_EQ(picture.Height(), c.height);
        for (const auto& [at, color] : c.expected)
            EXPECT_EQ(picture.GetPixel(at.first, at.second), color) << "pixel " << at.first << "," << at.second;
    }
}

// ---- icons ------------------------------------------------------------------------

namespace {

// side is written into the one-byte directory fields modulo 256, so a side of 256 is stored as 0.
struct TIconImage {
    int side;
    int bits;
    std::string data;
};

// The directory is a 6-byte header plus 16 bytes for each image, so the first image's data starts
// at 6 + 16 * count. The images are then appended in the same order as their entries, which keeps
// each recorded offset correct.
std::string IconFile(const std::vector<TIconImage>& images)
{
    TPictureByteWriter out;
    out.U16(0);
    out.U16(1);
    out.U16(static_cast<std::uint16_t>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const TIconImage& image : images) {
        // The colour count, the reserved byte and the planes follow as 0, 0 and 1.
        out.U8(static_cast<std::uint8_t>(image.side % 256));
        out.U8(static_cast<std::uint8_t>(image.side % 256));
        out.U16(0);
        out.U16(1);
        out.U16(static_cast<std::uint16_t>(image.bits));
        out.U32(static_cast<std::uint32_t>(image.data.size()));
        out.U32(offset);
        offset += static_cast<std::uint32_t>(image.data.size());
    }
    for (const TIconImage& image : images)
        out.Append(image.data);
    return out.Bytes();
}

// A 2 x 2, 8-bit icon image (red and blue) whose mask hides its top-left pixel.
std::string PalettedIconImage()
{
    TPictureByteWriter dib;
    dib.U32(40);
    dib.I32(2);
    dib.I32(4);  // pixels and mask
    dib.U16(1);
    dib.U16(8);
    dib.U32(0);
    // The last 16 bytes of the header are zeros, including the colour count. An 8-bit image with a
    // colour count of 0 has a full table of 256 four-byte entries, so only the first two are
    // filled in and the rest are padded below.
    dib.U32(0);
    dib.Zeros(16);
    dib.U8(0), dib.U8(0), dib.U8(255), dib.U8(0);  // red
    dib.U8(255), dib.U8(0), dib.U8(0), dib.U8(0);  // blue
    // A 2-pixel, 8-bit row is 2 bytes, padded to 4.
    dib.Zeros(256 * 4 - 8);
    // Bottom-up order: the first 4 bytes are the bottom row, as for any bitmap.
    dib.Append(Bytes({1, 1, 0, 0, 0, 0, 0, 0}));   // bottom row blue, top row red
    // The mask has one bit a pixel, with each row padded to 4 bytes. Bit 0x80 of the second (top)
    // row covers the top-left pixel, and a set bit hides it.
    dib.Append(Bytes({0, 0, 0, 0, 0x80, 0, 0, 0})); // mask: bottom row visible, top-left hidden
    return dib.Bytes();
}

}  // namespace

TEST(ImageCodec, IconsGiveTheirLargestImageWithItsMask)
{
    // The large entry is a 32 x 32 blue PNG, so the larger image wins only if PNG data inside an
    // icon is read.
    TPicture big(32, 32);
    big.Fill(Blue);
    const std::string png = TPngCodec().Encode(big);
    struct Case { const char* what; std::string file; int side; int topLeftAlpha; TRgba topRight; };
    // The third case's largest entry claims a side of 48, but its 40 bytes of filler form no
    // image. The decoder must therefore fall back to the 2 x 2 bitmap and not fail.
    const Case cases[] = {
        {"8-bit image with a mask", IconFile({{2, 8, PalettedIconImage()}}), 2, 0, Red},
        {"the larger PNG image wins over the small bitmap",
         IconFile({{2, 8, PalettedIconImage()}, {32, 32, png}}), 32, 255, Blue},
        {"an unreadable largest image gives way to the next",
         IconFile({{48, 32, std::string(40, '\x7F')}, {2, 8, PalettedIconImage()}}), 2, 0, Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TPicture picture = TIcoCodec().Decode(c.file);
        EXPECT_EQ(picture.Kind(), TPictureKind::Icon);
        ASSERT_EQ(picture.Width(), c.side);
        EXPECT_EQ(picture.GetPixel(0, 0).Alpha, c.topLeftAlpha);
        EXPECT_EQ(picture.GetPixel(picture.Width() - 1, 0), c.topRight);
    }
}

// ---- GIF and JPEG files of other programs -------------------------------------------

namespace {

int AppendToString(GifFileType* gif, const GifByteType* data, int length)
{
    // UserData is the std::string passed to EGifOpen. Returning the full length tells giflib that
    // every byte was written.
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// A 6 x 4 logical screen with one interlaced 2 x 5 image at (3, 0) whose
// local colour table gives row r the colour r (0 red ... 4 transparent).
std::string InterlacedGifOnScreen()
{
    // The 2 x 5 image at (3, 0) fits the screen's 6 columns but not its 4 rows. That overhang is
    // why the decoded height must grow to 5.
    std::string bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendToString, &error);
    // The global colours are never used by the image, which has its own table.
    GifColorType global[2] = {{0, 0, 0}, {1, 1, 1}};
    ColorMapObject* screenMap = GifMakeMapObject(2, global);
    // A giflib colour map needs a power-of-two size, so 8 entries are made. Only the first 5 are
    // used; the rest are zero-filled by aggregate initialisation.
    GifColorType local[8] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {9, 9, 9}};
    ColorMapObject* imageMap = GifMakeMapObject(8, local);
    // Setting this makes giflib write GIF89, which the graphics control extension below needs.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, 6, 4, 3, 0, screenMap);
    // The fields are disposal, user input, delay and transparent index. Index 4 is made
    // transparent here, so row 4 must decode as see-through while its colour {9, 9, 9} is kept.
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, 4};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
    // The final true marks the image as interlaced, so the lines are written in pass order and a
    // decoder must put them back.
    EGifPutImageDesc(gif, 3, 0, 2, 5, true, imageMap);
    // Interlaced order of 5 rows: 0, 4, 2, 1, 3.
    for (int row : {0, 4, 2, 1, 3}) {
        // Each line's colour index is its own row number. A decoder that undoes the interlace
        // wrongly therefore shows a wrong colour on the affected row.
        GifPixelType line[2] = {static_cast<GifPixelType>(row), static_cast<GifPixelType>(row)};
        EGifPutLine(gif, line, 2);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(screenMap);
    GifFreeMapObject(imageMap);
    return bytes;
}

// A 4 x 4 GIF of two frames, red then blue, each shown a tenth of a second.
std::string AnimatedGif()
{
    // Both frames use the global two-colour map, since their image descriptors pass no local map.
    std::string bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendToString, &error);
    GifColorType colors[2] = {{255, 0, 0}, {0, 0, 255}};
    ColorMapObject* map = GifMakeMapObject(2, colors);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, 4, 4, 1, 0, map);
    for (GifPixelType color : {0, 1}) {
        // A delay of 10 is in hundredths of a second. NO_TRANSPARENT_COLOR keeps both frames fully
        // opaque.
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 10, NO_TRANSPARENT_COLOR};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
        // Each frame covers the whole 4 x 4 screen from (0, 0), so the first frame alone fills the
        // picture red.
        EGifPutImageDesc(gif, 0, 0, 4, 4, false, nullptr);
        GifPixelType line[4] = {color, color, color, color};
        for (int row = 0; row < 4; ++row)
            EGifPutLine(gif, line, 4);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

struct TJpegTestError {
    jpeg_error_mgr manager;
};

// A 4 x 2 JPEG of one colour written in another colour space.
std::string JpegIn(J_COLOR_SPACE space, int components, const std::vector<std::uint8_t>& pixel, bool adobe)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates the output buffer and sets out and size when compression finishes.
    // The buffer is copied into the string below and then released with std::free.
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = 4;
    cinfo.image_height = 2;
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // jpeg_set_defaults chooses its settings from in_color_space, so it has to come after that
    // field is set.
    jpeg_set_defaults(&cinfo);
    // The Adobe marker is what tells a reader that the CMYK samples are stored inverted. The two
    // CMYK cases differ only in this flag and their inks.
    cinfo.write_Adobe_marker = adobe ? TRUE : FALSE;
    // Quality 100 keeps a single-colour image within the 3 levels that Near allows.
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<std::uint8_t> row;
    for (int x = 0; x < 4; ++x)
        row.insert(row.end(), pixel.begin(), pixel.end());
    // next_scanline advances with each written line, so the one prepared row is written for both
    // rows.
    while (cinfo.next_scanline < 2) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string bytes(reinterpret_cast<char*>(out), size);
    std::free(out);
    return bytes;
}

// Colour may be off by 3 a channel after JPEG, but alpha must match exactly.
bool Near(TRgba a, TRgba b)
{
    return std::abs(a.Red - b.Red) <= 3 && std::abs(a.Green - b.Green) <= 3 && std::abs(a.Blue - b.Blue) <= 3 &&
           a.Alpha == b.Alpha;
}

}  // namespace

TEST(ImageCodec, GifImageIsPlacedOnItsScreenWithLocalColoursAndInterlace)
{
    const TPicture picture = TGifCodec().Decode(InterlacedGifOnScreen());
    ASSERT_EQ(picture.Width(), 6);
    ASSERT_EQ(picture.Height(), 5) << "the screen grows to hold an image that overhangs it";
    // (0, 0) lies left of the image's column 3, on screen space that no image covers.
    EXPECT_EQ(picture.GetPixel(0, 0), TRgba{}) << "outside the image: transparent";
    // Column 4 lies inside the image, so row y must show local entry y. The last entry keeps its
    // RGB but has alpha 0.
    const TRgba rows[] = {Red, {0, 255, 0, 255}, Blue, {255, 255, 0, 255}, {9, 9, 9, 0}};
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(picture.GetPixel(4, y), rows[y]) << "row " << y << " (row 4: the transparent entry, its colour kept)";
}

TEST(ImageCodec, JpegInGreyAndCmykIsReadAsColour)
{
    struct Case { const char* what; std::string file; TRgba expected; };
    // With the Adobe marker, a stored 255 means no ink: C = 255, M = 0, Y = 255, K = 255 give red
    // 255, green 0, blue 255. With plain inks, C = 0, M = 255, Y = 255, K = 0 leave only red.
    const Case cases[] = {
        {"grey", JpegIn(JCS_GRAYSCALE, 1, {128}, false), {128, 128, 128, 255}},
        {"CMYK with inverted inks (Adobe)", JpegIn(JCS_CMYK, 4, {255, 0, 255, 255}, true), {255, 0, 255, 255}},
        {"CMYK with plain inks", JpegIn(JCS_CMYK, 4, {0, 255, 255, 0}, false), {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        const TPicture picture = TJpegCodec().Decode(c.file);
        ASSERT_EQ(picture.Width(), 4) << c.what;
        EXPECT_TRUE(Near(picture.GetPixel(2, 1), c.expected)) << c.what;
    }
}

TEST(ImageCodec, AnAnimatedGifIsStoredAsItsOwnBytesUntilItIsScaledOrEdited)
{
    const std::string animated = AnimatedGif();
    // Decoding keeps only the first frame's pixels. The checks below show that encoding to GIF can
    // still give back the file's original bytes.
    const TPicture picture = TPictureFile::Decode(animated);
    ASSERT_EQ(picture.GetPixel(0, 0), (TRgba{255, 0, 0, 255})) << "the first frame shows";

    // An encoding that fails becomes an empty string, so a failure shows up as a mismatch rather
    // than a dereference of an empty optional.
    const auto stored = [](const TPicture& p, const std::string& mimeType, TPictureScaling scaling = {}) {
        const std::optional<TEncodedPicture> encoded = TPictureEncoding::Encode(p, mimeType, scaling);
        return encoded ? encoded->Bytes : std::string();
    };
    // Without an edit or an effective scaling, the exact input bytes come back, including the
    // second frame.
    EXPECT_EQ(stored(picture, "image/gif"), animated) << "both frames stay";
    EXPECT_EQ(stored(picture, "image/gif", {true, 100, TImageScaleType::Maximal}), animated) << "nothing to shrink";

    // Here the scaling changes the picture, so it is encoded afresh at width 2.
    const std::string scaled = stored(picture, "image/gif", {true, 2, TImageScaleType::Maximal});
    EXPECT_EQ(TPictureFile::Decode(scaled).Width(), 2);
    EXPECT_NE(stored(picture, "image/png").substr(0, 4), animated.substr(0, 4)) << "another format is written";

    // Edits are made on copies; the last check confirms that the original still gives back the
    // animated bytes.
    TPicture edited = picture;
    edited.SetPixel(0, 0, {0, 255, 0, 255});
    EXPECT_EQ(TPictureFile::Decode(stored(edited, "image/gif")).GetPixel(0, 0), (TRgba{0, 255, 0, 255}));
    TPicture turned = picture;
    // An edit made through the raw row pointer instead of SetPixel. Zeroing its first 4 bytes
    // clears the first pixel of row 1, and that must still count as a change.
    std::fill_n(turned.Row(1), 4, 0);
    EXPECT_NE(stored(turned, "image/gif"), animated);
    EXPECT_EQ(stored(picture, "image/gif"), animated) << "the copies' edits leave the original's bytes";
}
