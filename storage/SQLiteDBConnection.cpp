/*
 * Wraps one SQLite handle for one database file, with a pool of reusable queries and a logical
 * unit of work that turns into a real SQLite transaction only at its first write. OpenConnection
 * or an OpenFor… call opens the file. BeginTrans starts a unit, each query calls BeforeStatement
 * before it runs, and CommitTrans or RollbackTrans ends the unit. Shared state lives in
 * TSQLiteFileRegistry under fileKey_, which records the connections of each file and which
 * connection of the current thread holds its write lock, and in the factory's live list. Rollback
 * undoes the unit's writes to a savepoint but writes the drawn sequence numbers again, so they
 * stay used.
 */
#include "storage/SQLiteDBConnection.h"

#include "common/CaptionOrder.h"
#include "common/Exceptions.h"
#include "storage/SQLiteConnectionFactory.h"
#include "storage/SQLiteDBQuery.h"
#include "storage/SQLiteErrors.h"
#include "storage/SQLiteFileRegistry.h"
#include "storage/SQLiteLibrary.h"
#include "storage/SQLiteModule.h"
#include "storage/SQLiteSequenceTable.h"
#include "storage/SQLiteStatement.h"

#include <sqlite3.h>

#include <filesystem>

namespace {

// Raised by WriteInUnit, BeforeStatement and CommitTrans once DetectAbortedUnit has set aborted_;
// only RollbackTrans or closing clears it.
const char* const UnitAbortedMessage =
    "The database cancelled the current transaction after an error; its changes are lost. "
    "Cancel the changes and try again.";
// Set right after BEGIN IMMEDIATE, so RollbackWrites can undo the unit's writes to this point
// while the transaction stays open to record drawn numbers.
const char* const UnitSavepoint = "tolvex_unit";

// Captions ordered as the user reads them (common/CaptionOrder.h), for the
// queries whose rows a tree or list shows in that order.
int CompareCaptions(void*, int leftSize, const void* left, int rightSize, const void* right)
{
    // SQLite passes text that need not end in a null byte, so each view is built from its byte
    // count.
    return caption_order::Compare(std::string_view(static_cast<const char*>(left), static_cast<std::size_t>(leftSize)),
                                  std::string_view(static_cast<const char*>(right), static_cast<std::size_t>(rightSize)));
}

}  // namespace

TSQLiteDBConnection::TSQLiteDBConnection(TSQLiteConnectionFactory* factory, int busyTimeoutMs)
    : factory_(factory), live_(factory ? factory->LiveConnections() : nullptr), busyTimeoutMs_(busyTimeoutMs)
{
    // The entry is added under the list's lock, since other connections may join or leave it on
    // other threads at the same time.
    if (live_) {
        std::lock_guard lock(live_->Lock);
        live_->Connections.push_back(this);
    }
}

TSQLiteDBConnection::~TSQLiteDBConnection()
{
    // Disconnect rolls back an open unit, and that rollback can throw when recording drawn numbers
    // fails.
    try {
        Disconnect();
    } catch (...) {
        // A destructor cannot report; the unit's writes are undone by closing.
    }
    // Closes the handle even when Disconnect threw before reaching it; the pooled queries are then
    // destroyed before the connection leaves the list.
    CloseHandle();
    pool_.clear();
    if (live_) {
        std::lock_guard lock(live_->Lock);
        // Removing the pointer here keeps the list from holding a freed connection.
        std::erase(live_->Connections, this);
    }
}

sqlite3* TSQLiteDBConnection::Handle() const
{
    RequireConnected();
    return db_;
}

void TSQLiteDBConnection::WriteInUnit(const std::function<void(sqlite3*)>& write)
{
    RequireConnected();
    RequireUnit();
    // A unit that SQLite has already cancelled must raise here, not start a new transaction.
    DetectAbortedUnit();
    if (aborted_)
        throw ECriticalTolvexException(UnitAbortedMessage);
    if (!writing_) {
        // A held read transaction must end first, because BEGIN IMMEDIATE fails inside an open
        // transaction.
        ReleaseReadSnapshot();
        FailIfLockedByThisThread();
        BeginWriting();
    }
    write(db_);
}

void TSQLiteDBConnection::StopWhen(const std::atomic<bool>* stop)
{
    RequireConnected();
    if (!stop) {
        // Interval zero with no callback removes the handler.
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
        return;
    }
    // Asked every thousand steps of a statement: a stop ends it within microseconds.
    sqlite3_progress_handler(
        db_, 1000, [](void* flag) { return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0; },
        const_cast<std::atomic<bool>*>(stop));
}

