#pragma once
// Page results sent between a page worker process and the publisher: each
// message is framed as a four-byte length (little endian), a kind byte and
// its body; a body is written with TPageMessageWriter and read with
// TPageMessageReader (numbers as eight bytes little endian, texts as their
// length and bytes). A result's error travels as the kind of exception and
// its message and is raised again as the same kind.
//
//   std::string frame = TPageResultCodec::Frame('R', TPageResultCodec::Encode(result));
//   ... while (TPageResultCodec::NextFrame(buffer, kind, body)) ...
//   TPublishPageResult back = TPageResultCodec::Decode(body);
#include "publishing/PublishPageGenerator.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TPageMessageWriter {
public:
    void Number(std::int64_t value);
    void Text(std::string_view text);
    const std::string& Bytes() const { return bytes_; }
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// Raises EPublisherTolvexException when the body ends before what is read.
class TPageMessageReader {
public:
    explicit TPageMessageReader(std::string_view bytes) : bytes_(bytes) {}
    std::int64_t Number();
    int Int();
    std::string Text();
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    void Need(std::size_t count) const;
    std::string_view bytes_;
    std::size_t at_ = 0;
};

class TPageResultCodec {
public:
    // The longest body a frame may announce; a longer one means the stream is damaged.
    static constexpr std::uint32_t kMostBodyBytes = 1u << 30;

    static std::string Encode(const TPublishPageResult& result);
    static void Encode(const TPublishPageResult& result, TPageMessageWriter& writer);
    // Raises EPublisherTolvexException for a damaged body.
    static TPublishPageResult Decode(std::string_view body);
    static TPublishPageResult Decode(TPageMessageReader& reader);

    static std::string Frame(char kind, std::string_view body);
    // Takes the first whole frame off the front of Buffer: false while Buffer
    // holds none yet. Raises EPublisherTolvexException for a frame longer
    // than kMostBodyBytes.
    static bool NextFrame(std::string& buffer, char& kind, std::string& body);
    // The same without copying: the frame at At in Buffer, At moved past it.
    static bool NextFrame(std::string_view buffer, std::size_t& at, char& kind, std::string_view& body);
};
