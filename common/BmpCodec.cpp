/*
 * Reads and writes Windows bitmap pictures, turning their bytes into TPicture's four-byte red,
 * green, blue, alpha pixels and back. Decode checks the 14-byte file header and passes the rest to
 * DecodeDib. DecodeDib reads the header and colour table into a TDibLayout (ReadHeader), admits
 * only known depth and compression pairs (CheckCompression), then reads the rows plainly or
 * run-length coded; for icons it applies the 1-bit mask when no alpha is present. Encode,
 * EncodeDepth and EncodeIconDib build the headers and rows through TPictureByteWriter, and DepthOf
 * reads back the depth a file declares without decoding it.
 */
#include "common/BmpCodec.h"

#include "common/PictureBytes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace {

// Compression codes as the info header stores them; 2 (RLE4) and 6 (alpha bit fields) are the only
// other ones accepted.
constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiRle8 = 1;
constexpr std::uint32_t BiRle4 = 2;
constexpr std::uint32_t BiBitFields = 3;
constexpr std::uint32_t BiAlphaBitFields = 6;
// The file header is 14 bytes, the info header 40 bytes and the V4 header 108 bytes; Encode writes
// the V4 header only for transparent pictures.
constexpr std::uint64_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t V4HeaderSize = 108;

// What the header says about the pixels.
struct TDibLayout {
    std::int64_t width = 0;
    std::int64_t height = 0;  // rows of the picture (without an icon's mask)
    bool topDown = false;
    unsigned bitCount = 0;
    std::uint32_t compression = BiRgb;
    std::array<std::uint32_t, 4> masks{};  // red, green, blue, alpha
    bool alphaFromMask = false;           // the alpha mask was given
    std::vector<TRgba> palette;
    std::uint64_t pixelOffset = 0;

    // Rows are padded to whole 32-bit words: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 * 4 =
    // 12 bytes.
    std::uint64_t Stride() const { return (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4; }
    // Bottom-up files store the picture's last row first: with a height of 10, file row 0 goes to
    // picture row 9.
    int OutputRow(std::int64_t fileRow) const
    {
        return static_cast<int>(topDown ? fileRow : height - 1 - fileRow);
    }
};

// One channel of a bit-field pixel scaled to 0..255; Fallback for no mask.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask, std::uint8_t fallback)
{
    if (mask == 0)
        return fallback;
    // The mask's lowest set bit gives the shift, and the mask shifted down gives the channel's
    // largest value. For 0x7C00 the shift is 10 and the largest value 31, so a value of 16 becomes
    // 16 * 255 / 31 = 131.
    const int shift = std::countr_zero(mask);
    const std::uint32_t max = mask >> shift;
    const std::uint32_t value = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) * 255 / max);
}

// Red, green and blue masks sit at At, At + 4 and At + 8; the alpha mask at At + 12 is read only
// when WithAlpha is set.
void ReadMasks(const TPictureByteReader& in, std::uint64_t at, TDibLayout& layout, bool withAlpha)
{
    for (int i = 0; i < 3; ++i)
        layout.masks[i] = in.U32(at + 4 * i);
    if (withAlpha) {
        layout.masks[3] = in.U32(at + 12);
        layout.alphaFromMask = true;
    }
}

