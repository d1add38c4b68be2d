/*
 * Holds one picture as pixels, together with the bytes and MIME type it is stored as, plus a
 * working copy on which the tab's operations are shown. Load and OpenFile read a picture and its
 * format options. The Start methods reset the working copy and a page's fields, and the Preview
 * methods draw on the working copy and set pending_. Each Apply passes its result through Replace,
 * which encodes it in the chosen format, decodes it again, and hands both to Take, which resets
 * the working copy. pictureChanged_ and shapeChanged_ record whether Store must write and whether
 * the thumbnail and large copies still match.
 */
#include "editors/media/images/edit/ImageEditModel.h"

#include "catalog/Singletons.h"
#include "common/AsciiText.h"
#include "common/BinaryDataInfo.h"
#include "common/BmpCodec.h"
#include "common/Exceptions.h"
#include "common/GifCodec.h"
#include "common/JpegCodec.h"
#include "common/PictureCodec.h"
#include "common/PictureFile.h"
#include "common/PictureScaler.h"
#include "common/PictureTransform.h"
#include "common/Translation.h"
#include "storage/AbstractCObject.h"
#include "storage/CatalogTables.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

TPictureKind KindOf(TImageEditModel::TFormat format)
{
    // Any format without its own case, Jpeg included, maps to the JPEG kind.
    switch (format) {
    case TImageEditModel::TFormat::Gif: return TPictureKind::Gif;
    case TImageEditModel::TFormat::Bitmap: return TPictureKind::Bitmap;
    case TImageEditModel::TFormat::Png: return TPictureKind::Png;
    case TImageEditModel::TFormat::Jpeg: break;
    }
    return TPictureKind::Jpeg;
}

std::string UpperSubtype(const std::string& mimeType)
{
    // The text after the slash, upper-cased: "image/jpeg" gives "JPEG". With no slash, find
    // returns npos and npos + 1 wraps to 0, so the whole string is used.
    return ascii_text::UpperCase(mimeType.substr(mimeType.find('/') + 1));
}

}  // namespace

const std::vector<TImageEditModel::TEffect>& TImageEditModel::Effects()
{
    static const std::vector<TEffect> effects = {
        {"Gaussian Blur", 1}, {"Split Blur", 2}, {"Add Color Noise", 3}, {"Add Mono Noise", 4}, {"Contrast", 5},
        {"Lightness", 6},     {"Darkness", 7},   {"Saturation", 8},      {"Split Light", 9}};
    return effects;
}

int TImageEditModel::EffectAmount(int effectId, int slider)
{
    // The slider's 1 to 100 is scaled per effect. For slider 50: noise and contrast get 150,
    // lightness and darkness get 100, saturation gets 255 - 12750/100 = 128 (so it falls as the
    // slider rises), split light gets 2, and blurs get 50.
    switch (effectId) {
    case 3: case 4: case 5: return slider * 3;
    case 6: case 7: return slider * 2;
    case 8: return 255 - slider * 255 / 100;
    case 9: return slider / 20;
    default: return slider;
    }
}

// ---- the picture -------------------------------------------------------------------------------

void TImageEditModel::Take(TPicture picture, std::string bytes, std::string mimeType)
{
    picture_ = std::move(picture);
    bytes_ = std::move(bytes);
    mimeType_ = std::move(mimeType);
    // Every new picture drops any preview, so the working copy never outlives the picture it was
    // made from.
    ResetWorkingCopy();
}

void TImageEditModel::ReadOptions(const std::string& bytes, TPictureKind kind)
{
    // A bitmap's own depth shows in "Color Format"; any other, 24 bits.
    const int depth = static_cast<int>(TBmpCodec::DepthOf(bytes));
    // A depth that is not one of Depths becomes 24, so the "Color Format" list always has an entry
    // to show.
    Options.Depth = std::find(std::begin(Depths), std::end(Depths), depth) != std::end(Depths) ? depth : 24;
    // A JPEG's quality is what a JPEG written again is made with.
    if (kind == TPictureKind::Jpeg)
        if (const std::optional<int> quality = TJpegCodec::QualityOf(bytes))
            Options.Quality = *quality;
    // A GIF's transparent colour stays transparent when the picture is
    // written again; any other picture starts without one, so that a colour
    // of the picture shown before is not taken out of this one.
    const std::optional<TRgba> transparent =
        kind == TPictureKind::Gif ? TGifCodec::TransparentColor(bytes) : std::nullopt;
    Options.Transparent = transparent.has_value();
    // Cleared on every read, so a key from an earlier GIF never protects pixels of this picture in
    // Replace.
    loadedKey_.reset();
    if (transparent) {
        Options.TransparentColor = {transparent->Red, transparent->Green, transparent->Blue};
        loadedKey_ = Options.TransparentColor;
    }
}

