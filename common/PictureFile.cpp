/*
 * Turns a file or a string of downloaded bytes into a TPicture, with the checks in a fixed order:
 * size against MaxBytes, then the format from the leading bytes, then the codec for that format.
 * Load is ReadBytes followed by Decode. Every refusal goes through Refuse, so callers catch one
 * exception type whose message the user can act on.
 */
#include "common/PictureFile.h"

#include "common/Exceptions.h"
#include "common/FileContent.h"
#include "common/PictureCodec.h"

#include <filesystem>
#include <system_error>

namespace {

[[noreturn]] void Refuse(const std::string& text)
{
    throw ECriticalTolvexException(text);
}

std::string TooLarge(std::int64_t bytes)
{
    // Rounds up to whole megabytes, so a file just over the limit never shows as equal to it:
    // 67108865 bytes gives (67108865 + 1048575) / 1048576 = 65 MB against 64.
    constexpr std::int64_t megabyte = 1024 * 1024;
    return "The picture file is too large: " + std::to_string((bytes + megabyte - 1) / megabyte) + " MB (at most " +
           std::to_string(TPictureFile::MaxBytes / megabyte) + " MB).";
}

}  // namespace

std::optional<TPictureKind> TPictureFile::KindOfBytes(const std::string& bytes)
{
    // compare on a shorter string compares only the bytes it has, which then differ from the
    // magic; so short or empty data yields nullopt and does not throw.
    auto startsWith = [&bytes](const std::string& magic) { return bytes.compare(0, magic.size(), magic) == 0; };
    if (startsWith("\xFF\xD8\xFF"))
        return TPictureKind::Jpeg;
    if (startsWith("\x89PNG\r\n\x1A\n"))
        return TPictureKind::Png;
    if (startsWith("GIF87a") || startsWith("GIF89a"))
        return TPictureKind::Gif;
    if (startsWith("BM"))
        return TPictureKind::Bitmap;
    // The signature holds zero bytes, so its length is given explicitly; a literal alone would end
    // at the first zero and give an empty magic that every string starts with.
    if (startsWith(std::string("\0\0\1\0", 4)))
        return TPictureKind::Icon;
    return std::nullopt;
}

std::string TPictureFile::ReadBytes(const std::string& fileName)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(fileName, error);
    // is_regular_file is reached only when file_size succeeded, and it turns away special files
    // that still report a size.
    if (error || !std::filesystem::is_regular_file(fileName, error))
        Refuse("The file \"" + fileName + "\" cannot be read.");
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (size > static_cast<std::uintmax_t>(MaxBytes))
        Refuse(TooLarge(static_cast<std::int64_t>(size)));
    const std::optional<std::string> bytes = ReadFileContent(fileName);
    if (!bytes)
        Refuse("The file \"" + fileName + "\" cannot be read.");
    return *bytes;
}

TPicture TPictureFile::Load(const std::string& fileName)
{
    return Decode(ReadBytes(fileName));
}

TPicture TPictureFile::Decode(const std::string& bytes)
{
    // Downloaded bytes reach Decode without ReadBytes, so the limit is checked here as well.
    if (static_cast<std::int64_t>(bytes.size()) > MaxBytes)
        Refuse(TooLarge(static_cast<std::int64_t>(bytes.size())));
    const std::optional<TPictureKind> kind = KindOfBytes(bytes);
    if (!kind)
        Refuse("The data is no picture of a known format (JPEG, PNG, GIF, BMP or ICO).");
    // The codec follows the kind found in the bytes, not a file name or a declared type.
    TPicture picture = TPictureCodec::ForKind(*kind).Decode(bytes);
    // Stored unchanged, a picture is stored as these bytes: a photo keeps
    // its quality, a GIF the frames its pixels do not hold.
    picture.SetSourceBytes(std::make_shared<const std::string>(bytes));
    return picture;
}
