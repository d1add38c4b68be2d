/*
 * Reads and writes icon files. The decoder reads the directory at the start of the file and sorts
 * its entries largest and deepest first. It then returns the first entry that decodes: as PNG when
 * the entry's data starts with the PNG signature, otherwise as a bitmap through TBmpCodec. A
 * failing entry is set aside so the next one can be tried, and only when none succeeds is the
 * first failure raised again. The encoder writes a directory with one entry, followed by a 32-bit
 * bitmap made by TBmpCodec.
 */
#include "common/IcoCodec.h"

#include "common/BmpCodec.h"
#include "common/PictureBytes.h"
#include "common/PictureHeaderSize.h"
#include "common/PngCodec.h"

#include <algorithm>
#include <vector>

namespace {

// The header is three 16-bit words: a zero word, the type and the entry count. Each entry holds
// width and height bytes, the bit count at +6, the data size at +8 and the data offset at +12.
constexpr std::uint64_t DirectoryHeaderSize = 6;
constexpr std::uint64_t EntrySize = 16;
constexpr std::size_t MaxAttempts = 8;
constexpr std::string_view PngSignature("\x89PNG\r\n\x1a\n", 8);

struct TIconEntry {
    int side = 0;  // the larger of width and height as the directory gives them
    int bitCount = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

std::vector<TIconEntry> ReadDirectory(const TPictureByteReader& in)
{
    // Types 1 and 2 are both accepted, and the encoder writes 1.
    if (in.U16(0) != 0 || (in.U16(2) != 1 && in.U16(2) != 2))
        in.Fail("no icon header");
    const unsigned count = in.U16(4);
    if (count == 0)
        in.Fail("the icon holds no image");
    // The whole directory must fit before any entry is read. The count is at most 65535, so the
    // byte count stays small.
    in.Need(DirectoryHeaderSize, count * EntrySize);
    std::vector<TIconEntry> entries;
    for (unsigned i = 0; i < count; ++i) {
        const std::uint64_t at = DirectoryHeaderSize + i * EntrySize;
        // A zero byte means 256. The encoder writes 256 as 0, so its output reads back.
        const int width = in.U8(at) == 0 ? 256 : in.U8(at);
        const int height = in.U8(at + 1) == 0 ? 256 : in.U8(at + 1);
        entries.push_back({std::max(width, height), in.U16(at + 6), in.U32(at + 8), in.U32(at + 12)});
    }
    // Largest first, then deepest colours; equal entries keep their order.
    std::stable_sort(entries.begin(), entries.end(), [](const TIconEntry& a, const TIconEntry& b) {
        // Example: entries 32/32-bit, 256/8-bit and 256/32-bit sort to 256/32, 256/8 and then
        // 32/32.
        return a.side != b.side ? a.side > b.side : a.bitCount > b.bitCount;
    });
    return entries;
}

TPicture DecodeEntry(const TPictureByteReader& in, const TIconEntry& entry)
{
    const std::string_view data = in.Slice(entry.offset, entry.size);
    if (data.substr(0, PngSignature.size()) == PngSignature) {
        // The embedded picture's own header is checked before its pixels are made.
        if (const auto size = PictureHeaderSize(data); !size || size->Width > TIcoCodec::MaxSide ||
                                                       size->Height > TIcoCodec::MaxSide)
            throw ECriticalTolvexException("An icon cannot be larger than 256 x 256 pixels");
        // The header check above keeps a PNG from claiming a size beyond MaxSide, whatever side
        // the directory gives it.
        TPicture picture = TPngCodec().Decode(std::string(data));
        picture.SetKind(TPictureKind::Icon);
        return picture;
    }
    return TBmpCodec::DecodeDib(data, std::nullopt, true, "icon");
}

}  // namespace

TPicture TIcoCodec::Decode(const std::string& bytes) const
{
    const TPictureByteReader in(bytes, "icon");
    std::string firstError;
    std::vector<std::uint32_t> tried;
    for (const TIconEntry& entry : ReadDirectory(in)) {
        // Each image is tried once, and only a few of them: a damaged
        // directory must not make the reader decode the same data many times.
        if (std::find(tried.begin(), tried.end(), entry.offset) != tried.end())
            continue;
        // Repeats are skipped before this count is checked, so entries sharing an offset cost one
        // attempt. For example, 20 entries at one offset make a single decode.
        if (tried.size() == MaxAttempts)
            break;
        tried.push_back(entry.offset);
        try {
            return DecodeEntry(in, entry);
        } catch (const ECriticalTolvexException& error) {
            if (firstError.empty())
                firstError = error.what();
        }
    }
    // Reached only after every attempted entry threw. The directory is never empty, so at least
    // one entry is always tried.
    throw ECriticalTolvexException(firstError);
}

std::string TIcoCodec::Encode(const TPicture& picture) const
{
    if (picture.IsEmpty())
        throw ECriticalTolvexException("An empty picture cannot be written as an icon");
    if (picture.Width() > MaxSide || picture.Height() > MaxSide)
        throw ECriticalTolvexException("An icon cannot be larger than 256 x 256 pixels");
    const std::string image = TBmpCodec::EncodeIconDib(picture);
    TPictureByteWriter out;
    out.U16(0);
    out.U16(1);  // icon
    out.U16(1);  // one image
    // The 256 check above leaves 256 as the largest side, which % 256 turns into 0.
    out.U8(static_cast<std::uint8_t>(picture.Width() % 256));  // 256 is written as 0
    out.U8(static_cast<std::uint8_t>(picture.Height() % 256));
    out.U8(0);   // no colour table
    out.U8(0);
    out.U16(1);  // planes
    out.U16(32); // bits a pixel
    out.U32(static_cast<std::uint32_t>(image.size()));
    // The image starts right after the single entry, at 6 + 16 = 22.
    out.U32(static_cast<std::uint32_t>(DirectoryHeaderSize + EntrySize));
    out.Append(image);
    return std::move(out.Bytes());
}
