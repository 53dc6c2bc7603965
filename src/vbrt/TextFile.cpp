#include "vbrt/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "vbrt/Error.h"
#include "vbrt/Path.h"

namespace zelvo::vbrt {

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

// A missing file in a missing folder is "path not found", as the platform tells the two apart.
[[noreturn]] void RaiseForPath(int code, const std::string& path) {
    if (code == ENOENT && ::access(SystemFolderOf(path).c_str(), F_OK) != 0) {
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

// The first CR or LF at or after `from`. find_first_of tests each byte against the set one call
// at a time; two memchr scans per window are much faster, and the window keeps a file that uses
// only one of the two characters from being scanned to its end for the other on every line.
std::size_t FindLineEnd(std::string_view text, std::size_t from) {
    constexpr std::size_t Window = 4096;
    for (std::size_t at = from; at < text.size(); at += Window) {
        const char* begin = text.data() + at;
        const std::size_t length = std::min(Window, text.size() - at);
        const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', length));
        const std::size_t cutoff = lf == nullptr ? length : static_cast<std::size_t>(lf - begin);
        if (const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', cutoff))) {
            return at + static_cast<std::size_t>(cr - begin);
        }
        if (lf != nullptr) {
            return at + cutoff;
        }
    }
    return std::string_view::npos;
}

// Opens a file to read and tells its size; a folder is no file to read.
FileDescriptor OpenForReading(const std::string& path, std::size_t& size) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsOpen()) {
        RaiseForPath(errno, path);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        Raise(PlatformFileError(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        Raise(err::PathFileAccess);
    }
    size = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
    return fd;
}

// Files are read and written in blocks of this size.
constexpr std::size_t ReadBlock = std::size_t{1} << 20;

} // namespace

LineSource::LineSource(std::string text) : buffer_(std::move(text)), size_(buffer_.size()) {}

LineSource::LineSource(FileDescriptor file, std::size_t size)
    : size_(size), file_(std::move(file)) {}

LineSource LineSource::OpenFile(const std::string& path) {
    std::size_t size = 0;
    FileDescriptor file = OpenForReading(path, size);
    return LineSource(std::move(file), size);
}

bool LineSource::Fill() {
    if (!file_.IsOpen()) {
        return false;
    }
    buffer_.erase(0, next_);
    next_ = 0;
    const std::size_t used = buffer_.size();
    buffer_.resize(used + ReadBlock);
    ssize_t n = 0;
    do {
        n = ::read(file_.get(), buffer_.data() + used, ReadBlock);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        const int code = errno;
        buffer_.resize(used);
        Raise(PlatformFileError(code));
    }
    buffer_.resize(used + static_cast<std::size_t>(n));
    if (n == 0) {
        file_.Close(); // all is read: a failed close loses nothing
        return false;
    }
    return true;
}

bool LineSource::AtEnd() {
    while (next_ >= buffer_.size()) {
        if (!Fill()) {
            return true;
        }
    }
    return false;
}

std::string_view LineSource::ReadLine() {
    if (AtEnd()) {
        return {};
    }
    // Offsets from the line's start: a block read meanwhile moves the line to the front.
    std::size_t scanned = 0;
    std::size_t end = 0;
    for (;;) {
        end = FindLineEnd(buffer_, next_ + scanned);
        if (end == std::string::npos) {
            scanned = buffer_.size() - next_;
            if (Fill()) {
                continue;
            }
            end = buffer_.size();
            break;
        }
        // A CR at the end of the block may have its LF in the next one.
        if (buffer_[end] == '\r' && end + 1 == buffer_.size()) {
            scanned = end - next_;
            if (Fill()) {
                continue;
            }
            end = next_ + scanned;
        }
        break;
    }
    line_.assign(buffer_, next_, end - next_);
    next_ = end;
    if (next_ < buffer_.size()) {
        const bool cr = buffer_[next_] == '\r';
        ++next_;
        if (cr && next_ < buffer_.size() && buffer_[next_] == '\n') {
            ++next_;
        }
    }
    return line_;
}

LineSink::LineSink(FileReplacement& file) : file_(&file) {}

void LineSink::WriteLine(std::string_view line) {
    text_.append(line);
    text_.append("\r\n");
    if (file_ != nullptr && text_.size() >= BlockSize) {
        Flush();
    }
}

void LineSink::WriteIndented(std::size_t blanks, std::string_view line) {
    Append(blanks, {});
    WriteLine(line);
}

void LineSink::Append(std::size_t blanks, std::string_view text) {
    text_.append(blanks, ' ');
    text_.append(text);
}

void LineSink::Flush() {
    if (file_ != nullptr) {
        file_->Write(text_);
        text_.clear();
    }
}

std::string ReadWholeFile(const std::string& path) {
    std::size_t size = 0;
    FileDescriptor fd = OpenForReading(path, size);
    // Read straight into the text; a file that grows meanwhile is read to its end.
    std::string text(size + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == text.size()) {
            text.resize(text.size() * 2);
        }
        const ssize_t n = ::read(fd.get(), text.data() + used, text.size() - used);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Raise(PlatformFileError(errno));
        }
        if (n == 0) {
            break;
        }
        used += static_cast<std::size_t>(n);
    }
    text.resize(used);
    return text;
}

FileReplacement::FileReplacement(std::string path) : path_(std::move(path)) {
    struct stat target {};
    const bool exists = ::stat(path_.c_str(), &target) == 0;
    if (exists && S_ISDIR(target.st_mode)) {
        Raise(err::PathFileAccess);
    }
    temp_ = JoinPath(SystemFolderOf(path_), ".zelvo-XXXXXX");
    file_ = FileDescriptor(::mkstemp(temp_.data()));
    if (!file_.IsOpen()) {
        temp_.clear();
        RaiseForPath(errno, path_);
    }
    const mode_t mode = exists ? (target.st_mode & 07777) : NewFileMode();
    if (::fchmod(file_.get(), mode) != 0) {
        Fail(errno);
    }
}

FileReplacement::~FileReplacement() {
    file_.Close();
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
    }
}

void FileReplacement::Fail(int code) {
    file_.Close();
    ::unlink(temp_.c_str());
    temp_.clear();
    Raise(PlatformFileError(code));
}

void FileReplacement::Write(std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(file_.get(), bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(errno);
        }
        written += static_cast<std::size_t>(n);
    }
}

void FileReplacement::Commit() {
    if (::fsync(file_.get()) != 0) {
        Fail(errno);
    }
    // A write the system held back may fail only at the close: the target is kept then.
    if (const int code = file_.Close(); code != 0) {
        Fail(code);
    }
    if (::rename(temp_.c_str(), path_.c_str()) != 0) {
        Fail(errno);
    }
    temp_.clear();
}

void ReplaceFile(const std::string& path, std::string_view bytes) {
    FileReplacement file(path);
    file.Write(bytes);
    file.Commit();
}

} // namespace zelvo::vbrt
