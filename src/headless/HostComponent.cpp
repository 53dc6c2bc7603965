#include "headless/HostComponent.h"

#include "model/ModuleName.h"
#include "vbrt/Error.h"
#include "vbrt/FileDescriptor.h"
#include "vbrt/Path.h"
#include "vbrt/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvo::headless {

namespace {

[[noreturn]] void RaiseForOpen(int code) {
    switch (code) {
    case ENOENT:
        vbrt::Raise(vbrt::err::FileNotFound);
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        vbrt::Raise(vbrt::err::PathNotFound);
    case EACCES:
    case EPERM:
        vbrt::Raise(vbrt::err::PermissionDenied);
    default:
        vbrt::Raise(vbrt::err::PathFileAccess);
    }
}

constexpr std::size_t ReadBlock = std::size_t{1} << 16;

} // namespace

std::string ModuleNameInFile(const std::string& path) {
    // Non-blocking, so that opening a pipe never waits for a writer.
    vbrt::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen()) {
        RaiseForOpen(errno);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        vbrt::Raise(vbrt::err::PathFileAccess);
    }
    // Block by block; the complete lines of each are searched, a line cut by the block's end
    // waits for the next one.
    std::string pending;
    std::string block(ReadBlock, '\0');
    std::size_t total = 0;
    bool atEnd = false;
    while (!atEnd && total < ModuleNameReadLimit) {
        const std::size_t wanted = std::min(ReadBlock, ModuleNameReadLimit - total);
        const ssize_t n = ::read(file.get(), block.data(), wanted);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            vbrt::Raise(vbrt::err::DeviceIOError);
        }
        atEnd = n == 0;
        total += static_cast<std::size_t>(n);
        pending.append(block, 0, static_cast<std::size_t>(n));
        // At the end of the file its last line is complete; at the limit it may be cut short.
        const std::size_t lastEnd = pending.find_last_of("\r\n");
        if (!atEnd && lastEnd == std::string::npos) {
            continue;
        }
        const std::size_t complete = atEnd ? pending.size() : lastEnd + 1;
        vbrt::LineSource lines(pending.substr(0, complete));
        if (auto name = ModuleNameOf(lines)) {
            return std::move(*name);
        }
        pending.erase(0, complete);
    }
    return std::string(vbrt::StemOf(path));
}

HostComponent::HostComponent(std::string name, std::string fileName)
    : name_(std::move(name)), fileName_(std::move(fileName)) {}

HostComponent::HostComponent(std::string fileName) : fileName_(std::move(fileName)) {}

std::string HostComponent::FileNames(std::int16_t index) const {
    if (index != 0) {
        vbrt::Raise(vbrt::err::SubscriptOutOfRange);
    }
    return fileName_;
}

bool HostComponent::IsDirty() const {
    return dirty_;
}

std::string HostComponent::Name() const {
    if (!name_) {
        name_ = vbrt::Swallow([&] { return ModuleNameInFile(fileName_); },
                              std::string(vbrt::StemOf(fileName_)));
    }
    return *name_;
}

void HostComponent::SaveAs(std::string_view fileName, std::int16_t& /*flag*/) {
    if (fileName != fileName_) {
        vbrt::ReplaceFile(std::string(fileName), vbrt::ReadWholeFile(fileName_));
        fileName_ = fileName;
    }
    dirty_ = false;
}

void HostComponent::Reload() {
    dirty_ = false;
}

void HostComponent::MarkDirty(bool dirty) {
    dirty_ = dirty;
}

} // namespace zelvo::headless
