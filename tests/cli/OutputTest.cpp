// Standard output that cannot take what a command writes: the command fails with the platform's
// error instead of passing for a success.
#include "cli/ProgramSupport.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <ostream>
#include <streambuf>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using testing_support::DataPath;
using testing_support::ReadBytes;
using testing_support::RunInProcessTo;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

// Takes `room` bytes, then fails every write as a file's stream does, with the platform's error
// left in errno; or takes everything and fails only when flushed (a write the system held back).
class FailingBuffer : public std::streambuf {
public:
    FailingBuffer(int code, std::size_t room, bool atFlush = false)
        : code_(code), room_(room), atFlush_(atFlush) {}

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* /*s*/, std::streamsize n) override {
        if (atFlush_) {
            return n;
        }
        const auto taken = std::min(room_, static_cast<std::size_t>(n));
        room_ -= taken;
        if (taken < static_cast<std::size_t>(n)) {
            errno = code_;
        }
        return static_cast<std::streamsize>(taken);
    }
    int sync() override {
        if (atFlush_) {
            errno = code_;
            return -1;
        }
        return 0;
    }

private:
    int code_;
    std::size_t room_;
    bool atFlush_;
};

std::string Template(const std::string& name) {
    return DataPath("template/" + name);
}

// Every command, with what it writes to standard output. `dest` is a destination it may rewrite.
std::vector<std::vector<std::string>> CommandsWritingToStandardOutput(const std::string& dest) {
    return {
        {"roundtrip", DataPath("Contacts.frm"), "-o", "-"},
        {"show", DataPath("Contacts.frm")},
        {"show", DataPath("Contacts.frm"), "--json"},
        {"tags", Template("frmTemplate.frm")},
        {"--help"},
        {"--version"},
        {"copy", Template("Merge.cls"), dest, "--procedure", "Public Sub NoBlank()", "-o", "-"},
        {"merge", Template("Merge.cls"), dest, "--from", "Public Sub Leave()", "--into",
         "Public Function Calc() As Integer", "-o", "-"},
        // The module is written; the report of it is what is lost.
        {"copy", Template("Merge.cls"), dest, "--procedure", "Public Sub NoBlank()"},
    };
}

std::string Describe(const std::vector<std::string>& args) {
    std::string text;
    for (const auto& a : args) {
        text += a + " ";
    }
    return text;
}

TEST(StandardOutput, OutputThatCouldNotBeWrittenFailsWithThePlatformsError) {
    struct Failure {
        const char* name;
        int code;
        std::size_t room;
        bool atFlush;
        const char* shown;
    };
    const Failure failures[] = {
        {"disk full at once", ENOSPC, 0, false, "Run-time Error :Disk full\n"},
        {"disk full part way", ENOSPC, 8, false, "Run-time Error :Disk full\n"},
        {"quota exceeded", EDQUOT, 1, false, "Run-time Error :Disk full\n"},
        {"device error", EIO, 0, false, "Run-time Error :Device I/O error\n"},
        {"a failing flush", EIO, 0, true, "Run-time Error :Device I/O error\n"},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        TempDir dir;
        const auto dest = dir.File("Dest.cls");
        for (const auto& args : CommandsWritingToStandardOutput(dest)) {
            SCOPED_TRACE(Describe(args));
            WriteBytes(dest, ReadBytes(Template("Dest.cls")));
            FailingBuffer buffer(failure.code, failure.room, failure.atFlush);
            std::ostream out(&buffer);
            const auto run = RunInProcessTo(out, args);
            EXPECT_EQ(run.exitCode, 1) << run.err;
            const std::string shown = std::string("Fatal Error.  Application Teminating.\n") +
                                      failure.shown +
                                      "Source :Zlv32\nwhile writing standard output\n";
            // The report is the last thing shown (after what a copy to standard output reports).
            ASSERT_GE(run.err.size(), shown.size()) << run.err;
            EXPECT_EQ(run.err.substr(run.err.size() - shown.size()), shown);
        }
    }
}

