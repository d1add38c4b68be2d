#pragma once
// The synchronisation of the open catalog with the hosting service, as one
// long operation: check that the catalog is registered and not locked by
// another session, lock it, replace the ids of items made locally by global
// ids from the host, refresh the local copy of the host's item list, then
// copy local changes to the host, host changes to the local catalog, or
// merge both ways; commit on the host, ask it to generate the pages, unlock
// and commit locally.
//
// The requests go through the run's session with the host (THostSession,
// to setting 71 + setting 72), which this run drives step by step. Items
// travel whole, all their rows of the seven item tables, in record-set
// packets compressed with zlib; which items differ is decided by their
// DateModified against the host's (the local table SyncItems) with a
// tolerance of 5 seconds.
//
// Beyond the bare protocol the run keeps these promises, each because the
// plain protocol would lose data or report a failure as success:
//  - once the host catalog is locked, every way out of the run unlocks it;
//  - a range of global ids that is too short, or that would land on ids the
//    catalog already has, is refused: nothing is renumbered and the run fails;
//  - a lock dated more than 30 minutes in the future is stale, not fresh;
//  - the host's item list must have been applied in this run before anything
//    is deleted or compared: a refused, ignored or empty answer fails the run;
//  - the local deletions are forgotten only after the host committed them;
//  - an item the host deleted but the user changed afterwards is kept and logged;
//  - items are marked synchronised only once their packet was accepted;
//  - an upload packet the host refuses counts as an error of the run;
//  - a refused lock stops the run, and only a lock this run took is freed;
//  - a merge without the host's list of deleted items stops before it sends;
//  - a reply is held to the tables, the catalog code and the items (or key
//    value) asked for, and to a size it may decompress to; it is parsed
//    away from the window's thread;
//  - a request times out when nothing moved for the time limit, however
//    long it has been sending;
//  - a run cancelled during the exchange says what the host now holds.
//
//   TPublishOnTolvex sync(params, connection, {gui, translation, &runner, root});
//   sync.Run();
#include "publishing/HostSession.h"
#include "publishing/LongOperation.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TRecordsetToXml;
struct TRecordsetXmlContext;

class TPublishOnTolvex : public TLongOperation {
public:
    // The synchronisation options (parameters -> bits).
    enum TOption : unsigned {
        soMerge = 0x001,
        soLocalToHost = 0x002,
        soHostToLocal = 0x004,
        soDeleteHost = 0x008,
        soDeleteLocal = 0x010,
        soChangesHostImmediately = 0x020,
        soChangesLocalImmediately = 0x040,
        soDontGeneratePages = 0x080,
        soForceRegeneratePages = 0x100,
    };
    // Dates closer than this are the same date.
    static constexpr double kToleranceSeconds = 5;
    // A merge download packet holds this many items.
    static constexpr int kMergeDownloadItems = 5;
    // Estimated bytes of an item beyond its size on the host.
    static constexpr std::int64_t kItemOverhead = 200;
    // The item tables, in the order an item travels.
    static const std::vector<std::string>& ItemTables();

    TPublishOnTolvex(std::vector<std::string>& params, TAbstractDBConnection& connection,
                     const TPublisherEnvironment& environment);
    ~TPublishOnTolvex() override;

    void Execute() override;
    // Aborts the request in progress and stops the run at its next check.
    void Cancel() override;
    std::string GetText(int kind) const override;

