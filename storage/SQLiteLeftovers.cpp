/*
 * Recognizes and deletes the files that interrupted copies, restores and compactions of the SQLite
 * module leave behind. A file name is first reduced to its main file by stripping one side-file or
 * claim suffix. That main name is then tested against the fixed copy, restore or compaction
 * pattern, and RemoveFiles applies such a test to the regular files of one folder.
 */
#include "storage/SQLiteLeftovers.h"

#include "storage/SQLiteModule.h"

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace sqlite_leftovers {

namespace {

bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::string MainFileName(const std::string& name)
{
    // Only the first matching suffix is stripped, so "a.sqlite.tmp-wal" gives "a.sqlite.tmp", and
    // a name ending in none of them comes back unchanged.
    for (const char* side : {"-journal", "-wal", "-shm", "-lock"})
        if (EndsWith(name, side))
            return name.substr(0, name.size() - std::char_traits<char>::length(side));
    return name;
}

bool IsUnfinishedCopy(const std::string& name)
{
    const std::string suffix = std::string(".") + SQLiteFileExt + kCopySuffix;
    const std::string main = MainFileName(name);
    // The size test keeps a name that is only the suffix from matching. A restore's file needs its
    // own test, because ".restore.tmp" does not end with the plain copy suffix.
    return (main.size() > suffix.size() && EndsWith(main, suffix)) || !CutRestoreOf(main).empty();
}

std::string CutRestoreOf(const std::string& name)
{
    const std::string extension = std::string(".") + SQLiteFileExt;
    const std::string suffix = extension + kRestoreSuffix + kCopySuffix;
    // The name must be longer than the suffix, so a file named exactly the suffix yields no
    // database.
    if (name.size() <= suffix.size() || !EndsWith(name, suffix))
        return {};
    return name.substr(0, name.size() - suffix.size()) + extension;
}

int RemoveFiles(const std::string& folder, const std::function<bool(const std::string& mainName)>& matches)
{
    std::vector<fs::path> found;
    std::error_code error;
    // Matches are collected before anything is removed, because removing entries during iteration
    // leaves unspecified which entries the iterator still visits. An unreadable folder or a failed
    // step ends the scan quietly with what was found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        // is_regular_file follows links, so the is_symlink test is what keeps a link to a matching
        // file from being removed.
        if (it->is_regular_file(kind) && !it->is_symlink(kind) &&
            matches(MainFileName(it->path().filename().string())))
            found.push_back(it->path());
    }
    int removed = 0;
    for (const fs::path& path : found)
        if (fs::remove(path, error))
            ++removed;
    return removed;
}

int RemoveUnfinishedCopies(const std::string& folder)
{
    return RemoveFiles(folder, [](const std::string& name) { return IsUnfinishedCopy(name); });
}

int RemoveCompactionFile(const std::string& tempFolder)
{
    return RemoveFiles(tempFolder, [](const std::string& name) { return name == kCompactionFile; });
}

}  // namespace sqlite_leftovers
