// The run of the synchronisation: options, registration, lock, global ids,
// the host's item list, the host commit, page generation and unlock. The
// exchange of items is in PublishOnTolvexExchange.cpp; the requests and
// replies are the session's (HostSession.cpp).
#include "publishing/PublishOnTolvex.h"

#include "common/Deployment.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogItemsSql.h"
#include "catalog/ItemRenumbering.h"
#include "catalog/StartupCleanup.h"
#include "catalog/Tolvex.h"
#include "common/CommonFunctions.h"
#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "common/GlobalSettings.h"
#include "common/IniSettings.h"
#include "common/ParamList.h"
#include "common/WellKnownIds.h"
#include "publishing/HostPublishParameters.h"
#include "publishing/HttpClient.h"
#include "publishing/PublisherRunner.h"
#include "storage/GlobalDefinition.h"
#include "storage/IdRanges.h"
#include "storage/QueryGuard.h"
#include "storage/RecordsetToXml.h"
#include "storage/RecordsetXmlContext.h"

#include <charconv>
#include <chrono>
#include <future>
#include <limits>
#include <optional>
#include <sstream>

using catalog_sql::IntOf;
using catalog_sql::TextOf;
using std::to_string;

namespace {

// Global ids lie this far above the start id the host hands out.
constexpr std::int64_t kGlobalIdOffset = 100000000;

// The tables the synchronisation keeps besides the item tables.
const char* const kBookkeepingTables[] = {"SyncItems", "HostDeletedItems", "ItemSizes", "DeletedItems"};

// Reads the whole text as a signed decimal integer. Empty text, a partial number such as "12k", or
// a value beyond 64 bits gives no value, so callers can tell a missing field from a real 0.
std::optional<std::int64_t> ParseInteger(const std::string& text)
{
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    // rest != end is what refuses trailing characters: for "12k" the parse stops at "k" and the
    // value is dropped.
    if (error != std::errc() || rest != end || text.empty())
        return std::nullopt;
    return value;
}

// Indexed by the text kind passed to GetText, 1 to 7. Entries 4 and 6 are never read because those
// kinds go to the base class, and kind 0 is refused before the lookup.
const char* const kPublishTexts[] = {
    "",
    "Do you want to cancel publish process?",
    "Start publishing",
    "Succesfully Transfered. Website will be viewable online in a few minutes.",
    "",
    "Published and $1 error(s) occur",
    "",
    "Errors occurred during the publish operation",
};
// Same layout as kPublishTexts, chosen instead of it when the run copies from the host to this
// computer.
const char* const kRecoverTexts[] = {
    "",
    "Do you want to cancel recover process?",
    "Start recovering",
    "Successfully recovered.",
    "",
    "Recovered and $1 error(s) occur",
    "",
    "Errors occurred during the recover operation",
};

}  // namespace

// Unlocks the host catalog when the run leaves after locking it, whichever way.
class TPublishOnTolvex::TUnlockOnExit {
public:
    // Holds the operation only until Unlock runs. After that the destructor has nothing to do, so
    // one guard sends the unlock at most once.
    explicit TUnlockOnExit(TPublishOnTolvex& operation) : operation_(&operation) {}
    ~TUnlockOnExit()
    {
        if (!operation_)
            return;
        // No exception may leave the destructor, which may run while another exception is already
        // unwinding the run.
        try {
            operation_->UnlockHostCatalog();
        } catch (...) {
            // The run is already leaving with its own failure; a lock left
            // behind ages out after half an hour.
        }
    }
    // Copying is deleted so two guards can never both send the unlock for one lock.
    TUnlockOnExit(const TUnlockOnExit&) = delete;
    TUnlockOnExit& operator=(const TUnlockOnExit&) = delete;
    // Unlocks now.
    void Unlock()
    {
        // The pointer is cleared before the request, so a throwing unlock is not sent a second
        // time by the destructor.
        TPublishOnTolvex* operation = std::exchange(operation_, nullptr);
        if (operation)
            operation->UnlockHostCatalog();
    }

private:
    TPublishOnTolvex* operation_;
};

// One list, built on first use and shared by every call, naming the item data tables.
const std::vector<std::string>& TPublishOnTolvex::ItemTables()
{
    static const std::vector<std::string> tables{"CStrings", "CText",        "CNumbers", "CDates",
                                                 "CBinary",  "CObjectInstances", "Items"};
    return tables;
}

