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
    // Each such turn means another claimant took the lock and let it go, so
    // a waiting claim keeps trying until it is its own turn: giving up would
    // leave it to go on without the lock. A claim that does not wait stops
    // after a while and says the lock is held, which it was at each try.
    const bool waits = (operation & LOCK_NB) == 0;
    for (int attempt = 0; waits || attempt < 100; ++attempt) {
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
    return TResult::Held;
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
