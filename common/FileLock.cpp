#include "common/FileLock.h"

#include "common/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

TFileLock& TFileLock::operator=(TFileLock&& other) noexcept
{
    if (this != &other) {
        Release();
        path_ = std::move(other.path_);
        fd_ = std::move(other.fd_);
    }
    return *this;
}

TFileLock::TResult TFileLock::TryTake(const std::string& path)
{
    return Claim(path, LOCK_EX | LOCK_NB);
}

TFileLock::TResult TFileLock::Take(const std::string& path)
{
    return Claim(path, LOCK_EX);
}

TFileLock::TResult TFileLock::Claim(const std::string& path, int operation)
{
    Release();
    // A holder removes the file as it lets go: a lock taken on a file no
    // longer named Path is worth nothing, and the file is opened again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        TUniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!fd.Valid())
            return TResult::Failed;
        int result = 0;
        while ((result = ::flock(fd.Get(), operation)) != 0 && errno == EINTR) {
        }
        if (result != 0)
            return errno == EWOULDBLOCK ? TResult::Held : TResult::Failed;
        if (IsStillNamed(fd.Get(), path)) {
            path_ = path;
            fd_ = std::move(fd);
            return TResult::Taken;
        }
    }
    errno = EAGAIN;
    return TResult::Failed;
}

void TFileLock::Release()
{
    if (!fd_.Valid())
        return;
    // Removed while still locked: nobody can take a lock on it in between
    // and believe it is the file's.
    ::unlink(path_.c_str());
    fd_.Reset();
    path_.clear();
}