// The HTTP client is created first because the session is built on it. Without settings the server
// URL and computer id stay empty.
TPublishOnTolvex::TPublishOnTolvex(std::vector<std::string>& params, TAbstractDBConnection& connection,
                                   const TPublisherEnvironment& environment)
    : TLongOperation(params, connection, environment)
{
    CreateHttpClient();
    std::string computerId;
    if (const TIniSettings* settings = Settings()) {
        // The server URL is the host setting followed directly by the processing script setting,
        // with no separator added.
        serverUrl_ = settings->GetString(siPublishOnTolvexHost) + settings->GetString(siPublishOnTolvexProcessScript);
        computerId = settings->GetString(siComputerId);
    }
    // The hooks tie the session to this operation: logging and error lines go through its log and
    // formatting, and cancelled_ is read at each call, so a cancel set during a request is seen by
    // the session.
    THostSession::THooks hooks;
    hooks.Log = [this](const std::string& text, int level) { WriteLog(text, level); };
    hooks.ErrorLine = [this](const std::string& error) { return Format("Error: $1", {error}); };
    hooks.ProcessMessages = [this] {
        if (Runner())
            Runner()->ProcessMessages();
    };
    hooks.Cancelled = [this] { return cancelled_; };
    hooks.Gui = &Gui();
    session_ = std::make_unique<THostSession>(*httpClient_, serverUrl_, computerId, std::move(hooks));
    // The catalog code comes from the catalog open now and stays empty when none is open; Execute
    // then stops before any request.
    if (TCatalogData* open = OpenCatalog())
        catalogCode_ = open->GetCatalogCode();
    session_->SetCatalogCode(catalogCode_);
    // The account is set only when Root exists; otherwise the session has none.
    if (Root())
        session_->SetAccount(Root()->GetUserName(), Root()->GetPassword());
    // OpenUrl is a replaceable hook; OpenRegistrationPage calls it and treats false as a page not
    // opened.
    OpenUrl = [](const std::string& url) { return TCommonFunctions::ShellOpen(url); };
}

TPublishOnTolvex::~TPublishOnTolvex() = default;

// Kinds 4 and 6 come from the base class. Other kinds from 1 to 7 come from the recover or publish
// table by direction, e.g. kind 3 gives "Successfully recovered." when copying from the host.
// Anything else gives an empty text.
std::string TPublishOnTolvex::GetText(int kind) const
{
    if (kind == 4 || kind == 6)
        return TLongOperation::GetText(kind);
    if (kind < 1 || kind > 7)
        return {};
    return IsHostToLocal() ? kRecoverTexts[kind] : kPublishTexts[kind];
}

void TPublishOnTolvex::Cancel()
{
    // The client sees the flag in its next progress call and aborts the request.
    writingStopped_ = true;
    TLongOperation::Cancel();
}

// ---- options ----------------------------------------------------------------------------------

void TPublishOnTolvex::ReadOptions()
{
    // SendPacketSize is in kilobytes: "64" gives packets of 65536 bytes and turns bulk sending on.
    // A missing, empty or non-numeric value gives 0 and leaves it off.
    const std::int64_t kilobytes = ParseInteger(Param("SendPacketSize")).value_or(0);
    packetSize_ = kilobytes * 1024;
    bulkSend_ = kilobytes > 0;
    // options_ is rebuilt from scratch on each run, so flags of an earlier run never carry over.
    options_ = 0;
    // At most one direction flag is set. A value matching none of the three sets none, and
    // RunSteps then takes the merge path just as it does for "Merge".
    const std::string direction = Param("Synchronization");
    if (direction == "Merge")
        options_ |= soMerge;
    else if (direction == "LocalToHost")
        options_ |= soLocalToHost;
    else if (direction == "HostToLocal")
        options_ |= soHostToLocal;
    // A delete flag empties a side only when the direction matches (see RunSteps): soDeleteHost
    // with local-to-host, soDeleteLocal with host-to-local.
    const std::string erase = Param("Delete");
    if (erase == "Local")
        options_ |= soDeleteLocal;
    else if (erase == "Host")
        options_ |= soDeleteHost;
    if (Param("ChangesHost") == "Immediately")
        options_ |= soChangesHostImmediately;
    if (Param("ChangesLocal") == "Immediately")
        options_ |= soChangesLocalImmediately;
    if (Param("DontGeneratePages") == "yes")
        options_ |= soDontGeneratePages;
    if (Param("ForceRegeneratePages") == "yes")
        options_ |= soForceRegeneratePages;
}

// ---- the run ---------------------------------------------------------------------------------

void TPublishOnTolvex::Execute()
{
    // success_ is cleared first so a run that leaves early, including one with no catalog open,
    // never reports the success of an earlier run.
    success_ = false;
    ReadOptions();
    // The session must know before the first request whether the host applies each packet at once
    // or keeps them all for the commit.
    session_->SetChangesImmediately(HasOption(soChangesHostImmediately));
    if (!OpenCatalog()) {
        WriteLog(Tr("No catalog is open"), 3);
        return;
    }
    // The bookkeeping tables must exist before RunSteps fills or reads them.
    EnsureSyncTables();
    RunSteps();
    // The cancel report is written only once the item exchange had begun; a cancel before that
    // leaves nothing to report here.
    if (cancelled_ && exchangeBegun_)
        TellWhatTheHostHolds();
}