void TSQLiteDBConnection::RequireConnected() const
{
    if (!db_)
        throw ECriticalTolvexException("The database connection is closed");
}

void TSQLiteDBConnection::RequireUnit() const
{
    if (!inUnit_)
        throw EDeveloperTolvexException("No transaction is open on this connection");
}

// ---- the pool ---------------------------------------------------------------

TAbstractDBQuery& TSQLiteDBConnection::AcquireQuery()
{
    // The first released query is handed out again; otherwise a new one is added. Each query is a
    // unique_ptr, so the references handed out stay valid when the vector grows.
    for (auto& entry : pool_) {
        if (entry.released) {
            entry.released = false;
            return *entry.query;
        }
    }
    pool_.push_back({false, std::make_unique<TSQLiteDBQuery>(*this)});
    return *pool_.back().query;
}

void TSQLiteDBConnection::ReleaseQuery(TAbstractDBQuery& query)
{
    for (auto& entry : pool_) {
        if (entry.query.get() != &query)
            continue;
        if (entry.released)
            throw EDeveloperTolvexException("DB Query already has been released");
        // The query is closed before it is marked free, so the next AcquireQuery gets it with
        // nothing left open.
        entry.query->Close();
        entry.released = true;
        return;
    }
    throw EDeveloperTolvexException("DB Query does not exists");
}

// ---- opening and closing ------------------------------------------------------

bool TSQLiteDBConnection::DatabaseExists(const std::string& dir, const std::string& name)
{
    std::error_code ec;
    // The error_code overload turns a missing folder or an access error into false instead of an
    // exception.
    return std::filesystem::is_regular_file(SQLiteDatabaseFileName(dir, name), ec);
}

bool TSQLiteDBConnection::OpenConnection(const std::string& dir, const std::string& serverName,
                                         const std::string& name, const std::string& user,
                                         const std::string& password, bool readUncommitted)
{
    // When the file is missing nothing is closed or changed, and the earlier dir, name and
    // credentials stay for Connect.
    if (!Open(dir, name, false))
        return false;
    dir_ = dir;
    serverName_ = serverName;
    name_ = name;
    readUncommitted_ = readUncommitted;
    // An empty user keeps the credentials of an earlier open.
    if (!user.empty()) {
        user_ = user;
        password_ = password;
    }
    return true;
}

bool TSQLiteDBConnection::OpenForReading(const std::string& dir, const std::string& name)
{
    // Connect reopens nothing: this connection is for one look only.
    name_.clear();
    return Open(dir, name, true);
}

bool TSQLiteDBConnection::OpenFileForReading(const std::string& fileName)
{
    name_.clear();
    std::error_code ec;
    return std::filesystem::is_regular_file(fileName, ec) && OpenFile(fileName, true);
}

bool TSQLiteDBConnection::Open(const std::string& dir, const std::string& name, bool readOnly)
{
    return DatabaseExists(dir, name) && OpenFile(SQLiteDatabaseFileName(dir, name), readOnly);
}

bool TSQLiteDBConnection::OpenFile(const std::string& fileName, bool readOnly)
{
    // Any earlier handle is closed first, rolling back its unit.
    Disconnect();
    CloseHandle();
    ConfigureSQLiteLibrary();
    // db_ may be set even when the open fails, so the catch below closes it too.
    int rc = sqlite3_open_v2(fileName.c_str(), &db_, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE,
                             nullptr);
    try {
        if (rc != SQLITE_OK)
            RaiseSQLiteError(db_, rc, "");
        sqlite3_extended_result_codes(db_, 1);
        // A write then waits up to busyTimeoutMs_ for the lock before failing with a busy error.
        sqlite3_busy_timeout(db_, busyTimeoutMs_);
        rc = sqlite3_create_collation_v2(db_, caption_order::kSqlCollation, SQLITE_UTF8, nullptr, CompareCaptions,
                                         nullptr);
        if (rc != SQLITE_OK)
            RaiseSQLiteError(db_, rc, "");
        ExecSQLiteScript(db_, "PRAGMA schema_version");  // fails at once on a file that is no database
        ApplyReadCacheSize();
        // Read-only opens leave the journal mode and synchronous setting untouched. WAL is also
        // skipped when SQLite gave read-only access despite the read-write flag.
        if (!readOnly) {
            if (!sqlite3_db_readonly(db_, "main"))
                ExecSQLiteScript(db_, "PRAGMA journal_mode=WAL");
            ExecSQLiteScript(db_, "PRAGMA synchronous=FULL");
        }
    } catch (...) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
    // The file is registered only after a successful open; CloseHandle removes the same key.
    fileKey_ = TSQLiteFileRegistry::Key(fileName);
    TSQLiteFileRegistry::AddConnection(fileKey_);
    return true;
}

