/*
 * Carries out file-level work on SQLite database files: creating, checking, deleting, renaming,
 * copying, replacing, backing up with rotation, restoring and compacting. It needs only the module
 * context, which supplies the user interface, message formatting, clock, INI access, folders and
 * busy timeout. Delete, Rename, Copy, Replace, Restore and Compact first take a claim through
 * Claim and hold it until they return. Copy, Backup, AutoBackup and Restore go through
 * CopyDatabase, which writes a temporary copy, checks it and hands it to PutInPlace, where the
 * target's log is checked in before the final replace.
 */
#include "storage/SQLiteDatabaseFiles.h"

#include "common/CommonGui.h"
#include "common/Exceptions.h"
#include "storage/SQLiteDBConnection.h"
#include "storage/SQLiteFileRegistry.h"
#include "storage/SQLiteFiles.h"
#include "storage/SQLiteLeftovers.h"
#include "storage/SQLiteLibrary.h"
#include "storage/SQLiteModule.h"
#include "storage/SQLiteStatement.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Filter in the "description|pattern" form that both the open dialog and the save dialog receive.
const char* const FileFilter = "SQLite Files (*.sqlite)|*.sqlite";
// The numbered help topic of the backup's save dialog.
constexpr int kBackupHelpContext = 100001;
// $1 is filled with the database name through Format.
const char* const InUseMessage = "Database \"$1\" is in use. Close it and try again.";

// Last component of the path, so "dir/a.sqlite" gives "a.sqlite", and an empty path gives an empty
// string; RotateBackups relies on the empty case for unset INI keys.
std::string FileNamePart(const std::string& path)
{
    return fs::path(path).filename().string();
}

// A bare file name gives an empty folder, which AskForBackupFile treats as nothing to check or
// create.
std::string FolderPart(const std::string& path)
{
    return fs::path(path).parent_path().string();
}

bool IsFile(const std::string& path)
{
    // The error_code overload makes a missing or unreadable path give false instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Name plus extension without a folder, used only in messages shown to the user.
std::string DatabaseFileNameOnly(const std::string& name)
{
    return name + "." + SQLiteFileExt;
}

}  // namespace

// ---- context helpers -------------------------------------------------------------

TCommonGui& TSQLiteDatabaseFiles::Gui() const
{
    // Throws when the context has no user interface. Create checks context_.gui itself, and
    // Delete, Rename, Copy and Replace never call Gui, so they also run without one.
    if (!context_.gui)
        throw EDeveloperTolvexException("The database module has no user interface");
    return *context_.gui;
}

std::string TSQLiteDatabaseFiles::Format(const std::string& text, const std::vector<std::string>& args) const
{
    if (!context_.formatMessage)
        throw EDeveloperTolvexException("The database module has no message formatter");
    return context_.formatMessage(text, args);
}

void TSQLiteDatabaseFiles::ShowError(const std::string& text, const std::vector<std::string>& args) const
{
    Gui().ShowError(Format(text, args), false);
}

// Only an mrYes answer counts as consent; any other answer gives false.
bool TSQLiteDatabaseFiles::Ask(const std::string& text, const std::vector<std::string>& args) const
{
    return Gui().AskQuestion(Format(text, args), "", false) == mrYes;
}

