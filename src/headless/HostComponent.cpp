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

// Opened without waiting (a pipe never waits for a writer) and only when it is a regular file.
vbrt::FileDescriptor OpenRegularFile(const std::string& path) {
    vbrt::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen()) {
        RaiseForOpen(errno);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        vbrt::Raise(vbrt::err::PathFileAccess);
    }
    return file;
}

// Up to `wanted` bytes at the end of `into`; 0 at the end of the file.
std::size_t ReadSome(const vbrt::FileDescriptor& file, std::string& into, std::size_t wanted) {
    const std::size_t before = into.size();
    into.resize(before + wanted);
    for (;;) {
        const ssize_t n = ::read(file.get(), into.data() + before, wanted);
        if (n >= 0) {
            into.resize(before + static_cast<std::size_t>(n));
            return static_cast<std::size_t>(n);
        }
        if (errno != EINTR) {
            into.resize(before);
            vbrt::Raise(vbrt::err::DeviceIOError);
        }
    }
}

} // namespace

std::string ModuleTextInFile(const std::string& path) {
    const vbrt::FileDescriptor file = OpenRegularFile(path);
    std::string text;
    // One byte past the bound tells a file that is too long from one that just fits.
    while (text.size() <= ComponentTextLimit) {
        if (ReadSome(file, text, std::min(ReadBlock, ComponentTextLimit + 1 - text.size())) == 0) {
            return text;
        }
    }
    vbrt::Raise(vbrt::err::OutOfMemory);
}

std::string ModuleNameInFile(const std::string& path) {
    const vbrt::FileDescriptor file = OpenRegularFile(path);
    // Block by block; the complete lines of each are searched, a line cut by the block's end
    // waits for the next one.
    std::string pending;
    std::size_t total = 0;
    bool atEnd = false;
    while (!atEnd && total < ModuleNameReadLimit) {
        const std::size_t n =
            ReadSome(file, pending, std::min(ReadBlock, ModuleNameReadLimit - total));
        atEnd = n == 0;
        total += n;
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
    if (fileName_.empty()) {
        // No file of its own yet: the environment names such a component by its file name.
        return fileName_;
    }
    if (!name_) {
        name_ = vbrt::Swallow([&] { return ModuleNameInFile(fileName_); },
                              std::string(vbrt::StemOf(fileName_)));
    }
    return *name_;
}

const std::string& HostComponent::Text() const {
    if (!text_) {
        // A component that has no file yet has no text yet either.
        text_ = fileName_.empty() ? std::string() : ModuleTextInFile(fileName_);
    }
    return *text_;
}

void HostComponent::EditText(std::string newText) {
    text_ = std::move(newText);
    dirty_ = true;
}

void HostComponent::SaveAs(std::string_view fileName, std::int16_t& /*flag*/) {
    const std::string target(fileName);
    vbrt::ReplaceFile(target, Text());
    if (target != fileName_) {
        // Saved elsewhere, the module keeps its name; one that had no file is named by its new
        // file when the name is first asked for.
        if (!fileName_.empty()) {
            Name();
        }
        fileName_ = target;
    }
    dirty_ = false;
}

void HostComponent::Reload() {
    text_ = ModuleTextInFile(fileName_);
    dirty_ = false;
}

void HostComponent::MarkDirty(bool dirty) {
    dirty_ = dirty;
}

} // namespace zelvo::headless
