// The page results that worker processes send back: every kind of event
// and of error comes back as it was sent, frames are taken whole from a
// stream that arrives in pieces, and damage is refused instead of read.
#include "publishing/PageResultCodec.h"

#include "common/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace {

using TKind = TPublishPageEvent::TKind;

TPublishPageResult EveryKindOfEvent()
{
    TPublishPageResult result;
    // The explicit 18 keeps the zero byte inside the literal. It also counts the literal's closing
    // zero, so the text ends in a zero byte as well. The CR LF and a 0xff byte travel along too.
    result.Events.push_back({TKind::Page, std::string("<html>\0\xff\r\n</html>", 18), 1, "html", true,
                             {"index.html", "100001.html", "home page.html"}});
    result.Events.push_back({TKind::FurtherPage, "", 2, "", false, {}});
    result.Events.push_back({TKind::Page, "second", 2, "php", true, {"100001-2.php", "100001-2.php", "x.php"}});
    result.Events.push_back({TKind::Beyond, "", 1001, "", false, {}});
    result.Events.push_back({TKind::Failed, "No template for \xc3\xa4", 3, "asp", false, {}});
    result.Events.push_back({TKind::Pdf, "", 0, "", false, {}});
    result.HasNodeName = true;
    // The non-ASCII bytes, ampersand and quotes check that the node name is carried as raw bytes.
    result.NodeName = "Caf\xc3\xa9 & \"Bar\"";
    return result;
}

void ExpectSameEvents(const TPublishPageResult& back, const TPublishPageResult& sent)
{
    EXPECT_EQ(back.HasNodeName, sent.HasNodeName);
    EXPECT_EQ(back.NodeName, sent.NodeName);
    // ASSERT on the size first, so the loop never indexes past the end of back.Events.
    ASSERT_EQ(back.Events.size(), sent.Events.size());
    for (std::size_t i = 0; i < sent.Events.size(); ++i) {
        const TPublishPageEvent& a = back.Events[i];
        const TPublishPageEvent& b = sent.Events[i];
        EXPECT_EQ(a.Kind, b.Kind) << i;
        EXPECT_EQ(a.Text, b.Text) << i;
        EXPECT_EQ(a.PageNumber, b.PageNumber) << i;
        EXPECT_EQ(a.Extension, b.Extension) << i;
        EXPECT_EQ(a.HasNames, b.HasNames) << i;
        EXPECT_EQ(a.Names.WithIndex, b.Names.WithIndex) << i;
        EXPECT_EQ(a.Names.WithoutIndex, b.Names.WithoutIndex) << i;
        EXPECT_EQ(a.Names.WithAltName, b.Names.WithAltName) << i;
    }
}

// Attaches the error to the full event list and checks that the events still come back intact. It
// then requires the rethrown exception to have exactly the dynamic type TException, since typeid
// on a polymorphic reference gives that type, and the same message.
template <typename TException>
void ExpectErrorComesBackAs(const std::exception_ptr& error, const std::string& message)
{
    TPublishPageResult sent = EveryKindOfEvent();
    sent.Error = error;
    const TPublishPageResult back = TPageResultCodec::Decode(TPageResultCodec::Encode(sent));
    ExpectSameEvents(back, sent);
    ASSERT_TRUE(back.Error);
    try {
        std::rethrow_exception(back.Error);
    } catch (const std::exception& raised) {
        EXPECT_EQ(typeid(raised), typeid(TException));
        EXPECT_EQ(std::string(raised.what()), message);
    }
}

}  // namespace

TEST(PageResultCodec, EveryKindOfEventAndErrorComesBackAsItWasSent)
{
    const TPublishPageResult sent = EveryKindOfEvent();
    const TPublishPageResult back = TPageResultCodec::Decode(TPageResultCodec::Encode(sent));
    ExpectSameEvents(back, sent);
    EXPECT_FALSE(back.Error);
    // An empty result survives the round trip as no events.
    EXPECT_TRUE(TPageResultCodec::Decode(TPageResultCodec::Encode(TPublishPageResult())).Events.empty());

    ExpectErrorComesBackAs<EPublisherTolvexException>(std::make_exception_ptr(EPublisherTolvexException("p")), "p");
    ExpectErrorComesBackAs<ECriticalTolvexException>(std::make_exception_ptr(ECriticalTolvexException("c")), "c");
    ExpectErrorComesBackAs<EFatalTolvexException>(std::make_exception_ptr(EFatalTolvexException("f")), "f");
    ExpectErrorComesBackAs<EDeveloperTolvexException>(std::make_exception_ptr(EDeveloperTolvexException("d")), "d");
    ExpectErrorComesBackAs<ETolvexException>(std::make_exception_ptr(ETolvexException("t")), "t");
    // An exception type outside the project's own kinds comes back as std::runtime_error, keeping
    // only its message.
    ExpectErrorComesBackAs<std::runtime_error>(std::make_exception_ptr(std::logic_error("other")), "other");
}

TEST(PageResultCodec, FramesAreTakenWholeFromAStreamThatArrivesInPieces)
{
    const std::string first = TPageResultCodec::Encode(EveryKindOfEvent());
    // The second frame has an empty body, so a frame without content must also come out whole.
    const std::string stream = TPageResultCodec::Frame('R', first) + TPageResultCodec::Frame('O', "");
    std::string buffer;
    std::vector<std::pair<char, std::string>> frames;
    // One byte at a time: a frame is only taken once all of it is there.
    for (const char byte : stream) {
        buffer.push_back(byte);
        char kind = 0;
        std::string body;
        while (TPageResultCodec::NextFrame(buffer, kind, body))
            frames.emplace_back(kind, body);
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], std::make_pair('R', first));
    EXPECT_EQ(frames[1], std::make_pair('O', std::string()));
    // An empty buffer at the end shows that NextFrame removes each frame it takes.
    EXPECT_TRUE(buffer.empty());
}

TEST(PageResultCodec, DamageIsRefused)
{
    const std::string body = TPageResultCodec::Encode(EveryKindOfEvent());
    // Cut short anywhere, with a byte too many, or an event kind out of range.
    for (const std::size_t length : {std::size_t{0}, std::size_t{7}, body.size() / 2, body.size() - 1})
        EXPECT_THROW(TPageResultCodec::Decode(body.substr(0, length)), EPublisherTolvexException) << length;
    EXPECT_THROW(TPageResultCodec::Decode(body + "x"), EPublisherTolvexException);
    std::string badKind = body;
    // A kind value the decoder refuses, placed where the first event's kind is read.
    badKind[8] = 9;  // the first event's kind
    EXPECT_THROW(TPageResultCodec::Decode(badKind), EPublisherTolvexException);
    // A frame announcing more than any result is a damaged stream.
    std::string huge = "\xff\xff\xff\x7fR";
    char kind = 0;
    std::string frame;
    // Only the length bytes and kind are present, yet NextFrame throws at once instead of waiting
    // for a body.
    EXPECT_THROW(TPageResultCodec::NextFrame(huge, kind, frame), EPublisherTolvexException);
}
