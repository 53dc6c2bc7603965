#include "vbrt/FileLock.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <utility>

#include "vbrt/Error.h"
#include "vbrt/Path.h"

namespace zelvo::vbrt {

namespace {

bool SameTime(const std::timespec& a, const std::timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// One attempt at the exclusive lock: 0 when held, else the errno of the failure.
int TryLock(int fd, int how) {
    int result = 0;
    do {
        result = ::flock(fd, how);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

} // namespace

// Waits for the locks of one FileLock as the process's policy says: a lock that is free is taken
// at once; one held elsewhere is tried again for a second before the notice, then waited for (or
// tried again for NoticeAgainAfter before each further notice). The notice is given once,
// however often the path turns out to name another file meanwhile.
class FileLock::Waiter {
public:
    explicit Waiter(const std::string& path) : path_(path) {}

    // False where the file system offers no lock.
    bool Lock(int fd) {
        const int first = TryLock(fd, LOCK_EX | LOCK_NB);
        if (first != EWOULDBLOCK) {
            return first == 0;
        }
        const LockWaiting& policy = LockWaitingOfProcess();
        if (!policy.wait) {
            throw Refusal(path_ + ": locked by another program; gave up without waiting; "
                                  "nothing written",
                          err::PermissionDenied);
        }
        if (!noticed_ || policy.noticeAgain) {
            do {
                const auto wait = noticed_ ? NoticeAgainAfter : std::chrono::seconds{1};
                if (const int polled = PollFor(wait, fd); polled != EWOULDBLOCK) {
                    return polled == 0;
                }
                noticed_ = true;
                if (policy.notice) {
                    policy.notice(path_);
                }
            } while (policy.noticeAgain);
        }
        return TryLock(fd, LOCK_EX) == 0;
    }

private:
    static int PollFor(std::chrono::seconds wait, int fd) {
        constexpr long Step = 20'000'000; // ns
        const long long total = std::chrono::nanoseconds(wait).count();
        for (long long waited = 0; waited < total; waited += Step) {
            const std::timespec pause{0, Step};
            ::nanosleep(&pause, nullptr);
            if (const int code = TryLock(fd, LOCK_EX | LOCK_NB); code != EWOULDBLOCK) {
                return code;
            }
        }
        return EWOULDBLOCK;
    }

    const std::string& path_;
    bool noticed_ = false;
};

LockWaiting& LockWaitingOfProcess() {
    static LockWaiting policy;
    return policy;
}

bool FileState::operator==(const FileState& other) const {
    if (exists != other.exists) {
        return false;
    }
    if (!exists) {
        return true;
    }
    if (device != other.device || inode != other.inode || regular != other.regular) {
        return false;
    }
    // A device's or a pipe's size and times tell nothing about what it holds. A link made or
    // removed elsewhere moves the status change time and leaves the text as it was.
    return !regular || (size == other.size && SameTime(modified, other.modified) &&
                        (links != other.links || SameTime(changed, other.changed)));
}

FileState FileState::Of(const std::string& path) {
    struct stat info {};
    FileState state;
    if (::stat(path.c_str(), &info) != 0) {
        return state;
    }
    state.exists = true;
    state.regular = S_ISREG(info.st_mode);
    state.device = static_cast<std::uint64_t>(info.st_dev);
    state.inode = static_cast<std::uint64_t>(info.st_ino);
    state.size = static_cast<std::int64_t>(info.st_size);
    state.modified = info.st_mtim;
    state.changed = info.st_ctim;
    state.links = static_cast<std::uint64_t>(info.st_nlink);
    return state;
}

bool FileState::SameFileAs(const FileState& other) const {
    return exists && other.exists && device == other.device && inode == other.inode;
}

bool SameFile(const std::string& a, const std::string& b) {
    return a == b || FileState::Of(a).SameFileAs(FileState::Of(b));
}

FileLock::FileLock(std::string path) : path_(std::move(path)) {
    Waiter waiter(path_);
    for (;;) {
        state_ = FileState::Of(path_);
        const bool settled =
            state_.exists ? !state_.regular || LockFile(waiter) : LockFolder(waiter);
        if (settled) {
            return;
        }
    }
}

// False when the lock must be tried again: the path no longer names the file that was opened or
// locked (replaced or removed meanwhile).
bool FileLock::LockFile(Waiter& waiter) {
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
    if (!waiter.Lock(file.get())) {
        return true;
    }
    const FileState now = FileState::Of(path_);
    if (!now.exists || now.device != static_cast<std::uint64_t>(opened.st_dev) ||
        now.inode != static_cast<std::uint64_t>(opened.st_ino)) {
        return false;
    }
    lock_ = std::move(file);
    state_ = now;
    return true;
}

bool FileLock::LockFolder(Waiter& waiter) {
    const std::string folder = SystemFolderOf(path_);
    FileDescriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!handle.IsOpen() || !waiter.Lock(handle.get())) {
        return true;
    }
    // Created while this run waited: the file is what runs lock now.
    if (FileState::Of(path_).exists) {
        return false;
    }
    lock_ = std::move(handle);
    return true;
}

bool FileLock::Unchanged() const {
    return FileState::Of(path_) == state_;
}

bool FileLock::IsFileOf(const std::string& other) const {
    return state_.SameFileAs(FileState::Of(other));
}

} // namespace zelvo::vbrt
