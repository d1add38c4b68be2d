// The session with the hosting service alone, against the stand-in host:
// the fields every request starts with, the one contract of Send on every
// kind of answer (it never raises), the final request of a cancelled run,
// who holds the lock, and what the registration check says.
#include "common/CommonFunctions.h"
#include "publishing/HostSession.h"
#include "publishing/HttpClient.h"
#include "support/HostStandIn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using TFailure = THostStandIn::TFailure;

// Catalog code that each session here sets and that the host registers, so every request's
// catalogcode field carries it.
constexpr const char* kCode = "SESSIONCAT";

// A session on the stand-in with the lines it logs.
struct TSessionOnHost {
    // Members are built in declaration order: client before the session that takes it, and lines
    // after session. Hooks' Log writes lines only once a request is sent, after construction ends.
    explicit TSessionOnHost(THostStandIn& host, bool cancelled = false)
        : client("", 0),
          session(client, host.BaseUrl() + THostStandIn::kProcessScript, "computer-a", Hooks(cancelled))
    {
        // The host registers the code without a unique id; the account set here is sent as the
        // username and passwd fields.
        host.RegisterCatalog(kCode);
        session.SetCatalogCode(kCode);
        session.SetAccount("anna", "secret");
    }

    // Log keeps each line with its level for the tests to compare. ErrorLine's "Error: " prefix is
    // what a failed send logs first. Cancelled answers the fixed flag on every call.
    THostSession::THooks Hooks(bool cancelled)
    {
        THostSession::THooks hooks;
        hooks.Log = [this](const std::string& text, int level) { lines.emplace_back(text, level); };
        hooks.ErrorLine = [](const std::string& error) { return "Error: " + error; };
        hooks.Cancelled = [cancelled] { return cancelled; };
        return hooks;
    }

    // BeginRequest starts a fresh field list, so the common fields come first and the action is
    // the last field of the request.
    THostSession::TOutcome SendAction(const std::string& action)
    {
        session.BeginRequest();
        session.AddField("action", action);
        return session.Send();
    }

    THttpClient client;
    THostSession session;
    std::vector<std::pair<std::string, int>> lines;
};

// StallMs of 3000 ms outlasts the one-second request timeout the tests set, so a stalled answer
// always runs into the limit.
TFailure FailureOf(TFailure::TKind kind, const std::string& text = "The request failed", int status = 500)
{
    TFailure failure;
    failure.Kind = kind;
    failure.Text = text;
    failure.Status = status;
    failure.StallMs = 3000;
    return failure;
}

}  // namespace

// The first request is sent with changes applied immediately and carries the field postponded=no;
// the second, with that setting off, leaves postponded out, so its fields count one fewer than the
// eight listed below.
TEST(HostSession, EveryRequestStartsWithTheCommonFieldsInTheirOrder)
{
    THostStandIn host;
    TSessionOnHost on(host);
    on.session.SetChangesImmediately(true);
    ASSERT_EQ(on.SendAction("checkcatalog"), THostSession::TOutcome::Accepted);
    on.session.SetChangesImmediately(false);
    ASSERT_EQ(on.SendAction("checkcatalog"), THostSession::TOutcome::Accepted);

    const std::vector<THostStandIn::TRequest> requests = host.Requests();
    ASSERT_EQ(requests.size(), 2U);
    const std::vector<std::pair<std::string, std::string>> immediately{
        {"catalogcode", kCode},
        {"username", "anna"},
        {"passwd", "secret"},
        {"sessionid", on.session.SessionId()},
        {"computerid", "computer-a"},
        {"postponded", "no"},
        {"zipped", "yes"},
        {"action", "checkcatalog"},
    };
    EXPECT_EQ(requests[0].Fields, immediately);
    EXPECT_EQ(requests[1].Field("postponded"), "") << "kept for the commit unless asked otherwise";
    // Eight fields in the first request, seven in the second: only the immediate-changes field is
    // missing.
    EXPECT_EQ(requests[1].Fields.size(), immediately.size() - 1);
    EXPECT_FALSE(on.session.SessionId().empty());
}

