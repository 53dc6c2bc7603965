// What a command's save leaves when it cannot be whole: a file-size limit, or a save of the same
// file that was cut short before.
#include "cli/ProgramSupport.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

using testing_support::DataPath;
using testing_support::FileNames;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

// A class template whose one procedure is far larger than the limit the test sets.
std::string BigTemplate() {
    std::string text = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                       "Attribute VB_Name = \"tmplBig\"\r\nOption Explicit\r\n\r\n"
                       "Public Sub Big()\r\n";
    for (int i = 0; i < 3000; ++i) {
        text += "    Total = Total + " + std::to_string(i) + " ' a line of some length\r\n";
    }
    return text + "End Sub\r\n";
}

// Under a file-size limit the copy cannot be written whole: the run says so, naming the file,
// and the file keeps its old bytes, whether it is replaced or written in place (more links).
TEST(SaveSafety, AFileSizeLimitIsReportedAndTheFileKeepsItsBytes) {
    for (const bool hardLinked : {false, true}) {
        SCOPED_TRACE(hardLinked ? "a file with two links" : "a file of one link");
        TempDir dir;
        const auto tmpl = dir.File("Big.cls");
        WriteBytes(tmpl, BigTemplate());
        const auto dest = dir.File("Dest.cls");
        const std::string before = ReadBytes(DataPath("template/Dest.cls"));
        WriteBytes(dest, before);
        std::vector<std::string> names = {"Big.cls", "Dest.cls"};
        if (hardLinked) {
            ASSERT_EQ(::link(dest.c_str(), dir.File("Other.cls").c_str()), 0);
            names.emplace_back("Other.cls");
        }
        const auto run = testing_support::RunStarted(
            ZELVO32_PROGRAM, {"copy", tmpl, dest, "--procedure", "Public Sub Big()"}, {-1, 100000});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("Run-time Error :Disk full\n"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("while writing " + dest + "\n"), std::string::npos) << run.err;
        EXPECT_TRUE(ReadBytes(dest) == before);
        EXPECT_EQ(FileNames(dir.path()), names);
    }
}

// A safety copy beside the file, left by a save cut short: the command refuses the file, naming
// both and saying how to go on, and writes nothing; once the copy is gone it saves as ever.
TEST(SaveSafety, ACopyLeftByASaveCutShortIsRefusedUntilRemoved) {
    TempDir dir;
    const auto dest = dir.File("Dest.cls");
    const auto copy = dir.File(".Dest.cls.zelvo-old");
    const std::string before = ReadBytes(DataPath("template/Dest.cls"));
    WriteBytes(dest, before);
    WriteBytes(copy, before);
    const auto tmpl = DataPath("template/Merge.cls");
    const std::vector<std::vector<std::string>> commands = {
        {"roundtrip", dest},
        {"copy", tmpl, dest, "--procedure", "Public Sub NoBlank()"},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0]);
        const auto run = testing_support::RunInProcess(args);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_EQ(run.err, dest + ": a save of it was cut short, and " + copy +
                               " holds its text from before; compare the two, keep the right "
                               "one as " +
                               dest + " and remove " + copy + "; nothing written\n");
        EXPECT_EQ(run.out.find("Wrote"), std::string::npos) << run.out;
        EXPECT_TRUE(ReadBytes(dest) == before);
    }
    ASSERT_EQ(::unlink(copy.c_str()), 0);
    const auto run = testing_support::RunInProcess(commands[1]);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(ReadBytes(dest).find("Public Sub NoBlank()"), std::string::npos);
}

} // namespace
