#include "vbrt/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "vbrt/Error.h"

namespace vbrt {

namespace {

std::int32_t PlatformFileError(int code) {
    switch (code) {
    case ENOENT:
        return err::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return err::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return err::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
        return err::DiskFull;
    case EIO:
        return err::DeviceIOError;
    case ENOMEM:
        return err::OutOfMemory;
    default:
        return err::PathFileAccess;
    }
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A missing file in a missing folder is "path not found", as the platform tells the two apart.
[[noreturn]] void RaiseForPath(int code, const std::string& path) {
    if (code == ENOENT && ::access(FolderOf(path).c_str(), F_OK) != 0) {
        Raise(err::PathNotFound);
    }
    Raise(PlatformFileError(code));
}

// What a plain create would give a new file under the process's umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes now and reports the platform's error code, 0 when the close succeeded.
    int Close() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0 ? 0 : errno;
    }

private:
    int fd_;
};

} // namespace

std::string_view LineSource::ReadLine() {
    if (AtEnd()) {
        return {};
    }
    const std::size_t start = next_;
    const std::size_t end = text_.find_first_of("\r\n", start);
    if (end == std::string::npos) {
        next_ = text_.size();
        return std::string_view(text_).substr(start);
    }
    next_ = end + 1;
    if (text_[end] == '\r' && next_ < text_.size() && text_[next_] == '\n') {
        ++next_;
    }
    return std::string_view(text_).substr(start, end - start);
}

void LineSink::WriteLine(std::string_view line) {
    text_.append(line);
    text_.append("\r\n");
}

void LineSink::WriteIndented(std::size_t blanks, std::string_view line) {
    Append(blanks, {});
    WriteLine(line);
}

void LineSink::Append(std::size_t blanks, std::string_view text) {
    text_.append(blanks, ' ');
    text_.append(text);
}

std::string ReadWholeFile(const std::string& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        RaiseForPath(errno, path);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        Raise(PlatformFileError(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        Raise(err::PathFileAccess);
    }
    std::string text;
    if (info.st_size > 0) {
        text.reserve(static_cast<std::size_t>(info.st_size));
    }
    char block[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), block, sizeof block);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Raise(PlatformFileError(errno));
        }
        if (n == 0) {
            break;
        }
        text.append(block, static_cast<std::size_t>(n));
    }
    return text;
}

void ReplaceFile(const std::string& path, std::string_view bytes) {
    struct stat target {};
    const bool exists = ::stat(path.c_str(), &target) == 0;
    if (exists && S_ISDIR(target.st_mode)) {
        Raise(err::PathFileAccess);
    }
    std::string temp = FolderOf(path) + "/.zelvo-XXXXXX";
    FileDescriptor fd(::mkstemp(temp.data()));
    if (fd.get() < 0) {
        RaiseForPath(errno, path);
    }
    auto fail = [&](int code) {
        ::unlink(temp.c_str());
        Raise(PlatformFileError(code));
    };
    const mode_t mode = exists ? (target.st_mode & 07777) : NewFileMode();
    if (::fchmod(fd.get(), mode) != 0) {
        fail(errno);
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(errno);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0) {
        fail(errno);
    }
    if (const int code = fd.Close(); code != 0) {
        fail(code);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        fail(errno);
    }
}

} // namespace vbrt
