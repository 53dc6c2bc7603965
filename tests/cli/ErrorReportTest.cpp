#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/ProgramSupport.h"

namespace {

using testing_support::RunInProcess;
using testing_support::RunProgram;
using testing_support::TempDir;

constexpr const char* MissingFileShown = "Fatal Error.  Application Teminating.\n"
                                         "Run-time Error :File not found\n"
                                         "Source :Zelvo.clsModule.OpenFile\n";

TEST(ErrorReport, ACommandShowsTheReporterMessageOnStandardErrorAndExitsOne) {
    TempDir dir;
    const std::string notAModule = dir.File("Notes.frm");
    testing_support::WriteBytes(notAModule, "Some notes\r\nVERSION 4.00\r\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string shown;
    };
    const Case cases[] = {
        {"missing file", {"roundtrip", dir.File("Missing.frm")}, MissingFileShown},
        {"not a module",
         {"roundtrip", notAModule},
         "Hey, Zelvo!\nIf you open a saved Form or Class,\nThen I can help you.\n"},
        // Scripted answers do not change what is shown or the exit code.
        {"answers before the command",
         {"--answers", "7,1", "roundtrip", dir.File("Missing.frm")},
         MissingFileShown},
        {"answers after the command",
         {"roundtrip", dir.File("Missing.frm"), "--answers", "6"},
         MissingFileShown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunInProcess(c.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.shown);
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(testing_support::ReadBytes(notAModule), "Some notes\r\nVERSION 4.00\r\n");
}

// The report reaches the real standard error and exit code of each built program, not only the
// streams handed to the command line.
TEST(ErrorReport, EachBuiltProgramShowsItOnStandardErrorAndExitsOne) {
    TempDir dir;
    for (const char* program : {ZELVO32_PROGRAM, ZELVO16_PROGRAM}) {
        SCOPED_TRACE(program);
        const auto run = RunProgram(program, {"roundtrip", dir.File("Missing.frm")});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, MissingFileShown);
        EXPECT_EQ(run.out, "");
    }
}

TEST(ErrorReport, AnswersThatAreNoButtonAreAUsageError) {
    TempDir dir;
    for (const char* answers : {"0", "8", "x", "1,y", "-1"}) {
        SCOPED_TRACE(answers);
        const auto run = RunInProcess({"--answers", answers, "roundtrip", dir.File("Missing.frm")});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.find("Source :"), std::string::npos) << run.err;
    }
}

} // namespace
