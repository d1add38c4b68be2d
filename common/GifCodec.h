#pragma once
// GIF pictures through giflib. Reading gives the first image of the file on
// its logical screen, with its transparent colour; writing reduces the
// colours (TColorQuantizer) and keeps transparency as one palette entry.
#include "common/PictureCodec.h"

#include <optional>

class TGifCodec : public TPictureCodec {
public:
    static constexpr int MaxSide = 65535;

    TPictureKind Kind() const override { return TPictureKind::Gif; }
    TPicture Decode(const std::string& bytes) const override;
    std::string Encode(const TPicture& picture) const override;

    // The transparent colour of a GIF file: the colour-table entry the
    // graphic control extension of its first image that carries one names
    // as transparent (alpha 0). None when that extension names no
    // transparent entry, when no image carries one, or for bytes that are
    // not a readable GIF.
    static std::optional<TRgba> TransparentColor(const std::string& bytes);
};