// A stream that had already failed before the command wrote to it takes nothing either.
TEST(StandardOutput, AStreamThatHadFailedAlreadyIsADeviceError) {
    TempDir dir;
    const auto dest = dir.File("Dest.cls");
    for (const auto& args : CommandsWritingToStandardOutput(dest)) {
        SCOPED_TRACE(Describe(args));
        WriteBytes(dest, ReadBytes(Template("Dest.cls")));
        std::ostringstream out;
        out.setstate(std::ios::badbit);
        const auto run = RunInProcessTo(out, args);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("Run-time Error :Device I/O error\nSource :Zlv32\n"
                               "while writing standard output\n"),
                  std::string::npos)
            << run.err;
    }
}

// The built program over a real standard output: a device that is always full, and none at all.
TEST(StandardOutput, TheBuiltProgramFailsOnAFullDeviceAndAClosedOutput) {
    struct stat full {};
    const bool haveFull = ::stat("/dev/full", &full) == 0 && S_ISCHR(full.st_mode);
    struct Redirect {
        const char* redirect;
        const char* shown;
    };
    std::vector<Redirect> redirects = {{">&-", "Run-time Error :Device I/O error\n"}};
    if (haveFull) {
        redirects.push_back({">/dev/full", "Run-time Error :Disk full\n"});
    }
    for (const auto& r : redirects) {
        SCOPED_TRACE(r.redirect);
        TempDir dir;
        const auto dest = dir.File("Dest.cls");
        for (const auto& args : CommandsWritingToStandardOutput(dest)) {
            SCOPED_TRACE(Describe(args));
            WriteBytes(dest, ReadBytes(Template("Dest.cls")));
            const auto run = RunProgram(ZELVO32_PROGRAM, args, r.redirect);
            EXPECT_EQ(run.exitCode, 1) << run.err;
            EXPECT_NE(run.err.find(std::string("Fatal Error.  Application Teminating.\n") +
                                   r.shown + "Source :Zlv32\nwhile writing standard output\n"),
                      std::string::npos)
                << run.err;
        }
    }
    if (!haveFull) {
        GTEST_SKIP() << "no /dev/full here; only a closed output was tried";
    }
}

// A pipe whose reader has gone: the write fails and is reported, instead of SIGPIPE ending the
// program without a word.
TEST(StandardOutput, APipeNobodyReadsIsAFailedOutput) {
    TempDir dir;
    const auto dest = dir.File("Dest.cls");
    for (const auto& args : CommandsWritingToStandardOutput(dest)) {
        SCOPED_TRACE(Describe(args));
        WriteBytes(dest, ReadBytes(Template("Dest.cls")));
        int pipe[2];
        ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
        ::close(pipe[0]);
        const auto run = testing_support::RunStarted(ZELVO32_PROGRAM, args, {pipe[1], {}});
        ::close(pipe[1]);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("Run-time Error :Device I/O error\nSource :Zlv32\n"
                               "while writing standard output\n"),
                  std::string::npos)
            << run.err;
    }
}

// With standard output closed, no file the command opens may take its place: the destination
// holds the module and nothing of the report.
TEST(StandardOutput, AClosedOutputNeverLandsInAFileOfTheCommand) {
    TempDir dir;
    const auto dest = dir.File("Dest.cls");
    WriteBytes(dest, ReadBytes(Template("Dest.cls")));
    const auto run = RunProgram(
        ZELVO32_PROGRAM,
        {"copy", Template("Merge.cls"), dest, "--procedure", "Public Sub NoBlank()"}, ">&-");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const auto written = ReadBytes(dest);
    EXPECT_EQ(written.find("Copied procedure"), std::string::npos) << written;
    EXPECT_EQ(written.find("Wrote"), std::string::npos) << written;
    EXPECT_NE(written.find("Public Sub NoBlank()\r\n"), std::string::npos) << written;
}

} // namespace