// Picks one message from what the counters say reached the host: nothing when copying from the
// host, nothing sent at all, everything held back for a commit that never came, or the items and
// deletions already applied.
void TPublishOnTolvex::TellWhatTheHostHolds()
{
    const std::string sent = to_string(itemsSent_);
    // A copy from the host only reads from it.
    if (HasOption(soHostToLocal)) {
        WriteLog(Tr("Cancelled: the catalog on the host is as it was."));
        return;
    }
    // All four must be empty for the host to be untouched: no item sent, none in flight, no
    // emptying of the host catalog and no deletion sent.
    if (itemsSent_ == 0 && itemsUnderWay_ == 0 && !hostEmptied_ && sentDeletions_.empty()) {
        WriteLog(Tr("Cancelled before anything was sent: the catalog on the host is as it was."));
        return;
    }
    // A host that keeps the packets for the commit applies none without it,
    // and the cancel came before it.
    if (!HasOption(soChangesHostImmediately)) {
        WriteLog(Format("Cancelled after $1 of $2 item(s) were sent, before the host applied them: the catalog on "
                        "the host is as it was.",
                        {sent, to_string(itemsToSend_)}));
        return;
    }
    // The two texts differ in what became of the host's other items: after ClearHostCatalog they
    // are gone, otherwise they are kept. Example: 40 of 100 sent with the host emptied gives a
    // host holding only those 40, and "The next run sends the rest" is added because 40 < 100.
    std::string said = hostEmptied_
                           ? Format("Cancelled after $1 of $2 item(s) were sent: the catalog on the host was emptied "
                                    "first and holds only those $1.",
                                    {sent, to_string(itemsToSend_)})
                           : Format("Cancelled after $1 of $2 item(s) were sent: the catalog on the host holds those $1 "
                                    "as they are here, and its other items as they were.",
                                    {sent, to_string(itemsToSend_)});
    if (!sentDeletions_.empty())
        said += " " + Format("The $1 item(s) deleted here were deleted on the host too.",
                             {to_string(sentDeletions_.size())});
    if (itemsUnderWay_ > 0)
        said += " " + Format("The $1 item(s) being sent when the run stopped may have reached it as well.",
                             {to_string(itemsUnderWay_)});
    if (itemsSent_ < itemsToSend_)
        said += " " + Tr("The next run sends the rest.");
    WriteLog(said, 3);
}

// Runs the steps in a fixed order, each needing the ones before it: registration, lock check,
// lock, global ids, the host's lists, the exchange in the chosen direction, the host commit,
// pages, unlock, then marking and committing locally. A step that fails or is cancelled ends the
// run.
void TPublishOnTolvex::RunSteps()
{
    // The cancel flag is checked after each step because a step may return true after a cancel, as
    // CheckRegistration and CheckLock do.
    if (!CheckRegistration() || cancelled_)
        return;
    if (!CheckLock() || cancelled_)
        return;
    // The guard is made only after a successful lock. Every later return, including an exception,
    // then unlocks the host, and a refused lock is never unlocked.
    std::optional<TUnlockOnExit> unlock;
    if (LocksHostCatalog()) {
        // Only a lock this run took is freed: unlocking after a refusal
        // would free the lock of the run that holds it.
        if (!LockHostCatalog()) {
            if (!cancelled_) {
                WriteLog(Tr("The host did not lock the catalog for this run: nothing was exchanged"), 3);
                ++errorCount_;
            }
            return;
        }
        unlock.emplace(*this);
    }
    // Global ids come before the lists, so the local items are already renumbered when the lists
    // are compared and the items sent.
    if (cancelled_ || !RequestGlobalIds() || cancelled_)
        return;
    if (!RefreshSyncTables())
        return;
    // With soChangesLocalImmediately the refreshed lists are committed before the exchange starts.
    CommitLocalIfImmediate();
    if (cancelled_)
        return;

    if (HasOption(soLocalToHost)) {
        if (HasOption(soDeleteHost))
            ClearHostCatalog();
        UploadChanges();
    } else if (HasOption(soHostToLocal)) {
        if (HasOption(soDeleteLocal)) {
            // The local emptying is committed at once under the same option, before any host item
            // is written.
            ClearLocalCatalog();
            CommitLocalIfImmediate();
        }
        DownloadChanges();
    } else {
        MergeChanges();
    }
    // A stopped exchange ends the run before the commit, so a host that keeps packets for the
    // commit applies none of it.
    if (cancelled_ || exchangeStopped_)
        return;

    // A host that applies changes immediately needs no commit, so committed is true without a
    // request. Sent deletions are forgotten only when the commit is known to have happened; a
    // failed commit keeps them and counts an error.
    const bool committed = HasOption(soChangesHostImmediately) || CommitHostChanges();
    if (committed)
        ForgetSentDeletions();
    else
        ++errorCount_;
    // Pages are requested while the lock is still held. The explicit Unlock then leaves the guard
    // empty, so its destructor sends nothing.
    StartPageGeneration();
    if (unlock)
        unlock->Unlock();
    MarkSynchronized();
    CommitLocal();
    success_ = !cancelled_;
}

