#pragma once
// One run's session with the hosting service: the account and catalog code
// every request carries, the run's session id and the computer's id, the
// request being built, its sending with the time-out, and the last reply.
//
// Every request is a multipart POST (THostRequest) to the synchronisation
// address with the common fields first: "catalogcode", "username",
// "passwd", "sessionid", "computerid", "postponded" = "no" when the host
// applies changes at once, and "zipped" = "yes". Replies are read by
// THostReply.
//
// Send has one contract: it never raises for the exchange, it answers
//  - Accepted: the host took the request (status 200..299 and no "Error:"
//    reply; a "Warning:" or "Message:" reply's text is logged);
//  - Refused: the host answered no (another status, or an "Error:" reply,
//    whose text is logged as an error);
//  - Failed: no usable answer came (no connection, nothing moved for the
//    time limit, an answer cut or too large, or the run was cancelled); it
//    is logged as "Error: $1" unless the run was cancelled, and LastError()
//    holds its text.
// The session never retries by itself: the run decides what a refusal or a
// failure means for its step.
//
//   THostSession session(client, url, computerId, {log, errorLine, keepAlive, cancelled, &gui});
//   session.SetAccount(user, password);
//   session.BeginRequest();
//   session.AddField("action", "checkcatalog");
//   if (session.Send() == THostSession::TOutcome::Accepted && session.Reply().ReadFields()) ...
#include "publishing/HostReply.h"
#include "publishing/HostRequest.h"

#include <cstdint>
#include <functional>
#include <string>

class TCommonGui;
class THttpClient;

class THostSession {
public:
    enum class TOutcome { Accepted, Refused, Failed };
    // Who holds the host catalog's lock, as the last "checkcataloglock" reply says.
    enum class TLockHolder { Nobody, ThisSession, ThisComputer, AnotherComputer };
    // What the last "checkcatalog" reply says of the catalog: OlderVersion
    // is a catalog of the program's previous major version on the host.
    enum class TRegistration { NotRegistered, Registered, AnotherOwner, NotApproved, OlderVersion };

    // A lock younger than this (in either direction) belongs to a run that may still be going on.
    static constexpr std::int64_t kFreshLockSeconds = 30 * 60;
    // How long a request may go without sending or receiving a byte, unless changed.
    static constexpr long kDefaultRequestTimeout = 120;

    // What the session reports to and asks of its run. Every member may be empty.
    struct THooks {
        // A line for the run's log (level 1 ordinary, 3 error).
        std::function<void(const std::string& text, int level)> Log;
        // The log line of a failed exchange, "Error: $1" in the run's language.
        std::function<std::string(const std::string& error)> ErrorLine;
        // Lets the window work while a request waits.
        std::function<void()> ProcessMessages;
        // Whether the run was cancelled: the request in progress is then
        // stopped (the final one excepted) and its failure not logged.
        std::function<bool()> Cancelled;
        // Shows the wait cursor while a request waits; null: none.
        TCommonGui* Gui = nullptr;
    };

    // Client (not owned, outliving the session) sends the requests to Url;
    // its proxy and transfer counts are its owner's, its KeepAlive and
    // limits the session's. The session id is the tick count now.
    THostSession(THttpClient& client, std::string url, std::string computerId, THooks hooks);
    THostSession(const THostSession&) = delete;
    THostSession& operator=(const THostSession&) = delete;

    // ---- what every request carries -----------------------------------------------------
    void SetAccount(const std::string& userName, const std::string& password);
    // The catalog code the requests are sent as.
    void SetCatalogCode(const std::string& code) { catalogCode_ = code; }
    // The host applies each change at once ("postponded" "no") instead of
    // keeping them for the commit.
    void SetChangesImmediately(bool immediately) { changesImmediately_ = immediately; }
    // How long a request may go without sending or receiving a byte, in
    // seconds; a request that keeps moving has no limit.
    void SetRequestTimeout(long seconds);

    const std::string& Url() const { return url_; }
    const std::string& SessionId() const { return sessionId_; }
    const std::string& ComputerId() const { return computerId_; }
    const std::string& Boundary() const { return request_.Boundary(); }
    const std::string& UserName() const { return userName_; }

    // ---- the request --------------------------------------------------------------------
    // Empties the request and adds the common fields.
    void BeginRequest();
    // Both raise EPublisherTolvexException for what would break the framing (THostRequest).
    void AddField(const std::string& name, const std::string& value);
    void WriteDataPart(const std::string& name, std::string bytes);
    const THostRequest& Request() const { return request_; }

    // ---- sending ------------------------------------------------------------------------
    // Sends the request; the contract is in the comment at the top.
    TOutcome Send();
    // The same for the last request of a run (the unlock): it is not stopped
    // when the run is cancelled.
    TOutcome SendEvenIfCancelled();
    // The last reply; empty after a failed exchange.
    const THostReply& Reply() const { return reply_; }
    THostReply& Reply() { return reply_; }
    // Why the last exchange failed; empty when it did not.
    const std::string& LastError() const { return lastError_; }
    // The last Send failed because the answer was larger than the largest
    // reply taken (SetLargestReply): asking the same again brings the same.
    bool LastTooLarge() const { return lastTooLarge_; }
    // The largest answer taken, in bytes (THostReply::kMaxBodyBytes unless set).
    void SetLargestReply(std::int64_t bytes);

    // ---- the registration and the lock -----------------------------------------------------
    // Reads the last reply as the answer to "checkcatalog" (its fields
    // read) about the catalog whose own unique id is OwnUniqueId: a host
    // catalog with another unique id (both known) belongs to another owner.
    TRegistration Registration(const std::string& ownUniqueId) const;
    // Reads the last reply as the answer to "checkcataloglock" (its fields
    // read): a lock dated more than kFreshLockSeconds away from now, in
    // either direction, is stale and held by nobody.
    TLockHolder LockHolder() const;

private:
    bool IsCancelled() const { return hooks_.Cancelled && hooks_.Cancelled(); }
    void Log(const std::string& text, int level);

    THttpClient& client_;
    std::string url_;
    THooks hooks_;
    std::string sessionId_;
    std::string computerId_;
    std::string catalogCode_;
    std::string userName_;
    std::string password_;
    bool changesImmediately_ = false;
    THostRequest request_;
    THostReply reply_;
    bool lastTooLarge_ = false;
    long timeoutSeconds_ = 0;
    std::int64_t largestReply_ = THostReply::kMaxBodyBytes;
    std::string lastError_;
    // The final request runs even after a cancel: no abort while it is sent.
    bool finalRequest_ = false;
};
