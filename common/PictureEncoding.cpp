/*
 * Turns a picture into the bytes of the format a MIME type names, shrinking it first when the
 * scaling settings ask for it. Encode picks the kind with KindForMimeType and the target size with
 * ScaledSize, then scales and encodes through TPictureScaler and TPictureCodec. A failing codec
 * gives no result and, when asked for, the reason.
 */
#include "common/PictureEncoding.h"

#include "common/AsciiText.h"
#include "common/Exceptions.h"
#include "common/PictureCodec.h"
#include "common/PictureFile.h"
#include "common/PictureScaler.h"

#include <algorithm>
#include <cstdint>

bool TPictureEncoding::ScaledSize(const TPictureScaling& scaling, int& width, int& height)
{
    // Shrinks only, keeping the aspect ratio; Horizontal limits only the width, Vertical only the
    // height. For 800 x 600 at MaxSize 400 the height step gives 533 x 400 and the width step then
    // 400 x 300.
    if (!scaling.Scale || scaling.MaxSize <= 0)
        return false;
    const int maxSize = scaling.MaxSize;
    bool changed = false;
    if (maxSize < height && scaling.Type != TImageScaleType::Horizontal) {
        // The product is taken in 64 bits so MaxSize times a side cannot overflow, and each side
        // stays at least 1: 1000 x 1 at 400 gives 400 x 1.
        width = std::max<int>(1, static_cast<int>(std::int64_t{maxSize} * width / height));
        height = maxSize;
        changed = true;
    }
    if (maxSize < width && scaling.Type != TImageScaleType::Vertical) {
        height = std::max<int>(1, static_cast<int>(std::int64_t{maxSize} * height / width));
        width = maxSize;
        changed = true;
    }
    return changed;
}

TPictureKind TPictureEncoding::KindForMimeType(const std::string& mimeType)
{
    // Any type not listed, empty text included, gives JPEG, the same as image/jpeg.
    const std::string type = ascii_text::LowerCase(mimeType);
    if (type == "image/gif")
        return TPictureKind::Gif;
    if (type == "image/bmp")
        return TPictureKind::Bitmap;
    if (type == "application/x-ico")
        return TPictureKind::Icon;
    if (type == "image/png")
        return TPictureKind::Png;
    return TPictureKind::Jpeg;
}

std::optional<TEncodedPicture> TPictureEncoding::Encode(const TPicture& picture, const std::string& mimeType,
                                                        const TPictureScaling& scaling, std::string* reason)
{
    if (picture.IsEmpty()) {
        if (reason)
            *reason = "The picture has no width or no height";
        return std::nullopt;
    }
    TEncodedPicture encoded;
    encoded.Width = picture.Width();
    encoded.Height = picture.Height();
    const TPictureKind kind = KindForMimeType(mimeType);
    try {
        // Only ECriticalTolvexException becomes an empty result; anything else the scaler or codec
        // raises reaches the caller.
        if (ScaledSize(scaling, encoded.Width, encoded.Height))
            encoded.Bytes =
                TPictureCodec::ForKind(kind).Encode(TPictureScaler::Scale(picture, encoded.Width, encoded.Height));
        else if (kind == TPictureKind::Gif && picture.SourceBytes() &&
                 TPictureFile::KindOfBytes(*picture.SourceBytes()) == TPictureKind::Gif)
            encoded.Bytes = *picture.SourceBytes();  // unscaled, unedited: its frames stay
        else
            encoded.Bytes = TPictureCodec::ForKind(kind).Encode(picture);
    } catch (const ECriticalTolvexException& error) {
        // The format cannot hold this picture: nothing of another format stands in for it.
        if (reason)
            *reason = error.what();
        return std::nullopt;
    }
    // The type is the kind's own, so an unknown MIME type comes back as image/jpeg.
    encoded.MimeType = PictureKindMimeType(kind);
    return encoded;
}