// Probes each bookkeeping table with a query that returns no row. If opening it throws
// ETolvexException, the table is created from the global definition. Exceptions of other types
// leave the run.
void TPublishOnTolvex::EnsureSyncTables()
{
    TGlobalDefinition& definition = Root()->GlobalDefinition();
    for (const char* table : kBookkeepingTables) {
        try {
            TQueryGuard query(connection_);
            query->SetSQL(std::string("SELECT COUNT(*) AS N FROM ") + table + " WHERE 1 = 0");
            query->Open(true);
        } catch (const ETolvexException&) {
            // A catalog made before the table existed.
            TQueryGuard query(connection_);
            definition.CreateTables(*query, table);
        }
    }
}

// Commits and at once opens a new transaction, so the connection is always inside a transaction
// between steps. The commit runs under WhileWindowWorks so the window keeps working during it.
void TPublishOnTolvex::CommitLocal()
{
    // Committing a run's rows writes megabytes into the file.
    WhileWindowWorks([this] { connection_.CommitTrans(); });
    connection_.BeginTrans();
}

void TPublishOnTolvex::ExecWhileWindowWorks(const std::string& table, const std::string& sql)
{
    // The write lock is taken here: the window's thread then refuses its
    // own writes to the catalog at once instead of waiting for the lock.
    catalog_sql::Exec(connection_, "DELETE FROM " + table + " WHERE 0", catalogCode_);
    // The statement above matches no row and removes nothing. Only after it does the real
    // statement run while the window keeps working.
    WhileWindowWorks([&] { catalog_sql::Exec(connection_, sql, catalogCode_); });
}

void TPublishOnTolvex::CommitLocalIfImmediate()
{
    if (HasOption(soChangesLocalImmediately))
        CommitLocal();
}

// ---- requests ----------------------------------------------------------------------------------

bool TPublishOnTolvex::SendRequest()
{
    // lastAnswer_ is reset so an answer left by an earlier request is not read as this one's.
    lastAnswer_ = 0;
    // Accepted and refused both return. Only a failure throws: a too-large exception when the
    // session marks the request too large, otherwise a publisher exception carrying the session's
    // error.
    switch (session_->Send()) {
    case THostSession::TOutcome::Accepted:
        return true;
    case THostSession::TOutcome::Refused:
        return false;
    case THostSession::TOutcome::Failed:
        break;
    }
    if (session_->LastTooLarge())
        throw ETooLargeTolvexException(session_->LastError());
    throw EPublisherTolvexException(session_->LastError());
}

// Hands the step and its failure text to RunRetryableStep. The result is Stopped when that returns
// false or a cancel came, Ignored when lastAnswer_ ends as caIgnore, and Done otherwise.
TPublishOnTolvex::TStepEnd TPublishOnTolvex::RunStep(const std::function<bool()>& step, const std::string& failureText)
{
    lastAnswer_ = 0;
    const bool done = RunRetryableStep(step, failureText);
    if (!done || cancelled_)
        return TStepEnd::Stopped;
    return lastAnswer_ == caIgnore ? TStepEnd::Ignored : TStepEnd::Done;
}

// An empty or whitespace-only body gets its own message. Otherwise at most the first 60 bytes are
// shown on one line, e.g. a body "OK\r\n\x01" shows as "OK  ?", and a longer body ends in "...".
std::string TPublishOnTolvex::UnreadableReply(const std::string& action) const
{
    const std::string& body = session_->Reply().Body();
    if (body.find_first_not_of(" \t\r\n") == std::string::npos)
        return Format("The host's answer to \"$1\" was empty", {action});
    // The beginning of what came, on one line, each byte that is no plain text shown as "?".
    std::string shown;
    for (const char c : body.substr(0, 60)) {
        const auto byte = static_cast<unsigned char>(c);
        shown += (c == '\r' || c == '\n' || c == '\t') ? ' ' : (byte < 0x20 || byte > 0x7e ? '?' : c);
    }
    if (body.size() > 60)
        shown += "...";
    return Format("The host's answer to \"$1\" could not be read: \"$2\"", {action, shown});
}

// Sends one action with its fields as a step and reports in accepted whether the host took it.
// With readFields, an accepted reply whose fields cannot be read or fail the answers check throws
// an error naming the unreadable reply. Returns true only for Done, so an ignored or stopped step
// gives false.
bool TPublishOnTolvex::SendAction(const std::string& action, bool& accepted,
                                  const std::vector<std::pair<std::string, std::string>>& fields, bool readFields,
                                  const TReplyCheck& answers)
{
    accepted = false;
    const TStepEnd end = RunStep(
        [&] {
            session_->BeginRequest();
            session_->AddField("action", action);
            for (const auto& [name, value] : fields)
                session_->AddField(name, value);
            accepted = SendRequest();
            if (accepted && readFields &&
                (!session_->Reply().ReadFields() || (answers && !answers(session_->Reply())))) {
                accepted = false;
                throw EPublisherTolvexException(UnreadableReply(action));
            }
            return true;
        },
        Tr("The host's answer could not be read"));
    return end == TStepEnd::Done;
}

