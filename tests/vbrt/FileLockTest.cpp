#include "vbrt/FileLock.h"

#include "TestSupport.h"
#include "vbrt/Error.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using testing_support::TempDir;
using testing_support::WriteBytes;
using zelvo::vbrt::FileLock;

// Whether another open of the path could take the lock at once: flock locks of separate opens
// exclude each other, in one process as across processes.
bool CanLockNow(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        ADD_FAILURE() << "cannot open " << path;
        return false;
    }
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

ino_t InodeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_ino;
}

// Whether the kernel's table of locks shows that process waiting for a lock on that inode.
bool IsWaitingForLock(pid_t pid, ino_t inode) {
    std::ifstream locks("/proc/locks");
    std::string line;
    const std::string process = " " + std::to_string(pid) + " ";
    const std::string file = ":" + std::to_string(inode) + " ";
    while (std::getline(locks, line)) {
        if (line.find("-> FLOCK") != std::string::npos && line.find(process) != std::string::npos &&
            line.find(file) != std::string::npos) {
            return true;
        }
    }
    return false;
}

struct Pipe {
    int ends[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe(ends), 0); }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        Close(0);
        Close(1);
    }
    // Each side closes the end it does not use, so a side that stopped is seen at the other.
    void Close(int end) {
        if (ends[end] >= 0) {
            ::close(ends[end]);
            ends[end] = -1;
        }
    }
};

TEST(FileLock, HoldsTheFileUntilItGoes) {
    TempDir dir;
    const auto path = dir.File("Dest.cls");
    WriteBytes(path, "VERSION 1.0 CLASS\r\n");
    {
        const FileLock lock(path);
        EXPECT_TRUE(lock.Held());
        EXPECT_FALSE(CanLockNow(path));
        EXPECT_TRUE(lock.Unchanged());
        EXPECT_TRUE(lock.IsFileOf(path));
        EXPECT_FALSE(lock.IsFileOf(dir.File("Other.cls")));
    }
    EXPECT_TRUE(CanLockNow(path));
}

TEST(FileLock, AFileNotThereYetLocksItsFolderUntilItIsCreated) {
    TempDir dir;
    const auto path = dir.File("New.cls");
    {
        const FileLock lock(path);
        EXPECT_TRUE(lock.Held());
        EXPECT_FALSE(CanLockNow(dir.path().string()));
        EXPECT_TRUE(lock.Unchanged());
        EXPECT_FALSE(lock.IsFileOf(path));
        WriteBytes(path, "created by another program");
        EXPECT_FALSE(lock.Unchanged());
    }
    EXPECT_TRUE(CanLockNow(dir.path().string()));
    // Once the file is there, the file is locked.
    const FileLock lock(path);
    EXPECT_FALSE(CanLockNow(path));
    EXPECT_TRUE(CanLockNow(dir.path().string()));
}

