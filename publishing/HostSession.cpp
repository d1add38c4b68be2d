/*
 * Runs the request and reply cycle of one session. BeginRequest resets the multipart request and
 * adds the common fields, and AddField and WriteDataPart add the step's own fields and data. Send
 * posts the request through the shared client and keeps the reply, the error text and the
 * too-large flag until the next Send. Registration and LockHolder read the kept reply's fields, so
 * ReadFields must have run on it first. The KeepAlive callback set in the constructor lets a
 * cancel reach the client; SendEvenIfCancelled suspends that for one request.
 */
#include "publishing/HostSession.h"

#include "common/CommonFunctions.h"
#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "publishing/HttpClient.h"

#include <charconv>
#include <ctime>
#include <optional>
#include <sstream>
#include <utility>

// request_'s boundary is made from sessionId_. This works because sessionId_ is declared before
// request_ and so is initialised first.
THostSession::THostSession(THttpClient& client, std::string url, std::string computerId, THooks hooks)
    : client_(client),
      url_(std::move(url)),
      hooks_(std::move(hooks)),
      sessionId_(TCommonFunctions::GetTickCountString()),
      computerId_(std::move(computerId)),
      request_(THostRequest::MakeBoundary(sessionId_))
{
    // The final unlock is sent after a cancel too: only then may it not be aborted.
    client_.KeepAlive = [this] {
        // Runs while a request waits: it lets the window work, then asks for the transfer to stop
        // when the run is cancelled, unless the final request is being sent.
        if (hooks_.ProcessMessages)
            hooks_.ProcessMessages();
        return IsCancelled() && !finalRequest_;
    };
    SetRequestTimeout(kDefaultRequestTimeout);
}

void THostSession::SetAccount(const std::string& userName, const std::string& password)
{
    userName_ = userName;
    password_ = password;
}

void THostSession::SetRequestTimeout(long seconds)
{
    // The same seconds serve as the client's limit and as its idle time-out. SetLargestReply
    // reuses the stored value, so the two setters may be called in either order.
    timeoutSeconds_ = seconds;
    client_.SetLimits(largestReply_, seconds);
    client_.SetIdleTimeout(seconds);
}

void THostSession::SetLargestReply(std::int64_t bytes)
{
    largestReply_ = bytes;
    client_.SetLimits(largestReply_, timeoutSeconds_);
}

void THostSession::Log(const std::string& text, int level)
{
    if (hooks_.Log)
        hooks_.Log(text, level);
}

// ---- the request ----------------------------------------------------------------------------

void THostSession::BeginRequest()
{
    // Cleared first so that no field or data part of the previous request goes out again; the
    // common fields then lead every request.
    request_.Clear();
    AddField("catalogcode", catalogCode_);
    AddField("username", userName_);
    AddField("passwd", password_);
    AddField("sessionid", sessionId_);
    AddField("computerid", computerId_);
    if (changesImmediately_)
        AddField("postponded", "no");
    AddField("zipped", "yes");
}

void THostSession::AddField(const std::string& name, const std::string& value)
{
    request_.AddField(name, value);
}

void THostSession::WriteDataPart(const std::string& name, std::string bytes)
{
    request_.SetDataPart(name, std::move(bytes));
}

// ---- sending ---------------------------------------------------------------------------------

