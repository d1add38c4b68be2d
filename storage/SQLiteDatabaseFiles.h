#pragma once
// The file operations of the SQLite module: creating, checking, deleting,
// backing up (by hand and rotating), restoring, compacting and renaming
// database files. They depend only on their arguments and the module
// context, so the program can run them without an opened factory.
//
// A database file that is open anywhere in this program, or open as the
// catalog of another program (its claim, TFileLock), is never overwritten,
// compacted, renamed or deleted (TSQLiteFileRegistry); restore and
// compaction say so to the user. Copies of a database are made with
// SQLite's online backup into a temporary name and then renamed into place;
// a database file is replaced only by a complete, checked copy, and only
// once what its own log held (the work saved last by a program stopped
// while it had the file open) is in the file itself, so that a stop at any
// point leaves the old database whole or the new one.
#include "common/FileLock.h"
#include "storage/AbstractDBConnectionFactory.h"
#include "storage/DatabaseModuleContext.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;

class TSQLiteDatabaseFiles {
public:
    explicit TSQLiteDatabaseFiles(const TDatabaseModuleContext& context) : context_(context) {}

    // An empty database file Dir/Name.sqlite in WAL mode; false when Dir is
    // missing, the file exists already, or it cannot be made.
    bool Create(const std::string& dir, const std::string& name) const;
    // Code 2 with a message for a missing folder, bit 1 for an existing file.
    void Check(const std::string& dir, const std::string& name, std::string& message, int& code) const;
    bool Delete(const std::string& dir, const std::string& name) const;
    // Backups copy from LiveSource when it is given (the open main connection
    // of the same file), else from a connection of their own.
    void Backup(const std::string& dir, const std::string& name, sqlite3* liveSource) const;
    void AutoBackup(const std::string& dir, const std::string& name, sqlite3* liveSource) const;
    // Check (when given) is asked about the backup's whole copy before it
    // takes the database's place; its refusal is shown and changes nothing.
    void Restore(const std::string& dir, const std::string& name,
                 const TAbstractDBConnectionFactory::TRestoreCheck& check = {}) const;
    bool Compact(const std::string& dir, const std::string& name) const;
    bool Rename(const std::string& oldFileName, const std::string& newFileName) const;
    // A whole copy of the closed database Dir/Name as the new Dir/CopyName.
    bool Copy(const std::string& dir, const std::string& name, const std::string& copyName) const;
    // Puts the closed database SourceFile in the place of Dir/Name.sqlite
    // once it passes the structural check, by one rename on the same disk.
    bool Replace(const std::string& sourceFile, const std::string& dir, const std::string& name) const;

private:
    TCommonGui& Gui() const;
    std::string Format(const std::string& text, const std::vector<std::string>& args = {}) const;
    void ShowError(const std::string& text, const std::vector<std::string>& args = {}) const;
    bool Ask(const std::string& text, const std::vector<std::string>& args) const;
    std::tm Now() const;
    std::string BackupFolder() const;
    bool EnsureBackupFolder(const std::string& folder) const;
    // False when the database is open in this program, or claimed by
    // another; else Claim holds it for the operation.
    bool Claim(const std::string& fileName, TFileLock& claim) const;
    // The copy is written under Target + Suffix, checked (quick check, then
    // Check, which raises to refuse it) and put in place.
    void CopyDatabase(const std::string& sourceFile, sqlite3* liveSource, const std::string& target,
                      const std::string& suffix,
                      const std::function<void(const std::string& copy)>& check = {}) const;
    // Puts the closed, whole database file Whole in the place of Target,
    // whose log is taken into its file first.
    void PutInPlace(const std::string& whole, const std::string& target) const;
    void RotateBackups(const std::string& name, const std::string& folder, const std::string& target) const;
    bool AskForBackupFile(const std::string& name, const std::string& folder, std::string& chosen) const;

    const TDatabaseModuleContext& context_;
};