    // ---- what tests read --------------------------------------------------------------
    unsigned GetOptions() const { return options_; }
    std::int64_t GetPacketSize() const { return packetSize_; }
    bool IsBulkSend() const { return bulkSend_; }
    bool IsDataSent() const { return dataSent_; }
    const std::string& GetBoundary() const { return session_->Boundary(); }
    const std::string& GetSessionId() const { return session_->SessionId(); }
    // How long a request may go without sending or receiving a byte, in
    // seconds (120 unless changed); a request that keeps moving has no limit.
    void SetRequestTimeout(long seconds) { session_->SetRequestTimeout(seconds); }
    // The largest reply taken (compressed and as a record set), in bytes;
    // the largest item sent is half of it (THostReply's bounds unless set).
    void SetLargestReply(std::int64_t bytes)
    {
        largestReply_ = bytes;
        session_->SetLargestReply(bytes);
    }
    // Called at every pause of a reply's rows written on the writing thread,
    // with the run's connection (the writing's own until the call returns),
    // before the pause looks for a Cancel; set, the rows pause after each
    // row. For tests.
    void SetWritingPauseHook(std::function<void(TAbstractDBConnection& connection)> hook)
    {
        writingPauseHook_ = std::move(hook);
    }
    // The hosting-service account to send instead of the open catalog's login.
    void SetAccount(const std::string& userName, const std::string& password)
    {
        session_->SetAccount(userName, password);
    }
    // Opens the registration page (the web browser unless replaced); whether it was opened.
    std::function<bool(const std::string& url)> OpenUrl;

protected:
    // ---- the steps of the run (table transfers replace some) ---------------------------
    virtual void ReadOptions();
    virtual bool CheckRegistration();
    virtual bool CheckLock();
    // True when the host gave this run the lock.
    virtual bool LockHostCatalog();
    virtual void UnlockHostCatalog();
    virtual void StartPageGeneration();
    // False when the run must stop: the host's range of ids was refused.
    virtual bool RequestGlobalIds();
    virtual void MarkSynchronized();
    virtual void UploadChanges();
    virtual void DownloadChanges();
    virtual void MergeChanges();
    // False when the run must stop: the host's item list was not applied.
    virtual bool RefreshSyncTables();
    virtual void ClearHostCatalog();
    virtual void ClearLocalCatalog();
    // True when the host confirmed the commit.
    virtual bool CommitHostChanges();
    // Whether the run takes the host's lock (table transfers do not).
    virtual bool LocksHostCatalog() const { return true; }

    // ---- requests ---------------------------------------------------------------------
    // The session with the host: the account, the code sent, the request and the reply.
    THostSession& Session() { return *session_; }
    // Sends the session's request as every step of the run does: true when
    // the host accepted it, false when it refused it (THostSession::Send).
    // A failed exchange, already logged by the session, is raised as
    // EPublisherTolvexException with its error: in a retryable step it is
    // the step's failure that the continue dialog asks about; anywhere else
    // it ends the run, which unlocks the host catalog on its way out.
    bool SendRequest();
    // How a retryable step ended.
    // TooLarge: the host's answer was larger than the largest reply taken;
    // nothing of it was applied, and asking again would bring the same.
    enum class TStepEnd { Done, Ignored, Stopped, TooLarge };
    TStepEnd RunStep(const std::function<bool()>& step, const std::string& failureText);
    // Whether an accepted reply with fields says what its request asked
    // (the fields it must carry are there and readable).
    using TReplyCheck = std::function<bool(const THostReply&)>;
    // Sends a request made of the common fields, "action" and Fields in a
    // retryable step; Accepted tells whether the host accepted it (and, with
    // ReadFields, whether its fields could be read and, with Answers, whether
    // they answer the request: a reply that cannot be read, an empty one or
    // one without the fields asked for, is a failed step whose message says
    // so). False when the run was cancelled or the step ignored.
    // The failure of a step whose accepted reply is empty or says nothing
    // readable, with the beginning of what came.
    std::string UnreadableReply(const std::string& action) const;
    bool SendAction(const std::string& action, bool& accepted,
                    const std::vector<std::pair<std::string, std::string>>& fields = {}, bool readFields = false,
                    const TReplyCheck& answers = {});

    // ---- packets ----------------------------------------------------------------------
    // A record-set writer on Connection (the program's conversions, no debug copies).
    std::unique_ptr<TRecordsetToXml> NewPacket(TAbstractDBConnection& connection);
    // Sends the packet once as "xmldata"; true when the host accepted it.
    bool SendPacketOnce(TRecordsetToXml& packet);
    // The rows a reply may reach: those whose Field holds one of Values
    // (no Field: any row of the tables asked for).
    struct TReplyKey {
        std::string Field;
        std::vector<std::string> Values;
    };
    // Sends a packet that asks for data and applies the host's record set to
    // Connection in the mode given, allowed to reach only Tables (none: the
    // item tables) and the rows of Key. A refused or empty answer counts as
    // an error of the run.
    TStepEnd SendDownloadPacket(TRecordsetToXml& packet, TAbstractDBConnection& connection, std::uint8_t mode,
                                const std::vector<std::string>& tables, const TReplyKey& key);
    // Applies the last reply's record set, held to the tables and rows given
    // and, in the catalog mode, to the open catalog's code; false when it
    // carries none. The reply is read and parsed on a thread of its own
    // while the runner's window keeps working; the rows are written here.
    bool ApplyReply(TAbstractDBConnection& connection, std::uint8_t mode, const std::vector<std::string>& tables,
                    const TReplyKey& key = {});
    void CommitLocalIfImmediate();
    void CommitLocal();
    // Runs the statement Sql, whose parameter :CatalogCode is the open
    // catalog's code, on a thread of its own once the run's connection
    // holds the write lock on Table.
    void ExecWhileWindowWorks(const std::string& table, const std::string& sql);

