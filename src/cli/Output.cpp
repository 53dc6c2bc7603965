#include "cli/Output.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "vbrt/Error.h"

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

} // namespace

CheckedOutput::CheckedOutput(std::ostream& target) : target_(target), buffer_(BlockSize, '\0') {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

CheckedOutput::~CheckedOutput() {
    Drain();
}

bool CheckedOutput::Pass(const char* s, std::streamsize n) {
    if (failure_ != 0) {
        return false;
    }
    // The error of the write that failed, read before anything else can change it; a stream
    // that failed without one (or was failing already) is a device error.
    errno = 0;
    target_.write(s, n);
    if (!target_) {
        failure_ = OutputError(errno);
        return false;
    }
    return true;
}

bool CheckedOutput::Drain() {
    const std::streamsize held = pptr() - pbase();
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return held == 0 ? failure_ == 0 : Pass(buffer_.data(), held);
}

CheckedOutput::int_type CheckedOutput::overflow(int_type c) {
    if (!Drain()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize CheckedOutput::xsputn(const char* s, std::streamsize n) {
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

int CheckedOutput::sync() {
    if (!Drain()) {
        return -1;
    }
    errno = 0;
    target_.flush();
    if (!target_) {
        failure_ = OutputError(errno);
        return -1;
    }
    return 0;
}

} // namespace zelvo::cli
