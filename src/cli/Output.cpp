#include "cli/Output.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <unistd.h>

#include "vbrt/Error.h"
#include "vbrt/FileErrors.h"

namespace zelvo::cli {

namespace {

constexpr std::size_t BlockSize = std::size_t{1} << 16;

std::int32_t OutputError(int code) {
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        return vbrt::err::DiskFull;
    // A stream in memory that could not grow.
    case ENOMEM:
        return vbrt::err::OutOfMemory;
    default:
        return vbrt::err::DeviceIOError;
    }
}

// The temporary folder is missing: the path to it is not found.
[[noreturn]] void RaiseForTemporaryFolder(int code) {
    vbrt::Raise(code == ENOENT || code == ENOTDIR ? vbrt::err::PathNotFound
                                                  : vbrt::PlatformFileError(code));
}

// An unnamed file leaves nothing behind whatever ends the process; a file system that cannot
// make one gets a named file that is removed at once, open as it stays.
vbrt::FileDescriptor OpenUnnamedTemporary() {
    std::error_code failure;
    const std::string folder = std::filesystem::temp_directory_path(failure).string();
    if (failure) {
        RaiseForTemporaryFolder(failure.value());
    }
    vbrt::FileDescriptor file(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (file.IsOpen()) {
        return file;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        RaiseForTemporaryFolder(errno);
    }
    std::string name = (std::filesystem::path(folder) / "zelvo-output-XXXXXX").string();
    file = vbrt::FileDescriptor(::mkostemp(name.data(), O_CLOEXEC));
    if (!file.IsOpen()) {
        RaiseForTemporaryFolder(errno);
    }
    ::unlink(name.c_str());
    return file;
}

} // namespace

BlockOutput::BlockOutput() : buffer_(BlockSize, '\0') {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

void BlockOutput::Fail(int code) {
    failure_ = OutputError(code);
}

bool BlockOutput::Pass(const char* s, std::streamsize n) {
    return failure_ == 0 && Write(s, n);
}

bool BlockOutput::Drain() {
    const std::streamsize held = pptr() - pbase();
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return held == 0 ? failure_ == 0 : Pass(buffer_.data(), held);
}

BlockOutput::int_type BlockOutput::overflow(int_type c) {
    if (!Drain()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize BlockOutput::xsputn(const char* s, std::streamsize n) {
    if (n <= epptr() - pptr()) {
        std::memcpy(pptr(), s, static_cast<std::size_t>(n));
        pbump(static_cast<int>(n));
        return n;
    }
    if (!Drain()) {
        return 0;
    }
    // A large piece (a whole module) goes on as it is, without a copy.
    if (n >= epptr() - pptr()) {
        return Pass(s, n) ? n : 0;
    }
    std::memcpy(pptr(), s, static_cast<std::size_t>(n));
    pbump(static_cast<int>(n));
    return n;
}

CheckedOutput::CheckedOutput(std::ostream& target) : target_(target) {}

CheckedOutput::~CheckedOutput() {
    Drain();
}

bool CheckedOutput::Write(const char* s, std::streamsize n) {
    // The error of the write that failed, read before anything else can change it; a stream
    // that failed without one (or was failing already) is a device error.
    errno = 0;
    target_.write(s, n);
    if (!target_) {
        Fail(errno);
        return false;
    }
    return true;
}

int CheckedOutput::sync() {
    if (!Drain()) {
        return -1;
    }
    errno = 0;
    target_.flush();
    if (!target_) {
        Fail(errno);
        return -1;
    }
    return 0;
}

HeldOutput::HeldOutput() : file_(OpenUnnamedTemporary()) {}

bool HeldOutput::Write(const char* s, std::streamsize n) {
    for (auto left = static_cast<std::size_t>(n); left != 0;) {
        const ssize_t done = ::write(file_.get(), s, left);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            Fail(done < 0 ? errno : ENOSPC);
            return false;
        }
        s += done;
        left -= static_cast<std::size_t>(done);
        written_ += static_cast<std::uint64_t>(done);
    }
    return true;
}

void HeldOutput::Complete() {
    if (!Drain()) {
        vbrt::Raise(Failure());
    }
}

void HeldOutput::CopyTo(std::ostream& out, std::uint64_t from, std::uint64_t to) const {
    // A block on the stack: copying out must not fail for want of memory once it has begun.
    char block[BlockSize];
    for (std::uint64_t at = from; at < to;) {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(to - at, BlockSize));
        const ssize_t got = ::pread(file_.get(), block, wanted, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            vbrt::Raise(got < 0 ? vbrt::PlatformFileError(errno) : vbrt::err::DeviceIOError);
        }
        out.write(block, got);
        at += static_cast<std::uint64_t>(got);
    }
}

} // namespace zelvo::cli
