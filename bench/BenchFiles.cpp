/*
 * Makes a temporary folder the first time a path in it is asked for, and fills it through plain
 * POSIX calls. ModuleFile takes a name from ModulePath, has the text generated and hands it to
 * WriteScratch, which stores it with WriteBare. Two function statics hold the state, the folder
 * and the map of module paths; the map has no lock, so only one thread at a time may call
 * ModuleFile. A failed open, read or write leaves as std::runtime_error with the path in its text.
 */
#include "BenchFiles.h"
#include "vbrt/FileDescriptor.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace bench {

namespace {

// The folder of the run's scratch files, removed at exit by its own destructor, while the path
// it holds still stands.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp writes the chosen characters over the six X's, so it needs a string it may
        // change, and path_ is set only once it has succeeded.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zelvo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create the benchmark folder");
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        // The error_code form reports a failed removal without throwing; an exception that left
        // this destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& Folder() {
    static const ScratchFolder folder;
    return folder.Path();
}

// Takes the code as a value, since building the message could change errno.
[[noreturn]] void Fail(const char* what, const std::string& path, int code) {
    throw std::runtime_error(std::string(what) + " " + path + ": " + std::strerror(code));
}

zelvo::vbrt::FileDescriptor Open(const std::string& path, int flags) {
    zelvo::vbrt::FileDescriptor fd(::open(path.c_str(), flags | O_CLOEXEC, 0666));
    if (!fd.IsOpen()) {
        Fail("cannot open", path, errno);
    }
    return fd;
}

} // namespace

std::string ScratchPath(const std::string& name) {
    return (Folder() / name).string();
}

std::string WriteScratch(const std::string& name, const std::string& bytes) {
    const auto path = ScratchPath(name);
    WriteBare(path, bytes);
    return path;
}

std::string ReadBare(const std::string& path) {
    const auto fd = Open(path, O_RDONLY);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        Fail("cannot read", path, errno);
    }
    // The size at opening bounds the read: bytes added later are left out, and a file that shrank
    // ends the loop with n at 0, after which resize cuts off the unused zeros.
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t used = 0;
    while (used < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            Fail("cannot read", path, errno);
        }
        if (n == 0) {
            break;
        }
        used += static_cast<std::size_t>(n);
    }
    bytes.resize(used);
    return bytes;
}

void WriteBare(const std::string& path, std::string_view bytes) {
    auto fd = Open(path, O_WRONLY | O_CREAT | O_TRUNC);
    // A write may take only part of the bytes, or be cut short by a signal before any.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            Fail("cannot write", path, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    // Closed by hand because some file systems report a failed write only at this point.
    if (const int code = fd.Close(); code != 0) {
        Fail("cannot write", path, code);
    }
}

std::string ModulePath(ModuleKind kind, std::size_t megabytes) {
    const bool form = kind == ModuleKind::Form || kind == ModuleKind::Controls;
    std::string stem = "Large";
    if (kind == ModuleKind::Controls) {
        stem = "Controls";
    } else if (kind == ModuleKind::Declarations) {
        stem = "Declarations";
    } else if (kind == ModuleKind::LoneCrLines) {
        stem = "CrLines";
    }
    return ScratchPath(stem + std::to_string(megabytes) + (form ? ".frm" : ".cls"));
}

const std::string& ModuleFile(ModuleKind kind, std::size_t megabytes) {
    static std::map<std::pair<ModuleKind, std::size_t>, std::string> files;
    // A new key gets an empty string, which marks a path not yet set. A std::map never moves its
    // elements, so the returned reference stays valid while others are added.
    auto& path = files[{kind, megabytes}];
    if (path.empty()) {
        path = ModulePath(kind, megabytes);
        if (!std::filesystem::exists(path)) {
            WriteScratch(std::filesystem::path(path).filename().string(),
                         GenerateModule(kind, megabytes * MB));
        }
    }
    return path;
}

} // namespace bench