THostSession::TOutcome THostSession::Send()
{
    // Held in an optional so that the cursor is shown only when there is a Gui, and stays up until
    // any return.
    std::optional<TWaitCursor> wait;
    if (hooks_.Gui)
        wait.emplace(*hooks_.Gui);
    // Reset before sending so that a failed result never shows the previous exchange's reply or
    // error.
    lastError_.clear();
    lastTooLarge_ = false;
    reply_ = THostReply();
    std::ostringstream body;
    THttpResponse response;
    try {
        response = client_.Post(url_, request_.ContentType(), request_.Body(), body);
    } catch (const ETolvexException& error) {
        lastError_ = error.what();
        // Only the exception's type tells this failure apart; LastTooLarge then tells the caller
        // to ask in parts.
        lastTooLarge_ = dynamic_cast<const ETooLargeTolvexException*>(&error) != nullptr;
        if (lastError_.empty())
            lastError_ = "The exchange with the host failed";
        // A cancelled run's failure is expected, so it is not logged, though lastError_ still
        // holds its text.
        if (!IsCancelled())
            Log(hooks_.ErrorLine ? hooks_.ErrorLine(lastError_) : "Error: " + lastError_, 3);
        return TOutcome::Failed;
    }
    reply_ = THostReply(body.str());
    // A non-2xx status is refused without a log line, and reply_ keeps the body for the caller.
    // This check comes before the web-page test, so a portal page sent with an error status counts
    // as Refused.
    if (response.StatusCode < 200 || response.StatusCode > 299)
        return TOutcome::Refused;
    // A proxy's or a portal's page in place of the host's answer: the request
    // failed, and what came is no answer to read a "no" into.
    if (std::string title; reply_.Kind() == THostReply::TKind::Plain && reply_.IsWebPage(title)) {
        lastError_ = title.empty() ? "The answer came not from the host but as a web page"
                                   : "The answer came not from the host but as a web page: \"" + title + "\"";
        reply_ = THostReply();
        if (!IsCancelled())
            Log(hooks_.ErrorLine ? hooks_.ErrorLine(lastError_) : "Error: " + lastError_, 3);
        return TOutcome::Failed;
    }
    switch (reply_.Kind()) {
    case THostReply::TKind::Warning:
    case THostReply::TKind::Message:
        Log(reply_.Text(), 1);
        return TOutcome::Accepted;
    case THostReply::TKind::Error:
        Log(reply_.Text(), 3);
        return TOutcome::Refused;
    case THostReply::TKind::Plain:
        break;
    }
    return TOutcome::Accepted;
}

THostSession::TOutcome THostSession::SendEvenIfCancelled()
{
    // Back to an ordinary request however the send ends.
    struct TFinal {
        bool& Flag;
        // The destructor clears the flag even if Send raises something other than
        // ETolvexException, so later requests can again be stopped.
        explicit TFinal(bool& flag) : Flag(flag) { Flag = true; }
        ~TFinal() { Flag = false; }
    } final(finalRequest_);
    return Send();
}

// ---- the registration and the lock --------------------------------------------------------------

THostSession::TRegistration THostSession::Registration(const std::string& ownUniqueId) const
{
    // The order of checks decides the answer. With "Registered=yes", a host id "A" and an own id
    // "B", the result is AnotherOwner even when NotApproved is "yes". An empty id on either side
    // skips the owner check.
    if (reply_.Field("Tolvex2") == "yes")
        return TRegistration::OlderVersion;
    if (reply_.Field("Registered") != "yes")
        return TRegistration::NotRegistered;
    const std::string hostId = reply_.Field("CatalogUniqId");
    if (!hostId.empty() && !ownUniqueId.empty() && hostId != ownUniqueId)
        return TRegistration::AnotherOwner;
    // The host has spelt the field both ways.
    if (reply_.Field("NotAppored") == "yes" || reply_.Field("NotApproved") == "yes")
        return TRegistration::NotApproved;
    return TRegistration::Registered;
}

THostSession::TLockHolder THostSession::LockHolder() const
{
    const std::string date = reply_.Field("LockDate");
    std::int64_t seconds = 0;
    const auto [rest, error] = std::from_chars(date.data(), date.data() + date.size(), seconds);
    // The whole LockDate must be a number of seconds. An empty value, "12x" or 0 means no lock.
    if (date.empty() || error != std::errc() || rest != date.data() + date.size() || seconds == 0)
        return TLockHolder::Nobody;
    // A lock dated in the future (a host clock ahead of ours) is fresh for
    // the same half hour, not for ever.
    const std::int64_t age = static_cast<std::int64_t>(std::time(nullptr)) - seconds;
    // A lock dated 1799 s ago or 1799 s ahead is fresh; at 1800 s in either direction it is stale.
    if (age >= kFreshLockSeconds || age <= -kFreshLockSeconds)
        return TLockHolder::Nobody;
    // The session id is compared first, so a lock taken by this run is ThisSession even though its
    // computer id matches too.
    if (reply_.Field("SessionId") == sessionId_)
        return TLockHolder::ThisSession;
    return reply_.Field("ComputerId") == computerId_ ? TLockHolder::ThisComputer : TLockHolder::AnotherComputer;
}
