/*
 * Decodes GIF bytes held in memory into a TPicture and encodes a TPicture as GIF bytes, both
 * through giflib with read and write callbacks over a std::string. Decoding walks the records in
 * order, keeps the transparent index named by the latest graphic control extension, and draws only
 * the first image in RGBA onto a picture covering both the logical screen and that image.
 * TransparentColor makes its own pass over the records without decoding any pixels. Encoding
 * quantizes the picture into a palette and index rows, then writes the screen descriptor, an
 * optional control extension, one image and its rows, and closes explicitly. Failures throw
 * ECriticalTolvexException with a reading or writing prefix, except in TransparentColor, which
 * answers none.
 */
#include "common/GifCodec.h"

#include "common/ColorQuantizer.h"
#include "common/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <gif_lib.h>

namespace {

const char* const ReadFailure = "The GIF picture cannot be read: ";
const char* const WriteFailure = "The picture cannot be written as GIF: ";

// Turns a giflib error code into the exception text; GifErrorString may give null, which becomes
// "unknown error".
[[noreturn]] void Fail(const char* what, int error)
{
    const char* text = GifErrorString(error);
    throw ECriticalTolvexException(std::string(what) + (text ? text : "unknown error"));
}

[[noreturn]] void Fail(const char* what, const char* reason)
{
    throw ECriticalTolvexException(std::string(what) + reason);
}

// ---- reading ----------------------------------------------------------------

struct TGifSource {
    // Not owned: it points at the caller's bytes, which outlive the reader because the reader is
    // closed before Decode or TransparentColor returns.
    const std::string* bytes;
    std::size_t position;
};

// giflib's input callback copies at most Length bytes from Position and returns how many. Example:
// with 10 bytes left and Length 256, 10 are copied and Position reaches the end, so the next call
// returns 0. A negative Length counts as 0.
int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length)
{
    auto* source = static_cast<TGifSource*>(gif->UserData);
    const std::size_t left = source->bytes->size() - source->position;
    const std::size_t count = std::min(left, static_cast<std::size_t>(std::max(length, 0)));
    std::memcpy(buffer, source->bytes->data() + source->position, count);
    source->position += count;
    return static_cast<int>(count);
}

struct TGifReaderCloser {
    // The close error is ignored because this runs while unwinding or after the data is already
    // read.
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using TGifReader = std::unique_ptr<GifFileType, TGifReaderCloser>;

// Reads the extension blocks of one extension; returns the transparent
// index of a graphic control extension, or Transparent unchanged.
int ReadExtension(GifFileType* gif, int transparent)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        Fail(ReadFailure, gif->Error);
    // block[0] is the length of the first sub-block and block + 1 its data. A later control
    // extension overrides the index an earlier one named.
    if (code == GRAPHICS_EXT_FUNC_CODE && block) {
        GraphicsControlBlock control;
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
            transparent = control.TransparentColor;
    }
    // The remaining sub-blocks must be consumed so that the reader stands at the next record.
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            Fail(ReadFailure, gif->Error);
    }
    return transparent;
}

// Row Index of the image in file order, for interlaced images too.
int ImageRow(int index, int height, bool interlaced)
{
    if (!interlaced)
        return index;
    // The four interlace passes start at rows 0, 4, 2 and 1 and step 8, 8, 4 and 2.
    static const int start[] = {0, 4, 2, 1};
    static const int step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        // Rows in a pass are the ceiling of (height - start) / step. For height 10 this gives 2,
        // 1, 2 and 5. Index 3 then skips 2 rows of pass 0 and 1 row of pass 1, and lands on row 2
        // in pass 2.
        const int rows = height > start[pass] ? (height - start[pass] + step[pass] - 1) / step[pass] : 0;
        if (index < rows)
            return start[pass] + index * step[pass];
        index -= rows;
    }
    // Reached only when Index is not below Height.
    return 0;
}