// Every request of a run is framed by the run's boundary; the next run,
// made at a later tick, has its own.
TEST(HostSession, ARunKeepsOneBoundaryAndTheNextRunHasAnother)
{
    THostStandIn host;
    TSessionOnHost first(host);
    ASSERT_EQ(first.SendAction("checkcatalog"), THostSession::TOutcome::Accepted);
    // Read after the first send and compared after the second: both requests of one session use
    // one content type, and so one boundary.
    const std::string contentType = first.session.Request().ContentType();
    ASSERT_EQ(first.SendAction("lockcatalog"), THostSession::TOutcome::Accepted);
    EXPECT_EQ(first.session.Request().ContentType(), contentType);
    // The boundary ends with the session id, so sessions with different ids frame their requests
    // differently.
    EXPECT_EQ(contentType, "multipart/form-data; boundary=----=_NextPart_000_000C_01C2E358.66EED2F0." +
                               first.session.SessionId());
    // The next run is made once the tick count has moved on.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The loop implies a session's id equals the tick-count string of its creation. It waits, for
    // at most 10 seconds, until that string differs from the first session's id, so the second
    // session gets another id and another boundary.
    while (TCommonFunctions::GetTickCountString() == first.session.SessionId() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    TSessionOnHost second(host);
    EXPECT_NE(second.session.Boundary(), first.session.Boundary());
    // Only the two requests of the first session reached the host; constructing the second session
    // sends nothing.
    EXPECT_EQ(host.Requests().size(), 2U) << "the host read both requests by their boundary";
    EXPECT_EQ(host.Requests().back().Action, "lockcatalog");
}

// Each case runs on a fresh host and session and checks the outcome, the logged lines with their
// levels, and LastError.
TEST(HostSession, SendAnswersAcceptedRefusedOrFailedAndNeverRaises)
{
    struct TCase {
        const char* name;
        std::optional<TFailure> failure;
        THostSession::TOutcome outcome;
        std::vector<std::pair<std::string, int>> lines;  // "*" : any text at that level
    };
    // A "Warning:" reply is accepted and its rest, with its leading space, is logged at level 1.
    // An error reply is refused and logged at level 3. A 302 is refused silently, while a 500 or a
    // cut answer fails with one level-3 line of any text.
    const std::vector<TCase> cases{
        {"a plain answer", std::nullopt, THostSession::TOutcome::Accepted, {}},
        {"a warning", FailureOf(TFailure::Reply, "Warning: quota nearly used"), THostSession::TOutcome::Accepted,
         {{" quota nearly used", 1}}},
        {"a body too short for data", FailureOf(TFailure::ShortBody), THostSession::TOutcome::Accepted, {}},
        {"an error reply", FailureOf(TFailure::ErrorReply, "Wrong user name or password"), THostSession::TOutcome::Refused,
         {{" Wrong user name or password", 3}}},
        {"a redirect", FailureOf(TFailure::HttpStatus, "", 302), THostSession::TOutcome::Refused, {}},
        {"a server error", FailureOf(TFailure::HttpStatus, "", 500), THostSession::TOutcome::Failed, {{"*", 3}}},
        {"an answer cut in the middle", FailureOf(TFailure::Drop), THostSession::TOutcome::Failed, {{"*", 3}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        THostStandIn host;
        TSessionOnHost on(host);
        on.session.SetRequestTimeout(1);
        if (c.failure)
            host.Fail("checkcatalog", *c.failure);
        // Preset, so that if Send threw, the comparison below would still read a defined value.
        auto outcome = THostSession::TOutcome::Accepted;
        EXPECT_NO_THROW(outcome = on.SendAction("checkcatalog"));
        EXPECT_EQ(outcome, c.outcome);
        // Asserted first, so the indexed loop never reads past either vector.
        ASSERT_EQ(on.lines.size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(on.lines[i].second, c.lines[i].second);
            if (c.lines[i].first != std::string("*")) {
                EXPECT_EQ(on.lines[i].first, c.lines[i].first);
            }
        }
        // On failure, the first logged line is ErrorLine applied to LastError, and the reply body
        // is empty.
        if (outcome == THostSession::TOutcome::Failed) {
            EXPECT_FALSE(on.session.LastError().empty());
            EXPECT_EQ(on.lines.front().first, "Error: " + on.session.LastError());
            EXPECT_TRUE(on.session.Reply().Body().empty()) << "no reply of an earlier request stays";
        } else {
            EXPECT_TRUE(on.session.LastError().empty());
        }
    }
}

// The stall of 3000 ms against a 1-second limit fails the send, and the error names the limit of
// 1.
TEST(HostSession, AStalledAnswerFailsWithTheTimeLimitAsItsReason)
{
    THostStandIn host;
    TSessionOnHost on(host);
    on.session.SetRequestTimeout(1);
    host.Fail("checkcatalog", FailureOf(TFailure::Stall));
    ASSERT_EQ(on.SendAction("checkcatalog"), THostSession::TOutcome::Failed);
    EXPECT_NE(on.session.LastError().find("Nothing was sent or received for 1"), std::string::npos)
        << on.session.LastError();
}

// The session's Cancelled hook answers true throughout. Send then fails without logging anything,
// while SendEvenIfCancelled still delivers the unlock, which is seen as the host's last action.
TEST(HostSession, ACancelledRunStopsItsRequestsSilentlyButSendsTheFinalOne)
{
    THostStandIn host;
    TSessionOnHost on(host, true);
    EXPECT_EQ(on.SendAction("lockcatalog"), THostSession::TOutcome::Failed);
    EXPECT_TRUE(on.lines.empty()) << "a cancelled request is no error of the run";
    on.session.BeginRequest();
    on.session.AddField("action", "unlockcatalog");
    EXPECT_EQ(on.session.SendEvenIfCancelled(), THostSession::TOutcome::Accepted);
    // Asserted first, so back() is never called on an empty list.
    ASSERT_FALSE(host.Actions().empty());
    EXPECT_EQ(host.Actions().back(), "unlockcatalog");
}

// One session checks the lock for every case, after SetLock replaces the host's lock. A date
// counts only within kFreshLockSeconds of now on either side: now - kFreshLockSeconds - 60 and now
// + kFreshLockSeconds + 60 both give Nobody.
TEST(HostSession, TheLockHolderComesFromTheCheckAndAgesOutInBothDirections)
{
    using THolder = THostSession::TLockHolder;
    THostStandIn host;
    TSessionOnHost on(host);
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t halfHour = THostSession::kFreshLockSeconds;
    struct TCase {
        const char* name;
        std::int64_t date;
        std::string session;
        std::string computer;
        THolder holder;
    };
    const std::vector<TCase> cases{
        {"a free catalog", 0, "", "", THolder::Nobody},
        {"this session", now, on.session.SessionId(), "computer-a", THolder::ThisSession},
        {"another run here", now - 60, "other-session", "computer-a", THolder::ThisComputer},
        {"another computer", now - 60, "other-session", "computer-b", THolder::AnotherComputer},
        {"a clock a little ahead", now + halfHour - 60, "other-session", "computer-b", THolder::AnotherComputer},
        {"a stale lock", now - halfHour - 60, "other-session", "computer-b", THolder::Nobody},
        {"a lock far in the future", now + halfHour + 60, "other-session", "computer-b", THolder::Nobody},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        host.SetLock(kCode, {c.date, c.session, c.computer});
        ASSERT_EQ(on.SendAction("checkcataloglock"), THostSession::TOutcome::Accepted);
        // The reply's fields must be read before LockHolder can judge them.
        ASSERT_TRUE(on.session.Reply().ReadFields());
        EXPECT_EQ(on.session.LockHolder(), c.holder);
    }
}

// Each case gets a fresh host. An empty reply keeps the host's default answer; otherwise the reply
// text replaces it.
TEST(HostSession, TheRegistrationComesFromTheCheckAndTheCatalogsOwnUniqueId)
{
    using TRegistration = THostSession::TRegistration;
    struct TCase {
        const char* name;
        std::string reply;  // empty: the stand-in's own answer for a catalog registered as "U1"
        std::string ownId;
        TRegistration registration;
    };
    // An own id of "" counts as Registered. "Registered" without "=value" counts as NotRegistered.
    // Fields parse both when joined with "&" and when joined with "\r\n". Tolvex2=yes gives
    // OlderVersion even when Registered=yes is also present.
    const std::vector<TCase> cases{
        {"the same catalog", "", "U1", TRegistration::Registered},
        {"another owner's catalog", "", "U2", TRegistration::AnotherOwner},
        {"a catalog without its own id yet", "", "", TRegistration::Registered},
        {"an unregistered catalog", "Registered=no", "U1", TRegistration::NotRegistered},
        {"a field without its value", "Registered", "U1", TRegistration::NotRegistered},
        {"not approved", "Registered=yes&CatalogUniqId=U1&NotAppored=yes", "U1", TRegistration::NotApproved},
        {"not approved, spelt right", "Registered=yes\r\nNotApproved=yes", "U1", TRegistration::NotApproved},
        {"the previous version's catalog", "Tolvex2=yes&Registered=yes", "U2", TRegistration::OlderVersion},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        THostStandIn host;
        TSessionOnHost on(host);
        // Registering again with "U1" gives the catalog the unique id that the host's default
        // answer reports.
        host.RegisterCatalog(kCode, "U1");
        if (!c.reply.empty())
            host.Fail("checkcatalog", FailureOf(TFailure::Reply, c.reply));
        ASSERT_EQ(on.SendAction("checkcatalog"), THostSession::TOutcome::Accepted);
        ASSERT_TRUE(on.session.Reply().ReadFields());
        EXPECT_EQ(on.session.Registration(c.ownId), c.registration);
    }
}