void TSQLiteDBConnection::Connect()
{
    // Reopens only a closed connection that OpenConnection opened; the result is ignored, so a
    // missing file leaves it closed.
    if (!db_ && !name_.empty())
        OpenConnection(dir_, serverName_, name_, user_, password_, readUncommitted_);
}

void TSQLiteDBConnection::Disconnect()
{
    if (!db_)
        return;
    if (inUnit_)
        RollbackTrans();
    CloseHandle();
}

void TSQLiteDBConnection::Reconnect()
{
    // A closed connection stays closed. An open one loses its unit and reopens the same file.
    if (!db_)
        return;
    Disconnect();
    Connect();
}

void TSQLiteDBConnection::CloseHandle()
{
    if (!db_)
        return;
    // Statements are dropped before the handle is closed, so none outlives it.
    for (auto& entry : pool_)
        entry.query->Unprepare();
    statementCache_.Clear();
    if (writing_)
        EndWriting();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    // All unit state resets: a unit still open at close ends with nothing committed.
    snapshot_ = false;
    inUnit_ = false;
    aborted_ = false;
    drawnNumbers_.clear();
    TSQLiteFileRegistry::RemoveConnection(fileKey_);
}

// ---- units of work --------------------------------------------------------------

void TSQLiteDBConnection::BeginTrans()
{
    RequireConnected();
    if (inUnit_)
        throw EDeveloperTolvexException("A transaction is already open on this connection");
    // No SQL runs and nothing is locked; the write lock waits for the first writing statement.
    inUnit_ = true;
}

void TSQLiteDBConnection::DetectAbortedUnit()
{
    // The unit wrote, yet SQLite is back in autocommit: SQLite itself rolled the transaction back
    // after an error.
    if (writing_ && sqlite3_get_autocommit(db_))
        aborted_ = true;
}

void TSQLiteDBConnection::FailIfLockedByThisThread() const
{
    TSQLiteDBConnection* holder = TSQLiteFileRegistry::WriteLockHolderOfThisThread(fileKey_);
    // Waiting for a lock that a connection on the same thread holds could never end, so the busy
    // error is raised at once.
    if (holder && holder != this)
        RaiseSQLiteBusy();
}

void TSQLiteDBConnection::BeforeStatement(const TSQLiteStatement& statement)
{
    RequireConnected();
    DetectAbortedUnit();
    if (aborted_)
        throw ECriticalTolvexException(UnitAbortedMessage);
    // Outside a unit, a write still releases the snapshot and checks the thread's lock, then runs
    // in autocommit.
    if (statement.IsReadOnly() || writing_)
        return;
    ReleaseReadSnapshot();
    FailIfLockedByThisThread();
    if (inUnit_)
        BeginWriting();
}

void TSQLiteDBConnection::SetReadCacheSize(std::size_t bytes)
{
    readCacheBytes_ = bytes;
    if (db_)
        ApplyReadCacheSize();
}

void TSQLiteDBConnection::ApplyReadCacheSize()
{
    // A negative size counts kibibytes.
    if (readCacheBytes_ > 0)
        ExecSQLiteScript(db_, "PRAGMA cache_size = -" + std::to_string(readCacheBytes_ / 1024));
}

void TSQLiteDBConnection::HoldReadSnapshot()
{
    // Only outside SQLite's own transactions: never while the unit writes.
    if (!db_ || snapshot_ || writing_ || !sqlite3_get_autocommit(db_))
        return;
    ExecSQLiteScript(db_, "BEGIN");
    snapshot_ = true;
}

