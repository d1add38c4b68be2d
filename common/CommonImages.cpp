// TCommonImages: pictures, their kinds, encoding and transforms.
#include "common/CommonImages.h"

#include "common/AsciiText.h"
#include "common/CommonBinary.h"
#include "common/CommonFunctions.h"
#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "common/PictureCodec.h"
#include "common/PictureScaler.h"
#include "common/PictureTransform.h"

#include <algorithm>
#include <istream>
#include <iterator>
#include <ostream>

using namespace ascii_text;

namespace {

// The lookup lower-cases its input first, so every entry here must stay lower-case; an extension
// with a leading dot never matches.
const char* const ImageExtensions[] = {"gif", "jpeg", "jpg", "bmp", "png"};

}  // namespace

// The interface is kept as a function and called at each transform, so each call asks for the
// interface anew instead of holding one pointer.
TCommonImages::TCommonImages(std::function<TCommonGui*()> gui) : gui_(std::move(gui))
{
}

// ---- pictures ---------------------------------------------------------------

std::optional<TPictureKind> TCommonImages::KindOfMimeType(const std::string& mimeType)
{
    // Both the MIME type and the extension it yields are lower-cased, so a difference in case in
    // either still finds the same kind.
    return PictureKindByExtension(LowerCase(TCommonFunctions::GetExtensionByMimeType(LowerCase(mimeType), "")));
}

std::unique_ptr<TPicture> TCommonImages::LoadGraphicFromBytes(const std::string& mimeType, const std::string& bytes)
{
    const std::optional<TPictureKind> kind = KindOfMimeType(mimeType);
    // Empty bytes and types without a kind give null before any decoder is chosen.
    if (bytes.empty() || !kind)
        return nullptr;
    return std::make_unique<TPicture>(TPictureCodec::ForKind(*kind).Decode(bytes));
}

std::unique_ptr<TPicture> TCommonImages::LoadGraphicFromStream(const std::string& mimeType, std::istream& stream)
{
    // Clearing the error flags first lets a stream already read to its end, or failed, be rewound;
    // the whole content from its start is read, whatever the current position.
    stream.clear();
    stream.seekg(0, std::ios::beg);
    const std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    return LoadGraphicFromBytes(mimeType, bytes);
}

std::unique_ptr<TPicture> TCommonImages::LoadGraphicFromField(const std::string& mimeType, const TVariant& field)
{
    const std::optional<std::string> bytes = TCommonBinary::FieldBytes(field);
    // A field without bytes gives null without reaching the decoder.
    return bytes ? LoadGraphicFromBytes(mimeType, *bytes) : nullptr;
}

bool TCommonImages::SavePictureToStream(TPicture& picture, const std::string& mimeType, bool scale, int maxSize,
                                        TImageScaleType scaleType, std::ostream& stream, int& width, int& height,
                                        std::int64_t& bytes, std::string& writtenMimeType)
{
    if (picture.IsEmpty())
        return false;
    int newWidth = picture.Width();
    int newHeight = picture.Height();
    // ScaledSize adjusts the two sizes in place and answers whether to scale; the caller's picture
    // is replaced by the scaled copy even when encoding then fails.
    if (TPictureEncoding::ScaledSize({scale, maxSize, scaleType}, newWidth, newHeight))
        picture = TPictureScaler::Scale(picture, newWidth, newHeight);
    const std::optional<TEncodedPicture> encoded = TPictureEncoding::Encode(picture, mimeType, {});
    // On failure nothing is written and the output parameters keep their values.
    if (!encoded)
        return false;
    // A failed write raises instead of returning false, since part of the bytes may already be in
    // the stream.
    if (!stream.write(encoded->Bytes.data(), static_cast<std::streamsize>(encoded->Bytes.size())))
        throw ECriticalTolvexException("The encoded picture cannot be written to its stream");
    // The outputs come from the encoded result, so the written MIME type can differ from the one
    // asked for.
    width = encoded->Width;
    height = encoded->Height;
    bytes = static_cast<std::int64_t>(encoded->Bytes.size());
    writtenMimeType = encoded->MimeType;
    return true;
}

void TCommonImages::TransformImage(TPicture& picture, TTransformMode mode) const
{
    // The hourglass is shown only when an interface is given and returns one; leaving the function
    // ends it, also when the transform raises.
    std::optional<TWaitCursor> wait;
    if (TCommonGui* gui = gui_ ? gui_() : nullptr)
        wait.emplace(*gui);
    picture = TPictureTransform::Apply(picture, mode);
}

void TCommonImages::FlipVertical(TPicture& picture) const
{
    TransformImage(picture, TTransformMode::FlipTopToBottom);
}

void TCommonImages::FlipHorizontal(TPicture& picture) const
{
    TransformImage(picture, TTransformMode::FlipLeftToRight);
}

void TCommonImages::RotateRight(TPicture& picture) const
{
    TransformImage(picture, TTransformMode::RotateClockwise);
}

void TCommonImages::RotateLeft(TPicture& picture) const
{
    TransformImage(picture, TTransformMode::RotateCounterClockwise);
}

std::string TCommonImages::PublishedExtension(const std::string& mimeType)
{
    return TCommonFunctions::GetExtensionByMimeType(mimeType, "");
}

std::string TCommonImages::PublishedFileName(const std::string& itemId, const std::string& altFileName,
                                             const std::string& mimeType)
{
    // For example, item id "12" without an alternative name and a type whose extension is "png"
    // gives "12.png"; with "logo" as the alternative name it gives "logo.png".
    return (altFileName.empty() ? itemId : altFileName) + "." + PublishedExtension(mimeType);
}

bool TCommonImages::IsImageExtension(const std::string& extension)
{
    const std::string lower = LowerCase(extension);
    return std::find(std::begin(ImageExtensions), std::end(ImageExtensions), lower) != std::end(ImageExtensions);
}

bool TCommonImages::IsImageMimeType(const std::string& mimeType)
{
    const std::string lower = LowerCase(mimeType);
    if (lower.rfind("image/", 0) != 0)
        return false;
    // Only the text after the last slash is checked: "IMAGE/JPEG" is accepted, "image/svg+xml" is
    // not.
    return IsImageExtension(lower.substr(lower.rfind('/') + 1));
}
