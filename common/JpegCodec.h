#pragma once
// JPEG pictures through libjpeg: any baseline or progressive JPEG in
// grey, colour or CMYK is read; pictures are written as baseline colour
// JPEG. Transparent pixels are laid over white, as JPEG has no alpha.
#include "common/PictureCodec.h"

#include <optional>

class TJpegCodec : public TPictureCodec {
public:
    // Quality of written pictures, 1 to 100.
    explicit TJpegCodec(int quality = 90) : quality_(quality) {}

    TPictureKind Kind() const override { return TPictureKind::Jpeg; }
    TPicture Decode(const std::string& bytes) const override;
    std::string Encode(const TPicture& picture) const override;

    // The quality (1 to 100) a JPEG was written with, estimated from its
    // quantisation tables: the quality whose tables, as libjpeg scales its
    // standard ones for a quality, lie nearest to the file's (the same for a
    // file libjpeg wrote). None for bytes without a readable JPEG header.
    static std::optional<int> QualityOf(const std::string& bytes);

private:
    int quality_;
};
