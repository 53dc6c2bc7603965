// One destination worked on by several runs at once, or changed by another program while a
// command works on it.
#include "cli/ProgramSupport.h"
#include "cli/Target.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using testing_support::DataPath;
using testing_support::Occurrences;
using testing_support::ReadBytes;
using testing_support::RunInProcess;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

const std::string ClassHeader = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n";

// A template with procedures P1 ... Pn, each a copy of its own.
std::string TemplateWithProcedures(int count) {
    std::string text = ClassHeader + "Attribute VB_Name = \"tmplMany\"\r\nOption Explicit\r\n";
    for (int i = 1; i <= count; ++i) {
        const auto n = std::to_string(i);
        text += "\r\nPublic Sub P" + n + "()\r\n    Total = Total + " + n + "\r\nEnd Sub\r\n";
    }
    return text;
}

// Starts the built program; its standard output and error go to files named after `name`, or
// its standard error to `errorTo` when that is given.
pid_t Start(const TempDir& dir, const std::string& name, const std::vector<std::string>& args,
            int errorTo = -1) {
    std::vector<std::string> all = {ZELVO32_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, dir.File(name + ".out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (errorTo >= 0) {
        posix_spawn_file_actions_adddup2(&actions, errorTo, 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 2, dir.File(name + ".err").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    pid_t pid = -1;
    const int started = posix_spawn(&pid, ZELVO32_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(started, 0);
    return started == 0 ? pid : -1;
}

int ExitCodeOf(pid_t pid) {
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs of the built program started together on one destination take turns: each copies its own
// procedure, some rewrite the file in place meanwhile, and every copy is in the file at the end.
TEST(SharedDestination, ConcurrentRunsOnOneDestinationKeepEveryChange) {
    constexpr int Copies = 16;
    constexpr int Roundtrips = 4;
    TempDir dir;
    const auto tmpl = dir.File("Many.cls");
    WriteBytes(tmpl, TemplateWithProcedures(Copies));
    const auto dest = dir.File("Dest.cls");
    WriteBytes(dest, ReadBytes(DataPath("template/Dest.cls")));

    std::vector<pid_t> runs;
    for (int i = 1; i <= Copies; ++i) {
        const auto n = std::to_string(i);
        runs.push_back(
            Start(dir, "copy" + n, {"copy", tmpl, dest, "--procedure", "Public Sub P" + n + "()"}));
        if (i % (Copies / Roundtrips) == 0) {
            runs.push_back(Start(dir, "roundtrip" + n, {"roundtrip", dest}));
        }
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(ExitCodeOf(runs[i]), 0) << "run " << i;
    }
    const auto written = ReadBytes(dest);
    for (int i = 1; i <= Copies; ++i) {
        const auto n = std::to_string(i);
        EXPECT_EQ(Occurrences(written, "Public Sub P" + n + "()\r\n"), 1U) << "P" << n;
        EXPECT_NE(
            ReadBytes(dir.File("copy" + n + ".out")).find("Copied procedure Public Sub P" + n),
            std::string::npos);
        EXPECT_EQ(ReadBytes(dir.File("copy" + n + ".err")), "");
    }
    EXPECT_EQ(Occurrences(written, "Public Sub Target()\r\n"), 1U) << written;
    // No temporary file of any run is left behind.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++files;
    }
    EXPECT_EQ(files, 2U + 2U * static_cast<std::size_t>(Copies + Roundtrips));
}

// Sets the step that runs between a command's reading of its destination and the check before
// writing it, for one test.
class BetweenReadAndWrite {
public:
    explicit BetweenReadAndWrite(std::function<void(const std::string&)> step) {
        zelvo::cli::BeforeWriteCheckForTests() = std::move(step);
    }
    BetweenReadAndWrite(const BetweenReadAndWrite&) = delete;
    BetweenReadAndWrite& operator=(const BetweenReadAndWrite&) = delete;
    ~BetweenReadAndWrite() { zelvo::cli::BeforeWriteCheckForTests() = nullptr; }
};

void Append(const std::string& path) {
    std::ofstream(path, std::ios::app | std::ios::binary) << "' added by another program\r\n";
}

void Replace(const std::string& path) {
    const std::string other = path + ".other";
    WriteBytes(other, ReadBytes(path));
    ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
}

// The same bytes, modified at another time.
void Touch(const std::string& path) {
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    const timespec times[2] = {info.st_atim, {info.st_mtim.tv_sec - 60, info.st_mtim.tv_nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Other bytes of the same size, with the modification time put back as it was.
void RewriteKeepingTime(const std::string& path) {
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    std::string text = ReadBytes(path);
    text[0] = 'v';
    WriteBytes(path, text);
    const timespec times[2] = {info.st_atim, info.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// A destination that something else changed after the command read it is not overwritten with
// what the command made of the old one: the command refuses, and the other change stays.
TEST(SharedDestination, ADestinationChangedSinceItWasReadIsRefusedAndLeftAsChanged) {
    const struct {
        const char* name;
        void (*change)(const std::string&);
    } changes[] = {{"grown", Append},
                   {"replaced", Replace},
                   {"touched", Touch},
                   {"rewritten with its time put back", RewriteKeepingTime}};
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        TempDir dir;
        const auto dest = dir.File("Dest.cls");
        const auto link = dir.File("Link.cls");
        const auto tmpl = DataPath("template/Merge.cls");
        const struct {
            std::vector<std::string> args;
            // False where replacing DEST leaves the file written alone: nothing to lose then.
            bool refusedWhenReplaced;
        } commands[] = {
            {{"copy", tmpl, dest, "--procedure", "Public Sub NoBlank()"}, true},
            {{"merge", tmpl, dest, "--from", "Public Sub Leave()", "--into",
              "Public Function Calc() As Integer"},
             true},
            {{"roundtrip", dest}, true},
            // The file read, written under another of its names.
            {{"copy", tmpl, dest, "--declarations", "-o", link}, false},
        };
        for (const auto& command : commands) {
            SCOPED_TRACE(command.args[0] + " " + command.args.back());
            WriteBytes(dest, ReadBytes(DataPath("template/Dest.cls")));
            std::filesystem::remove(link);
            ASSERT_EQ(::link(dest.c_str(), link.c_str()), 0);
            std::string changed;
            const BetweenReadAndWrite step([&](const std::string& path) {
                EXPECT_EQ(path, dest);
                change.change(path);
                changed = ReadBytes(path);
            });
            const auto run = RunInProcess(command.args);
            EXPECT_FALSE(changed.empty());
            EXPECT_EQ(ReadBytes(dest), changed);
            if (change.change == Replace && !command.refusedWhenReplaced) {
                EXPECT_EQ(run.exitCode, 0) << run.err;
                EXPECT_NE(ReadBytes(link).find("Private m_Var As Integer"), std::string::npos);
                continue;
            }
            EXPECT_EQ(run.exitCode, 1) << run.err;
            EXPECT_EQ(run.err,
                      dest + ": changed by something else since it was read; nothing written\n");
            EXPECT_EQ(run.out.find("Wrote"), std::string::npos) << run.out;
        }
    }
}

// Only the file written is guarded: a destination changed while its copy goes to another file,
// or to standard output, is no lost change, and an untouched one is written as ever.
TEST(SharedDestination, ADestinationWrittenElsewhereOrUntouchedIsWritten) {
    TempDir dir;
    const auto dest = dir.File("Dest.cls");
    const auto out = dir.File("Out.cls");
    const auto tmpl = DataPath("template/Merge.cls");
    const struct {
        const char* name;
        std::vector<std::string> args;
        void (*change)(const std::string&);
        std::string written;
    } cases[] = {
        {"to another file", {"copy", tmpl, dest, "--declarations", "-o", out}, Append, out},
        {"to standard output", {"copy", tmpl, dest, "--declarations", "-o", "-"}, Append, ""},
        {"untouched", {"copy", tmpl, dest, "--declarations"}, nullptr, dest},
        {"untouched roundtrip", {"roundtrip", dest}, nullptr, dest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dest, ReadBytes(DataPath("template/Dest.cls")));
        std::filesystem::remove(out);
        const BetweenReadAndWrite step([&](const std::string& path) {
            if (c.change != nullptr) {
                c.change(path);
            }
        });
        const auto run = RunInProcess(c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        if (!c.written.empty()) {
            EXPECT_NE(run.out.find("Wrote " + c.written + "\n"), std::string::npos) << run.out;
            EXPECT_NE(ReadBytes(c.written).find("VERSION 1.0 CLASS\r\n"), std::string::npos);
        }
    }
}

// The lock of a file, held by another open of it as another program would hold it.
class HeldElsewhere {
public:
    explicit HeldElsewhere(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
    }
    HeldElsewhere(const HeldElsewhere&) = delete;
    HeldElsewhere& operator=(const HeldElsewhere&) = delete;
    ~HeldElsewhere() { Release(); }
    void Release() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    int fd_;
};

// What a pipe's writer has written until `until` shows in it, or the writer closed it, or a
// minute passed.
std::string ReadUntil(int fd, const std::string& until) {
    std::string text;
    char block[4096];
    for (int polls = 0; text.find(until) == std::string::npos && polls < 600; ++polls) {
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, 100) == 1) {
            const ssize_t n = ::read(fd, block, sizeof block);
            if (n <= 0) {
                break;
            }
            text.append(block, static_cast<std::size_t>(n));
        }
    }
    return text;
}

// A run that finds its file locked by another program says so on standard error and waits;
// once the other program lets go, the run goes on.
TEST(SharedDestination, ARunWaitingForALockSaysWhichFile) {
    TempDir dir;
    const auto dest = dir.File("Dest.cls");
    WriteBytes(dest, ReadBytes(DataPath("template/Dest.cls")));
    HeldElsewhere other(dest);
    int error[2];
    ASSERT_EQ(::pipe2(error, O_CLOEXEC), 0);
    const pid_t run = Start(dir, "roundtrip", {"roundtrip", dest}, error[1]);
    ::close(error[1]);
    const std::string notice = "Zelvo32: waiting for " + dest +
                               ", locked by another program (--no-wait gives up instead)\n";
    EXPECT_EQ(ReadUntil(error[0], notice), notice);
    other.Release();
    EXPECT_EQ(ExitCodeOf(run), 0);
    ::close(error[0]);
    EXPECT_NE(ReadBytes(dir.File("roundtrip.out")).find("Wrote"), std::string::npos);
}

// With --no-wait, before or after the command's name, a locked file is given up at once.
TEST(SharedDestination, NoWaitGivesUpALockedFileAtOnce) {
    TempDir dir;
    const auto dest = dir.File("Dest.cls");
    const auto tmpl = DataPath("template/Merge.cls");
    const std::string before = ReadBytes(DataPath("template/Dest.cls"));
    const std::vector<std::vector<std::string>> commands = {
        {"--no-wait", "roundtrip", dest},
        {"copy", tmpl, dest, "--procedure", "Public Sub NoBlank()", "--no-wait"},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0]);
        WriteBytes(dest, before);
        const HeldElsewhere other(dest);
        const auto run = testing_support::RunProgram(ZELVO32_PROGRAM, args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err,
                  dest + ": locked by another program; gave up without waiting; nothing written\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(ReadBytes(dest), before);
    }
}

} // namespace
