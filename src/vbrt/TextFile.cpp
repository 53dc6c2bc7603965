#include "vbrt/TextFile.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "vbrt/Error.h"
#include "vbrt/FileErrors.h"

namespace zelvo::vbrt {

namespace {

// Sixteen bytes at a time, in the vector registers every target of the compiler has (SSE2 on
// x86-64): each byte that is CR or LF comes out all ones, every other byte zero.
using Bytes16 = char __attribute__((vector_size(16)));

Bytes16 LineEndMarks(const char* at) {
    Bytes16 bytes;
    std::memcpy(&bytes, at, sizeof bytes);
    return (bytes == '\r') | (bytes == '\n');
}

// The first CR or LF in [from, near) of the text, else npos. Module lines are short: sixteen
// bytes at a time find their end before two memchr calls would.
std::size_t FindNearLineEnd(std::string_view text, std::size_t from, std::size_t near) {
    std::size_t at = from;
    if constexpr (std::endian::native == std::endian::little) {
        for (; at + sizeof(Bytes16) <= near; at += sizeof(Bytes16)) {
            const Bytes16 marks = LineEndMarks(text.data() + at);
            std::uint64_t halves[2];
            std::memcpy(halves, &marks, sizeof halves);
            if ((halves[0] | halves[1]) != 0) {
                const std::size_t half = halves[0] != 0 ? 0 : 1;
                return at + 8 * half + static_cast<std::size_t>(std::countr_zero(halves[half])) / 8;
            }
        }
    }
    for (; at < near; ++at) {
        if (text[at] == '\r' || text[at] == '\n') {
            return at;
        }
    }
    return std::string_view::npos;
}

// The first CR or LF at or after `from`. find_first_of tests each byte against the set one call
// at a time; past the first bytes, two memchr scans per window are much faster, and the window
// keeps a file that uses only one of the two characters from being scanned to its end for the
// other on every line.
std::size_t FindLineEnd(std::string_view text, std::size_t from) {
    constexpr std::size_t ShortLine = 64;
    const std::size_t near = std::min(text.size(), from + ShortLine);
    if (const std::size_t end = FindNearLineEnd(text, from, near); end != std::string_view::npos) {
        return end;
    }
    constexpr std::size_t Window = 4096;
    for (std::size_t at = near; at < text.size(); at += Window) {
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

// Opens a regular file to read and tells its size. The open does not wait (a pipe never waits for
// a writer) and anything but a regular file is refused before a byte of it is read.
FileDescriptor OpenForReading(const std::string& path, std::size_t& size) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.IsOpen()) {
        RaiseForPath(errno, path);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        Raise(PlatformFileError(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        Raise(err::PathFileAccess);
    }
    size = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
    return fd;
}

// A text of `size` bytes, every one of them 0. The memory of a large one is offered to the kernel
// for huge pages before it is first touched: a 64 MB file then costs a few dozen page faults
// instead of sixteen thousand, which otherwise take more time than reading it.
std::string ZeroedText(std::size_t size) {
    constexpr std::size_t HugePage = std::size_t{2} << 20;
    std::string text;
    text.reserve(size);
    if (size >= 2 * HugePage) {
        const auto start = reinterpret_cast<std::uintptr_t>(text.data());
        const std::uintptr_t first = (start + HugePage - 1) & ~(HugePage - 1);
        const std::uintptr_t last = (start + size) & ~(HugePage - 1);
        // Only advice: where huge pages are not to be had, the text is as it would be anyway.
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
    text.resize(size);
    return text;
}

// Reads what the file gives next, at most `room` bytes; 0 at its end. An interrupted read is
// read again; a failure raises the platform's error.
std::size_t ReadSome(const FileDescriptor& fd, char* into, std::size_t room) {
    for (;;) {
        const ssize_t n = ::read(fd.get(), into, room);
        if (n >= 0) {
            return static_cast<std::size_t>(n);
        }
        if (errno != EINTR) {
            Raise(PlatformFileError(errno));
        }
    }
}

// Up to `limit` bytes of an open file, read straight into the text; a file that grows meanwhile
// is read on to its end or the limit.
std::string ReadUpTo(const FileDescriptor& fd, std::size_t size, std::size_t limit) {
    std::string text = ZeroedText(std::min(size, limit - 1) + 1);
    std::size_t used = 0;
    while (used < limit) {
        if (used == text.size()) {
            text.resize(std::min(text.size() * 2, limit));
        }
        const std::size_t n = ReadSome(fd, text.data() + used, text.size() - used);
        if (n == 0) {
            break;
        }
        used += n;
    }
    text.resize(used);
    return text;
}

} // namespace

LineSource::LineSource(std::string text)
    : LineSource(std::make_shared<const std::string>(std::move(text)), 0,
                 std::numeric_limits<std::size_t>::max()) {}

LineSource::LineSource(std::shared_ptr<const std::string> text, std::size_t from, std::size_t to)
    : text_(std::move(text)), end_(std::min(to, text_->size())) {
    start_ = next_ = lineStart_ = std::min(from, end_);
}

LineSource LineSource::OpenFile(const std::string& path) {
    return LineSource(ReadWholeFile(path));
}

std::string_view LineSource::ReadLine() {
    if (AtEnd()) {
        return {};
    }
    const std::string_view text(text_->data(), end_);
    lineStart_ = next_;
    std::size_t end = FindLineEnd(text, next_);
    if (end == std::string_view::npos) {
        end = end_;
    }
    const std::string_view line = text.substr(next_, end - next_);
    next_ = end;
    bool crlf = false;
    if (next_ < end_) {
        const bool cr = text[next_] == '\r';
        ++next_;
        if (cr && next_ < end_ && text[next_] == '\n') {
            ++next_;
            crlf = true;
        }
    }
    otherBefore_ += lastCrLf_ ? 0 : 1;
    lastCrLf_ = crlf;
    return line;
}

std::string_view FirstLineEnd(std::string_view text) {
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) {
        return "\r\n";
    }
    if (text[end] == '\n') {
        return "\n";
    }
    return text.compare(end, 2, "\r\n") == 0 ? "\r\n" : "\r";
}

LineSink::LineSink(ByteSink& bytes) : bytes_(&bytes) {}

void LineSink::WriteLine(std::string_view line) {
    text_.append(line);
    text_.append(lineEnd_);
    if (bytes_ != nullptr && text_.size() >= BlockSize) {
        Flush();
    }
}

void LineSink::WriteLines(std::string_view lines) {
    // A large block goes to the byte sink as it is, without a copy.
    if (bytes_ != nullptr && lines.size() >= BlockSize) {
        Flush();
        bytes_->Write(lines);
        return;
    }
    text_.append(lines);
    if (bytes_ != nullptr && text_.size() >= BlockSize) {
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
    if (bytes_ != nullptr) {
        bytes_->Write(text_);
        text_.clear();
    }
}

std::string ReadWholeFile(const std::string& path, std::size_t limit) {
    std::size_t size = 0;
    const FileDescriptor fd = OpenForReading(path, size);
    if (size > limit) {
        Raise(err::OutOfMemory);
    }
    // One byte past the limit tells a file that grew past it while it was read.
    std::string text = ReadUpTo(fd, size, limit + 1);
    if (text.size() > limit) {
        Raise(err::OutOfMemory);
    }
    return text;
}

bool FileHolds(const std::string& path, std::string_view text) {
    std::size_t size = 0;
    const FileDescriptor fd = OpenForReading(path, size);
    if (size != text.size()) {
        return false;
    }
    constexpr std::size_t BlockSize = std::size_t{1} << 20;
    // One byte more than the text has left tells a file that grew since.
    std::string block(std::min(size, BlockSize) + 1, '\0');
    std::size_t at = 0;
    for (;;) {
        const std::size_t n = ReadSome(fd, block.data(), block.size());
        if (n == 0) {
            return at == text.size();
        }
        const std::string_view read(block.data(), n);
        if (text.substr(at, read.size()) != read) {
            return false;
        }
        at += read.size();
    }
}

std::string ReadRegularFile(const std::string& path, std::size_t limit) {
    std::size_t size = 0;
    const FileDescriptor fd = OpenForReading(path, size);
    return ReadUpTo(fd, size, limit);
}

} // namespace zelvo::vbrt
