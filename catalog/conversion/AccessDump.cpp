/*
 * Writes and reads the reader program's record stream. Each writer function puts a tag byte and
 * then its fields through PutNumber and PutText. TReader counts the bytes left of the known stream
 * size. It throws the damaged message on a read past that size, a short read, an unknown tag or an
 * out-of-range flag or kind byte, so a cut or corrupt stream never passes as a record.
 */
#include "catalog/conversion/AccessDump.h"

#include "common/Exceptions.h"

namespace access_dump {

namespace {

// Least significant byte first, whatever the host's byte order: 300 becomes 2C 01 00 00.
void PutNumber(std::FILE* out, std::uint32_t number)
{
    const unsigned char bytes[4] = {static_cast<unsigned char>(number), static_cast<unsigned char>(number >> 8),
                                    static_cast<unsigned char>(number >> 16), static_cast<unsigned char>(number >> 24)};
    std::fwrite(bytes, 1, sizeof bytes, out);
}

void PutText(std::FILE* out, const std::string& text)
{
    PutNumber(out, static_cast<std::uint32_t>(text.size()));
    std::fwrite(text.data(), 1, text.size(), out);
}

}  // namespace

void WriteTable(std::FILE* out, const std::string& name, bool system)
{
    std::fputc(kTable, out);
    std::fputc(system ? 1 : 0, out);
    PutText(out, name);
}

void WriteColumns(std::FILE* out, const std::vector<TAccessColumn>& columns)
{
    std::fputc(kColumns, out);
    PutNumber(out, static_cast<std::uint32_t>(columns.size()));
    for (const TAccessColumn& column : columns) {
        std::fputc(static_cast<int>(column.Kind), out);
        PutText(out, column.Name);
    }
}

void WriteRow(std::FILE* out, const std::vector<TAccessValue>& values)
{
    std::fputc(kRow, out);
    PutNumber(out, static_cast<std::uint32_t>(values.size()));
    for (const TAccessValue& value : values) {
        // The flag is 1 for a null. A null has no data after its flag.
        std::fputc(value.Null ? 1 : 0, out);
        if (!value.Null)
            PutText(out, value.Data);
    }
}

void WriteRefused(std::FILE* out, const std::string& message)
{
    std::fputc(kRefused, out);
    PutText(out, message);
}

void WriteEnd(std::FILE* out)
{
    std::fputc(kEnd, out);
}

TReader::TReader(std::FILE* in, std::uint64_t size, std::string damaged)
    : in_(in), left_(size), damaged_(std::move(damaged))
{
}

void TReader::Read(char* into, std::size_t bytes)
{
    // Checking against left_ first keeps any read within the size the stream was given.
    if (bytes > left_ || std::fread(into, 1, bytes, in_) != bytes)
        throw ECriticalTolvexException(damaged_);
    left_ -= bytes;
}

char TReader::Next()
{
    // 0 means nothing is left. The callers treat it like an unknown tag, so a stream without 'Z'
    // counts as damaged.
    if (left_ == 0)
        return 0;
    char tag = 0;
    Read(&tag, 1);
    if (tag != kTable && tag != kColumns && tag != kRow && tag != kRefused && tag != kEnd)
        throw ECriticalTolvexException(damaged_);
    return tag;
}

std::uint32_t TReader::Count()
{
    unsigned char bytes[4];
    Read(reinterpret_cast<char*>(bytes), sizeof bytes);
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint32_t TReader::Count(std::uint64_t leastBytesEach)
{
    const std::uint32_t count = Count();
    // With 100 bytes left and 5 bytes each, any count above 20 throws before a vector of that size
    // is made. A LeastBytesEach of 0 skips the check.
    if (leastBytesEach > 0 && count > left_ / leastBytesEach)
        throw ECriticalTolvexException(damaged_);
    return count;
}

bool TReader::Flag()
{
    char flag = 0;
    Read(&flag, 1);
    if (flag != 0 && flag != 1)
        throw ECriticalTolvexException(damaged_);
    return flag == 1;
}

std::string TReader::Text()
{
    const std::uint32_t size = Count();
    // The length is checked before the string is allocated, so a bad length cannot allocate a huge
    // buffer.
    if (size > left_)
        throw ECriticalTolvexException(damaged_);
    std::string text(size, '\0');
    Read(text.data(), size);
    return text;
}

TAccessColumn TReader::Column()
{
    char kind = 0;
    Read(&kind, 1);
    // The kind byte must lie between the Integer and Binary enumerators.
    if (kind < static_cast<char>(TAccessColumn::TKind::Integer) || kind > static_cast<char>(TAccessColumn::TKind::Binary))
        throw ECriticalTolvexException(damaged_);
    TAccessColumn column;
    column.Kind = static_cast<TAccessColumn::TKind>(kind);
    column.Name = Text();
    return column;
}

TAccessValue TReader::Value()
{
    TAccessValue value;
    // A true flag means a null value, which has no text.
    value.Null = Flag();
    if (!value.Null)
        value.Data = Text();
    return value;
}

}  // namespace access_dump
