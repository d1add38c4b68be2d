#pragma once

#include <unistd.h>

#include <cerrno>
#include <utility>

// Owns one file descriptor: closes it when the owner goes, moves but never
// copies. Close() is there for the callers that must see the result of
// close(2) (a write that only fails at close).
class TUniqueFd {
public:
    TUniqueFd() noexcept = default;
    explicit TUniqueFd(int fd) noexcept : fd_(fd) {}
    ~TUniqueFd() { Reset(); }

    TUniqueFd(TUniqueFd&& other) noexcept : fd_(other.Release()) {}
    TUniqueFd& operator=(TUniqueFd&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    TUniqueFd(const TUniqueFd&) = delete;
    TUniqueFd& operator=(const TUniqueFd&) = delete;

    int Get() const noexcept { return fd_; }
    bool Valid() const noexcept { return fd_ >= 0; }

    // Hands the descriptor over; this owner holds none afterwards.
    int Release() noexcept { return std::exchange(fd_, -1); }

    // Closes what is held (if anything) and takes fd.
    void Reset(int fd = -1) noexcept
    {
        const int old = std::exchange(fd_, fd);
        if (old >= 0)
            ::close(old);
    }

    // Closes what is held; false with errno set when close(2) failed.
    bool Close() noexcept
    {
        const int old = Release();
        return old < 0 || ::close(old) == 0;
    }

private:
    int fd_ = -1;
};
