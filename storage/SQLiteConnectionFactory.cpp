/*
 * Opens and serves SQLite connections for one catalog database. These are a main connection made
 * at construction and opened by OpenDatabase, further connections that each start in their own
 * transaction, read-only and detached connections made without a factory, and a sequence
 * connection opened on first need. A sequence number is drawn on whichever connection of this
 * thread holds the file's write lock, or else on the sequence connection, which commits each draw
 * at once. File operations are handed to TSQLiteDatabaseFiles, and the server, user and password
 * arguments they take go unused. Connections still in the shared live list when the factory is
 * destroyed are detached from it.
 */
#include "storage/SQLiteConnectionFactory.h"

#include "common/Exceptions.h"
#include "storage/SQLiteDBConnection.h"
#include "storage/SQLiteDatabaseFiles.h"
#include "storage/SQLiteFileRegistry.h"
#include "storage/SQLiteFiles.h"
#include "storage/SQLiteModule.h"
#include "storage/SQLiteSequenceTable.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

// Whether the file starts with the header of an SQLite database in WAL mode
// (file format version numbers 2 at offsets 18 and 19).
bool IsWalDatabaseFile(const std::string& fileName)
{
    static const char kMagic[] = "SQLite format 3";
    // sizeof kMagic is 16 because it counts the string's terminating zero, which the SQLite header
    // also has, so the comparison covers that byte too.
    char header[20] = {};
    std::ifstream in(fileName, std::ios::binary);
    // A missing file, or one shorter than 20 bytes, counts as not being in WAL mode.
    if (!in.read(header, sizeof header))
        return false;
    return std::memcmp(header, kMagic, sizeof kMagic) == 0 && header[18] == 2 && header[19] == 2;
}

}  // namespace

TSQLiteConnectionFactory::TSQLiteConnectionFactory(const std::string& name, const std::string& params,
                                                   const TDatabaseModuleContext& context)
    : pluginName_(name),
      params_(params),
      context_(context),
      live_(std::make_shared<TSQLiteLiveConnections>()),
      mainConnection_(CreateConnection())
{
}

TSQLiteConnectionFactory::~TSQLiteConnectionFactory()
{
    // Both owned connections are released first; any others still in the shared live list are then
    // detached while its lock is held.
    sequenceConnection_.reset();
    mainConnection_.reset();
    // Connections still held by their owners lose their sequences, not their data.
    std::lock_guard lock(live_->Lock);
    for (TSQLiteDBConnection* connection : live_->Connections)
        connection->DetachFactory();
}

bool TSQLiteConnectionFactory::ClaimDatabase(const std::string& dir, const std::string& name)
{
    // A folder where no lock file can be made (one only read) tells of no
    // other program: opening the database then says what is wrong.
    return claim_.TryTake(SQLiteClaimFileName(SQLiteDatabaseFileName(dir, name))) != TFileLock::TResult::Held;
}

std::string TSQLiteConnectionFactory::PluginName()
{
    return SQLiteModuleName;
}

std::unique_ptr<TSQLiteDBConnection> TSQLiteConnectionFactory::CreateConnection()
{
    // Connections made here carry this factory and the configured busy timeout; the read-only and
    // detached ones are given null instead.
    return std::make_unique<TSQLiteDBConnection>(this, context_.busyTimeoutMs);
}

// ---- connections ------------------------------------------------------------------

bool TSQLiteConnectionFactory::OpenDatabase(const std::string& dir, const std::string& name,
                                            const std::string& user, const std::string& password)
{
    // Kept so that every later connection opens the same database; serverName_ is cleared because
    // SQLite files take no server.
    dir_ = dir;
    name_ = name;
    user_ = user;
    password_ = password;
    serverName_.clear();
    sequenceConnection_.reset();  // it belongs to the database opened before
    // Only the main connection is opened with the final argument true; the second, detached and
    // sequence connections pass false.
    return mainConnection_->OpenConnection(dir_, serverName_, name_, user_, password_, true);
}

TAbstractDBConnection& TSQLiteConnectionFactory::GetConnection()
{
    return *mainConnection_;
}

std::unique_ptr<TAbstractDBConnection> TSQLiteConnectionFactory::OpenSecondConnection()
{
    auto connection = CreateConnection();
    // Unlike OpenDatabase, a failure here throws rather than returning false; the connection comes
    // back with a transaction already begun.
    if (!connection->OpenConnection(dir_, serverName_, name_, user_, password_, false))
        throw ECriticalTolvexException("Cannot open the database");
    connection->BeginTrans();
    return connection;
}