// ---- registration -------------------------------------------------------------------------------

bool TPublishOnTolvex::IsInHouse() const
{
    // Without settings the run is never in-house.
    const TIniSettings* settings = Settings();
    return settings && IsInHouseMode(*settings);
}

// Reduces the host setting to its host name: the part up to "://" is dropped and the rest is cut
// at its first slash, so a scheme and a path around the name both fall away. Without settings the
// name is empty.
std::string TPublishOnTolvex::SiteName() const
{
    const TIniSettings* settings = Settings();
    std::string host = settings ? settings->GetString(siPublishOnTolvexHost) : std::string();
    const std::size_t scheme = host.find("://");
    if (scheme != std::string::npos)
        host = host.substr(scheme + 3);
    const std::size_t path = host.find('/');
    return path == std::string::npos ? host : host.substr(0, path);
}

// nullopt means the answer says nothing either way. NotRegistered means the host refused the
// check. Otherwise the session judges the registration against this catalog's own id.
std::optional<THostSession::TRegistration> TPublishOnTolvex::ReadRegistration()
{
    bool accepted = false;
    // A request that got no answer of the host (its failure is logged with
    // its reason) says nothing of the registration.
    // An answer that says neither way (empty, cut, or another's) is no "not registered".
    const auto saysRegistration = [](const THostReply& reply) {
        return reply.HasField("Registered") || reply.HasField("Tolvex2");
    };
    if (!SendAction("checkcatalog", accepted, {}, true, saysRegistration))
        return std::nullopt;
    if (!accepted)
        return THostSession::TRegistration::NotRegistered;
    // The own id is member 2 of the catalog info item, read with the default given here.
    const std::string ownId =
        OpenCatalog()->GetQueries().ReadStringMember(kCatalogInfoItemId, kCatalogInfoClassId, 2, "XXX", connection_);
    const THostSession::TRegistration registration = session_->Registration(ownId);
    // A catalog of the previous version may be published over, not downloaded.
    if (registration == THostSession::TRegistration::OlderVersion && !IsHostToLocal())
        return THostSession::TRegistration::Registered;
    return registration;
}

// Opens the registration page with the catalog code, vendor name and catalog type in its query,
// the texts URL-encoded. Returns false with no settings, for a placeholder page, or when OpenUrl
// is missing or fails; the last two are logged.
bool TPublishOnTolvex::OpenRegistrationPage()
{
    const TIniSettings* settings = Settings();
    if (!settings)
        return false;
    const std::string page = settings->GetString(siURLRegistration);
    // An installation whose registration page is not configured has the
    // placeholder, which is nobody's page: nothing is opened.
    if (Deployment::IsPlaceholder(page)) {
        WriteLog(Tr("This installation names no registration page of the hosting service ([URL] Registration in the "
                    "program's settings): the catalog cannot be registered from here."),
                 3);
        return false;
    }
    const std::string vendor =
        OpenCatalog()->GetQueries().ReadStringMember(kCompanyItemId, kCompanyClassId, 1, "XXX", connection_);
    const std::string url = page + "?inputCatalogCode=" + TParamList::UrlEncode(catalogCode_, true) +
                            "&inputVendorName=" + TParamList::UrlEncode(vendor, true) +
                            "&lstCatalogType=" + to_string(OpenCatalog()->GetCatalogType());
    if (OpenUrl && OpenUrl(url))
        return true;
    WriteLog(Format("The registration page could not be opened in a web browser. Open it yourself to register the "
                    "catalog: $1",
                    {url}),
             3);
    return false;
}

