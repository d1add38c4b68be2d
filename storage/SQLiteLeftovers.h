#pragma once
// What the SQLite module's own file operations leave behind when the
// program is killed in the middle of them, and its removal. A copy (backup,
// a new database) is written as "<file>.sqlite.tmp" beside its target and
// renamed into place, a restore's as "<file>.sqlite.restore.tmp" (so that
// the next start can say which restore was cut off); a compaction writes "temp.sqlite" in the
// temp folder. Each may have SQLite's side files beside it ("-journal",
// "-wal", "-shm") and the claim a program held on it ("-lock"). Only these
// exact names are matched: a file of the user's is never taken for one of them.
#include <functional>
#include <string>

namespace sqlite_leftovers {

// The suffix of a copy on its way to its target.
inline constexpr const char* kCopySuffix = ".tmp";
// What a restore's copy adds to the database file's name before kCopySuffix.
inline constexpr const char* kRestoreSuffix = ".restore";
// The compaction's work file in the temp folder.
inline constexpr const char* kCompactionFile = "temp.sqlite";

// The name without a side file's or a claim's suffix, or Name itself.
std::string MainFileName(const std::string& name);
// Whether Name is an unfinished copy's file: "<something>.sqlite.tmp",
// "<something>.sqlite.restore.tmp" or one of their side files.
bool IsUnfinishedCopy(const std::string& name);
// The database file ("<something>.sqlite") whose restore left the main file
// Name ("<something>.sqlite.restore.tmp"); empty for any other name.
std::string CutRestoreOf(const std::string& name);

// Removes the regular files of Folder (not below it) whose main file name
// (MainFileName) Matches. Returns how many were removed.
int RemoveFiles(const std::string& folder, const std::function<bool(const std::string& mainName)>& matches);

// The unfinished copies in Folder (the database folder, the backup folder).
int RemoveUnfinishedCopies(const std::string& folder);
// The compaction's work file and its side files in the temp folder.
int RemoveCompactionFile(const std::string& tempFolder);

}  // namespace sqlite_leftovers
