#pragma once
// The width and height a picture file declares in its header, read without
// decoding it (PNG, GIF, JPEG, BMP), so that a picture from outside can be
// refused by its size before its pixels are ever allocated. The size is the
// one the decoder will allocate: for a GIF, its logical screen grown to hold
// its first image, whose descriptor may lie after colour tables and
// extensions.
//
//   if (const auto size = PictureHeaderSize(bytes); size && size->Pixels() > limit) ... refuse
#include <cstdint>
#include <optional>
#include <string_view>

struct TPictureHeaderSize {
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    std::int64_t Pixels() const { return Width * Height; }
};

// The size in the header; nothing when the bytes are none of those formats
// or the header is cut short (a GIF: ends before its first image).
std::optional<TPictureHeaderSize> PictureHeaderSize(std::string_view bytes);