// Reads the header and the colour table; returns where the table ends.
std::uint64_t ReadHeader(const TPictureByteReader& in, bool iconMask, TDibLayout& layout)
{
    const std::uint32_t headerSize = in.U32(0);
    std::uint64_t tableAt = headerSize;
    unsigned entrySize = 4;
    std::uint32_t colorsUsed = 0;
    // A 12-byte core header has 16-bit width and height fields and 3-byte colour table entries,
    // and no compression field, so compression stays BiRgb.
    if (headerSize == 12) {
        layout.width = in.U16(4);
        layout.height = static_cast<std::int16_t>(in.U16(6));
        layout.bitCount = in.U16(10);
        entrySize = 3;
    } else if (headerSize >= InfoHeaderSize) {
        // The whole declared header must be present before any field past the first 40 bytes is
        // read.
        in.Need(0, headerSize);
        layout.width = in.I32(4);
        layout.height = in.I32(8);
        layout.bitCount = in.U16(14);
        layout.compression = in.U32(16);
        colorsUsed = in.U32(32);
        const bool fields = layout.compression == BiBitFields || layout.compression == BiAlphaBitFields;
        // Headers of 52 bytes or more hold the masks inside themselves at byte 40, with alpha from
        // 56 bytes. A plain 40-byte header is followed by the masks, which pushes the colour table
        // 12 bytes further, or 16 with alpha.
        if (fields && headerSize >= 52) {
            ReadMasks(in, 40, layout, headerSize >= 56);
        } else if (fields) {
            const bool alpha = layout.compression == BiAlphaBitFields;
            ReadMasks(in, headerSize, layout, alpha);
            tableAt += alpha ? 16 : 12;
        }
    } else {
        in.Fail("unknown header size " + std::to_string(headerSize));
    }

    // A negative height marks top-down rows; it is made positive before any check on it.
    if (layout.height < 0) {
        layout.topDown = true;
        layout.height = -layout.height;
    }
    // An icon's height counts its colour rows and its mask rows together, so only half of it is
    // the picture.
    if (iconMask)
        layout.height /= 2;
    if (layout.width <= 0 || layout.height <= 0)
        in.Fail("no width or no height");
    TPicture::CheckSize(layout.width, layout.height);

    if (layout.bitCount <= 8) {
        if (layout.bitCount != 1 && layout.bitCount != 4 && layout.bitCount != 8)
            in.Fail("unsupported pixel depth " + std::to_string(layout.bitCount));
        // A ColorsUsed of 0 means a full table, and a larger count is capped at it: 4 bits with 0
        // give 16 entries, and 8 bits with 300 give 256.
        const std::uint32_t full = 1u << layout.bitCount;
        const std::uint32_t count = colorsUsed == 0 ? full : std::min(colorsUsed, full);
        in.Need(tableAt, static_cast<std::uint64_t>(count) * entrySize);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint64_t at = tableAt + static_cast<std::uint64_t>(i) * entrySize;
            // Table entries are stored blue, green, red; alpha is always set opaque.
            layout.palette.push_back({in.U8(at + 2), in.U8(at + 1), in.U8(at), 255});
        }
        tableAt += static_cast<std::uint64_t>(count) * entrySize;
    }
    return tableAt;
}

void CheckCompression(const TPictureByteReader& in, TDibLayout& layout)
{
    const std::uint32_t c = layout.compression;
    const unsigned bits = layout.bitCount;
    // Uncompressed 16-bit pixels take 5-5-5 masks and 32-bit pixels take an alpha byte on top.
    // AlphaFromMask stays false here, so DecodeDib recognises this alpha by the BiRgb compression.
    if (c == BiRgb) {
        if (bits == 16)
            layout.masks = {0x7C00, 0x03E0, 0x001F, 0};
        else if (bits == 32)
            layout.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
        else if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
            in.Fail("unsupported pixel depth " + std::to_string(bits));
        return;
    }
    // Run-length coding is accepted only with its own depth, and bit fields only with 16 or 32
    // bits; every other pair fails.
    if ((c == BiRle8 && bits == 8) || (c == BiRle4 && bits == 4))
        return;
    if ((c == BiBitFields || c == BiAlphaBitFields) && (bits == 16 || bits == 32))
        return;
    in.Fail("unsupported compression " + std::to_string(c) + " with " + std::to_string(bits) + " bits");
}

TRgba PaletteColor(const TDibLayout& layout, unsigned index)
{
    // A table shorter than the depth allows leaves higher indices out of range; they become opaque
    // black.
    return index < layout.palette.size() ? layout.palette[index] : TRgba{0, 0, 0, 255};
}