std::tm TSQLiteDatabaseFiles::Now() const
{
    // A clock supplied by the context wins; otherwise local time comes from localtime_r.
    if (context_.now)
        return context_.now();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string TSQLiteDatabaseFiles::BackupFolder() const
{
    // A non-empty folder from the context callback wins. Otherwise the result is programFolder
    // plus "/backup", and the call throws when neither is set.
    std::string folder = context_.backupFolder ? context_.backupFolder() : "";
    if (!folder.empty())
        return folder;
    if (context_.programFolder.empty())
        throw EDeveloperTolvexException("The database module has no program folder");
    return context_.programFolder + "/backup";
}

bool TSQLiteDatabaseFiles::EnsureBackupFolder(const std::string& folder) const
{
    std::error_code ec;
    // create_directories returns false when it made nothing, so the last IsFolder check still
    // accepts a folder that appeared in the meantime.
    if (IsFolder(folder) || (fs::create_directories(folder, ec) && !ec) || IsFolder(folder))
        return true;
    ShowError("Cannot create \"$1\" directory", {folder});
    return false;
}

bool TSQLiteDatabaseFiles::Claim(const std::string& fileName, TFileLock& claim) const
{
    // A file open through the registry in this program is refused before any lock file is touched.
    // Of the TryTake results, only Held refuses.
    if (TSQLiteFileRegistry::IsOpen(TSQLiteFileRegistry::Key(fileName)))
        return false;
    // Another program that has the database open as its catalog holds its
    // claim; the claim taken here keeps it from opening it meanwhile.
    return claim.TryTake(SQLiteClaimFileName(fileName)) != TFileLock::TResult::Held;
}

// Copies the database through a temporary file beside Target, checks the
// copy and only then puts it in place of Target.
void TSQLiteDatabaseFiles::CopyDatabase(const std::string& sourceFile, sqlite3* liveSource,
                                        const std::string& target, const std::string& suffix,
                                        const std::function<void(const std::string& copy)>& check) const
{
    // own holds a connection only when no live source is given; a caller's live connection is
    // never closed here.
    std::unique_ptr<sqlite3, TSQLiteHandleCloser> own;
    sqlite3* source = liveSource;
    if (!source) {
        own.reset(OpenSQLiteFile(sourceFile, context_.busyTimeoutMs));
        source = own.get();
    }
    const std::string temporary = target + suffix;
    WriteSQLiteCopy(source, temporary, context_.busyTimeoutMs);
    // Closes the connection opened here before the copy is checked; a live source stays open.
    own.reset();
    try {
        CheckSQLiteFile(temporary, context_.busyTimeoutMs);
        if (check)
            check(temporary);
        // Only the main file of the temporary copy moves; its log and other side files are dropped
        // first.
        RemoveSQLiteSideFiles(temporary);
        PutInPlace(temporary, target);
    } catch (...) {
        // On any failure, including a refusal thrown by Check, the temporary file is removed and
        // the exception passes on to the caller.
        std::error_code ec;
        fs::remove(temporary, ec);
        throw;
    }
}

// What the old database's log holds goes into its file first: until the
// rename, the old database is whole in its file alone, and its side files
// can never be applied to the new one.
void TSQLiteDatabaseFiles::PutInPlace(const std::string& whole, const std::string& target) const
{
    CheckInSQLiteLog(target, context_.busyTimeoutMs);
    RemoveSQLiteSideFiles(target);
    PassSQLiteFileStep(kStepOldSideFilesRemoved);
    ReplaceFile(whole, target);
}

// ---- creating, checking, deleting, renaming ---------------------------------------

bool TSQLiteDatabaseFiles::Create(const std::string& dir, const std::string& name) const
{
    // A missing folder or an existing file gives false before anything is written, so Create never
    // overwrites a database.
    if (!IsFolder(dir))
        return false;
    // The wait cursor is shown only when a user interface exists, so Create also runs without one.
    std::optional<TWaitCursor> wait;
    if (context_.gui)
        wait.emplace(*context_.gui);
    const std::string fileName = SQLiteDatabaseFileName(dir, name);
    const std::string temporary = fileName + sqlite_leftovers::kCopySuffix;
    std::error_code ec;
    if (fs::exists(fileName, ec))
        return false;
    try {
        // Leftovers of an earlier failed create under the temporary name are cleared before SQLite
        // opens it.
        RemoveSQLiteSideFiles(temporary);
        fs::remove(temporary, ec);
        sqlite3* raw = nullptr;
        ConfigureSQLiteLibrary();
        int rc = sqlite3_open_v2(temporary.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // The handle is owned even when the open fails, so it is released on the early return.
        std::unique_ptr<sqlite3, TSQLiteHandleCloser> db(raw);
        if (rc != SQLITE_OK)
            return false;
        // WAL mode is stored in the file itself, so the database keeps it every time it is opened
        // later.
        TSQLiteStatement walMode(raw, "PRAGMA journal_mode=WAL");
        walMode.Step();
        // The connection is closed before the file is synced and renamed into place.
        db.reset();
        SyncPath(temporary);
        RemoveSQLiteSideFiles(temporary);
        // Side files left under the final name would otherwise be applied to the new, empty
        // database.
        RemoveSQLiteSideFiles(fileName);
        ReplaceFile(temporary, fileName);
        return true;
    } catch (const std::exception&) {
        fs::remove(temporary, ec);
        return false;
    }
}

void TSQLiteDatabaseFiles::Check(const std::string& dir, const std::string& name, std::string& message,
                                 int& code) const
{
    // Code 0 means no problem. A missing folder sets 2, and an existing file ORs in 1, so both
    // together give 3, with both messages appended in that order.
    code = 0;
    message.clear();
    if (!IsFolder(dir)) {
        message = Format("Directory \"$1\" not exists", {dir});
        code = 2;
    }
    const std::string fileName = SQLiteDatabaseFileName(dir, name);
    if (IsFile(fileName)) {
        message += Format("Database \"$1\" already exists", {fileName});
        code |= 1;
    }
}

bool TSQLiteDatabaseFiles::Delete(const std::string& dir, const std::string& name) const
{
    const std::string fileName = SQLiteDatabaseFileName(dir, name);
    // The claim lives until the method returns, so it stays held through the removal of the file.
    TFileLock claim;
    if (!IsFile(fileName) || !Claim(fileName, claim))
        return false;
    // Only ECriticalTolvexException from removing the side files becomes false, and then the main
    // file stays. Other exceptions pass on to the caller.
    try {
        RemoveSQLiteSideFiles(fileName);
    } catch (const ECriticalTolvexException&) {
        return false;
    }
    std::error_code ec;
    // True only when a file was actually removed and no error was reported.
    return fs::remove(fileName, ec) && !ec;
}

bool TSQLiteDatabaseFiles::Rename(const std::string& oldFileName, const std::string& newFileName) const
{
    std::error_code ec;
    TFileLock claim;
    // The new name must be free; an existing file there is never replaced.
    if (!IsFile(oldFileName) || fs::exists(newFileName, ec) || !Claim(oldFileName, claim))
        return false;
    try {
        // What a log left by a crash holds goes into the file, which then
        // moves whole in one rename; side files under the new name belong
        // to no database of it and must never be applied to this one.
        CheckInSQLiteLog(oldFileName, context_.busyTimeoutMs);
        RemoveSQLiteSideFiles(newFileName);
        RemoveSQLiteSideFiles(oldFileName);
    } catch (const std::exception&) {
        // A failure here happens before the rename, so the database stays under its old name.
        return false;
    }
    PassSQLiteFileStep(kStepOldSideFilesRemoved);
    fs::rename(oldFileName, newFileName, ec);
    if (ec)
        return false;
    PassSQLiteFileStep(kStepRenamed);
    // Success is judged by the file being present under the new name after the rename.
    return IsFile(newFileName);
}

bool TSQLiteDatabaseFiles::Copy(const std::string& dir, const std::string& name, const std::string& copyName) const
{
    const std::string source = SQLiteDatabaseFileName(dir, name);
    const std::string target = SQLiteDatabaseFileName(dir, copyName);
    std::error_code ec;
    TFileLock claim;
    // Source and copy lie in the same folder, and the copy is made only when CopyName is not
    // already taken.
    if (!IsFile(source) || fs::exists(target, ec) || !Claim(source, claim))
        return false;
    try {
        // No extra check is passed, so the copy only has to pass the structural check of
        // CopyDatabase.
        CopyDatabase(source, nullptr, target, sqlite_leftovers::kCopySuffix);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool TSQLiteDatabaseFiles::Replace(const std::string& sourceFile, const std::string& dir,
                                   const std::string& name) const
{
    const std::string target = SQLiteDatabaseFileName(dir, name);
    TFileLock claim;
    TFileLock sourceClaim;
    // Both the target and the source are claimed, so neither can be opened elsewhere during the
    // swap.
    if (!IsFile(sourceFile) || !IsFolder(dir) || !Claim(target, claim) || !Claim(sourceFile, sourceClaim))
        return false;
    try {
        // The source's log is checked in and its side files removed, so the file alone holds the
        // whole database. The source file itself then becomes the target, and no copy is made.
        CheckInSQLiteLog(sourceFile, context_.busyTimeoutMs);
        CheckSQLiteFile(sourceFile, context_.busyTimeoutMs);
        RemoveSQLiteSideFiles(sourceFile);
        SyncPath(sourceFile);
        PutInPlace(sourceFile, target);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// ---- backups ------------------------------------------------------------------------

bool TSQLiteDatabaseFiles::AskForBackupFile(const std::string& name, const std::string& folder,
                                            std::string& chosen) const
{
    // The proposed name is the database name, a space, a timestamp from BackupTimeStamp and the
    // SQLite extension.
    const std::string proposed = name + " " + BackupTimeStamp(Now()) + "." + SQLiteFileExt;
    if (!Gui().SelectSaveFile(Format("Backup Database"), folder, proposed, FileFilter, chosen, kBackupHelpContext))
        return false;
    // A folder the user typed that does not exist is created only after the user agrees.
    const std::string chosenFolder = FolderPart(chosen);
    if (!chosenFolder.empty() && !IsFolder(chosenFolder)) {
        if (!Ask("Directory \"$1\" doesn\\`t exist. Create it?", {chosenFolder}))
            return false;
        std::error_code ec;
        fs::create_directories(chosenFolder, ec);
        if (!IsFolder(chosenFolder)) {
            ShowError("Cannot create the directory");
            return false;
        }
    }
    // The chosen folder becomes the next default backup folder, even when the user declines to
    // overwrite below.
    if (context_.setBackupFolder)
        context_.setBackupFolder(chosenFolder);
    // True when the file is new, or when the user agrees to overwrite it.
    return !IsFile(chosen) || Ask("File \"$1\" exists. Overwrite it?", {chosen});
}

void TSQLiteDatabaseFiles::Backup(const std::string& dir, const std::string& name, sqlite3* liveSource) const
{
    // No claim is taken: the copy can come from the open main connection through liveSource.
    const std::string folder = BackupFolder();
    if (!EnsureBackupFolder(folder))
        return;
    std::string chosen;
    if (!AskForBackupFile(name, folder, chosen))
        return;
    try {
        CopyDatabase(SQLiteDatabaseFileName(dir, name), liveSource, chosen, sqlite_leftovers::kCopySuffix);
    } catch (const std::exception&) {
        // The error names only the database's file name, while the target is named in full.
        ShowError("Cannot backup \"$1\" database file to \"$2\"", {DatabaseFileNameOnly(name), chosen});
        return;
    }
    Gui().ShowInformation(Format("Backup of database \"$1\" was made to \"$2\" file", {name, chosen}), false);
}

void TSQLiteDatabaseFiles::AutoBackup(const std::string& dir, const std::string& name,
                                      sqlite3* liveSource) const
{
    const std::string folder = BackupFolder();
    if (!EnsureBackupFolder(folder))
        return;
    // The name has the same form as in AskForBackupFile, in the backup folder with no dialog. A
    // second backup in the same minute meets an existing file and asks before it overwrites.
    const std::string targetName = name + " " + BackupTimeStamp(Now()) + "." + SQLiteFileExt;
    const std::string target = folder + "/" + targetName;
    if (IsFile(target) && !Ask("File \"$1\" exists. Overwrite it?", {targetName}))
        return;
    try {
        CopyDatabase(SQLiteDatabaseFileName(dir, name), liveSource, target, sqlite_leftovers::kCopySuffix);
    } catch (const std::exception&) {
        ShowError("Cannot backup \"$1\" database file to \"$2\"", {DatabaseFileNameOnly(name), target});
        return;
    }
    // Rotation runs only after a successful copy, so a failed backup never deletes older ones.
    RotateBackups(name, folder, targetName);
}

// Keeps the newest backups: the list in the backup section of Name names
// the kept files, newest first. A file named twice (a second backup in the
// same minute overwrote the first) counts once and is never deleted here.
void TSQLiteDatabaseFiles::RotateBackups(const std::string& name, const std::string& folder,
                                         const std::string& targetName) const
{
    // Without a callback, five backups are kept; zero or fewer turns rotation off entirely.
    const int keep = context_.backupKeep ? context_.backupKeep() : 5;
    if (keep <= 0)
        return;
    const std::string section = DatabaseBackupSection(name);
    auto key = [](int i) { return "BackupFileName_" + std::to_string(i); };
    auto read = [&](int i) { return context_.readIni ? context_.readIni(section, key(i)) : std::string(); };
    auto write = [&](const std::string& k, const std::string& v) {
        if (context_.writeIni)
            context_.writeIni(section, k, v);
    };
    std::vector<std::string> kept;
    // Reads keep+101 entries. The new target is skipped wherever it appears, so its slot is not
    // counted twice.
    for (int i = 1; i <= keep + 101; ++i) {
        std::string file = FileNamePart(read(i));
        if (file != targetName)
            kept.push_back(file);
    }
    // Slot 1 goes to the new backup, so kept[0] to kept[keep-2] survive. For keep 3 and a list
    // a,b,c,d, files c and d are deleted and the list becomes t,a,b.
    const std::size_t firstSurplus = static_cast<std::size_t>(keep) - 1;
    for (std::size_t i = firstSurplus; i < firstSurplus + 101 && i < kept.size(); ++i) {
        // Deletion stops at the first empty entry or missing file and removes at most 101 files.
        if (kept[i].empty() || !IsFile(folder + "/" + kept[i]))
            break;
        std::error_code ec;
        fs::remove(folder + "/" + kept[i], ec);
    }
    for (int i = keep - 1; i >= 1; --i)
        write(key(i + 1), kept[static_cast<std::size_t>(i) - 1]);
    write(key(1), targetName);
    // The day number of this backup is stored under LastBackup in the same section.
    write("LastBackup", std::to_string(DayNumber(Now())));
}

// ---- restore and compaction --------------------------------------------------------

void TSQLiteDatabaseFiles::Restore(const std::string& dir, const std::string& name,
                                   const TAbstractDBConnectionFactory::TRestoreCheck& check) const
{
    std::string chosen;
    // A cancelled dialog leaves everything unchanged and shows nothing.
    if (!Gui().SelectOpenFile(Format("Restore Database"), BackupFolder(), FileFilter, chosen))
        return;
    const std::string target = SQLiteDatabaseFileName(dir, name);
    TFileLock claim;
    if (!Claim(target, claim)) {
        ShowError(InUseMessage, {name});
        return;
    }
    // The backup's whole copy is asked about before it goes in place: a
    // backup the catalog could not be opened from is refused.
    std::string refusal;
    // Refusal is captured outside the lambda, so the catch below can show the check's own text
    // unformatted instead of the generic message.
    const auto checkCopy = [&](const std::string& copy) {
        if (!check)
            return;
        // The reading connection is local to the lambda and goes out of scope before CopyDatabase
        // goes on to put the copy in place.
        TSQLiteDBConnection reading(nullptr, context_.busyTimeoutMs);
        if (!reading.OpenFileForReading(copy))
            throw ECriticalTolvexException("missing file " + copy);
        refusal = check(reading, chosen);
        if (!refusal.empty())
            throw ECriticalTolvexException(refusal);
    };
    try {
        if (!IsFile(chosen))
            throw ECriticalTolvexException("missing file " + chosen);
        CopyDatabase(chosen, nullptr, target,
                     std::string(sqlite_leftovers::kRestoreSuffix) + sqlite_leftovers::kCopySuffix, checkCopy);
    } catch (const std::exception&) {
        if (!refusal.empty())
            Gui().ShowError(refusal, false);
        else
            ShowError("Cannot restore database \"$1\" from \"$2\"", {name, chosen});
    }
}

bool TSQLiteDatabaseFiles::Compact(const std::string& dir, const std::string& name) const
{
    // Compact needs a user interface: Gui throws without one.
    TWaitCursor wait(Gui());
    const std::string fileName = SQLiteDatabaseFileName(dir, name);
    TFileLock claim;
    if (!Claim(fileName, claim)) {
        ShowError(InUseMessage, {name});
        return false;
    }
    // The temporary copy goes to the context's temp folder, or else beside the database. Its fixed
    // name lets the next run find what a failed one left.
    const std::string tempFolder = context_.tempFolder.empty() ? dir : context_.tempFolder;
    const std::string temporary = tempFolder + "/" + sqlite_leftovers::kCompactionFile;
    std::error_code ec;
    try {
        // What an earlier compaction left, its journal included.
        RemoveSQLiteSideFiles(temporary);
        fs::remove(temporary + "-journal", ec);
        fs::remove(temporary, ec);
        {
            // The scope closes the connection before the log check below. VACUUM INTO writes a
            // compacted copy and leaves the source file unchanged.
            std::unique_ptr<sqlite3, TSQLiteHandleCloser> db(OpenSQLiteFile(fileName, context_.busyTimeoutMs));
            TSQLiteStatement vacuum(db.get(), "VACUUM INTO ?");
            vacuum.Bind(1, temporary);
            vacuum.Step();
        }
        // Closing the last connection folds the log into the file and removes
        // it; a log that is still there means another program has the file open.
        if (IsFile(SQLiteWalFileName(fileName)))
            throw ECriticalTolvexException("the database is open in another program");
        // The copy is flushed to disk before it replaces the original.
        SyncPath(temporary);
        RemoveSQLiteSideFiles(fileName);
        ReplaceFile(temporary, fileName);
        return true;
    } catch (const std::exception&) {
        // The original is untouched when any step fails; only the temporary copy is removed.
        fs::remove(temporary, ec);
        ShowError("Cannot compress database file \"$1\"", {fileName});
        return false;
    }
}