bool TImageEditModel::Load(const std::string& bytes, const std::string& mimeType)
{
    try {
        TPicture picture = TPictureFile::Decode(bytes);
        // The format comes from the stored MIME type, not the decoded kind. An icon, for example,
        // becomes Png.
        Options.Format = FormatOf(mimeType);
        ReadOptions(bytes, picture.Kind());
        Take(std::move(picture), bytes, mimeType);
    } catch (const ECriticalTolvexException&) {
        return false;
    }
    // The loaded picture is the stored one, so Store has nothing to write until an Apply changes
    // it.
    pictureChanged_ = shapeChanged_ = false;
    return true;
}

bool TImageEditModel::LoadFromObject(TAbstractCObject& image)
{
    std::ostringstream bytes;
    TBinaryDataInfo info;
    if (!image.GetBinaryData("ImageData", kNoLanguageCode, bytes, 0, &info))
        return false;
    return Load(bytes.str(), info.MimeType);
}

bool TImageEditModel::OpenFile(const std::string& fileName, std::string* reason)
{
    try {
        TPicture picture = TPictureFile::Load(fileName);
        const TPictureKind kind = picture.Kind();
        std::string mimeType = PictureKindMimeType(kind);
        // The file's own bytes: a photo opened is stored as the user gave
        // it, not encoded again (a JPEG would lose quality and size).
        std::string bytes = picture.SourceBytes() ? *picture.SourceBytes() : TPictureCodec::ForKind(kind).Encode(picture);
        Options.Format = FormatOf(mimeType);
        ReadOptions(bytes, kind);
        Take(std::move(picture), std::move(bytes), std::move(mimeType));
    } catch (const ECriticalTolvexException& error) {
        if (reason)
            *reason = error.what();
        return false;
    }
    // Both flags are set because the opened file is not yet in the object, and the stored
    // thumbnail and large copies were made from the old picture.
    pictureChanged_ = shapeChanged_ = true;
    return true;
}

std::string TImageEditModel::DimensionsText() const
{
    return TTranslation::OrEnglish(::Translation)
        .Format("Image size: $1 x $2", {std::to_string(picture_.Width()), std::to_string(picture_.Height())});
}

std::string TImageEditModel::FileText() const
{
    return TTranslation::OrEnglish(::Translation)
        .Format("$1: $2 bytes", {UpperSubtype(mimeType_), std::to_string(bytes_.size())});
}

void TImageEditModel::Store(TAbstractCObject& image, bool background)
{
    // An unchanged picture writes nothing, not even the background flag.
    if (!pictureChanged_)
        return;
    image.SetLangNumber("ImageWidth", kNoLanguageCode, picture_.Width(), 0);
    image.SetLangNumber("ImageHeight", kNoLanguageCode, picture_.Height(), 0);
    image.SetLangBoolean("IsBackgroundImage", kNoLanguageCode, background, 0);
    std::istringstream stream(bytes_);
    image.SetBinaryData("ImageData", kNoLanguageCode, mimeType_, stream, 0, nullptr);
    pictureChanged_ = shapeChanged_ = false;
}

// ---- the working copy ------------------------------------------------------------------------

void TImageEditModel::ResetWorkingCopy()
{
    working_ = picture_;
    pending_ = false;
    turned_ = false;
}

bool TImageEditModel::HasUnappliedChange() const
{
    // A pending preview counts only if it actually differs. A type preview that gives the same
    // pixels but a different format still counts, because Apply would store other bytes.
    return HasPicture() && pending_ && (!(working_ == picture_) || Options.Format != FormatOf(mimeType_));
}

void TImageEditModel::SetZoomText(const std::string& text)
{
    const int zoom = std::atoi(text.c_str());
    // atoi yields 0 for text with no number, so "abc" and "9" both give 100, and "5000" is capped
    // at 3200.
    Zoom = zoom < 10 ? 100 : std::min(zoom, 3200);
}

void TImageEditModel::ZoomIn()
{
    // This picks the first step above the current zoom (120 goes to 150); at 800 or more, nothing
    // changes.
    for (int step : ZoomSteps)
        if (step > Zoom) {
            Zoom = step;
            return;
        }
}

void TImageEditModel::ZoomOut()
{
    // This picks the largest step below the current zoom (120 goes to 100); at 25 or less, nothing
    // changes.
    for (auto it = std::rbegin(ZoomSteps); it != std::rend(ZoomSteps); ++it)
        if (*it < Zoom) {
            Zoom = *it;
            return;
        }
}