void ReadRow(const TDibLayout& layout, const std::uint8_t* row, std::uint8_t* out)
{
    for (std::int64_t x = 0; x < layout.width; ++x, out += 4) {
        TRgba color;
        switch (layout.bitCount) {
        // Packed indices are read from the most significant bits first: pixel 0 of a 4-bit row is
        // the high nibble of byte 0.
        case 1: color = PaletteColor(layout, (row[x / 8] >> (7 - x % 8)) & 1); break;
        case 4: color = PaletteColor(layout, (row[x / 2] >> (x % 2 ? 0 : 4)) & 15); break;
        case 8: color = PaletteColor(layout, row[x]); break;
        case 24: color = {row[x * 3 + 2], row[x * 3 + 1], row[x * 3], 255}; break;
        // Only 16 and 32 bits reach here, after CheckCompression. Both are little-endian words
        // split by the masks; a missing alpha mask gives 255.
        default: {
            const std::uint8_t* p = row + x * (layout.bitCount / 8);
            const std::uint32_t pixel = layout.bitCount == 16
                ? static_cast<std::uint32_t>(p[0] | p[1] << 8)
                : static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<std::uint32_t>(p[3]) << 24;
            color = {Channel(pixel, layout.masks[0], 0), Channel(pixel, layout.masks[1], 0),
                     Channel(pixel, layout.masks[2], 0), Channel(pixel, layout.masks[3], 255)};
        }
        }
        out[0] = color.Red;
        out[1] = color.Green;
        out[2] = color.Blue;
        out[3] = color.Alpha;
    }
}

void ReadUncompressed(const TPictureByteReader& in, const TDibLayout& layout, TPicture& picture)
{
    const std::uint64_t stride = layout.Stride();
    // The size check in DecodeDib already covers every row read here.
    for (std::int64_t r = 0; r < layout.height; ++r)
        ReadRow(layout, in.Data(layout.pixelOffset + static_cast<std::uint64_t>(r) * stride),
                picture.Row(layout.OutputRow(r)));
}

// Run-length coded pixels; pixels the data skips stay transparent, and data
// that ends early keeps what was decoded.
void ReadRunLength(const TPictureByteReader& in, const TDibLayout& layout, TPicture& picture)
{
    // Data comes in byte pairs. A non-zero count repeats the value that many times, and in RLE4
    // the high and low nibbles alternate. A zero count is an escape: 0 ends the row, 1 ends the
    // picture, 2 moves by the next two bytes, and larger values start a literal run of that many
    // pixels.
    const bool four = layout.compression == BiRle4;
    std::int64_t x = 0;
    std::int64_t y = 0;
    // Pixels past the row or the picture are dropped, but x still advances, so later pixels keep
    // their positions.
    auto put = [&](unsigned index) {
        if (x < layout.width && y < layout.height)
            picture.SetPixel(static_cast<int>(x), layout.OutputRow(y), PaletteColor(layout, index));
        ++x;
    };
    std::uint64_t pos = layout.pixelOffset;
    // Decoding also stops when fewer than two bytes remain or every row is done.
    while (in.Has(pos, 2) && y < layout.height) {
        const unsigned count = in.U8(pos);
        const unsigned value = in.U8(pos + 1);
        pos += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count && x < layout.width; ++i)
                put(four ? (i % 2 ? value & 15 : value >> 4) : value);
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (!in.Has(pos, 2))
                break;
            x += in.U8(pos);
            y += in.U8(pos + 1);
            pos += 2;
        } else {
            // A literal run is padded to an even number of bytes. Five RLE4 pixels take (5 + 1) /
            // 2 = 3 bytes, and pos then moves by 4; three RLE8 pixels also move it by 4.
            const std::uint64_t bytes = four ? (value + 1) / 2 : value;
            if (!in.Has(pos, bytes))
                break;
            for (unsigned i = 0; i < value; ++i) {
                const unsigned byte = in.U8(pos + (four ? i / 2 : i));
                put(four ? (i % 2 ? byte & 15 : byte >> 4) : byte);
            }
            pos += (bytes + 1) / 2 * 2;
        }
    }
}

bool AllAlphaZero(const TPicture& picture)
{
    // Pixels are four bytes each, with alpha at offset 3.
    const std::uint8_t* p = picture.Pixels();
    const std::size_t count = static_cast<std::size_t>(picture.Width()) * picture.Height();
    for (std::size_t i = 0; i < count; ++i)
        if (p[i * 4 + 3] != 0)
            return false;
    return true;
}

void SetOpaque(TPicture& picture)
{
    std::uint8_t* p = picture.Pixels();
    const std::size_t count = static_cast<std::size_t>(picture.Width()) * picture.Height();
    for (std::size_t i = 0; i < count; ++i)
        p[i * 4 + 3] = 255;
}

