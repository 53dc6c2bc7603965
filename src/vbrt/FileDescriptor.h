#pragma once

#include <cerrno>
#include <unistd.h>
#include <utility>

namespace zelvo::vbrt {

// The one owner of an open file descriptor: closes it when it goes, unless released. -1 is none.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            Close();
            fd_ = other.Release();
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }

    int get() const noexcept { return fd_; }
    bool IsOpen() const noexcept { return fd_ >= 0; }
    // Gives the descriptor up without closing it.
    int Release() noexcept { return std::exchange(fd_, -1); }

    // Closes now: 0, or the platform's error code when the close failed, which a caller that
    // wrote must heed (a write the system held back may fail only here). Closed either way, as
    // a failed close is not retried.
    int Close() noexcept {
        if (fd_ < 0) {
            return 0;
        }
        return ::close(Release()) == 0 ? 0 : errno;
    }

private:
    int fd_ = -1;
};

} // namespace zelvo::vbrt
