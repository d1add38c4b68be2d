#pragma once
// An exclusive claim on a lock file, held while the object lives: a second
// claim on the same file (from this process or another) is refused until
// the holder lets go. The kernel drops the lock of a process that dies, so a
// killed holder leaves at most the file, never a claim that sticks.
//
// The holder removes the file when it lets go. A claimant that locked a file
// removed meanwhile sees that it is no longer named so and claims anew.
#include "common/UniqueFd.h"

#include <string>

class TFileLock {
public:
    enum class TResult {
        Taken,   // the lock is ours
        Held,    // another holds it
        Failed   // the lock file could not be made (errno tells why)
    };

    TFileLock() = default;
    ~TFileLock() { Release(); }
    TFileLock(TFileLock&& other) noexcept = default;
    TFileLock& operator=(TFileLock&& other) noexcept;
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

    // Claims Path without waiting; what was held before is let go first.
    TResult TryTake(const std::string& path);
    // Claims Path, waiting while another holds it (never Held).
    TResult Take(const std::string& path);
    bool Held() const { return fd_.Valid(); }
    // Removes the lock file and lets go of the claim.
    void Release();

private:
    TResult Claim(const std::string& path, int operation);

    std::string path_;
    TUniqueFd fd_;
};