// Returns true only when an in-house registration is confirmed by the host, so every other path
// stops the run. sends covers merge, local-to-host and no direction at all (the merge path); a
// host-to-local run is never offered registration.
bool TPublishOnTolvex::RefuseRegistration()
{
    WriteLog(Format("Catalog \"$1\" doesn\\`t exist on $2.", {catalogCode_, SiteName()}), 3);
    const bool sends = HasOption(soMerge) || HasOption(soLocalToHost) ||
                       !(options_ & (soMerge | soLocalToHost | soHostToLocal));
    if (IsInHouse() && sends) {
        if (Gui().AskQuestion(Format("Catalog \"$1\" doesn\\`t exist on $2. Do you want to register it?",
                                     {catalogCode_, SiteName()}),
                              "", false) == mrYes) {
            // A failed send throws from SendRequest. A refusal, unreadable fields, or a Registered
            // value other than "yes" falls through to the log below.
            session_->BeginRequest();
            session_->AddField("action", "registercatalog");
            if (SendRequest() && session_->Reply().ReadFields() && session_->Reply().Field("Registered") == "yes") {
                WriteLog(Tr("Catalog registered"));
                return true;
            }
        }
        WriteLog(Tr("Catalog doesn\\`t registered"), 3);
        return false;
    }
    // When the user opens the page, success_ is set and the success text is suppressed, so the run
    // ends without error. Returning false still stops it before anything is exchanged.
    if (sends && Gui().AskQuestion(Tr("All catalogs must be registered online before publishing, would you like to "
                                      "register now?"),
                                   "", false) == mrYes) {
        // Only a page opened lets the user register: otherwise the run fails with the reason said above.
        if (!OpenRegistrationPage()) {
            ++errorCount_;
            return false;
        }
        WriteLog(Tr("Please register your catalog on ") + SiteName() +
                 Tr(" and then try again to publish your catalog."));
        success_ = true;
        logSuccessText_ = false;
    }
    return false;
}

// Only Registered, and the exceptions below for the other states, let the run go on. A missing
// answer stops it with nothing more logged here.
bool TPublishOnTolvex::CheckRegistration()
{
    using TRegistration = THostSession::TRegistration;
    const std::optional<TRegistration> registration = ReadRegistration();
    if (!registration)
        return false;
    switch (*registration) {
    case TRegistration::NotRegistered:
        // After a cancel this returns true without asking; RunSteps then stops on the flag.
        if (cancelled_)
            return true;
        return RefuseRegistration();
    case TRegistration::AnotherOwner:
        // A run with DatabaseFromHost set to "yes" proceeds even for another owner's catalog.
        if (Param("DatabaseFromHost") == "yes")
            return true;
        WriteLog(Format("Catalog \"$1\" already exists, but registered to another owner", {catalogCode_}), 3);
        return false;
    case TRegistration::NotApproved:
        // In-house mode skips the approval.
        if (IsInHouse())
            return true;
        WriteLog(Format("Catalog \"$1\" was not approved for publishing. Please modify catalog settings from web "
                        "services vendor control panel and then try again.",
                        {catalogCode_}),
                 3);
        return false;
    case TRegistration::OlderVersion:
        for (const char* line :
             {"You are attempting to download a Tolvex 2.5 catalog from the host using the Tolvex 3.0 software.",
              "This is not a supported function. Instead, you must open your Tolvex 2.5 catalog from the Tolvex 3.0 "
              "software.",
              "If you don't have available a copy of your Tolvex 2.5 catalog already on your computer,",
              "you MUST first download it from the Tolvex 2.5 software.  To do this, run Tolvex 2.5 and follow",
              "the instructions in the Help file"})
            WriteLog(Tr(line), 3);
        return false;
    case TRegistration::Registered:
        break;
    }
    return true;
}

// ---- the lock -----------------------------------------------------------------------------------

bool TPublishOnTolvex::CheckLock()
{
    // A cancel returns true, so RunSteps stops on the flag instead of this check failing.
    if (cancelled_)
        return true;
    bool accepted = false;
    if (!SendAction("checkcataloglock", accepted, {}, true))
        return false;
    if (!accepted)
        return false;
    // Nobody and this session let the run go on, and another computer refuses without a question.
    // A lock of this computer is offered for override, worded by whether other programs run from
    // the application folder; without Root the generic question is asked.
    const THostSession::TLockHolder holder = session_->LockHolder();
    if (holder == THostSession::TLockHolder::Nobody || holder == THostSession::TLockHolder::ThisSession)
        return true;
    if (holder == THostSession::TLockHolder::AnotherComputer) {
        Gui().ShowError(Tr("Cannot publish the catalog to host. Host database locked. Try again later."), false);
        return false;
    }
    // A lock of this computer's that no program running here holds was
    // left by an earlier run of this program (cut off, or its unlock lost).
    if (Root() && !TStartupCleanup::OtherProgramsRun(Root()->Settings().AppDir()))
        return Gui().AskQuestion(Tr("This catalog is still locked by an earlier run of this program on this computer "
                                    "that did not end its work with the host (it was cut off, or its unlock did not "
                                    "reach the host). Do you want to override the lock and continue working?"),
                                 "", false) == mrYes;
    return Gui().AskQuestion(Tr("This catalog is currently locked by another user. Do you want to override the lock "
                                "and continue working?"),
                             "", false) == mrYes;
}

// True only when the lock request ended as a Done step and the host accepted it.
bool TPublishOnTolvex::LockHostCatalog()
{
    if (cancelled_)
        return false;
    WriteLog(Tr("Lock host catalog"));
    bool accepted = false;
    // An ignored step took no lock either.
    return SendAction("lockcatalog", accepted) && accepted;
}