// ---- conversion -------------------------------------------------------------------------------

TImageEditModel::TFormat TImageEditModel::FormatOf(const std::string& mimeType)
{
    if (mimeType == "image/gif")
        return TFormat::Gif;
    if (mimeType == "image/bmp")
        return TFormat::Bitmap;
    // Icons fall under PNG; any type not listed, unknown ones included, is treated as JPEG.
    if (mimeType == "image/png" || mimeType == "application/x-ico")
        return TFormat::Png;
    return TFormat::Jpeg;
}

std::string TImageEditModel::MimeTypeOf(TFormat format)
{
    return PictureKindMimeType(KindOf(format));
}

bool TImageEditModel::Replace(const TPicture& source, std::string* reason)
{
    // The source is copied, so the alpha changes below never touch the caller's picture, which may
    // be picture_ itself.
    TPicture prepared = source;
    const TPictureKind kind = KindOf(Options.Format);
    // JPEG and bitmaps are opaque; a GIF is, but for its transparent colour.
    // A GIF's transparent pixels stay transparent; its opaque pixels of the
    // transparent colour stay opaque while that colour is the one the GIF
    // was read with (its table may hold the colour twice, once opaque), and
    // become transparent for a colour the user chose.
    if (kind != TPictureKind::Png) {
        const TRgb& key = Options.TransparentColor;
        const bool keyed = kind == TPictureKind::Gif && Options.Transparent;
        const bool ownKey = loadedKey_ && loadedKey_->Red == key.Red && loadedKey_->Green == key.Green &&
                            loadedKey_->Blue == key.Blue;
        for (int y = 0; y < prepared.Height(); ++y) {
            std::uint8_t* p = prepared.Row(y);
            for (int x = 0; x < prepared.Width(); ++x, p += 4) {
                const bool transparent =
                    keyed && (p[3] < 128 || (!ownKey && p[0] == key.Red && p[1] == key.Green && p[2] == key.Blue));
                p[3] = transparent ? 0 : 255;
            }
        }
    }
    try {
        // The quality is clamped so that a value outside 1 to 100 still gives a valid JPEG
        // encoder. Only the JPEG kind uses it.
        const TJpegCodec jpeg(std::clamp(Options.Quality, 1, 100));
        const TPictureCodec& codec = kind == TPictureKind::Jpeg ? jpeg : TPictureCodec::ForKind(kind);
        std::string bytes = kind == TPictureKind::Bitmap
                                ? TBmpCodec::EncodeDepth(prepared, static_cast<unsigned>(Options.Depth))
                                : codec.Encode(prepared);
        // The stored bytes are decoded again so that the picture shows exactly what was written,
        // including a JPEG's loss and a GIF's reduced palette.
        TPicture decoded = codec.Decode(bytes);
        // Take also resets the working copy, which clears pending_ and turned_. Callers that need
        // turned_ must read it before this call.
        Take(std::move(decoded), std::move(bytes), MimeTypeOf(Options.Format));
    } catch (const ECriticalTolvexException& error) {
        if (reason)
            *reason = error.what();
        return false;
    }
    pictureChanged_ = true;
    return true;
}

void TImageEditModel::PreviewType()
{
    if (!HasPicture())
        return;
    // What Apply would store, shown without changing the picture.
    const TPicture picture = picture_;
    const std::string bytes = bytes_;
    const std::string mimeType = mimeType_;
    const bool changed = pictureChanged_;
    TPicture preview;
    if (Replace(picture, nullptr))
        preview = picture_;
    picture_ = picture;
    bytes_ = bytes;
    mimeType_ = mimeType;
    pictureChanged_ = changed;
    // If the conversion fails, the preview is the unchanged picture; pending_ is still set, but
    // HasUnappliedChange compares pixels and format.
    working_ = preview.IsEmpty() ? picture_ : preview;
    pending_ = true;
}

bool TImageEditModel::ApplyType(std::string* reason)
{
    // This converts the picture itself, not the working copy, so a turn or effect still pending is
    // dropped by Take.
    return HasPicture() && Replace(picture_, reason);
}

// ---- sizes -------------------------------------------------------------------------------------

void TImageEditModel::StartResample()
{
    ResetWorkingCopy();
    Sizes.Width = picture_.Width();
    Sizes.Height = picture_.Height();
    Sizes.WidthPercent = Sizes.HeightPercent = 100;
}

