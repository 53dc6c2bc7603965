#include "vbrt/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <utility>

#include "vbrt/Path.h"

namespace zelvo::vbrt {

namespace {

// Waits for the exclusive lock; false where the file system offers none.
bool LockExclusive(int fd) {
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

} // namespace

bool FileLock::State::operator==(const State& other) const {
    if (exists != other.exists) {
        return false;
    }
    if (!exists) {
        return true;
    }
    if (device != other.device || inode != other.inode || regular != other.regular) {
        return false;
    }
    // A device's or a pipe's size and times tell nothing about what it holds.
    return !regular || (size == other.size && modified.tv_sec == other.modified.tv_sec &&
                        modified.tv_nsec == other.modified.tv_nsec);
}

FileLock::State FileLock::StateOf(const std::string& path) {
    struct stat info {};
    State state;
    if (::stat(path.c_str(), &info) != 0) {
        return state;
    }
    state.exists = true;
    state.regular = S_ISREG(info.st_mode);
    state.device = static_cast<std::uint64_t>(info.st_dev);
    state.inode = static_cast<std::uint64_t>(info.st_ino);
    state.size = static_cast<std::int64_t>(info.st_size);
    state.modified = info.st_mtim;
    return state;
}

FileLock::FileLock(std::string path) : path_(std::move(path)) {
    for (;;) {
        state_ = StateOf(path_);
        const bool settled = state_.exists ? !state_.regular || LockFile() : LockFolder();
        if (settled) {
            return;
        }
    }
}

// False when the lock must be tried again: the path no longer names the file that was opened or
// locked (replaced or removed meanwhile).
bool FileLock::LockFile() {
    // Non-blocking, so that a file replaced by a pipe meanwhile never stalls the open.
    FileDescriptor file(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen()) {
        return errno != ENOENT;
    }
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0) {
        return true;
    }
    if (!S_ISREG(opened.st_mode)) {
        return false;
    }
    if (!LockExclusive(file.get())) {
        return true;
    }
    const State now = StateOf(path_);
    if (!now.exists || now.device != static_cast<std::uint64_t>(opened.st_dev) ||
        now.inode != static_cast<std::uint64_t>(opened.st_ino)) {
        return false;
    }
    lock_ = std::move(file);
    state_ = now;
    return true;
}

bool FileLock::LockFolder() {
    const std::string folder = SystemFolderOf(path_);
    FileDescriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!handle.IsOpen() || !LockExclusive(handle.get())) {
        return true;
    }
    // Created while this run waited: the file is what runs lock now.
    if (StateOf(path_).exists) {
        return false;
    }
    lock_ = std::move(handle);
    return true;
}

bool FileLock::Unchanged() const {
    return StateOf(path_) == state_;
}

bool FileLock::IsFileOf(const std::string& other) const {
    if (!state_.exists) {
        return false;
    }
    const State named = StateOf(other);
    return named.exists && named.device == state_.device && named.inode == state_.inode;
}

} // namespace zelvo::vbrt