void TSQLiteDBConnection::ReleaseReadSnapshot()
{
    if (!snapshot_)
        return;
    snapshot_ = false;
    // A failed COMMIT is followed by ROLLBACK, so the connection always ends up back in
    // autocommit.
    if (db_ && !sqlite3_get_autocommit(db_) && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void TSQLiteDBConnection::BeginWriting()
{
    ExecSQLiteScript(db_, "BEGIN IMMEDIATE");
    try {
        ExecSQLiteScript(db_, std::string("SAVEPOINT ") + UnitSavepoint);
    } catch (...) {
        // If the savepoint fails, the rollback gives up the lock that BEGIN IMMEDIATE just took.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    writing_ = true;
    TSQLiteFileRegistry::SetWriteLockHolder(fileKey_, this);
}

void TSQLiteDBConnection::EndWriting()
{
    // Issues no SQL: callers commit or roll back first.
    writing_ = false;
    TSQLiteFileRegistry::ClearWriteLockHolder(fileKey_, this);
}

void TSQLiteDBConnection::CommitTrans()
{
    RequireUnit();
    DetectAbortedUnit();
    if (aborted_)
        throw ECriticalTolvexException(UnitAbortedMessage);
    // A unit that never wrote has no transaction to commit.
    if (writing_) {
        ExecSQLiteScript(db_, "COMMIT");
        EndWriting();
    }
    drawnNumbers_.clear();
    inUnit_ = false;
}

void TSQLiteDBConnection::RollbackTrans()
{
    RequireUnit();
    // The guard ends the unit even when RollbackWrites throws.
    struct TEndUnit {
        TSQLiteDBConnection& self;
        ~TEndUnit()
        {
            self.inUnit_ = false;
            self.aborted_ = false;
            self.drawnNumbers_.clear();
        }
    } endUnit{*this};
    RollbackWrites();
}

void TSQLiteDBConnection::RollbackWrites()
{
    if (!writing_)
        return;
    // Example: with no drawn numbers, the plain ROLLBACK ends everything. If the unit drew 42 for
    // ("C","S"), it rolls back to the savepoint, writes 42 through KeepAtLeast, and commits only
    // that.
    const bool transactionOpen = !sqlite3_get_autocommit(db_);
    if (transactionOpen && drawnNumbers_.empty()) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        EndWriting();
        return;
    }
    if (transactionOpen) {
        try {
            ExecSQLiteScript(db_, std::string("ROLLBACK TO ") + UnitSavepoint);
            KeepDrawnNumbers();
            ExecSQLiteScript(db_, "COMMIT");
            EndWriting();
            return;
        } catch (...) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    // Reached when SQLite had already ended the transaction or the savepoint path failed; the
    // numbers then get a transaction of their own.
    EndWriting();
    KeepDrawnNumbersAfterRollback();
}

// The unit's transaction is gone (cancelled by SQLite, or its savepoint could
// not be used): the drawn numbers are recorded in a transaction of their own.
void TSQLiteDBConnection::KeepDrawnNumbersAfterRollback()
{
    if (drawnNumbers_.empty())
        return;
    // A fresh transaction begins, so the aborted flag no longer applies; a lock held by another
    // connection of this thread raises at once.
    aborted_ = false;
    FailIfLockedByThisThread();
    ExecSQLiteScript(db_, "BEGIN IMMEDIATE");
    // Marks the lock as BeginWriting does, but without a savepoint: nothing else runs in this
    // transaction.
    writing_ = true;
    TSQLiteFileRegistry::SetWriteLockHolder(fileKey_, this);
    try {
        KeepDrawnNumbers();
        ExecSQLiteScript(db_, "COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        EndWriting();
        throw;
    }
    EndWriting();
}

void TSQLiteDBConnection::KeepDrawnNumbers()
{
    // Only the largest number drawn for each catalog and sequence pair is written.
    for (const auto& [key, number] : drawnNumbers_)
        TSQLiteSequenceTable::KeepAtLeast(*this, key.first, key.second, number);
}

// ---- sequences ------------------------------------------------------------------

int TSQLiteDBConnection::NextSequenceId(const std::string& catalogCode, const std::string& sequenceName)
{
    // factory_ becomes null through DetachFactory when the factory goes away.
    if (!factory_)
        throw EDeveloperTolvexException("The connection has no database module for its sequences");
    return factory_->NextSequenceId(catalogCode, sequenceName);
}

void TSQLiteDBConnection::RememberDrawnNumber(const std::string& catalogCode, const std::string& sequenceName,
                                              int number)
{
    // A new key starts at 0. Drawing 7 and then 5 keeps 7.
    int& kept = drawnNumbers_[{catalogCode, sequenceName}];
    if (number > kept)
        kept = number;
}