// The 1-bit mask after an icon's pixels: set bits are transparent. A missing
// mask leaves the picture opaque.
void ApplyIconMask(const TPictureByteReader& in, const TDibLayout& layout, TPicture& picture)
{
    // The mask has one bit per pixel, padded to 32 bits per row: a width of 16 gives 4 bytes. It
    // starts right after all the colour rows and uses their row order.
    const std::uint64_t maskStride = (static_cast<std::uint64_t>(layout.width) + 31) / 32 * 4;
    const std::uint64_t maskAt = layout.pixelOffset + layout.Stride() * static_cast<std::uint64_t>(layout.height);
    if (!in.Has(maskAt, maskStride * static_cast<std::uint64_t>(layout.height)))
        return;
    for (std::int64_t r = 0; r < layout.height; ++r) {
        const std::uint8_t* row = in.Data(maskAt + static_cast<std::uint64_t>(r) * maskStride);
        std::uint8_t* out = picture.Row(layout.OutputRow(r));
        for (std::int64_t x = 0; x < layout.width; ++x)
            if ((row[x / 8] >> (7 - x % 8)) & 1)
                out[x * 4 + 3] = 0;
    }
}

void WriteFileHeader(TPictureByteWriter& out, std::uint64_t fileSize, std::uint32_t pixelOffset)
{
    // Writes the "BM" signature, the total size, the two reserved 16-bit fields as one zero word,
    // and the offset of the pixels.
    out.U8('B');
    out.U8('M');
    out.U32(static_cast<std::uint32_t>(fileSize));
    out.U32(0);
    out.U32(pixelOffset);
}

// Writes only the first 40 bytes of the header, whatever HeaderSize says; Encode appends the rest
// of a V4 header itself. Planes are 1, and the colour counts are 0.
void WriteInfoHeader(TPictureByteWriter& out, std::uint32_t headerSize, const TPicture& picture,
                     std::int32_t height, unsigned bitCount, std::uint32_t compression,
                     std::uint32_t imageSize)
{
    out.U32(headerSize);
    out.I32(picture.Width());
    out.I32(height);
    out.U16(1);
    out.U16(static_cast<std::uint16_t>(bitCount));
    out.U32(compression);
    out.U32(imageSize);
    out.I32(2835);  // 72 dots an inch
    out.I32(2835);
    out.U32(0);
    out.U32(0);
}

// The rows bottom to top in blue, green, red (and alpha) order, each padded
// to 4 bytes.
void WritePixels(TPictureByteWriter& out, const TPicture& picture, unsigned bitCount)
{
    // For a width of 3 at 24 bits a row is 9 bytes and gets 3 padding bytes; at 32 bits the
    // padding is always 0.
    const std::size_t pad = (4 - picture.Width() * (bitCount / 8) % 4) % 4;
    for (int y = picture.Height() - 1; y >= 0; --y) {
        const std::uint8_t* p = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x, p += 4) {
            out.U8(p[2]);
            out.U8(p[1]);
            out.U8(p[0]);
            if (bitCount == 32)
                out.U8(p[3]);
        }
        out.Zeros(pad);
    }
}

// The palette of a depth of 8 bits or less.
std::vector<TRgba> FixedPalette(unsigned depth)
{
    // One bit gives black and white, and four bits give the 16 colours listed below in index
    // order.
    if (depth == 1)
        return {{0, 0, 0, 255}, {255, 255, 255, 255}};
    if (depth == 4)
        return {{0, 0, 0, 255},       {128, 0, 0, 255},   {0, 128, 0, 255},   {128, 128, 0, 255},
                {0, 0, 128, 255},     {128, 0, 128, 255}, {0, 128, 128, 255}, {192, 192, 192, 255},
                {128, 128, 128, 255}, {255, 0, 0, 255},   {0, 255, 0, 255},   {255, 255, 0, 255},
                {0, 0, 255, 255},     {255, 0, 255, 255}, {0, 255, 255, 255}, {255, 255, 255, 255}};
    // Six levels of each channel, then 40 greys between the cube's.
    std::vector<TRgba> palette;
    // The index of a cube colour is r * 36 + g * 6 + b, in steps of 51 from 0 to 255.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back({static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                                   static_cast<std::uint8_t>(b * 51), 255});
    // The greys are i * 255 / 41, from 6 at i = 1 to 248 at i = 40. Black and white are left out
    // because the cube already has them, which brings the total to 256.
    for (int i = 1; i <= 40; ++i) {
        const auto grey = static_cast<std::uint8_t>(i * 255 / 41);
        palette.push_back({grey, grey, grey, 255});
    }
    return palette;
}