std::function<std::unique_ptr<TAbstractDBConnection>()> TSQLiteConnectionFactory::DetachedConnectionOpener() const
{
    // Before any database is opened the name is empty and there is nothing to reopen, so null is
    // returned.
    if (name_.empty())
        return nullptr;
    // The settings are copied into the opener, so it still works after this factory opens another
    // database or is destroyed; its connections are made without a factory.
    return [dir = dir_, server = serverName_, name = name_, user = user_, password = password_,
            busyTimeoutMs = context_.busyTimeoutMs]() -> std::unique_ptr<TAbstractDBConnection> {
        auto connection = std::make_unique<TSQLiteDBConnection>(nullptr, busyTimeoutMs);
        if (!connection->OpenConnection(dir, server, name, user, password, false))
            throw ECriticalTolvexException("Cannot open the database");
        connection->BeginTrans();
        return connection;
    };
}

std::unique_ptr<TAbstractDBConnection> TSQLiteConnectionFactory::OpenReadOnlyConnection(const std::string& dir,
                                                                                        const std::string& name)
{
    // A database already in WAL mode is opened as it is: OpenDatabase
    // changes nothing in it, whereas a reader alone would leave the WAL
    // files behind, which only a writer removes.
    if (IsWalDatabaseFile(SQLiteDatabaseFileName(dir, name)))
        return nullptr;
    // No sequences: a connection that only reads never draws a number.
    auto connection = std::make_unique<TSQLiteDBConnection>(nullptr, context_.busyTimeoutMs);
    // Null is also returned when opening for reading fails.
    if (!connection->OpenForReading(dir, name))
        return nullptr;
    return connection;
}

// ---- sequences ----------------------------------------------------------------------

TSQLiteDBConnection& TSQLiteConnectionFactory::SequenceConnection()
{
    // Opened against the database current at the first draw and kept inside a transaction between
    // draws; OpenDatabase drops it so the next draw opens against the new file.
    if (!sequenceConnection_) {
        auto connection = CreateConnection();
        if (!connection->OpenConnection(dir_, serverName_, name_, user_, password_, false))
            throw ECriticalTolvexException("Cannot open the database");
        connection->BeginTrans();
        sequenceConnection_ = std::move(connection);
    }
    return *sequenceConnection_;
}

int TSQLiteConnectionFactory::NextSequenceId(const std::string& catalogCode, const std::string& sequenceName)
{
    // A draw started while another draw on this factory is running throws; TClearBusy clears the
    // flag on every exit, including a throw.
    if (sequenceBusy_)
        throw EDeveloperTolvexException("UID generation function already locked");
    sequenceBusy_ = true;
    struct TClearBusy {
        bool& flag;
        ~TClearBusy() { flag = false; }
    } clearBusy{sequenceBusy_};

    const std::string key = TSQLiteFileRegistry::Key(SQLiteDatabaseFileName(dir_, name_));
    // If a connection of this thread already holds the file's write lock, a draw on the sequence
    // connection would wait on that same lock, so the number is drawn inside the holder's
    // transaction and the holder records it.
    if (TSQLiteDBConnection* holder = TSQLiteFileRegistry::WriteLockHolderOfThisThread(key)) {
        int number = TSQLiteSequenceTable::Draw(*holder, catalogCode, sequenceName);
        holder->RememberDrawnNumber(catalogCode, sequenceName, number);
        return number;
    }
    return DrawOnSequenceConnection(catalogCode, sequenceName);
}

int TSQLiteConnectionFactory::DrawOnSequenceConnection(const std::string& catalogCode,
                                                       const std::string& sequenceName)
{
    TSQLiteDBConnection& connection = SequenceConnection();
    try {
        int number = TSQLiteSequenceTable::Draw(connection, catalogCode, sequenceName);
        // Committing at once releases the write lock for other connections, and the new
        // transaction keeps the connection inside one between draws.
        connection.CommitTrans();
        connection.BeginTrans();
        return number;
    } catch (...) {
        // Never keep the write lock after a failed draw: undo and start afresh.
        if (connection.InTransaction())
            connection.RollbackTrans();
        connection.BeginTrans();
        throw;
    }
}

// ---- file operations ------------------------------------------------------------------

