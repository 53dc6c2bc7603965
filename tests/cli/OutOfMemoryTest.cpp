// Commands that run out of memory report it as the platform's out of memory (7) and exit 1: no
// abort, and no "object variable not set" from an accessor that took the failure for "nothing".
#include "cli/ProgramSupport.h"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ZELVO_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELVO_TEST_ASAN 1
#endif
#endif

using testing_support::DataPath;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

// A class module of about `bytes` bytes: functions with arguments and a few statements each.
std::string LargeClass(std::size_t bytes) {
    std::string text = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                       "Attribute VB_Name = \"clsLarge\"\r\nOption Explicit\r\n";
    text.reserve(bytes + 1024);
    for (int i = 0; text.size() < bytes; ++i) {
        const auto n = std::to_string(i);
        text +=
            "\r\nPublic Function F" + n + "(a As Integer, Optional ByVal b As String) As Long\r\n";
        for (int j = 0; j < 8; ++j) {
            text += "    x" + std::to_string(j) + " = a + " + n + " ' note\r\n";
        }
        text += "End Function\r\n";
    }
    return text;
}

// The function the large modules below end with, which commands merge into.
constexpr std::string_view LastFunction =
    "Public Function F7(a As Integer, Optional ByVal b As String) As Long";

// A class module of about `bytes` bytes, nearly all declarations of `line`, each a line of its
// own, then one function.
// `line(n)` gives the n-th lines (from 0).
std::string LargeDeclarations(std::size_t bytes,
                              const std::function<std::string(std::size_t)>& line) {
    std::string text = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                       "Attribute VB_Name = \"clsLarge\"\r\nOption Explicit\r\n";
    text.reserve(bytes + 1024);
    for (std::size_t n = 0; text.size() < bytes; ++n) {
        text += line(n);
    }
    return text + std::string(LastFunction) + "\r\n    F7 = a\r\nEnd Function\r\n";
}

std::string LargeDeclarations(std::size_t bytes, std::string_view line) {
    return LargeDeclarations(bytes, [line](std::size_t) { return std::string(line); });
}

// A form with `controls` buttons, each with its properties, and a procedure for some of them.
std::string LargeForm(int controls) {
    std::string text = "VERSION 4.00\r\nBegin VB.Form frmLarge\r\n   Caption = \"Large\"\r\n";
    for (int i = 0; i < controls; ++i) {
        const auto n = std::to_string(i);
        text += "   Begin VB.CommandButton cmd" + n + "\r\n      Caption = \"Button " + n +
                "\"\r\n      Height = 375\r\n      Left = " + n + "\r\n      TabIndex = " + n +
                "\r\n      Top = 120\r\n      Width = 1215\r\n      Tag = \"" +
                std::string(200, 't') + "\"\r\n   End\r\n";
    }
    text += "End\r\nAttribute VB_Name = \"frmLarge\"\r\nOption Explicit\r\n";
    for (int i = 0; i < controls / 10; ++i) {
        text += "\r\nPrivate Sub cmd" + std::to_string(i) +
                "_Click()\r\n    MsgBox \"x\"\r\nEnd Sub\r\n";
    }
    return text;
}

// The address space the process holds now.
rlim_t AddressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    statm >> pages;
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

struct LimitedRun {
    int exitCode = -1; // -1 when the run did not end by exiting (a signal: an abort, a crash)
    std::string out;
    std::string err;
};

// Runs the command line in a child process whose address space may grow by `room` bytes only.
LimitedRun RunWithAddressSpaceRoom(const std::vector<std::string>& args, rlim_t room,
                                   const TempDir& dir) {
    const auto outFile = dir.File("out");
    const auto errFile = dir.File("err");
    const int errFd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    EXPECT_GE(errFd, 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const rlim_t limit = AddressSpaceInUse() + room;
        const rlimit bound{limit, limit};
        if (::setrlimit(RLIMIT_AS, &bound) != 0) {
            ::_exit(99);
        }
        // Whatever happens, the child ends here and never goes on with the tests.
        try {
            // What the command writes goes straight to a file: a copy of it would need memory too.
            std::ofstream out(outFile, std::ios::binary);
            const auto run = testing_support::RunInProcessTo(out, args);
            const bool written = ::write(errFd, run.err.data(), run.err.size()) ==
                                 static_cast<ssize_t>(run.err.size());
            ::_exit(written ? run.exitCode : 98);
        } catch (...) {
            ::_exit(97);
        }
    }
    ::close(errFd);
    LimitedRun result;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    result.out = ReadBytes(outFile);
    result.err = ReadBytes(errFile);
    return result;
}

