/*
 * Keeps an SQLite database and its side files consistent on disk. It derives the side-file names
 * and removes them, folds a leftover write-ahead log back into its database, writes whole copies
 * through the online backup and checks a file's structure. SyncPath fsyncs a file or folder, and
 * ReplaceFile, CheckInSQLiteLog and WriteSQLiteCopy end with it so that their result survives a
 * crash. OpenSQLiteFile configures the library before each open and returns a handle that the
 * caller must close, as TSQLiteHandleCloser does. A process-wide hook lets a test stop the program
 * between file steps.
 */
#include "storage/SQLiteFiles.h"

#include "common/Exceptions.h"
#include "common/UniqueFd.h"
#include "storage/SQLiteErrors.h"
#include "storage/SQLiteLibrary.h"
#include "storage/SQLiteStatement.h"

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

std::string SQLiteWalFileName(const std::string& databaseFile)
{
    return databaseFile + "-wal";
}

std::string SQLiteShmFileName(const std::string& databaseFile)
{
    return databaseFile + "-shm";
}

std::string SQLiteClaimFileName(const std::string& databaseFile)
{
    return databaseFile + "-lock";
}

void TSQLiteHandleCloser::operator()(sqlite3* db) const
{
    sqlite3_close_v2(db);
}

void RemoveSQLiteSideFiles(const std::string& databaseFile)
{
    // fs::remove with an error code reports a file that is already missing as no error, so only a
    // side file that exists and cannot be removed raises.
    for (const std::string& side : {SQLiteWalFileName(databaseFile), SQLiteShmFileName(databaseFile)}) {
        std::error_code ec;
        fs::remove(side, ec);
        if (ec)
            throw ECriticalTolvexException("Cannot remove " + side + ": " + ec.message());
    }
}

namespace {

// Atomic because a test may set the hook on one thread while another passes a step.
std::atomic<TSQLiteFileStepHook> fileStepHook{nullptr};

}  // namespace

void SetSQLiteFileStepHook(TSQLiteFileStepHook hook)
{
    fileStepHook = hook;
}

void PassSQLiteFileStep(const char* step)
{
    // Loaded once, so the null test and the call see the same pointer even if the hook is changed
    // in between.
    if (const TSQLiteFileStepHook hook = fileStepHook.load())
        hook(step);
}

void CheckInSQLiteLog(const std::string& databaseFile, int busyTimeoutMs)
{
    const std::string wal = SQLiteWalFileName(databaseFile);
    std::error_code ec;
    // On failure fs::file_size returns the all-ones value, which is greater than zero, so the
    // trailing !ec keeps an unreadable size from counting as a log.
    const bool hasLog = fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) > 0 && !ec;
    if (!hasLog || !fs::is_regular_file(databaseFile, ec))
        return;
    {
        // The statement is declared after the handle and so is finalized first; the block ends
        // both before the file is synced and the log is looked at again.
        std::unique_ptr<sqlite3, TSQLiteHandleCloser> db(OpenSQLiteFile(databaseFile, busyTimeoutMs));
        TSQLiteStatement checkpoint(db.get(), "PRAGMA wal_checkpoint(TRUNCATE)");
        checkpoint.Step();
        // The first column says whether a reader or writer elsewhere held the log back.
        if (sqlite3_column_int(checkpoint.Handle(), 0) != 0)
            throw ECriticalTolvexException("The log of " + databaseFile + " is in use");
    }
    // The checkpoint has written the log's pages into the database file, and this sync makes them
    // durable before the caller removes or moves side files.
    SyncPath(databaseFile);
    // The same test as above, now on the closed database: a log that still has content means its
    // pages are not all in the file.
    if (fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) > 0 && !ec)
        throw ECriticalTolvexException("The log of " + databaseFile + " could not be taken into it");
}

void SyncPath(const std::string& path)
{
    TUniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid())
        throw ECriticalTolvexException("Cannot open " + path + ": " + std::strerror(errno));
    const int rc = ::fsync(fd.Get());
    // errno is saved before Reset closes the descriptor, because close may overwrite it and the
    // message must report the fsync failure.
    const int error = errno;
    fd.Reset();
    if (rc != 0)
        throw ECriticalTolvexException("Cannot write " + path + " to the disk: " + std::strerror(error));
}