namespace {

// Value * Numerator / Denominator truncated, in 64 bits, kept to int.
int Ratio(std::int64_t value, std::int64_t numerator, std::int64_t denominator)
{
    if (denominator <= 0)
        return 0;
    // The product is taken in 64 bits so that large sizes cannot overflow. Negative results become
    // 0, and huge ones are held at one billion so the cast to int stays in range.
    return static_cast<int>(std::clamp<std::int64_t>(value * numerator / denominator, 0, 1'000'000'000));
}

}  // namespace

void TImageEditModel::WidthTyped(int width)
{
    const int w = working_.Width();
    if (width <= 0 || w <= 0)
        return;
    Sizes.Width = width;
    // For a working copy of 400 x 300, typing 200 gives 200*100/400 = 50 percent, and with
    // KeepAspect the height becomes 200*300/400 = 150.
    Sizes.WidthPercent = Ratio(width, 100, w);
    if (Sizes.KeepAspect) {
        Sizes.Height = Ratio(width, working_.Height(), w);
        Sizes.HeightPercent = Sizes.WidthPercent;
    }
}

void TImageEditModel::HeightTyped(int height)
{
    const int h = working_.Height();
    if (height <= 0 || h <= 0)
        return;
    Sizes.Height = height;
    Sizes.HeightPercent = Ratio(height, 100, h);
    if (Sizes.KeepAspect) {
        Sizes.Width = Ratio(height, working_.Width(), h);
        Sizes.WidthPercent = Sizes.HeightPercent;
    }
}

void TImageEditModel::WidthPercentTyped(int percent)
{
    // A percent that rounds to zero pixels is refused: 1 percent of a 50 pixel width gives 50/100
    // = 0, and the fields stay as they were.
    const int width = Ratio(percent, working_.Width(), 100);
    if (percent <= 0 || width <= 0)
        return;
    Sizes.WidthPercent = percent;
    Sizes.Width = width;
    if (Sizes.KeepAspect) {
        Sizes.Height = Ratio(percent, working_.Height(), 100);
        Sizes.HeightPercent = percent;
    }
}

void TImageEditModel::HeightPercentTyped(int percent)
{
    const int height = Ratio(percent, working_.Height(), 100);
    if (percent <= 0 || height <= 0)
        return;
    Sizes.HeightPercent = percent;
    Sizes.Height = height;
    if (Sizes.KeepAspect) {
        Sizes.Width = Ratio(percent, working_.Width(), 100);
        Sizes.WidthPercent = percent;
    }
}

void TImageEditModel::Turn(TTransformMode mode)
{
    if (working_.IsEmpty())
        return;
    working_ = TPictureTransform::Apply(working_, mode);
    if (mode == TTransformMode::RotateClockwise || mode == TTransformMode::RotateCounterClockwise)
        std::swap(Sizes.Width, Sizes.Height);
    pending_ = turned_ = true;
}

void TImageEditModel::RotateLeft() { Turn(TTransformMode::RotateCounterClockwise); }
void TImageEditModel::RotateRight() { Turn(TTransformMode::RotateClockwise); }
void TImageEditModel::FlipHorizontal() { Turn(TTransformMode::FlipLeftToRight); }
void TImageEditModel::FlipVertical() { Turn(TTransformMode::FlipTopToBottom); }

bool TImageEditModel::ApplyResample(std::string* reason)
{
    if (working_.IsEmpty())
        return false;
    const std::int64_t width = Sizes.Width;
    const std::int64_t height = Sizes.Height;
    // The check runs in 64 bits, so 100000 x 100000 is refused with a reason instead of wrapping
    // around.
    if (width <= 0 || height <= 0 || width * height > TPicture::MaxPixels) {
        if (reason)
            *reason = "The size " + std::to_string(width) + " x " + std::to_string(height) +
                      " is not possible: a picture has at most " + std::to_string(TPicture::MaxPixels) + " pixels.";
        return false;
    }
    // The comparison is with the working copy, which may have been turned. When the typed size
    // matches it, the turned pixels are stored without scaling.
    const bool resized = width != working_.Width() || height != working_.Height();
    // turned_ is read before Replace because Take clears it.
    const bool turned = turned_;
    TPicture source;
    try {
        source = resized ? TPictureScaler::Scale(working_, static_cast<int>(width), static_cast<int>(height)) : working_;
    } catch (const ECriticalTolvexException& error) {
        if (reason)
            *reason = error.what();
        return false;
    }
    if (!Replace(source, reason))
        return false;
    shapeChanged_ = shapeChanged_ || resized || turned;
    // The fields restart from the new picture, so 100 percent again means its own size.
    StartResample();
    return true;
}

// ---- crop --------------------------------------------------------------------------------------

void TImageEditModel::StartCrop()
{
    ResetWorkingCopy();
    // The rectangle starts as the whole picture, 1-based and inclusive, so an Apply left untouched
    // crops nothing.
    CropRect = {1, 1, picture_.Width(), picture_.Height()};
}

std::optional<TImageEditModel::TCropRect> TImageEditModel::CropPreview() const
{
    if (!HasPicture())
        return std::nullopt;
    const auto clampX = [&](int v) { return std::clamp(v - 1, 0, picture_.Width() - 1); };
    const auto clampY = [&](int v) { return std::clamp(v - 1, 0, picture_.Height() - 1); };
    // Each edge is made 0-based and held inside the picture. On a 100 x 80 picture, {0, 0, 150,
    // 90} gives {0, 0, 99, 79}.
    return TCropRect{clampX(CropRect.Left), clampY(CropRect.Top), clampX(CropRect.Right), clampY(CropRect.Bottom)};
}

bool TImageEditModel::ApplyCrop(std::string* reason)
{
    if (!HasPicture())
        return false;
    const int left = std::max(CropRect.Left, 1);
    const int top = std::max(CropRect.Top, 1);
    const int right = std::min(CropRect.Right, picture_.Width());
    const int bottom = std::min(CropRect.Bottom, picture_.Height());
    // A rectangle that is the whole picture after clamping returns false with no reason, so the
    // caller has no error to show.
    if (left == 1 && top == 1 && right == picture_.Width() && bottom == picture_.Height())
        return false;
    if (left > right || top > bottom) {
        if (reason)
            *reason = "The rectangle to crop to is empty.";
        return false;
    }
    // For {11, 11, 60, 40} this gives 50 x 30 pixels, each row copied from column 10 of picture
    // row 10 + y, at 4 bytes a pixel. The crop reads the picture, not the working copy.
    TPicture cropped(right - left + 1, bottom - top + 1);
    const std::size_t rowBytes = static_cast<std::size_t>(cropped.Width()) * 4;
    for (int y = 0; y < cropped.Height(); ++y)
        std::copy_n(picture_.Row(top - 1 + y) + static_cast<std::size_t>(left - 1) * 4, rowBytes, cropped.Row(y));
    if (!Replace(cropped, reason))
        return false;
    shapeChanged_ = true;
    // The rectangle is reset to the cropped picture, so a second Apply does nothing.
    StartCrop();
    return true;
}

// ---- previews ----------------------------------------------------------------------------------

void TImageEditModel::PreviewBorder(int offset, TRgb color, int transparency)
{
    // Each preview starts from the picture again, so a new value replaces the earlier preview
    // instead of adding to it, and a turn that was not applied is dropped.
    ResetWorkingCopy();
    TPictureEffects::Border(working_, offset, color, transparency);
    pending_ = true;
}

void TImageEditModel::PreviewMonochrome(TRgb dark, TRgb light)
{
    ResetWorkingCopy();
    TPictureEffects::Monochrome(working_, dark, light);
    pending_ = true;
}

void TImageEditModel::PreviewEffect(int effectId, int slider)
{
    ResetWorkingCopy();
    const int amount = EffectAmount(effectId, slider);
    // The same noise for the same slider position, so that Apply keeps what was shown.
    std::mt19937 random(randomSeed_);
    switch (effectId) {
    case 1: TPictureEffects::GaussianBlur(working_, amount); break;
    case 2: TPictureEffects::SplitBlur(working_, amount); break;
    case 3: TPictureEffects::AddColorNoise(working_, amount, random); break;
    case 4: TPictureEffects::AddMonoNoise(working_, amount, random); break;
    case 5: TPictureEffects::Contrast(working_, amount); break;
    case 6: TPictureEffects::Lightness(working_, amount); break;
    case 7: TPictureEffects::Darkness(working_, amount); break;
    case 8: TPictureEffects::Saturation(working_, amount); break;
    case 9: TPictureEffects::SplitLight(working_, amount); break;
    // An unknown id leaves the reset working copy with pending_ cleared.
    default: return;
    }
    pending_ = true;
}

bool TImageEditModel::ApplyPreview(std::string* reason)
{
    if (working_.IsEmpty())
        return false;
    const bool turned = turned_;
    if (!Replace(working_, reason))
        return false;
    shapeChanged_ = shapeChanged_ || turned;
    // A new seed after each Apply, so the next noise preview differs from the noise already
    // applied.
    ++randomSeed_;
    return true;
}