// A --json run that ran out of memory still prints one whole object, which says so.
void ExpectOneObjectOutOfMemory(const std::string& out) {
    ASSERT_TRUE(out.ends_with("}\n")) << out.substr(0, 200);
    const auto object = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(object.is_object()) << out.substr(0, 200);
    EXPECT_EQ(object["error"]["number"], 7);
}

// Memory may run out anywhere: while reading, in an accessor, while writing the output. Each
// command is run with a range of room to spare, from too little to read the module to enough to
// finish; each run either finishes or reports out of memory.
TEST(OutOfMemory, EveryCommandReportsOutOfMemoryAndExitsOne) {
#ifdef ZELVO_TEST_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limits allow";
#endif
    // The outputs read back here are large: with the threshold pinned they are mapped and given
    // back when freed, so no child starts with heap to spare that its limit does not count.
    ::mallopt(M_MMAP_THRESHOLD, 128 << 10);
    TempDir dir;
    const auto form = dir.File("frmLarge.frm");
    WriteBytes(form, LargeForm(8000));
    const auto large = dir.File("Large.cls");
    WriteBytes(large, LargeClass(std::size_t{3} << 20));
    const auto dest = dir.File("Dest.cls");
    WriteBytes(dest, ReadBytes(DataPath("template/Dest.cls")));
    const std::vector<std::vector<std::string>> commands = {
        {"show", form, "--json"},
        {"show", form},
        {"lint", form, "--json"},
        {"tags", form},
        {"roundtrip", form, "-o", "-"},
        {"copy", form, dest, "--declarations", "-o", "-"},
        {"show", large, "--json", "--rebuild"},
        {"roundtrip", large, "-o", dir.File("Out.cls")},
    };
    for (const auto& args : commands) {
        const std::string command = args[0] + " " + args[1] + " " + args.back();
        bool failed = false;
        for (rlim_t room = rlim_t{2} << 20; room <= rlim_t{96} << 20; room += rlim_t{6} << 20) {
            SCOPED_TRACE(command + " with " + std::to_string(room >> 20) + " MB to spare");
            const auto run = RunWithAddressSpaceRoom(args, room, dir);
            if (run.exitCode == 0) {
                break;
            }
            failed = true;
            EXPECT_EQ(run.exitCode, 1) << run.err;
            EXPECT_NE(run.err.find("Run-time Error :Out of memory\n"), std::string::npos)
                << run.err;
            if (std::ranges::find(args, "--json") != args.end()) {
                ExpectOneObjectOutOfMemory(run.out);
            }
        }
        EXPECT_TRUE(failed) << command << " never ran out of memory";
    }
    EXPECT_EQ(ReadBytes(dest), ReadBytes(DataPath("template/Dest.cls")));
}

