/*
 * Creates a run's private work folder with mkdtemp under a given parent or the system temp folder,
 * holds an exclusive flock on it for the object's life, and removes it on destruction.
 * RemoveAbandoned sweeps folders with the same prefix and six-letter suffix that belong to the
 * effective user, are older than kAbandonedAfterSeconds and whose lock nobody holds, which is how
 * a live run's folder is told from a crashed one's.
 */
#include "publishing/WorkFolder.h"

#include "common/Exceptions.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// An empty parent means the system's temp folder, and /tmp when even that cannot be found.
std::string ParentOrTemp(const std::string& parent)
{
    if (!parent.empty())
        return parent;
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    return error ? std::string("/tmp") : temp.string();
}

// Whether Name is a work folder's: the prefix and mkdtemp's six letters or digits.
bool IsWorkFolderName(const std::string& name, const std::string& prefix)
{
    // With prefix run, only names such as runAb12Cd match: the prefix plus exactly six letters or
    // digits.
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

int OpenFolder(const std::string& path)
{
    // O_NOFOLLOW makes a symbolic link fail to open, so a link under a matching name is never
    // locked or swept.
    return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

TWorkFolder::TWorkFolder(const std::string& parent, const std::string& prefix)
{
    const std::string folder = ParentOrTemp(parent);
    std::string pattern = (fs::path(folder) / (prefix + "XXXXXX")).string();
    // mkdtemp replaces the six X in place, so pattern then holds the created folder's path.
    if (!mkdtemp(pattern.data()))
        throw EPublisherTolvexException("Cannot create a work folder in " + folder + ": " + std::strerror(errno));
    path_ = pattern;
    lock_.Reset(OpenFolder(path_));
    // The lock is what tells other processes' sweeps that this folder is in use; without it the
    // new folder is removed again before throwing.
    if (!lock_.Valid() || flock(lock_.Get(), LOCK_EX | LOCK_NB) != 0) {
        lock_.Reset();
        std::error_code ignored;
        fs::remove_all(path_, ignored);
        throw EPublisherTolvexException("Cannot create a work folder in " + folder);
    }
}

TWorkFolder::~TWorkFolder()
{
    std::error_code ignored;
    // Removed while still locked, so no sweep finds it unlocked while it exists.
    fs::remove_all(path_, ignored);
    lock_.Reset();
}

int TWorkFolder::RemoveAbandoned(const std::string& parent, const std::string& prefix)
{
    int removed = 0;
    std::error_code error;
    const std::time_t now = std::time(nullptr);
    // A listing error ends the sweep quietly, returning the count so far.
    for (fs::directory_iterator it(ParentOrTemp(parent), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!IsWorkFolderName(name, prefix))
            continue;
        const std::string path = it->path().string();
        const TUniqueFd fd(OpenFolder(path));
        if (!fd.Valid())
            continue;  // not a folder, or not ours to open
        struct stat info {};
        // Held by a running process, or too new to tell: left alone.
        const bool abandoned = fstat(fd.Get(), &info) == 0 && info.st_uid == geteuid() &&
                               now - info.st_mtime > kAbandonedAfterSeconds && flock(fd.Get(), LOCK_EX | LOCK_NB) == 0;
        if (abandoned) {
            std::error_code ignored;
            // Counted only when remove_all removed at least one entry.
            if (fs::remove_all(path, ignored) > 0)
                ++removed;
        }
    }
    return removed;
}