// Sent through SendEvenIfCancelled as one request with no step handling around it; its result is
// not read here.
void TPublishOnTolvex::UnlockHostCatalog()
{
    // Sent once, also after a cancel or a failure: a lock left behind would
    // refuse the next run on another computer for half an hour.
    WriteLog(Tr("Unlock host catalog"));
    session_->BeginRequest();
    session_->AddField("action", "unlockcatalog");
    // A refusal or a failure is logged by the session; a lock left behind
    // ages out after half an hour.
    lastAnswer_ = 0;
    session_->SendEvenIfCancelled();
}

// ---- global ids ----------------------------------------------------------------------------------

bool TPublishOnTolvex::RequestGlobalIds()
{
    // reopenCatalog_ is set before any check, so a cancelled or failed run also marks the catalog
    // for reopening.
    reopenCatalog_ = true;
    if (cancelled_)
        return true;
    // Local items have ids strictly between kLocalIdOffset and kLocalItemIdLimit. With none, there
    // is nothing to renumber and the host is not asked.
    const std::string localRange = " AND ItemId > " + to_string(kLocalIdOffset) + " AND ItemId < " +
                                   to_string(kLocalItemIdLimit);
    const int count = IntOf(catalog_sql::FirstField(
        connection_, "SELECT COUNT(*) AS N FROM Items WHERE CatalogCode = :CatalogCode" + localRange, catalogCode_,
        "N"));
    if (count == 0)
        return true;
    // maxclientitemid is the highest item id minus the global offset, or 0 when no id is above it;
    // e.g. a highest id of 100000250 sends 250.
    const std::int64_t highest = IntOf(catalog_sql::FirstField(
        connection_, "SELECT MAX(ItemId) AS M FROM Items WHERE CatalogCode = :CatalogCode", catalogCode_, "M"));
    const std::int64_t maxClientId = highest > kGlobalIdOffset ? highest - kGlobalIdOffset : 0;

    bool accepted = false;
    // Both fields must be whole integers, so a reply without a range counts as unreadable.
    const auto givesRange = [](const THostReply& reply) {
        return ParseInteger(reply.Field("StartId")).has_value() && ParseInteger(reply.Field("EndId")).has_value();
    };
    if (!SendAction("requestglobalids", accepted,
                    {{"number", to_string(count)}, {"maxclientitemid", to_string(maxClientId)}}, true, givesRange) ||
        !accepted) {
        if (cancelled_)
            return false;
        // Items with local ids must not reach the host: they would clash
        // with the local ids of other computers.
        WriteLog(Tr("The host gave no global ids for the new items"), 3);
        ++errorCount_;
        return false;
    }
    const std::int64_t start = ParseInteger(session_->Reply().Field("StartId")).value_or(0);
    const std::int64_t end = ParseInteger(session_->Reply().Field("EndId")).value_or(0);
    // A range of 0 to 0 is taken as none given: nothing is renumbered and the run continues.
    if (start == 0 && end == 0)
        return true;
    // Worked example: start 5 with count 3 gives ids 100000005 to 100000007. end must be at least
    // 7 to hold three, and the last id must fit in an int because the renumbering takes int ids.
    const std::int64_t first = start + kGlobalIdOffset;
    const std::int64_t last = first + count - 1;
    const bool tooShort = start <= 0 || end < start || end - start + 1 < count;
    const bool tooLarge = last > std::numeric_limits<int>::max();
    // The overlap query runs only for an otherwise usable range. It refuses the range if any item
    // of this catalog already has an id in it.
    const bool overlaps =
        !tooShort && !tooLarge &&
        catalog_sql::HasRow(connection_,
                            "SELECT ItemId FROM Items WHERE CatalogCode = :CatalogCode AND ItemId >= " +
                                to_string(first) + " AND ItemId <= " + to_string(last),
                            catalogCode_);
    if (tooShort || tooLarge || overlaps) {
        WriteLog(Format("The host's global ids $1 to $2 cannot number $3 new items", {to_string(start), to_string(end),
                                                                                      to_string(count)}),
                 3);
        ++errorCount_;
        return false;
    }
    // The renumbering gets the host's start as it came, plus the cancel flag. Its callback logs
    // each item it rewrites, and the result is committed at once.
    TItemRenumbering renumbering(*OpenCatalog());
    renumbering.RenumberNewItems(
        static_cast<int>(start), connection_,
        [this](int itemId, int kind) {
            if (kind == TItemRenumbering::pkTextRewritten)
                WriteLog(Format("Update text data of item $1", {to_string(itemId)}));
            else
                WriteLog(Format("Changing local UID $1 to global", {to_string(itemId)}));
        },
        cancelled_);
    CommitLocal();
    return true;
}

// ---- the host's lists ----------------------------------------------------------------------------