// A command that looks at a few procedures of a large module, or at each one or each declaration
// once, or adds declarations among them, needs room for the module's text and little more: the
// procedures and declarations it does not keep stay lines of that text.
TEST(OutOfMemory, CommandsOnALargeModuleNeedRoomForItsTextAlone) {
#ifdef ZELVO_TEST_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limits allow";
#endif
    ::mallopt(M_MMAP_THRESHOLD, 128 << 10);
    TempDir dir;
    const std::size_t size = std::size_t{8} << 20;
    const auto dest = dir.File("Dest.cls");
    WriteBytes(dest, ReadBytes(DataPath("template/Dest.cls")));
    const auto merge = DataPath("template/Merge.cls");
    const auto controls = DataPath("template/frmTemplate.frm");
    const std::string function(LastFunction);
    const auto out = dir.File("Out.cls");
    struct Shape {
        const char* name;
        std::string bytes;
        // patch reads a module of lone CR lines as one line: a diff of it needs more room.
        bool linesFewerThanBytes = true;
        // The writer changes the blank line between every two procedures: a diff's search for
        // that many changes holds more than the text.
        bool writerChangesFewLines = true;
    };
    const std::vector<Shape> shapes = {
        {"procedures", LargeClass(size), true, false},
        {"declarations",
         LargeDeclarations(size, "Private m_n As Long ' the count\r\nPublic a As Integer, b As "
                                 "String\r\nPrivate Const G = \"a\" & _\r\n    \"b\"\r\n")},
        // Its procedures are set off by a lone CR and an empty line, as the writer keeps them:
        // each text holds a line the other has one per byte of.
        {"lone CR lines",
         LargeDeclarations(size / 4, "\r") + "\r\r\nPublic Sub Last()\r\nEnd Sub\r\n", false},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const auto large = dir.File("Large.cls");
        WriteBytes(large, shape.bytes);
        std::vector<std::vector<std::string>> commands = {
            {"roundtrip", large, "-o", out},
            {"roundtrip", large, "-o", out, "--keep-layout"},
            {"copy", merge, large, "--procedure", "Public Sub NoBlank()", "-o", out},
            {"merge", merge, large, "--from", "Public Sub Labelled()", "--into", function, "-o",
             out},
            {"copy", large, dest, "--procedure", function, "-o", out},
            {"copy", merge, large, "--declarations", "-o", out},
            {"check", large, "--keep-layout"},
            // The lines the writer would change are counted as the text is written.
            {"check", large},
            {"tags", large},
            {"lint", large},
            {"show", large},
            {"show", large, "--json"},
            {"show", large, "--rebuild"},
            // The large module's declarations copied into a small one: its repeated declarations
            // and blank lines are never all held.
            {"lint", large, "--dest", dest},
            {"copy", large, dest, "--declarations", "-o", out},
            {"lint", merge, "--dest", large},
            // A control copy tried and taken back out, with its declarations.
            {"lint", controls, "--dest", large},
            // Sub inside Subtotal becomes Functiontotal: the report counts the lines as they are
            // written and keeps none, though lone CR lines are written twice their size.
            {"merge", merge, large, "--from", "Public Sub Leave()", "--into", function, "-o", out},
        };
        const std::vector<std::string> diff = {
            "copy", merge, large, "--procedure", "Public Sub NoBlank()", "--diff"};
        if (shape.linesFewerThanBytes && shape.writerChangesFewLines) {
            commands.push_back(diff);
        }
        for (const auto& args : commands) {
            SCOPED_TRACE(testing_support::CommandLine("Zelvo32", args));
            const auto run = RunWithAddressSpaceRoom(args, 3 * shape.bytes.size(), dir);
            EXPECT_EQ(run.exitCode, 0) << run.err;
        }
        if (!shape.linesFewerThanBytes) {
            // patch reads the lone CR lines as one line, which every line written replaces: the
            // diff needs room for the text and two bytes for each line written besides.
            SCOPED_TRACE("a diff");
            const auto run = RunWithAddressSpaceRoom(diff, 5 * shape.bytes.size(), dir);
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_TRUE(run.out.starts_with("--- a/" + large + "\n+++ b/" + large + "\n@@ -1,"))
                << run.out.substr(0, 200);
        }
    }
    // Declarations that each stand once, all of a kind that may: a tried merge of them notes each
    // one's text, in little more than its bytes.
    SCOPED_TRACE("distinct declarations");
    const auto distinct = dir.File("Distinct.cls");
    const auto bytes = LargeDeclarations(size, [](std::size_t n) {
        const auto number = std::to_string(n);
        return "Private m_n" + number + " As Long ' the value " + number + "\r\nPublic n" + number +
               " As Integer, s" + number + " As String\r\nPrivate Type t" + number +
               "\r\n    x As Long\r\nEnd Type\r\n";
    });
    WriteBytes(distinct, bytes);
    const std::vector<std::string> args = {"lint", distinct, "--dest", dest};
    SCOPED_TRACE(testing_support::CommandLine("Zelvo32", args));
    const auto run = RunWithAddressSpaceRoom(args, 3 * bytes.size(), dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

} // namespace