    bool HasOption(unsigned option) const { return (options_ & option) != 0; }
    void AddOption(unsigned option) { options_ |= option; }
    // Read from the parameters, not the options: the run's texts are asked
    // for before Execute reads the options (its first line, the cancel
    // question while the window waits for the start).
    bool IsHostToLocal() const { return Param("Synchronization") == "HostToLocal"; }
    const std::string& CatalogCode() const { return catalogCode_; }
    // Something reached the host: the pages are generated at the end.
    void MarkDataSent() { dataSent_ = true; }
    // One more error of the run: it ends as failed, with the count.
    void CountError() { ++errorCount_; }

private:
    struct TPacket;
    class TUnlockOnExit;

    // ---- the run ---------------------------------------------------------------------------
    void RunSteps();
    // A cancelled exchange's last word: what the host now holds of what the run sent.
    void TellWhatTheHostHolds();
    void EnsureSyncTables();
    bool IsInHouse() const;
    std::string SiteName() const;
    // Nothing when the request failed: no answer is no "no".
    std::optional<THostSession::TRegistration> ReadRegistration();
    bool RefuseRegistration();
    bool OpenRegistrationPage();
    std::string ItemName(int itemId);
    std::string ItemTypeDescription(int itemType);

    // ---- the exchange (PublishOnTolvexExchange.cpp) ----------------------------------------
    void AddItemRecords(int itemId, int itemType, TPacket& packet);
    void AddDeleteItem(int itemId, TRecordsetToXml& packet);
    void RequestItem(int itemId, TPacket& packet);
    // Begins an "xmldata" request that carries Packet; one that asks for
    // data is answered at once ("postponded" "no").
    void BeginPacketRequest(TRecordsetToXml& packet, bool asksForData);
    bool SendUploadPacket(TPacket& packet);
    void SendDeletions();
    bool GetTable(const std::string& table);
    void UploadItems(bool everyItem, bool mergeRule);
    void DeleteLocalItem(int itemId);
    void DeleteItemsTheHostDeleted();
    void ForgetSentDeletions();
    void DeleteHostItemsWithoutLocalItem();
    // Sends the item requests of a download packet; Done once they were answered.
    TStepEnd SendItemRequests(TPacket& packet);
    // Sends the last download packet; an ignored one counts as an error.
    void SendLastDownloadPacket(TPacket& packet);
    std::vector<int> ItemsToFetch(bool everyItem, bool mergeRule);
    // The same, read on the calling thread.
    std::vector<int> ItemsToFetchFromList(bool everyItem, bool mergeRule);

    unsigned options_ = 0;
    // Set by Cancel on the window's thread; a reply's rows written on
    // another thread stop at their next pause once it is set.
    std::atomic<bool> writingStopped_{false};
    std::function<void(TAbstractDBConnection& connection)> writingPauseHook_;
    std::int64_t packetSize_ = 0;
    bool bulkSend_ = false;
    bool dataSent_ = false;
    std::string catalogCode_;
    std::unique_ptr<THostSession> session_;
    std::map<int, std::int64_t> itemSizes_;
    // The host's item list was applied in this run.
    bool syncListApplied_ = false;
    // Local deletions the host accepted, forgotten once it committed them.
    std::vector<int> sentDeletions_;
    // An item whose packet did not reach the host: not every item is synchronised.
    bool itemsLeftUnsent_ = false;
    std::int64_t largestReply_ = THostReply::kMaxBodyBytes;
    // The bytes an item's values take in a record set, its pictures in Base64.
    std::int64_t ItemDataBytes(int itemId);
    // The exchange met a failure after which nothing more may be sent.
    bool exchangeStopped_ = false;
    // What the exchange sent, for a cancel's last word: whether it began
    // (this class's own exchange, not a table transfer's), the items chosen
    // to be sent, those the host accepted, those of the packet under way
    // when the run stopped (the host may or may not have them), and whether
    // the host was told to empty its catalog first.
    bool exchangeBegun_ = false;
    std::size_t itemsToSend_ = 0;
    std::size_t itemsSent_ = 0;
    std::size_t itemsUnderWay_ = 0;
    bool hostEmptied_ = false;
};