int Distance(const std::uint8_t* p, const TRgba& c)
{
    // Squared distance over red, green and blue; alpha plays no part.
    const int r = p[0] - c.Red, g = p[1] - c.Green, b = p[2] - c.Blue;
    return r * r + g * g + b * b;
}

// The index of the palette colour nearest to the pixel.
unsigned Nearest(const std::uint8_t* p, const std::vector<TRgba>& palette)
{
    // A 256-entry palette here is the 8-bit one from FixedPalette, so the nearest colour is
    // computed rather than searched. For a grey of 128 the candidate is (128 * 41 + 127) / 255 =
    // 21, index 236, whose value is 130.
    if (palette.size() == 256) {
        // The cube's own nearest level, or a grey when one is nearer.
        const auto level = [](int v) { return (v + 25) / 51; };
        unsigned best = static_cast<unsigned>(level(p[0]) * 36 + level(p[1]) * 6 + level(p[2]));
        const int grey = (p[0] + p[1] + p[2]) / 3;
        const unsigned greyIndex = 216 + static_cast<unsigned>(std::clamp((grey * 41 + 127) / 255, 1, 40)) - 1;
        if (Distance(p, palette[greyIndex]) < Distance(p, palette[best]))
            best = greyIndex;
        return best;
    }
    // Smaller palettes are searched in full; on a tie the lower index is kept.
    unsigned best = 0;
    for (unsigned i = 1; i < palette.size(); ++i)
        if (Distance(p, palette[i]) < Distance(p, palette[best]))
            best = i;
    return best;
}

}  // namespace

std::string TBmpCodec::EncodeDepth(const TPicture& picture, unsigned depth)
{
    // Depths other than these are written as 24 bits.
    if (depth != 1 && depth != 4 && depth != 8 && depth != 15 && depth != 16 && depth != 32)
        depth = 24;
    // A transparent picture at 24 bits still takes the path below, which writes three bytes a
    // pixel and drops its alpha.
    if (depth == 24 && !picture.HasTransparency())
        return TBmpCodec().Encode(picture);
    if (picture.IsEmpty())
        throw ECriticalTolvexException("An empty picture cannot be written as a bitmap");
    // Depth 15 is written as plain 16-bit pixels, which readers take as 5-5-5. Depth 16 is written
    // with bit-field masks for 5-6-5, which is what DepthOf tells apart.
    const unsigned bitCount = depth == 15 ? 16 : depth;
    const std::vector<TRgba> palette = depth <= 8 ? FixedPalette(depth) : std::vector<TRgba>();
    const std::uint32_t masksSize = depth == 16 ? 12 : 0;
    const std::uint64_t stride = (static_cast<std::uint64_t>(picture.Width()) * bitCount + 31) / 32 * 4;
    const std::uint64_t imageSize = stride * static_cast<std::uint64_t>(picture.Height());
    // For 8 bits the pixels start at 14 + 40 + 256 * 4 = 1078.
    const std::uint64_t pixelOffset = FileHeaderSize + InfoHeaderSize + masksSize + palette.size() * 4;
    const std::uint64_t fileSize = pixelOffset + imageSize;
    // The size must fit the file header's 32-bit field.
    if (fileSize > 0xFFFFFFFFu)
        throw ECriticalTolvexException("The picture is too large for a bitmap file");

    TPictureByteWriter out;
    out.Reserve(static_cast<std::size_t>(fileSize));
    WriteFileHeader(out, fileSize, static_cast<std::uint32_t>(pixelOffset));
    WriteInfoHeader(out, InfoHeaderSize, picture, picture.Height(), bitCount, depth == 16 ? BiBitFields : BiRgb,
                    static_cast<std::uint32_t>(imageSize));
    if (depth == 16) {
        out.U32(0xF800);
        out.U32(0x07E0);
        out.U32(0x001F);
    }
    for (const TRgba& c : palette) {
        out.U8(c.Blue);
        out.U8(c.Green);
        out.U8(c.Red);
        out.U8(0);
    }
    std::string row;
    for (int y = picture.Height() - 1; y >= 0; --y) {
        // Each row starts zero-filled, so the packed indices can be ORed in and the padding stays
        // zero.
        row.assign(static_cast<std::size_t>(stride), '\0');
        const std::uint8_t* p = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x, p += 4) {
            const auto at = static_cast<std::size_t>(x);
            switch (depth) {
            case 1:
            case 4:
            case 8: {
                const unsigned index = Nearest(p, palette);
                const std::size_t bit = at * bitCount;
                // Indices are packed from the high bits down: at 4 bits, pixel 0 shifts by 4 and
                // pixel 1 by 0.
                row[bit / 8] = static_cast<char>(static_cast<std::uint8_t>(row[bit / 8]) |
                                                 (index << (8 - bitCount - bit % 8)));
                break;
            }
            case 15:
            case 16: {
                // White becomes 0x7FFF at 15 bits and 0xFFFF at 16 bits; the low byte is written
                // first.
                const unsigned value = depth == 15 ? (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | p[2] >> 3
                                                   : (p[0] >> 3) << 11 | (p[1] >> 2) << 5 | p[2] >> 3;
                row[at * 2] = static_cast<char>(value & 0xFF);
                row[at * 2 + 1] = static_cast<char>(value >> 8);
                break;
            }
            default: {
                const std::size_t bytes = bitCount / 8;
                row[at * bytes] = static_cast<char>(p[2]);
                row[at * bytes + 1] = static_cast<char>(p[1]);
                row[at * bytes + 2] = static_cast<char>(p[0]);
                // At 32 bits the fourth byte is always 0xFF, so the pixels are written as opaque.
                if (bytes == 4)
                    row[at * bytes + 3] = static_cast<char>(0xFF);
            }
            }
        }
        out.Append(row);
    }
    return std::move(out.Bytes());
}

