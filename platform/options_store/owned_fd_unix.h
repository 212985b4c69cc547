/*
 * Holds one descriptor alone and closes it when it goes out of scope; a move hands it on and
 * leaves -1 behind, and copying is refused, so no descriptor is closed twice.
 */
#pragma once

#include <unistd.h>

#include <utility>

namespace platform
{

// A file descriptor closed when it goes out of scope; -1 holds none.
class OwnedFd
{
public:
    OwnedFd() = default;
    explicit OwnedFd(int fd) : fd_(fd) {}
    ~OwnedFd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OwnedFd(OwnedFd &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    OwnedFd &operator=(OwnedFd &&other) noexcept
    {
        // The temporary takes other's descriptor and, after the swap, this one's old descriptor,
        // which it closes as it ends.
        OwnedFd(std::move(other)).swap(*this);
        return *this;
    }
    OwnedFd(const OwnedFd &) = delete;
    OwnedFd &operator=(const OwnedFd &) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void swap(OwnedFd &other) noexcept { std::swap(fd_, other.fd_); }

private:
    int fd_ = -1;
};

}  // namespace platform