namespace {

std::string FolderOf(const std::string& path)
{
    std::string folder = fs::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

void RenameFile(const std::string& source, const std::string& target)
{
    if (std::rename(source.c_str(), target.c_str()) != 0)
        throw ECriticalTolvexException("Cannot rename " + source + " to " + target + ": " +
                                       std::strerror(errno));
}

}  // namespace

void ReplaceFile(const std::string& source, const std::string& target)
{
    if (std::rename(source.c_str(), target.c_str()) == 0) {
        // Syncing the folder makes the rename's new directory entry durable, not only the file's
        // data.
        SyncPath(FolderOf(target));
        return;
    }
    // EXDEV means source and target are on different file systems, the only case handled by
    // copying; any other rename error is final.
    if (errno != EXDEV)
        throw ECriticalTolvexException("Cannot rename " + source + " to " + target + ": " +
                                       std::strerror(errno));
    // For a target such as "a.sqlite" the staged name is "a.sqlite.tmp", the pattern that
    // sqlite_leftovers::IsUnfinishedCopy matches, so a kill before the rename leaves a file that
    // RemoveUnfinishedCopies deletes.
    const std::string staged = target + ".tmp";
    std::error_code ec;
    fs::copy_file(source, staged, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        fs::remove(staged, ec);
        throw ECriticalTolvexException("Cannot copy " + source + " to " + staged);
    }
    try {
        // The copy is synced before the rename, so the target name never points at data still only
        // in the cache.
        SyncPath(staged);
        RenameFile(staged, target);
    } catch (...) {
        fs::remove(staged, ec);
        throw;
    }
    SyncPath(FolderOf(target));
    // The source is removed only after the target is in place and synced; a failure to remove it
    // is ignored.
    fs::remove(source, ec);
}

sqlite3* OpenSQLiteFile(const std::string& fileName, int busyTimeoutMs)
{
    sqlite3* db = nullptr;
    ConfigureSQLiteLibrary();
    int rc = sqlite3_open_v2(fileName.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // The guard is taken before rc is checked, because the open can return a handle even when it
    // fails, and that handle must still be closed.
    std::unique_ptr<sqlite3, TSQLiteHandleCloser> guard(db);
    if (rc != SQLITE_OK)
        RaiseSQLiteError(db, rc, "");
    // Extended result codes let RaiseSQLiteError report the precise cause of a later failure.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    ExecSQLiteScript(db, "PRAGMA schema_version");  // fails at once on a file that is no database
    // Ownership passes to the caller, who must close the handle with sqlite3_close_v2.
    return guard.release();
}

namespace {

void RunBackup(sqlite3* source, sqlite3* target, int busyTimeoutMs)
{
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup)
        RaiseSQLiteError(target, sqlite3_errcode(target), "");
    int rc = SQLITE_OK;
    const int pauseMs = 50;
    // A step of -1 copies every page at once. On BUSY or LOCKED it sleeps 50 ms and retries while
    // waited is below the timeout: with busyTimeoutMs 200 it steps at waited 0, 50, 100, 150 and
    // 200, which makes five steps and four pauses, and with 0 it steps once.
    for (int waited = 0;; waited += pauseMs) {
        rc = sqlite3_backup_step(backup, -1);
        bool retry = (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waited < busyTimeoutMs;
        if (!retry)
            break;
        sqlite3_sleep(pauseMs);
    }
    // The backup object is always released before the step's result is judged; the return value of
    // finish is not used.
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        RaiseSQLiteError(target, rc, "");
}

}  // namespace

void WriteSQLiteCopy(sqlite3* source, const std::string& target, int busyTimeoutMs)
{
    std::error_code ec;
    try {
        // Old side files go first, so that SQLite can never take a stale log or shared-memory file
        // for the new copy's; a missing old target is no error.
        RemoveSQLiteSideFiles(target);
        fs::remove(target, ec);
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        std::unique_ptr<sqlite3, TSQLiteHandleCloser> copy(raw);
        if (rc != SQLITE_OK)
            RaiseSQLiteError(raw, rc, "");
        sqlite3_extended_result_codes(raw, 1);
        RunBackup(source, raw, busyTimeoutMs);
        // Switching to rollback-journal mode checkpoints and drops the copy's log, so the target
        // is a single self-contained file.
        ExecSQLiteScript(raw, "PRAGMA journal_mode=DELETE");
        // Closed before the sync so that every write SQLite makes on close is in the file when it
        // is flushed.
        copy.reset();
        SyncPath(target);
    } catch (...) {
        // Every failure, including one while removing the old side files, deletes whatever part of
        // the target and its side files exists.
        fs::remove(target, ec);
        fs::remove(SQLiteWalFileName(target), ec);
        fs::remove(SQLiteShmFileName(target), ec);
        throw;
    }
}

void CheckSQLiteFile(const std::string& fileName, int busyTimeoutMs)
{
    std::unique_ptr<sqlite3, TSQLiteHandleCloser> db(OpenSQLiteFile(fileName, busyTimeoutMs));
    TSQLiteStatement check(db.get(), "PRAGMA quick_check");
    check.Step();
    // quick_check's first row is the single text "ok" when nothing is wrong; no text at all also
    // counts as damage.
    const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check.Handle(), 0));
    if (!result || std::strcmp(result, "ok") != 0)
        throw ECriticalTolvexException("The database file " + fileName + " is damaged");
}

std::string BackupTimeStamp(const std::tm& time)
{
    // The 24-hour clock becomes a 12-hour one: hour 0 gives 12 am and hour 12 gives 12 pm, so
    // 00:05 on 15 March 2004 gives "2004-03-15 1205am".
    int hour12 = time.tm_hour % 12 == 0 ? 12 : time.tm_hour % 12;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d%02d%s", time.tm_year + 1900, time.tm_mon + 1,
                  time.tm_mday, hour12, time.tm_min, time.tm_hour < 12 ? "am" : "pm");
    return text;
}

int DayNumber(const std::tm& time)
{
    using namespace std::chrono;
    year_month_day date{year{time.tm_year + 1900}, month{static_cast<unsigned>(time.tm_mon + 1)},
                        day{static_cast<unsigned>(time.tm_mday)}};
    // Day zero is 30 December 1899, so 31 December 1899 gives 1 and 1 January 1900 gives 2.
    return static_cast<int>((sys_days{date} - sys_days{year{1899} / December / 30}).count());
}