unsigned TBmpCodec::DepthOf(std::string_view bytes)
{
    // Returns 0 for anything too short to hold a file header and an info header's bit count, or
    // without the "BM" signature.
    if (bytes.size() < 30 || bytes[0] != 'B' || bytes[1] != 'M')
        return 0;
    const auto byteAt = [&](std::size_t at) { return static_cast<unsigned>(static_cast<std::uint8_t>(bytes[at])); };
    const auto u16 = [&](std::size_t at) { return byteAt(at) | byteAt(at + 1) << 8; };
    const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    const unsigned headerSize = u32(14);
    // The core header's bit count sits at 14 + 10 = 24. The info header's bit count is at 14 + 14
    // = 28, and its compression at 30.
    if (headerSize == 12)
        return u16(24);
    const unsigned bitCount = u16(28);
    if (bitCount != 16 || bytes.size() < 34)
        return bitCount;
    // Sixteen bits are 5-5-5 unless a green mask of six bits says 5-6-5.
    const unsigned compression = u32(30);
    if (compression != BiBitFields || bytes.size() < 62)
        return 15;
    // The green mask lies at 14 + 40 + 4 = 58, whether it follows a 40-byte header or sits inside
    // a longer one.
    return u32(58) == 0x07E0 ? 16 : 15;
}

TPicture TBmpCodec::DecodeDib(std::string_view dib, std::optional<std::uint64_t> pixelOffset,
                              bool iconMask, const char* format)
{
    const TPictureByteReader in(dib, format);
    TDibLayout layout;
    const std::uint64_t tableEnd = ReadHeader(in, iconMask, layout);
    CheckCompression(in, layout);
    // A file gives the pixel offset itself; an icon's pixels follow the colour table directly.
    layout.pixelOffset = pixelOffset.value_or(tableEnd);

    const bool runLength = layout.compression == BiRle8 || layout.compression == BiRle4;
    // Checked before the picture is made, so truncated data costs no memory.
    if (!runLength)
        in.Need(layout.pixelOffset, layout.Stride() * static_cast<std::uint64_t>(layout.height));

    TPicture picture(layout.width, layout.height, iconMask ? TPictureKind::Icon : TPictureKind::Bitmap);
    if (runLength) {
        ReadRunLength(in, layout, picture);
        return picture;
    }
    ReadUncompressed(in, layout, picture);
    // Plain 32-bit pixels often leave their fourth byte 0: then it is no alpha.
    const bool alphaUsed = layout.bitCount == 32 && (layout.compression == BiRgb || layout.alphaFromMask);
    const bool hasAlpha = alphaUsed && !AllAlphaZero(picture);
    if (alphaUsed && !hasAlpha)
        SetOpaque(picture);
    // An icon without alpha takes its transparency from the mask.
    if (iconMask && !hasAlpha)
        ApplyIconMask(in, layout, picture);
    return picture;
}

