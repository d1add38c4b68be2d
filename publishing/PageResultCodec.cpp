/*
 * Serializes page results for the trip between a page worker process and the publisher.
 * TPageMessageWriter appends little-endian eight-byte numbers and length-prefixed texts, and
 * TPageMessageReader reads them back in the same order, raising when bytes run short.
 * TPageResultCodec writes a result's events, its node name and its error through the writer. It
 * rebuilds them through the reader and wraps bodies in frames with a five-byte header. The
 * receiving side splits a byte stream back into frames with NextFrame, then decodes each body.
 */
#include "publishing/PageResultCodec.h"

#include "common/Exceptions.h"

#include <cstring>
#include <exception>

namespace {

// The kinds of error a result carries; the order is part of the stream.
enum class TErrorKind : int { None, Publisher, Critical, Fatal, Developer, Program, Other };

// Writes the low Count bytes of Value, least significant first; for example 0x0102 with Count 4
// gives 02 01 00 00.
void PutLittleEndian(std::string& bytes, std::uint64_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Precondition: Count bytes from At lie inside Bytes; callers check this with Need or the frame
// length test first.
std::uint64_t GetLittleEndian(std::string_view bytes, std::size_t at, int count)
{
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// The first matching catch wins, so the order of these clauses decides the kind an exception is
// sent as. Anything not derived from std::exception still travels, as Other with a fixed message.
std::pair<TErrorKind, std::string> Describe(const std::exception_ptr& error)
{
    if (!error)
        return {TErrorKind::None, {}};
    try {
        std::rethrow_exception(error);
    } catch (const EPublisherTolvexException& e) {
        return {TErrorKind::Publisher, e.what()};
    } catch (const ECriticalTolvexException& e) {
        return {TErrorKind::Critical, e.what()};
    } catch (const EFatalTolvexException& e) {
        return {TErrorKind::Fatal, e.what()};
    } catch (const EDeveloperTolvexException& e) {
        return {TErrorKind::Developer, e.what()};
    } catch (const ETolvexException& e) {
        return {TErrorKind::Program, e.what()};
    } catch (const std::exception& e) {
        return {TErrorKind::Other, e.what()};
    } catch (...) {
        return {TErrorKind::Other, "Unknown error"};
    }
}

// Mirrors Describe: each kind becomes a fresh exception of that type carrying the sent message.
// Other comes back as std::runtime_error, so the receiver cannot tell the original std type.
std::exception_ptr Rebuild(TErrorKind kind, const std::string& message)
{
    switch (kind) {
    case TErrorKind::None:
        return nullptr;
    case TErrorKind::Publisher:
        return std::make_exception_ptr(EPublisherTolvexException(message));
    case TErrorKind::Critical:
        return std::make_exception_ptr(ECriticalTolvexException(message));
    case TErrorKind::Fatal:
        return std::make_exception_ptr(EFatalTolvexException(message));
    case TErrorKind::Developer:
        return std::make_exception_ptr(EDeveloperTolvexException(message));
    case TErrorKind::Program:
        return std::make_exception_ptr(ETolvexException(message));
    case TErrorKind::Other:
        return std::make_exception_ptr(std::runtime_error(message));
    }
    // Reached only for a value outside the enum; Decode checks the range before calling.
    throw EPublisherTolvexException("Damaged page result: unknown error kind");
}

}  // namespace

void TPageMessageWriter::Number(std::int64_t value)
{
    // Negative values travel as their two's-complement bit pattern and come back unchanged through
    // the cast in Number.
    PutLittleEndian(bytes_, static_cast<std::uint64_t>(value), 8);
}

void TPageMessageWriter::Text(std::string_view text)
{
    Number(static_cast<std::int64_t>(text.size()));
    bytes_.append(text);
}

// At never passes the size, so the subtraction cannot wrap.
void TPageMessageReader::Need(std::size_t count) const
{
    if (bytes_.size() - at_ < count)
        throw EPublisherTolvexException("Damaged page result: it ends too early");
}

std::int64_t TPageMessageReader::Number()
{
    Need(8);
    const auto value = static_cast<std::int64_t>(GetLittleEndian(bytes_, at_, 8));
    at_ += 8;
    return value;
}

int TPageMessageReader::Int()
{
    // Keeps only what fits an int; the stream itself always carries eight bytes.
    return static_cast<int>(Number());
}

std::string TPageMessageReader::Text()
{
    const std::int64_t size = Number();
    // The length is checked for sign and then for bytes left before anything is copied, so a
    // damaged length cannot cause an oversized read.
    if (size < 0)
        throw EPublisherTolvexException("Damaged page result: negative length");
    Need(static_cast<std::size_t>(size));
    std::string text(bytes_.substr(at_, static_cast<std::size_t>(size)));
    at_ += static_cast<std::size_t>(size);
    return text;
}

void TPageResultCodec::Encode(const TPublishPageResult& result, TPageMessageWriter& writer)
{
    // The field order written here must match Decode's step for step; the flags decide whether the
    // name texts and the node name follow.
    writer.Number(static_cast<std::int64_t>(result.Events.size()));
    for (const TPublishPageEvent& event : result.Events) {
        writer.Number(static_cast<int>(event.Kind));
        writer.Text(event.Text);
        writer.Number(event.PageNumber);
        writer.Text(event.Extension);
        writer.Number(event.HasNames ? 1 : 0);
        if (event.HasNames) {
            writer.Text(event.Names.WithIndex);
            writer.Text(event.Names.WithoutIndex);
            writer.Text(event.Names.WithAltName);
        }
    }
    writer.Number(result.HasNodeName ? 1 : 0);
    if (result.HasNodeName)
        writer.Text(result.NodeName);
    const auto [kind, message] = Describe(result.Error);
    writer.Number(static_cast<int>(kind));
    // The message follows only for a real error, so a result without one ends right after its
    // kind.
    if (kind != TErrorKind::None)
        writer.Text(message);
}

std::string TPageResultCodec::Encode(const TPublishPageResult& result)
{
    TPageMessageWriter writer;
    Encode(result, writer);
    return writer.Take();
}

TPublishPageResult TPageResultCodec::Decode(TPageMessageReader& reader)
{
    TPublishPageResult result;
    const std::int64_t count = reader.Number();
    // Every event takes at least 40 bytes: a count beyond what could follow is damage.
    if (count < 0 || count > static_cast<std::int64_t>(kMostBodyBytes / 40))
        throw EPublisherTolvexException("Damaged page result: bad event count");
    // The count check above bounds this reservation to about 26 million events, whatever the
    // stream claims.
    result.Events.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        TPublishPageEvent event;
        const int kind = reader.Int();
        if (kind < static_cast<int>(TPublishPageEvent::TKind::FurtherPage) ||
            kind > static_cast<int>(TPublishPageEvent::TKind::Pdf))
            throw EPublisherTolvexException("Damaged page result: unknown event kind");
        event.Kind = static_cast<TPublishPageEvent::TKind>(kind);
        event.Text = reader.Text();
        event.PageNumber = reader.Int();
        event.Extension = reader.Text();
        event.HasNames = reader.Number() != 0;
        if (event.HasNames) {
            event.Names.WithIndex = reader.Text();
            event.Names.WithoutIndex = reader.Text();
            event.Names.WithAltName = reader.Text();
        }
        result.Events.push_back(std::move(event));
    }
    result.HasNodeName = reader.Number() != 0;
    if (result.HasNodeName)
        result.NodeName = reader.Text();
    const int kind = reader.Int();
    if (kind < static_cast<int>(TErrorKind::None) || kind > static_cast<int>(TErrorKind::Other))
        throw EPublisherTolvexException("Damaged page result: unknown error kind");
    // The reader is left just past the result, which lets Handle read a result after its index in
    // the same body.
    if (kind != static_cast<int>(TErrorKind::None))
        result.Error = Rebuild(static_cast<TErrorKind>(kind), reader.Text());
    return result;
}

TPublishPageResult TPageResultCodec::Decode(std::string_view body)
{
    TPageMessageReader reader(body);
    TPublishPageResult result = Decode(reader);
    // Trailing bytes mean writer and reader disagree on the layout, so they are treated as damage.
    if (!reader.AtEnd())
        throw EPublisherTolvexException("Damaged page result: bytes after its end");
    return result;
}

std::string TPageResultCodec::Frame(char kind, std::string_view body)
{
    std::string frame;
    // Header is four length bytes plus the kind byte, hence the 5.
    frame.reserve(5 + body.size());
    PutLittleEndian(frame, body.size(), 4);
    frame.push_back(kind);
    frame.append(body);
    return frame;
}

bool TPageResultCodec::NextFrame(std::string_view buffer, std::size_t& at, char& kind, std::string_view& body)
{
    if (buffer.size() - at < 5)
        return false;
    const auto size = static_cast<std::uint32_t>(GetLittleEndian(buffer, at, 4));
    // The length is judged before waiting for the body, so a damaged header raises at once rather
    // than leaving the caller waiting for a gigabyte that never comes.
    if (size > kMostBodyBytes)
        throw EPublisherTolvexException("Damaged page worker stream: a message of " + std::to_string(size) + " bytes");
    if (buffer.size() - at - 5 < size)
        return false;
    kind = buffer[at + 4];
    body = buffer.substr(at + 5, size);
    // Example: header 03 00 00 00 'R' plus three body bytes moves At by 8.
    at += 5 + size;
    return true;
}

bool TPageResultCodec::NextFrame(std::string& buffer, char& kind, std::string& body)
{
    std::size_t at = 0;
    std::string_view view;
    if (!NextFrame(buffer, at, kind, view))
        return false;
    // The body is copied before the erase because the view points into Buffer.
    body.assign(view);
    buffer.erase(0, at);
    return true;
}