TEST(FileLock, SeesEveryChangeOfTheFileSinceItWasLocked) {
    const std::string bytes = "VERSION 1.0 CLASS\r\nBEGIN\r\nEND\r\n";
    const struct {
        const char* name;
        void (*change)(const std::string& path, const TempDir& dir);
        bool unchanged;
    } cases[] = {
        {"read only", [](const std::string& path, const TempDir&) { std::ifstream in(path); },
         true},
        {"longer",
         [](const std::string& path, const TempDir&) {
             std::ofstream(path, std::ios::app) << "Option Explicit\r\n";
         },
         false},
        {"replaced by the same bytes",
         [](const std::string& path, const TempDir& dir) {
             const auto other = dir.File("other");
             WriteBytes(other, testing_support::ReadBytes(path));
             ASSERT_EQ(::rename(other.c_str(), path.c_str()), 0);
         },
         false},
        {"same size, modified at another time",
         [](const std::string& path, const TempDir&) {
             struct stat info {};
             ASSERT_EQ(::stat(path.c_str(), &info), 0);
             const timespec times[2] = {info.st_atim,
                                        {info.st_mtim.tv_sec - 60, info.st_mtim.tv_nsec}};
             ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         },
         false},
        {"same size, other bytes, modification time put back",
         [](const std::string& path, const TempDir&) {
             struct stat info {};
             ASSERT_EQ(::stat(path.c_str(), &info), 0);
             std::string text = testing_support::ReadBytes(path);
             text[0] = 'v';
             WriteBytes(path, text);
             const timespec times[2] = {info.st_atim, info.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         },
         false},
        {"removed", [](const std::string& path, const TempDir&) { ::unlink(path.c_str()); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto path = dir.File("Dest.cls");
        WriteBytes(path, bytes);
        const FileLock lock(path);
        c.change(path, dir);
        EXPECT_EQ(lock.Unchanged(), c.unchanged);
    }
}

TEST(FileLock, KnowsTheFileUnderAnotherName) {
    TempDir dir;
    const auto path = dir.File("Dest.cls");
    WriteBytes(path, "x");
    ASSERT_EQ(::link(path.c_str(), dir.File("Link.cls").c_str()), 0);
    const FileLock lock(dir.File("Link.cls"));
    EXPECT_TRUE(lock.IsFileOf(path));
    EXPECT_TRUE(lock.IsFileOf(dir.path().string() + "/./Dest.cls"));
}

// Another open of the file, holding its lock as another program would; released at Release.
class HeldElsewhere {
public:
    explicit HeldElsewhere(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        EXPECT_TRUE(fd_.IsOpen());
        EXPECT_EQ(::flock(fd_.get(), LOCK_EX), 0);
    }
    void Release() { fd_.Close(); }

private:
    zelvo::vbrt::FileDescriptor fd_;
};

// Sets the process's way of waiting for locks for a scope.
class Waiting {
public:
    explicit Waiting(zelvo::vbrt::LockWaiting policy) {
        zelvo::vbrt::LockWaitingOfProcess() = std::move(policy);
    }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;
    ~Waiting() { zelvo::vbrt::LockWaitingOfProcess() = {}; }
};

// A run that waits says so once, naming the file: here the notice itself lets the lock go.
TEST(FileLock, TellsOnceWhichFileItWaitsFor) {
    for (const bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "the file" : "the folder of a file not there yet");
        TempDir dir;
        const auto path = dir.File("Dest.cls");
        if (exists) {
            WriteBytes(path, "x");
        }
        HeldElsewhere other(exists ? path : dir.path().string());
        std::vector<std::string> told;
        const Waiting waiting({true, [&](const std::string& file) {
                                   told.push_back(file);
                                   other.Release();
                               }});
        const FileLock lock(path);
        EXPECT_TRUE(lock.Held());
        EXPECT_EQ(told, std::vector<std::string>{path});
    }
}

TEST(FileLock, WithoutWaitingALockHeldElsewhereIsRefusedAtOnce) {
    TempDir dir;
    const auto path = dir.File("Dest.cls");
    WriteBytes(path, "x");
    const Waiting waiting({false, [](const std::string& file) {
                               ADD_FAILURE() << "no wait expected, told of " << file;
                           }});
    {
        // A lock nobody else holds is taken as ever.
        const FileLock free(path);
        EXPECT_TRUE(free.Held());
    }
    const HeldElsewhere other(path);
    try {
        const FileLock lock(path);
        ADD_FAILURE() << "the lock was taken";
    } catch (const zelvo::vbrt::Refusal& refusal) {
        EXPECT_EQ(refusal.Number, zelvo::vbrt::err::PermissionDenied);
        EXPECT_EQ(std::string(refusal.what()),
                  path + ": locked by another program; gave up without waiting; nothing written");
    }
}

// A pipe is never opened (opening it to read would wait for a writer) and holds no lock.
TEST(FileLock, LocksNothingButARegularFile) {
    TempDir dir;
    const auto fifo = dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const FileLock lock(fifo);
    EXPECT_FALSE(lock.Held());
    EXPECT_TRUE(lock.Unchanged());
    EXPECT_TRUE(lock.IsFileOf(fifo));
}

// Our saves rename a new file over the old one. A run that was waiting on the old file's lock
// gets it when the saving run ends, but must lock the file the path names now, or two runs
// would work on the new file at once.
TEST(FileLock, ARunThatWaitedOnAReplacedFileLocksTheFileThatReplacedIt) {
    if (!std::ifstream("/proc/locks")) {
        GTEST_SKIP() << "no table of locks to see the waiting run in";
    }
    TempDir dir;
    const auto path = dir.File("Dest.cls");
    WriteBytes(path, "old");
    const ino_t oldFile = InodeOf(path);
    // Closed however the test ends, so the child never waits for a parent that stopped.
    Pipe start;
    Pipe locked;
    Pipe release;
    // Forked before the saving run's lock is taken: a child would otherwise share the locked
    // descriptor and wait for itself.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        start.Close(1);
        locked.Close(0);
        release.Close(1);
        char byte = 0;
        const bool started = ::read(start.ends[0], &byte, 1) == 1;
        const FileLock waiting(path);
        byte = waiting.Held() ? 'y' : 'n';
        const bool told = ::write(locked.ends[1], &byte, 1) == 1;
        // Holds its lock until the parent has looked at it.
        const bool released = ::read(release.ends[0], &byte, 1) == 1;
        ::_exit(started && told && released ? 0 : 1);
    }
    start.Close(0);
    locked.Close(1);
    release.Close(0);
    std::optional<FileLock> saving(std::in_place, path);
    ASSERT_EQ(::write(start.ends[1], "x", 1), 1);
    // The child waits for the old file's lock before the old file is replaced.
    int status = 0;
    bool waiting = false;
    while (!waiting && ::waitpid(child, &status, WNOHANG) == 0) {
        waiting = IsWaitingForLock(child, oldFile);
        sched_yield();
    }
    ASSERT_TRUE(waiting) << "the child ended before it waited for the lock";
    WriteBytes(dir.File("new"), "new");
    ASSERT_EQ(::rename(dir.File("new").c_str(), path.c_str()), 0);
    saving.reset();

    char held = 0;
    ASSERT_EQ(::read(locked.ends[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_FALSE(CanLockNow(path)) << "the waiting run must hold the file the path names now";
    ASSERT_EQ(::write(release.ends[1], "x", 1), 1);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
