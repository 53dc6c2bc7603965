#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <utility>

#include "vbrt/FileDescriptor.h"

namespace zelvo::vbrt {

// What a path names: nothing, or a file with its identity, size and times. Two states are equal
// when they name nothing alike, or the same file (device and inode) and, for a regular file, the
// same size, modification and status change times (the latter while its count of links is the
// same): whatever rewrote the file in between, in place or by a rename over it, shows.
struct FileState {
    // What the path names now, links followed.
    static FileState Of(const std::string& path);

    bool exists = false;
    bool regular = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::timespec modified{};
    std::timespec changed{}; // moves even when an edit puts the modification time back
    std::uint64_t links = 0;

    bool operator==(const FileState& other) const;
    // Whether both name one file, whatever it holds now (false when either names none).
    bool SameFileAs(const FileState& other) const;
};

// Whether the two paths are one, or name one file now (a link, another spelling of the path).
bool SameFile(const std::string& a, const std::string& b);

// An advisory lock (flock) on the file a command reads and then replaces, held from before the
// reading to after the writing, so that runs of the system on one file take turns instead of
// losing each other's changes. Most saves rename a new file over the old one: a run that waited
// on the old file finds the path naming another and locks that one instead (a file written in
// place, such as one with several links, stays the file locked). A path that names no
// file locks the folder the file would be created in; once the file is there, runs lock the file.
// Where no lock can be had (a file or folder that cannot be opened for reading, a file system
// without locks) the lock holds nothing and the check for changes alone guards the file.
// Anything but a regular file (a device, a pipe) is never opened and holds nothing.
class FileLock {
public:
    // Takes the lock, waiting for another program that holds it as LockWaitingOfProcess() says.
    explicit FileLock(std::string path);
    FileLock(FileLock&&) noexcept = default;
    FileLock& operator=(FileLock&&) noexcept = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    const std::string& Path() const { return path_; }
    // Whether a lock is held (on the file, or on its folder while there is no file).
    bool Held() const { return lock_.IsOpen(); }
    // Whether the path names the file it named when the lock was taken, as it was then: the
    // same file (device and inode), size, modification and status change times (the latter
    // while its count of links is the same); or still names none.
    bool Unchanged() const;
    // Whether `other` names the file the lock was taken on (false when there was none).
    bool IsFileOf(const std::string& other) const;

private:
    class Waiter;
    bool LockFile(Waiter& waiter);
    bool LockFolder(Waiter& waiter);

    std::string path_;
    FileDescriptor lock_;
    FileState state_;
};

// How every FileLock of the process waits for a lock that another program holds. Without
// waiting, a lock that is held raises a Refusal (permission denied, 70) naming the file, before
// anything is written; while waiting, `notice` is told the file's path once a second has passed.
// A notice that raises gives up the waiting: the FileLock raises that and holds nothing.
struct LockWaiting {
    bool wait = true;
    std::function<void(const std::string& path)> notice;
    // The notice is given again after each further wait of NoticeAgainAfter, so that a window
    // that asks the user never hangs on a lock that is not let go; a notice that throws gives up.
    bool noticeAgain = false;
};

inline constexpr std::chrono::seconds NoticeAgainAfter{3};

// The process's policy, set at the program's start before any lock is taken.
LockWaiting& LockWaitingOfProcess();

// Waits for locks as `policy` says for as long as it lives, then as before.
class LockWaitingScope {
public:
    explicit LockWaitingScope(LockWaiting policy)
        : previous_(std::exchange(LockWaitingOfProcess(), std::move(policy))) {}
    LockWaitingScope(const LockWaitingScope&) = delete;
    LockWaitingScope& operator=(const LockWaitingScope&) = delete;
    ~LockWaitingScope() { LockWaitingOfProcess() = std::move(previous_); }

private:
    LockWaiting previous_;
};

} // namespace zelvo::vbrt