TPicture ReadFirstImage(GifFileType* gif, int transparent)
{
    if (DGifGetImageDesc(gif) == GIF_ERROR)
        Fail(ReadFailure, gif->Error);
    const GifImageDesc& desc = gif->Image;
    // A local colour table is preferred to the global one.
    const ColorMapObject* colors = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!colors)
        Fail(ReadFailure, "the image has no colour table");
    if (desc.Width <= 0 || desc.Height <= 0)
        Fail(ReadFailure, "the image has no width or no height");
    // These are computed in 64 bits so that Left + Width cannot overflow. The picture grows to
    // hold an image that reaches past the logical screen.
    const std::int64_t width = std::max<std::int64_t>(gif->SWidth, std::int64_t{desc.Left} + desc.Width);
    const std::int64_t height = std::max<std::int64_t>(gif->SHeight, std::int64_t{desc.Top} + desc.Height);
    TPicture picture(width, height, TPictureKind::Gif);

    std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
    for (int i = 0; i < desc.Height; ++i) {
        if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR)
            Fail(ReadFailure, gif->Error);
        // The image's rows sit Top rows down, and each pixel takes 4 bytes (RGBA), so a row starts
        // Left * 4 bytes in.
        std::uint8_t* out = picture.Row(desc.Top + ImageRow(i, desc.Height, desc.Interlace)) +
                            static_cast<std::size_t>(desc.Left) * 4;
        for (int x = 0; x < desc.Width; ++x, out += 4) {
            const int index = line[x];
            if (index >= colors->ColorCount)
                continue;  // stays transparent
            // A transparent pixel keeps the colour of its entry, invisible.
            const GifColorType& c = colors->Colors[index];
            out[0] = c.Red;
            out[1] = c.Green;
            out[2] = c.Blue;
            // NO_TRANSPARENT_COLOR is negative, so without a control extension every listed index
            // is opaque.
            out[3] = index == transparent ? 0 : 255;
        }
    }
    return picture;
}

// ---- writing ------------------------------------------------------------------

int WriteToString(GifFileType* gif, const GifByteType* data, int length)
{
    // Returning the full length tells giflib that all of it was written.
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data),
                                                     static_cast<std::size_t>(length));
    return length;
}

struct TGifWriterCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};
using TGifWriter = std::unique_ptr<GifFileType, TGifWriterCloser>;

struct TColorMapFree {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using TColorMap = std::unique_ptr<ColorMapObject, TColorMapFree>;

// A colour table of a power of two entries (at least 2) holding the palette.
TColorMap MakeColorMap(const std::vector<TRgba>& palette, int& bits)
{
    // Bits is the smallest count of at least 1 with 2^bits entries covering the palette. Example:
    // 5 colours give bits 3 and 8 entries, and the last 3 entries stay black.
    bits = 1;
    while ((1u << bits) < palette.size())
        ++bits;
    std::vector<GifColorType> colors(1u << bits, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
        colors[i] = {palette[i].Red, palette[i].Green, palette[i].Blue};
    TColorMap map(GifMakeMapObject(1 << bits, colors.data()));
    if (!map)
        Fail(WriteFailure, "no colour table");
    return map;
}

void Check(GifFileType* gif, int result)
{
    if (result == GIF_ERROR)
        Fail(WriteFailure, gif->Error);
}

}  // namespace

TPicture TGifCodec::Decode(const std::string& bytes) const
{
    TGifSource source{&bytes, 0};
    int error = 0;
    // Source lives on this stack frame; ReadFromMemory reaches it through the reader's user data.
    TGifReader gif(DGifOpen(&source, ReadFromMemory, &error));
    if (!gif)
        Fail(ReadFailure, error);
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR)
            Fail(ReadFailure, gif->Error);
        // Only the first image is decoded; the records after it are never read.
        if (type == IMAGE_DESC_RECORD_TYPE)
            return ReadFirstImage(gif.get(), transparent);
        if (type == EXTENSION_RECORD_TYPE)
            transparent = ReadExtension(gif.get(), transparent);
        else if (type == TERMINATE_RECORD_TYPE)
            Fail(ReadFailure, "the file holds no image");
    }
}

