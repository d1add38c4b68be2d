// An accepted answer of the host that cannot be read (empty, garbage, or
// fields that do not answer the request) is a failed request about that
// answer: never "the catalog does not exist" with an offer to register it,
// and never a run that goes on as if the host had given no ids.
#include "HostSyncFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using TFailure = THostStandIn::TFailure;

// A reply with this body that takes the place of the host's own answer to one action.
TFailure HostAnswer(const std::string& body)
{
    TFailure failure;
    failure.Kind = TFailure::Reply;
    failure.Text = body;
    return failure;
}

bool AnyContains(const std::vector<std::string>& texts, const std::string& part)
{
    // True when any text contains the part anywhere in it.
    return std::any_of(texts.begin(), texts.end(),
                       [&part](const std::string& text) { return text.find(part) != std::string::npos; });
}

// One unreadable answer: a label for the trace, the raw body, and the text its failure must
// contain.
struct TCase {
    const char* why;
    std::string body;
    const char* said;  // what the failure says of the answer
};

// The blank-line body counts as empty, like the empty one. The garbage body is built with an
// explicit length so every byte is kept, and only its start is expected in the message.
const TCase kUnreadable[] = {
    {"an empty answer", "", "was empty"},
    {"an answer of blank lines", "\r\n\r\n", "was empty"},
    {"garbage", std::string("x\x01\x9c\xfe#!garbage", 12), "could not be read: \"x?"},
    {"fields that answer another request", "OK=1&Something=else", "could not be read: \"OK=1&Something=else\""},
    {"a field that is not URL-encoded", "Registered=%zz", "could not be read"},
};

TEST(HostUnreadableReply, AnUnreadableAnswerToTheRegistrationCheckIsAFailedRequestNotAnUnknownCatalog)
{
    THostStandIn host;
    THostSyncSite site(host);
    for (const TCase& c : kUnreadable) {
        SCOPED_TRACE(c.why);
        host.Fail("checkcatalog", HostAnswer(c.body));
        // Questions and log lines are reset for each case so the checks see only this case's run.
        // The window's messages are not reset, which is why their count is taken first.
        site.Runner().answers = {caIgnore};
        site.Runner().questions.clear();
        site.Runner().lines.clear();
        const std::size_t questionsBefore = site.Program().Gui().Messages("question").size();
        EXPECT_FALSE(site.Sync(THostSyncSite::MergeParams()));
        // Failures are cleared right after the run, so the next case and the final sync get the
        // host's own answer.
        host.ClearFailures();

        ASSERT_EQ(site.Runner().questions.size(), 1u);
        const std::string& failure = site.Runner().questions.front();
        EXPECT_NE(failure.find("The host's answer to \"checkcatalog\""), std::string::npos) << failure;
        EXPECT_NE(failure.find(c.said), std::string::npos) << failure;
        EXPECT_TRUE(site.Runner().Has(failure)) << "the failure is in the log";
        EXPECT_EQ(site.Program().Gui().Messages("question").size(), questionsBefore) << "no offer to register";
        EXPECT_FALSE(AnyContains(site.Runner().Texts(), "exist on")) << site.Runner().Last();
        EXPECT_FALSE(AnyContains(site.Runner().Texts(), "register")) << site.Runner().Last();
        const std::vector<std::string> actions = host.Actions();
        // The run stops at the check: lockcatalog is never requested.
        EXPECT_EQ(std::count(actions.begin(), actions.end(), "lockcatalog"), 0) << "the run went no further";
        // Requests are cleared per case so the action count covers one run.
        host.ClearRequests();
    }
    // The host's own answer is taken again.
    EXPECT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
}

// A catalog the host does not know is told in plain words.
TEST(HostUnreadableReply, AnUnregisteredCatalogIsToldWithAnApostrophe)
{
    THostStandIn host;
    THostSyncSite site(host);
    host.Fail("checkcatalog", HostAnswer("Registered=no"));
    // The offer to register is declined, so the run fails after only the wording has been shown.
    site.Program().Gui().QueueAnswer(mrNo);
    EXPECT_FALSE(site.Sync(THostSyncSite::MergeParams()));
    EXPECT_TRUE(AnyContains(site.Runner().Texts(), "Catalog \"shop\" doesn't exist on ")) << site.Runner().Last();
    EXPECT_FALSE(AnyContains(site.Runner().Texts(), "`"));
}

TEST(HostUnreadableReply, AnUnreadableAnswerToTheRequestForGlobalIdsStopsTheRunWithItsReason)
{
    THostStandIn host;
    THostSyncSite site(host);
    // A page created locally before any sync still has its local id.
    const int page = site.AddPage("Local");
    for (const TCase& c : kUnreadable) {
        SCOPED_TRACE(c.why);
        host.Fail("requestglobalids", HostAnswer(c.body));
        site.Runner().answers = {caIgnore};
        site.Runner().questions.clear();
        EXPECT_FALSE(site.Sync(THostSyncSite::MergeParams()));
        host.ClearFailures();

        ASSERT_EQ(site.Runner().questions.size(), 1u);
        const std::string& failure = site.Runner().questions.front();
        EXPECT_NE(failure.find("The host's answer to \"requestglobalids\""), std::string::npos) << failure;
        EXPECT_NE(failure.find(c.said), std::string::npos) << failure;
        // A refused answer leaves the page under its local id.
        EXPECT_TRUE(site.Exists(page)) << "the new item keeps its local id";
        const std::vector<std::string> actions = host.Actions();
        // No data packet goes up after an unreadable id answer.
        EXPECT_EQ(std::count(actions.begin(), actions.end(), "xmldata"), 0) << "nothing was sent";
        host.ClearRequests();
    }
    ASSERT_TRUE(site.Sync(THostSyncSite::MergeParams())) << site.Runner().Last();
    // Once the real ids arrive, the page no longer exists under its local id.
    EXPECT_FALSE(site.Exists(page)) << "the host's own answer renumbers it";
}

}  // namespace
