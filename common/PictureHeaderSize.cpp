#include "common/PictureHeaderSize.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::uint32_t Byte(std::string_view bytes, std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); }

std::uint32_t BigEndian16(std::string_view bytes, std::size_t at) { return Byte(bytes, at) << 8 | Byte(bytes, at + 1); }

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at)
{
    return BigEndian16(bytes, at) << 16 | BigEndian16(bytes, at + 2);
}

std::uint32_t LittleEndian16(std::string_view bytes, std::size_t at) { return Byte(bytes, at) | Byte(bytes, at + 1) << 8; }

std::int32_t LittleEndian32(std::string_view bytes, std::size_t at)
{
    return static_cast<std::int32_t>(LittleEndian16(bytes, at) | LittleEndian16(bytes, at + 2) << 16);
}

// The frame header of a JPEG: the first start-of-frame marker's size.
std::optional<TPictureHeaderSize> JpegSize(std::string_view bytes)
{
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (Byte(bytes, at) != 0xFF)
            return std::nullopt;
        const std::uint32_t marker = Byte(bytes, at + 1);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        const std::uint32_t length = BigEndian16(bytes, at + 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > bytes.size())
                return std::nullopt;
            return TPictureHeaderSize{BigEndian16(bytes, at + 7), BigEndian16(bytes, at + 5)};
        }
        if (length < 2)
            return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

// A GIF is decoded to its first image on a canvas of the logical screen
// grown to hold that image wherever it lies (TGifCodec): a small screen may
// declare a frame of any size. So the records before the first image are
// walked (the colour table, extensions of any length) to its descriptor.
std::optional<TPictureHeaderSize> GifSize(std::string_view bytes)
{
    const std::uint32_t screenWidth = LittleEndian16(bytes, 6);
    const std::uint32_t screenHeight = LittleEndian16(bytes, 8);
    const std::uint32_t screenFlags = Byte(bytes, 10);
    std::size_t at = 13;
    if (screenFlags & 0x80)
        at += 3u << ((screenFlags & 7) + 1);
    while (at < bytes.size()) {
        const std::uint32_t record = Byte(bytes, at);
        if (record == 0x2C) {  // the image descriptor: left, top, width, height
            if (at + 9 > bytes.size())
                return std::nullopt;
            const std::int64_t right = std::int64_t{LittleEndian16(bytes, at + 1)} + LittleEndian16(bytes, at + 5);
            const std::int64_t bottom = std::int64_t{LittleEndian16(bytes, at + 3)} + LittleEndian16(bytes, at + 7);
            return TPictureHeaderSize{std::max<std::int64_t>(screenWidth, right),
                                      std::max<std::int64_t>(screenHeight, bottom)};
        }
        if (record != 0x21)  // the trailer or no record: the decoder finds no image
            return std::nullopt;
        // An extension: its label, then blocks of a length byte and that many bytes up to an empty one.
        at += 2;
        for (;;) {
            if (at >= bytes.size())
                return std::nullopt;
            const std::uint32_t length = Byte(bytes, at);
            at += 1 + length;
            if (length == 0)
                break;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<TPictureHeaderSize> PictureHeaderSize(std::string_view bytes)
{
    if (bytes.size() >= 24 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8) &&
        bytes.substr(12, 4) == "IHDR")
        return TPictureHeaderSize{BigEndian32(bytes, 16), BigEndian32(bytes, 20)};
    if (bytes.size() >= 13 && (bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a"))
        return GifSize(bytes);
    if (bytes.size() >= 4 && Byte(bytes, 0) == 0xFF && Byte(bytes, 1) == 0xD8)
        return JpegSize(bytes);
    if (bytes.size() >= 26 && bytes.substr(0, 2) == "BM") {
        // A core header (12 bytes) holds 16-bit sizes; the later ones 32-bit, the height signed.
        if (LittleEndian32(bytes, 14) == 12)
            return TPictureHeaderSize{LittleEndian16(bytes, 18), LittleEndian16(bytes, 20)};
        return TPictureHeaderSize{std::llabs(LittleEndian32(bytes, 18)), std::llabs(LittleEndian32(bytes, 22))};
    }
    return std::nullopt;
}
