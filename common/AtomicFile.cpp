#include "common/AtomicFile.h"

#include "common/UniqueFd.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string FolderOf(const std::string& fileName)
{
    const std::size_t slash = fileName.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : fileName.substr(0, slash);
}

// ".name.<tag>-XXXXXX" beside the file, for mkstemp.
std::string HiddenTempName(const std::string& fileName, const char* tag)
{
    const std::size_t slash = fileName.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : fileName.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    return folder + "." + base + "." + tag + "-XXXXXX";
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Makes the temporary file from the pattern and holds a lock on it while
// it lives, so that a clean-up of what killed writers left (which takes the
// lock before it removes a file) never removes it. A file removed between
// its making and its locking is made anew.
TUniqueFd MakeLockedTempFile(const std::string& pattern, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = pattern;
        TUniqueFd fd(::mkstemp(name.data()));
        if (!fd.Valid())
            return fd;
        while (::flock(fd.Get(), LOCK_EX) != 0 && errno == EINTR) {
        }
        if (IsStillNamed(fd.Get(), name))
            return fd;
    }
    errno = EEXIST;
    return TUniqueFd();
}

bool IsTempFileOf(const std::string& entry, const std::string& base, const std::string& tag)
{
    const std::string prefix = "." + base + "." + tag + "-";
    if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

bool WriteAll(int fd, const std::string& content)
{
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;  // write(2) wrote nothing and said no reason
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void SyncFolder(const std::string& folder)
{
    const TUniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Valid())
        ::fsync(fd.Get());
}

mode_t CurrentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// A new file written unnamed in its folder (O_TMPFILE) and given its name
// once whole: one change of the folder instead of creating a temporary name
// and renaming it, which matters when a site's thousands of files go into
// one folder. False, with nothing left behind, when the name is taken or
// the file system cannot do it: the caller then goes the usual way.
bool WriteNewFileUnnamed(const std::string& fileName, const std::string& content, mode_t newFileMode,
                         ino_t* inode, bool durable)
{
#ifdef O_TMPFILE
    TUniqueFd fd(::open(FolderOf(fileName).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, newFileMode));
    if (!fd.Valid())
        return false;
    struct stat written {};
    bool ok = WriteAll(fd.Get(), content) && (!durable || ::fsync(fd.Get()) == 0) && ::fstat(fd.Get(), &written) == 0;
    if (ok) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd.Get());
        ok = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, fileName.c_str(), AT_SYMLINK_FOLLOW) == 0;
    }
    if (!fd.Close() && ok) {
        // The file is named but may not be whole: take the name back.
        const int error = errno;
        ::unlink(fileName.c_str());
        errno = error;
        return false;
    }
    if (!ok)
        return false;
    if (durable)
        SyncFolder(FolderOf(fileName));
    if (inode)
        *inode = written.st_ino;
    return true;
#else
    (void)fileName, (void)content, (void)newFileMode, (void)inode, (void)durable;
    return false;
#endif
}

}  // namespace

bool WriteFileAtomically(const std::string& fileName, const std::string& content, mode_t newFileMode,
                         ino_t* inode, TDurability durability, const char* tempTag)
{
    const bool durable = durability == TDurability::Durable;
    // An existing file is replaced through a temporary name at once: written
    // unnamed first, its content would only be thrown away when the name is found taken.
    struct stat existing {};
    if (::lstat(fileName.c_str(), &existing) != 0 &&
        WriteNewFileUnnamed(fileName, content, newFileMode, inode, durable))
        return true;
    std::string tempName;
    TUniqueFd fd = MakeLockedTempFile(HiddenTempName(fileName, tempTag), tempName);
    if (!fd.Valid())
        return false;
    struct stat old {};
    const mode_t mode = ::stat(fileName.c_str(), &old) == 0 ? (old.st_mode & 07777)
                                                              : (newFileMode & ~CurrentUmask());
    ::fchmod(fd.Get(), mode);
    struct stat written {};
    bool ok = WriteAll(fd.Get(), content) && (!durable || ::fsync(fd.Get()) == 0) && ::fstat(fd.Get(), &written) == 0;
    int error = ok ? 0 : errno;
    // The lock goes with the last descriptor of the file: a second one keeps
    // it held across the close (whose error counts) until the rename is done.
    const TUniqueFd lockUntilRenamed(::fcntl(fd.Get(), F_DUPFD_CLOEXEC, 0));
    ok = fd.Close() && ok;
    if (ok && ::rename(tempName.c_str(), fileName.c_str()) != 0)
        ok = false;
    if (!ok) {
        // The first failure is the reason; removing the temporary file must not change it.
        error = error != 0 ? error : errno;
        ::unlink(tempName.c_str());
        errno = error;
        return false;
    }
    if (durable)
        SyncFolder(FolderOf(fileName));
    if (inode)
        *inode = written.st_ino;
    return true;
}

bool IsStillNamed(int fd, const std::string& path)
{
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && SameFile(opened, named);
}

bool RemoveAbandonedTempFile(const std::string& path)
{
    const TUniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    // A writer that is still at work holds the lock; a killed one does not.
    if (!fd.Valid() || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 || !IsStillNamed(fd.Get(), path))
        return false;
    return ::unlink(path.c_str()) == 0;
}

int RemoveAbandonedTempFiles(const std::string& fileName, const char* tempTag)
{
    const std::string folder = FolderOf(fileName);
    const std::size_t slash = fileName.rfind('/');
    const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTempFileOf(entry->d_name, base, tempTag))
            continue;
        if (RemoveAbandonedTempFile(folder + "/" + entry->d_name))
            ++removed;
    }
    ::closedir(dir);
    return removed;
}