bool TPublishOnTolvex::RefreshSyncTables()
{
    // syncListApplied_ starts false and only the syncitems table sets it, so a definition without
    // that table fails the refresh.
    syncListApplied_ = false;
    for (const std::string& line : Root()->GlobalDefinition().GetTables()) {
        const std::string table = TParamList::NameOf(line);
        // Only tables whose name starts with lower-case "sync" are refreshed. The host is asked by
        // the name without those four letters, e.g. "syncitems" as "items".
        if (table.rfind("sync", 0) != 0)
            continue;
        // This catalog's old rows are deleted first, so a reply that does not arrive leaves the
        // table empty, not stale.
        ExecWhileWindowWorks(table, "DELETE FROM " + table + " WHERE CatalogCode = :CatalogCode");
        if (cancelled_)
            return false;
        bool applied = false;
        const TStepEnd end = RunStep(
            [&] {
                session_->BeginRequest();
                session_->AddField("action", "getprimarykeyanddatemodified");
                session_->AddField("table", table.substr(4));
                applied = SendRequest() && ApplyReply(connection_, kRecordsetReadCatalog, {table});
                return true;
            },
            Tr("The host's list of items could not be read"));
        // A stopped request ends the refresh at once. An ignored one leaves that table empty and
        // goes on.
        if (end == TStepEnd::Stopped)
            return false;
        if (table == "syncitems")
            syncListApplied_ = end == TStepEnd::Done && applied;
    }
    if (!syncListApplied_) {
        // Without the host's list every local item would look deleted on
        // the host, or every host item new: nothing is compared.
        WriteLog(Tr("The host's list of items was not received: nothing was exchanged"), 3);
        ++errorCount_;
        return false;
    }

    // Sizes are fetched only for bulk sending and only when items can come from the host. An
    // ignored fetch still reads the table, which after the delete above may be empty.
    if (bulkSend_ && !HasOption(soLocalToHost)) {
        itemSizes_.clear();
        catalog_sql::Exec(connection_, "DELETE FROM ItemSizes WHERE CatalogCode = :CatalogCode", catalogCode_);
        const TStepEnd end = RunStep(
            [&] {
                session_->BeginRequest();
                session_->AddField("action", "getitemsizes");
                if (SendRequest() && ApplyReply(connection_, kRecordsetReadCatalog, {"ItemSizes"}))
                    CommitLocalIfImmediate();
                return true;
            },
            Tr("The host's item sizes could not be read"));
        if (end != TStepEnd::Stopped) {
            TQueryGuard query(connection_);
            query->SetSQL("SELECT * FROM ItemSizes WHERE CatalogCode = :CatalogCode AND (BinarySize > 0 OR "
                          "TextCount > 0)");
            query->SetParam("CatalogCode", catalogCode_);
            // Each item's weight is its binary size plus 500 per text; e.g. 2000 bytes with 3
            // texts weighs 3500. Items with both zero are left out of itemSizes_.
            for (TAbstractRecordset& rows = query->Open(true); !rows.Eof(); rows.Next())
                itemSizes_[IntOf(rows.Field("ItemId"))] =
                    IntOf(rows.Field("BinarySize")) + std::int64_t{500} * IntOf(rows.Field("TextCount"));
        }
    }
    // A cancel during the size fetch fails the refresh even though the list arrived.
    return !cancelled_;
}

// ---- the end of the run --------------------------------------------------------------------------

bool TPublishOnTolvex::CommitHostChanges()
{
    // Called only when the host keeps packets for the commit. A refusal is logged and returns
    // false; a failure throws from SendRequest.
    WriteLog(Tr("Commiting changes to host database ..."));
    session_->BeginRequest();
    session_->AddField("action", "commitchanges");
    if (!SendRequest()) {
        WriteLog(Tr("The host did not commit the changes"), 3);
        return false;
    }
    WriteLog(Tr("Changes commited"));
    return true;
}

void TPublishOnTolvex::StartPageGeneration()
{
    // Pages are requested when data was sent and generation is not turned off, or always when
    // forced; e.g. a run that sent nothing still asks if ForceRegeneratePages is set.
    if ((!dataSent_ || HasOption(soDontGeneratePages)) && !HasOption(soForceRegeneratePages))
        return;
    WriteLog(Tr("Start page generation process"));
    session_->BeginRequest();
    session_->AddField("action", "startpublish");
    // The data is on the host, but its pages are not made again: the run
    // must not end as a success.
    if (!SendRequest())
        CountError();
}

// The mark is all or nothing: if any packet was left unsent, no item of the catalog is marked and
// all are compared again next run.
void TPublishOnTolvex::MarkSynchronized()
{
    // Items whose packet did not reach the host keep their mark.
    if (itemsLeftUnsent_)
        return;
    // Items already marked are not written again.
    ExecWhileWindowWorks("Items", "UPDATE Items SET IsSynchronized = 1 WHERE CatalogCode = :CatalogCode AND "
                                  "IsSynchronized IS NOT 1");
}