std::optional<TRgba> TGifCodec::TransparentColor(const std::string& bytes)
{
    TGifSource source{&bytes, 0};
    int error = 0;
    TGifReader gif(DGifOpen(&source, ReadFromMemory, &error));
    if (!gif)
        return std::nullopt;
    // A graphic control extension applies to the image that follows it.
    bool control = false;
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR)
            return std::nullopt;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                return std::nullopt;
            if (code == GRAPHICS_EXT_FUNC_CODE && block) {
                GraphicsControlBlock gcb;
                if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) {
                    control = true;
                    transparent = gcb.TransparentColor;
                }
            }
            while (block)
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    return std::nullopt;
        } else if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
                return std::nullopt;
            if (control) {
                const ColorMapObject* colors = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
                // A negative index (none named) or one beyond the colour table answers none.
                if (transparent < 0 || !colors || transparent >= colors->ColorCount)
                    return std::nullopt;
                const GifColorType& c = colors->Colors[transparent];
                return TRgba{c.Red, c.Green, c.Blue, 0};
            }
            // An image without the extension: its data is passed over.
            int codeSize = 0;
            GifByteType* block = nullptr;
            // The image's compressed data is skipped block by block so that the next record type
            // can be read.
            if (DGifGetCode(gif.get(), &codeSize, &block) == GIF_ERROR)
                return std::nullopt;
            while (block)
                if (DGifGetCodeNext(gif.get(), &block) == GIF_ERROR)
                    return std::nullopt;
        } else if (type == TERMINATE_RECORD_TYPE) {
            return std::nullopt;
        }
    }
}

std::string TGifCodec::Encode(const TPicture& picture) const
{
    if (picture.IsEmpty())
        Fail(WriteFailure, "the picture is empty");
    // GIF stores each side in 16 bits, which limits it to 65535.
    if (picture.Width() > MaxSide || picture.Height() > MaxSide)
        Fail(WriteFailure, "the picture is larger than 65535 pixels on a side");
    TQuantizedPicture quantized = TColorQuantizer::Quantize(picture);
    int bits = 1;
    // MakeColorMap sets Bits to the colour resolution of the table it returns, and the screen
    // descriptor reuses that value.
    const TColorMap colors = MakeColorMap(quantized.Palette, bits);

    std::string bytes;
    int error = 0;
    TGifWriter gif(EGifOpen(&bytes, WriteToString, &error));
    if (!gif)
        Fail(WriteFailure, error);
    // Asking for GIF89 only when there is a transparent index; the graphic control extension needs
    // that version.
    EGifSetGifVersion(gif.get(), quantized.TransparentIndex >= 0);
    Check(gif.get(), EGifPutScreenDesc(gif.get(), picture.Width(), picture.Height(), bits, 0, colors.get()));
    if (quantized.TransparentIndex >= 0) {
        // Fields are disposal, no user input, delay 0, and the palette index that marks
        // transparency.
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, quantized.TransparentIndex};
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        Check(gif.get(), EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension));
    }
    // One image at 0,0 covering the whole screen, not interlaced, with no local table, so the
    // global one applies.
    Check(gif.get(), EGifPutImageDesc(gif.get(), 0, 0, picture.Width(), picture.Height(), false, nullptr));
    // The indices are row-major with Width entries per row, so row y starts at y * Width.
    for (int y = 0; y < picture.Height(); ++y)
        Check(gif.get(), EGifPutLine(gif.get(), quantized.Indices.data() + static_cast<std::size_t>(y) * picture.Width(),
                                     picture.Width()));
    // Closing writes the trailer; a failure there leaves the file incomplete.
    GifFileType* open = gif.release();
    // After release the deleter no longer owns the handle, so the file is closed once and this
    // close's error can be reported.
    if (EGifCloseFile(open, &error) == GIF_ERROR)
        Fail(WriteFailure, error);
    return bytes;
}
