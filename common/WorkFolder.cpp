#include "common/WorkFolder.h"

#include "common/AtomicFile.h"
#include "common/Exceptions.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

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
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

int OpenFolder(const std::string& path)
{
    return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

TWorkFolder::TWorkFolder(const std::string& parent, const std::string& prefix)
{
    const std::string folder = ParentOrTemp(parent);
    // A folder is locked a moment after mkdtemp made it; a clean-up that
    // took it for a killed run's in between (it was not locked yet) has
    // removed it by the time the lock is ours: then another is made.
    for (int attempt = 0; attempt < 100 && !lock_.Valid(); ++attempt) {
        std::string pattern = (fs::path(folder) / (prefix + "XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            throw EPublisherTolvexException("Cannot create a work folder in " + folder + ": " + std::strerror(errno));
        TUniqueFd fd(OpenFolder(pattern));
        if (!fd.Valid()) {
            rmdir(pattern.c_str());
            continue;
        }
        while (flock(fd.Get(), LOCK_EX) != 0 && errno == EINTR) {
        }
        if (!IsStillNamed(fd.Get(), pattern))
            continue;
        path_ = pattern;
        lock_ = std::move(fd);
    }
    if (!lock_.Valid())
        throw EPublisherTolvexException("Cannot create a work folder in " + folder);
}

TWorkFolder::~TWorkFolder()
{
    std::error_code ignored;
    fs::remove_all(path_, ignored);
    lock_.Reset();
}

int TWorkFolder::RemoveAbandoned(const std::string& parent, const std::string& prefix)
{
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(ParentOrTemp(parent), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!IsWorkFolderName(name, prefix))
            continue;
        const std::string path = it->path().string();
        const TUniqueFd fd(OpenFolder(path));
        if (!fd.Valid())
            continue;  // not a folder, or not ours to open
        struct stat info {};
        // A run still going on, in this process or another, holds its
        // folder's lock; a killed one does not. The lock is held while the
        // folder is removed, so that a run making it anew sees it gone.
        const bool abandoned = fstat(fd.Get(), &info) == 0 && info.st_uid == geteuid() &&
                               flock(fd.Get(), LOCK_EX | LOCK_NB) == 0 && IsStillNamed(fd.Get(), path);
        if (abandoned) {
            std::error_code ignored;
            if (fs::remove_all(path, ignored) > 0)
                ++removed;
        }
    }
    return removed;
}