sqlite3* TSQLiteConnectionFactory::LiveSource(const std::string& dir, const std::string& name) const
{
    // The main connection is offered as a live source only when it is open, does not hold the
    // write lock and is on the same file as Dir and Name; otherwise null is passed on.
    if (!mainConnection_->IsConnected() || mainConnection_->HoldsWriteLock())
        return nullptr;
    const std::string key = TSQLiteFileRegistry::Key(SQLiteDatabaseFileName(dir, name));
    return key == mainConnection_->FileKey() ? mainConnection_->Handle() : nullptr;
}

bool TSQLiteConnectionFactory::CreateDatabase(const std::string& dir, const std::string&, const std::string& name,
                                              const std::string&, const std::string&, int)
{
    // The server, user, password and final integer arguments are ignored for SQLite files.
    return TSQLiteDatabaseFiles(context_).Create(dir, name);
}

void TSQLiteConnectionFactory::CheckNewDatabase(const std::string& dir, const std::string&,
                                                const std::string& name, const std::string&,
                                                const std::string&, std::string& message, int& code)
{
    TSQLiteDatabaseFiles(context_).Check(dir, name, message, code);
}

std::string TSQLiteConnectionFactory::GetOpenWarning() const
{
    struct stat info{};
    const std::string fileName = SQLiteDatabaseFileName(dir_, name_);
    // Read-only is reported when nobody has a write bit on the file or when SQLite calls the open
    // main database read-only; a failed stat counts as writable.
    bool noWriteBits = ::stat(fileName.c_str(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    bool readOnlyConnection = mainConnection_->IsConnected() && sqlite3_db_readonly(mainConnection_->Handle(), "main") == 1;
    return noWriteBits || readOnlyConnection ? "Catalog is in read-only mode" : "";
}

bool TSQLiteConnectionFactory::DeleteDatabase(const std::string& dir, const std::string&, const std::string& name,
                                              const std::string&, const std::string&)
{
    return TSQLiteDatabaseFiles(context_).Delete(dir, name);
}

void TSQLiteConnectionFactory::BackupDatabase(const std::string& dir, const std::string&, const std::string& name,
                                              const std::string&, const std::string&)
{
    TSQLiteDatabaseFiles(context_).Backup(dir, name, LiveSource(dir, name));
}

void TSQLiteConnectionFactory::AutoBackup(const std::string& dir, const std::string&, const std::string& name,
                                          const std::string&, const std::string&)
{
    TSQLiteDatabaseFiles(context_).AutoBackup(dir, name, LiveSource(dir, name));
}

void TSQLiteConnectionFactory::RestoreDatabase(const std::string& dir, const std::string&, const std::string& name,
                                               const std::string&, const std::string&, const TRestoreCheck& check)
{
    TSQLiteDatabaseFiles(context_).Restore(dir, name, check);
}

bool TSQLiteConnectionFactory::CompactDatabase(const std::string& dir, const std::string&, const std::string& name,
                                               const std::string&, const std::string&)
{
    return TSQLiteDatabaseFiles(context_).Compact(dir, name);
}

bool TSQLiteConnectionFactory::IsNameFree(const std::string& name) const
{
    std::error_code ec;
    // An error from exists is ignored, and the name then counts as free.
    return !std::filesystem::exists(GetDatabaseFileName(name), ec);
}

std::string TSQLiteConnectionFactory::GetDatabaseFileName(const std::string& name) const
{
    // Names resolve in the folder of the last OpenDatabase, which is empty before the first one.
    return SQLiteDatabaseFileName(dir_, name);
}

bool TSQLiteConnectionFactory::ReplaceDatabase(const std::string& sourceDir, const std::string& dir,
                                               const std::string& name)
{
    // The source file has the same name but lies in sourceDir.
    return TSQLiteDatabaseFiles(context_).Replace(SQLiteDatabaseFileName(sourceDir, name), dir, name);
}

bool TSQLiteConnectionFactory::CopyDatabase(const std::string& dir, const std::string& name,
                                            const std::string& copyName)
{
    return TSQLiteDatabaseFiles(context_).Copy(dir, name, copyName);
}

bool TSQLiteConnectionFactory::RenameDatabase(const std::string&, const std::string& oldFileName,
                                              const std::string& newFileName)
{
    // The arguments here are file names, not database names, and the folder argument is ignored.
    return TSQLiteDatabaseFiles(context_).Rename(oldFileName, newFileName);
}
