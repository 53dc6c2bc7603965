#include "vbrt/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "vbrt/Error.h"
#include "vbrt/FileErrors.h"

namespace zelvo::vbrt {

namespace {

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

enum class Accepted { AnyButFolder, RegularOnly };

// Opens a file to read and tells its size; a folder is no file to read. For RegularOnly the open
// does not wait (a pipe never waits for a writer) and anything but a regular file is refused.
FileDescriptor OpenForReading(const std::string& path, std::size_t& size,
                              Accepted kinds = Accepted::AnyButFolder) {
    const int waiting = kinds == Accepted::RegularOnly ? O_NONBLOCK | O_NOCTTY : 0;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | waiting));
    if (!fd.IsOpen()) {
        RaiseForPath(errno, path);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        Raise(PlatformFileError(errno));
    }
    if (S_ISDIR(info.st_mode) || (kinds == Accepted::RegularOnly && !S_ISREG(info.st_mode))) {
        Raise(err::PathFileAccess);
    }
    size = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
    return fd;
}

// Up to `limit` bytes of an open file, read straight into the text; a file that grows meanwhile
// is read on to its end or the limit.
std::string ReadUpTo(const FileDescriptor& fd, std::size_t size, std::size_t limit) {
    std::string text(std::min(size, limit - 1) + 1, '\0');
    std::size_t used = 0;
    while (used < limit) {
        if (used == text.size()) {
            text.resize(std::min(text.size() * 2, limit));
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

// Files are read and written in blocks of this size.
constexpr std::size_t ReadBlock = std::size_t{1} << 20;
constexpr std::size_t MinimumReadBlock = 4096;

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
    // A small file gets a block of about its size: the block is zeroed when it is made, and most
    // modules and settings files are far smaller than a block. One byte more than the size seen
    // at opening tells the end without a further read; a file that grew goes on in full blocks.
    const std::size_t block = std::min(ReadBlock, std::max(size_ + 1, MinimumReadBlock));
    buffer_.resize(used + block);
    ssize_t n = 0;
    do {
        n = ::read(file_.get(), buffer_.data() + used, block);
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
    const FileDescriptor fd = OpenForReading(path, size);
    return ReadUpTo(fd, size, std::numeric_limits<std::size_t>::max());
}

std::string ReadRegularFile(const std::string& path, std::size_t limit) {
    std::size_t size = 0;
    const FileDescriptor fd = OpenForReading(path, size, Accepted::RegularOnly);
    return ReadUpTo(fd, size, limit);
}

} // namespace zelvo::vbrt
