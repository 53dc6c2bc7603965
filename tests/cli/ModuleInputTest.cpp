// Every module a command reads is a regular file, read within a bound: a pipe is refused at once
// (never waited on, never read), a device is never read, and a file past the bound is refused
// before a byte of it is read; each failure names the file.
#include "cli/ProgramSupport.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using testing_support::DataPath;
using testing_support::ReadBytes;
using testing_support::RunInProcess;
using testing_support::TempDir;

namespace {

// A pipe with a writer that hands the bytes of a module to whoever opens it for reading. When
// nobody does, the destructor opens it itself, so the writer never waits past the test.
class FedPipe {
public:
    FedPipe(const std::string& path, std::string bytes) : path_(path) {
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        writer_ = std::thread([this, bytes = std::move(bytes)] {
            // A reader that goes away unread makes the write fail, not end the tests.
            sigset_t broken;
            sigemptyset(&broken);
            sigaddset(&broken, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &broken, nullptr);
            const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd >= 0) {
                [[maybe_unused]] const auto written = ::write(fd, bytes.data(), bytes.size());
                ::close(fd);
            }
        });
    }
    FedPipe(const FedPipe&) = delete;
    FedPipe& operator=(const FedPipe&) = delete;
    ~FedPipe() {
        // A reader held open lets the writer in whenever it comes; what it writes fits the pipe.
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writer_.join();
        ::close(fd);
    }

private:
    std::string path_;
    std::thread writer_;
};

std::string Template(const std::string& name) {
    return DataPath("template/" + name);
}

std::string FormGen(const std::string& name) {
    return DataPath("formgen/" + name);
}

// A command with one of its modules to be put in place of something odd: `args[odd]` is the
// fixture whose bytes a pipe offers.
struct Case {
    const char* name;
    std::vector<std::string> args;
    std::size_t odd;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"show IN", {"show", Template("Dest.cls")}, 1},
        {"roundtrip IN", {"roundtrip", Template("Dest.cls"), "-o", "-"}, 1},
        {"tags TEMPLATE", {"tags", Template("Merge.cls")}, 1},
        {"copy TEMPLATE",
         {"copy", Template("Merge.cls"), Template("Dest.cls"), "--declarations", "-o", "-"},
         1},
        {"copy DEST",
         {"copy", Template("Merge.cls"), Template("Dest.cls"), "--declarations", "-o", "-"},
         2},
        {"merge TEMPLATE",
         {"merge", Template("Merge.cls"), Template("Dest.cls"), "--from", "Declarations", "--into",
          "Declarations", "-o", "-"},
         1},
        {"merge DEST",
         {"merge", Template("Merge.cls"), Template("Dest.cls"), "--from", "Declarations", "--into",
          "Declarations", "-o", "-"},
         2},
        {"lint TEMPLATE", {"lint", Template("Merge.cls")}, 1},
        {"lint --dest", {"lint", Template("Merge.cls"), "--dest", Template("Dest.cls")}, 3},
        {"generate CLASS", {"generate", FormGen("genAccount.cls"), "--list"}, 1},
        {"generate --template",
         {"generate", FormGen("genAccount.cls"), "--template", FormGen("genTemplate.frm"), "--all",
          "-o", "-"},
         3},
    };
    return cases;
}

TEST(ModuleInput, APipeIsRefusedAtOnceAndNeverRead) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto args = c.args;
        const auto pipe = dir.File("pipe.cls");
        args[c.odd] = pipe;
        {
            const FedPipe fed(pipe, ReadBytes(c.args[c.odd]));
            const auto run = RunInProcess(args);
            EXPECT_EQ(run.exitCode, 1) << run.err;
            EXPECT_NE(run.err.find("Path/File access error"), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(pipe + "\n"), std::string::npos) << run.err;
        }
    }
}

TEST(ModuleInput, ADeviceIsNeverRead) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        auto args = c.args;
        args[c.odd] = "/dev/null";
        const auto run = RunInProcess(args);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("Path/File access error"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("/dev/null\n"), std::string::npos) << run.err;
    }
}

// A file of 2 GiB, one byte past the bound, holding nothing (it takes no room on the disk): refused
// from its size alone, so the command ends at once.
TEST(ModuleInput, AFilePastTheBoundIsOutOfMemoryNamingIt) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto args = c.args;
        const auto large = dir.File("large.cls");
        args[c.odd] = large;
        const int fd = ::open(large.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{1} << 31), 0);
        ::close(fd);
        const auto run = RunInProcess(args);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("Run-time Error :Out of memory"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(large + "\n"), std::string::npos) << run.err;
    }
}

} // namespace