TPicture TBmpCodec::Decode(const std::string& bytes) const
{
    const TPictureByteReader in(bytes, "bitmap");
    if (in.U8(0) != 'B' || in.U8(1) != 'M')
        in.Fail("no bitmap file header");
    // The pixel offset is counted from the start of the file, so it is made relative to the DIB
    // after the 14 header bytes.
    const std::uint32_t pixelOffset = in.U32(10);
    if (pixelOffset < FileHeaderSize || pixelOffset > bytes.size())
        in.Fail("the pixel offset lies outside the file");
    return DecodeDib(std::string_view(bytes).substr(FileHeaderSize), pixelOffset - FileHeaderSize, false,
                     "bitmap");
}

std::string TBmpCodec::Encode(const TPicture& picture) const
{
    if (picture.IsEmpty())
        throw ECriticalTolvexException("An empty picture cannot be written as a bitmap");
    // Transparent pictures get 32 bits with a V4 header and masks that include alpha; the others
    // get 24 bits and a 40-byte header.
    const bool alpha = picture.HasTransparency();
    const unsigned bitCount = alpha ? 32 : 24;
    const std::uint32_t headerSize = alpha ? V4HeaderSize : InfoHeaderSize;
    // For a width of 3 at 24 bits: (9 + 3) / 4 * 4 = 12 bytes a row.
    const std::uint64_t stride = (static_cast<std::uint64_t>(picture.Width()) * bitCount / 8 + 3) / 4 * 4;
    const std::uint64_t imageSize = stride * static_cast<std::uint64_t>(picture.Height());
    const std::uint64_t pixelOffset = FileHeaderSize + headerSize;
    const std::uint64_t fileSize = pixelOffset + imageSize;
    if (fileSize > 0xFFFFFFFFu)
        throw ECriticalTolvexException("The picture is too large for a bitmap file");

    TPictureByteWriter out;
    out.Reserve(static_cast<std::size_t>(fileSize));
    WriteFileHeader(out, fileSize, static_cast<std::uint32_t>(pixelOffset));
    WriteInfoHeader(out, headerSize, picture, picture.Height(), bitCount,
                    alpha ? BiBitFields : BiRgb, static_cast<std::uint32_t>(imageSize));
    if (alpha) {
        out.U32(0x00FF0000);
        out.U32(0x0000FF00);
        out.U32(0x000000FF);
        out.U32(0xFF000000);
        out.U32(0x73524742);  // colour space "sRGB"
        // After 40 bytes of fields come the four masks and the colour space, which make 60 bytes;
        // the remaining 48 bytes of the V4 header are zero.
        out.Zeros(V4HeaderSize - 60);  // end points and gamma: unused for sRGB
    }
    WritePixels(out, picture, bitCount);
    return std::move(out.Bytes());
}

std::string TBmpCodec::EncodeIconDib(const TPicture& picture)
{
    // An icon's DIB has no file header, and its height is doubled to count the mask rows. Each row
    // is 32-bit pixels, and the mask follows all of them in the same bottom-up order.
    const std::uint64_t maskStride = (static_cast<std::uint64_t>(picture.Width()) + 31) / 32 * 4;
    const std::uint64_t imageSize = (static_cast<std::uint64_t>(picture.Width()) * 4 + maskStride) * picture.Height();
    TPictureByteWriter out;
    WriteInfoHeader(out, InfoHeaderSize, picture, picture.Height() * 2, 32, BiRgb,
                    static_cast<std::uint32_t>(imageSize));
    WritePixels(out, picture, 32);
    for (int y = picture.Height() - 1; y >= 0; --y) {
        std::string row(maskStride, '\0');
        const std::uint8_t* p = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x)
            if (p[x * 4 + 3] < 128)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out.Append(row);
    }
    return std::move(out.Bytes());
}
