/*
 * Drives the command line with missing files, wrong files and bad arguments, and checks the exit
 * code together with standard error. A failure met while working on files exits with 1 and shows
 * the reporter's message, which has a "Source :" line, followed by one line on what was being
 * done. A mistake in the invocation exits with 2 and shows no "Source :" line. One test starts the
 * built programs; the others run the commands in process. Each test has its own temporary folder,
 * and the destination module is copied there from the test data before a command may write to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/ProgramSupport.h"

namespace {

using testing_support::RunInProcess;
using testing_support::RunProgram;
using testing_support::TempDir;

// Compared whole with standard error, so the double space, the order of the lines and the final
// newline all count.
constexpr const char* MissingFileShown = "Fatal Error.  Application Teminating.\n"
                                         "Run-time Error :File not found\n"
                                         "Source :Zelvo.clsModule.OpenFile\n";

// The reporter's lines, then the line that names the file and what the command was doing.
std::string MissingModuleShown(const std::string& path) {
    // The parentheses matter: they build a std::string first, which the pointer on the left can
    // then be joined to. Without them the first + would add two character pointers, which does not
    // compile.
    return MissingFileShown + ("while reading the module " + path + "\n");
}

TEST(ErrorReport, ACommandShowsTheReporterMessageOnStandardErrorAndExitsOne) {
    TempDir dir;
    const std::string notAModule = dir.File("Notes.frm");
    // The VERSION line comes second here, after a line of plain text, and the file is still
    // refused: a header further down does not make it a module.
    testing_support::WriteBytes(notAModule, "Some notes\r\nVERSION 4.00\r\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string shown;
    };
    // Missing.frm is never created, so its cases fail on opening, while Notes.frm opens and is
    // refused for its contents. The two kinds show different messages but share the exit code 1.
    const Case cases[] = {
        {"missing file",
         {"roundtrip", dir.File("Missing.frm")},
         MissingModuleShown(dir.File("Missing.frm"))},
        {"not a module",
         {"roundtrip", notAModule},
         "Hey, Zelvo!\nIf you open a saved Form or Class,\nThen I can help you.\n"
         "while reading the module " +
             notAModule + "\n"},
        // Scripted answers do not change what is shown or the exit code.
        {"answers before the command",
         {"--answers", "7,1", "roundtrip", dir.File("Missing.frm")},
         MissingModuleShown(dir.File("Missing.frm"))},
        {"answers after the command",
         {"roundtrip", dir.File("Missing.frm"), "--answers", "6"},
         MissingModuleShown(dir.File("Missing.frm"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunInProcess(c.args);
        EXPECT_EQ(run.exitCode, 1);
        // Equality rather than a search: a further line on standard error, such as a second
        // report, fails the case.
        EXPECT_EQ(run.err, c.shown);
        EXPECT_EQ(run.out, "");
    }
    // The refused file must keep its bytes, since roundtrip was given no other file name to write
    // to.
    EXPECT_EQ(testing_support::ReadBytes(notAModule), "Some notes\r\nVERSION 4.00\r\n");
}

// The report reaches the real standard error and exit code of each built program, not only the
// streams handed to the command line.
TEST(ErrorReport, EachBuiltProgramShowsItOnStandardErrorAndExitsOne) {
    TempDir dir;
    for (const char* program : {ZELVO32_PROGRAM, ZELVO16_PROGRAM}) {
        SCOPED_TRACE(program);
        // A child process is started here, so a program that drops the command's result or sends
        // the report to standard output fails, which the in-process runs can't show.
        const auto run = RunProgram(program, {"roundtrip", dir.File("Missing.frm")});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, MissingModuleShown(dir.File("Missing.frm")));
        EXPECT_EQ(run.out, "");
    }
}

// A missing template, destination, project or folder to write in reads alike in the reporter's
// lines; the line after them tells which file it was and what the command was doing with it.
TEST(ErrorReport, TheLineAfterTheReportNamesTheFileAndWhatWasDoneWithIt) {
    TempDir dir;
    const auto dest = dir.File("Dest.cls");
    // A command that wrongly succeeds would write to the destination, so it gets a copy and the
    // test data stays as it is. Merge.cls serves as a template and is used in place.
    testing_support::WriteBytes(
        dest, testing_support::ReadBytes(testing_support::DataPath("template/Dest.cls")));
    const auto merge = testing_support::DataPath("template/Merge.cls");
    const auto missing = dir.File("Missing.cls");
    // None of the three folders exists. That is a different failure from a missing file in a
    // folder that is there, and the reporter says "Path not found" for it.
    const auto outInMissingFolder = dir.File("no/such/folder/Out.cls");
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string reported; // the reporter's second line
        // The whole last line of standard error, without its newline.
        std::string doing;
    } cases[] = {
        {"show a missing module",
         {"show", missing},
         "Run-time Error :File not found",
         "while reading the module " + missing},
        {"tags of a missing template",
         {"tags", missing},
         "Run-time Error :File not found",
         "while reading the template " + missing},
        {"copy from a missing template",
         {"copy", missing, dest, "--declarations"},
         "Run-time Error :File not found",
         "while reading the template " + missing},
        {"copy into a missing destination",
         {"copy", merge, missing, "--declarations"},
         "Run-time Error :File not found",
         "while reading the destination " + missing},
        {"merge into a missing destination",
         {"merge", merge, missing, "--from", "Declarations", "--into", "Declarations"},
         "Run-time Error :File not found",
         "while reading the destination " + missing},
        {"a missing project",
         {"copy", merge, dest, "--declarations", "--project", dir.File("Missing.vbp")},
         "Run-time Error :File not found",
         "while reading the project " + dir.File("Missing.vbp")},
        {"a folder to write in that is not there",
         {"copy", merge, dest, "--declarations", "-o", outInMissingFolder},
         "Run-time Error :Path not found",
         "while writing " + outInMissingFolder},
        {"a procedure the template lacks",
         {"copy", merge, dest, "--procedure", "Public Sub Nowhere()"},
         "Server Error:  Object Not Found",
         "while copying the procedure Public Sub Nowhere() from " + merge + " into " + dest},
        {"a procedure the destination lacks",
         {"merge", merge, dest, "--from", "Public Sub Leave()", "--into", "Public Sub Nowhere()"},
         "Server Error:  Object Not Found",
         "while merging Public Sub Leave() from " + merge + " into Public Sub Nowhere() of " +
             dest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunInProcess(c.args);
        EXPECT_EQ(run.exitCode, 1);
        // The newlines on both sides make this match a complete line with the "Source :" line
        // directly below it. What follows "Source :" is left open.
        EXPECT_NE(run.err.find("\n" + c.reported + "\nSource :"), std::string::npos) << run.err;
        const std::string last = c.doing + "\n";
        // Guards the subtraction below: sizes are unsigned, so a report shorter than the expected
        // line would wrap around to a huge position and substr would throw.
        ASSERT_GE(run.err.size(), last.size()) << run.err;
        EXPECT_EQ(run.err.substr(run.err.size() - last.size()), last) << run.err;
    }
}

// Mistakes of the invocation that no file needs to be read to see: each is a usage error that
// names what is wrong, and nothing is written.
TEST(ErrorReport, ABadClockOrAnEmptyOutputNameIsAUsageError) {
    TempDir dir;
    const auto dest = dir.File("Dest.cls");
    // Kept in memory so that the destination can be compared after each case; as no case may
    // change it, they can all share one file.
    const auto original =
        testing_support::ReadBytes(testing_support::DataPath("template/Dest.cls"));
    testing_support::WriteBytes(dest, original);
    const auto merge = testing_support::DataPath("template/Merge.cls");
    // Each env entry has the form NAME=value. 2024-02-30 is shaped like a date, but February 2024
    // has 29 days, so checking the shape alone would let it through.
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> env;
        std::string message;
    } cases[] = {
        {"a clock that is no date",
         {"copy", merge, dest, "--procedure", "Public Sub Stamp()"},
         {"ZELVO_NOW=yesterday"},
         "ZELVO_NOW is not a date: yesterday"},
        {"a clock with no such day",
         {"merge", merge, dest, "--from", "Declarations", "--into", "Declarations"},
         {"ZELVO_NOW=2024-02-30"},
         "ZELVO_NOW is not a date: 2024-02-30"},
        {"roundtrip to no file", {"roundtrip", dest, "-o", ""}, {}, "-o: expected a file name"},
        {"copy to no file",
         {"copy", merge, dest, "--declarations", "-o", ""},
         {},
         "-o: expected a file name"},
        {"merge to no file",
         {"merge", merge, dest, "--from", "Declarations", "--into", "Declarations", "-o", ""},
         {},
         "-o: expected a file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunInProcess(c.args, c.env);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The reporter's "Source :" line must be absent, which tells a usage error from a failure
        // that was reported while working.
        EXPECT_EQ(run.err.find("Source :"), std::string::npos) << run.err;
        EXPECT_EQ(testing_support::ReadBytes(dest), original);
    }
    // A pinned clock that is a date still pins it.
    const auto run =
        RunInProcess({"copy", merge, dest, "--procedure", "Public Sub Stamp()", "-o", "-"},
                     {"ZELVO_NOW=2024-03-05T14:07:09"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The copied procedure carries the pinned time as day, month name and two-digit year:
    // 2024-03-05T14:07:09 becomes 05-Mar-24 14:07:09. With "-o -" the result is read from standard
    // output.
    EXPECT_NE(run.out.find("05-Mar-24 14:07:09"), std::string::npos);
}

TEST(ErrorReport, AnswersThatAreNoButtonAreAUsageError) {
    TempDir dir;
    // 0 and 8 lie just outside 1 and 7, which the first test passes as accepted answers. "1,y"
    // shows that one good entry does not save a list with a bad one.
    for (const char* answers : {"0", "8", "x", "1,y", "-1"}) {
        SCOPED_TRACE(answers);
        const auto run = RunInProcess({"--answers", answers, "roundtrip", dir.File("Missing.frm")});
        // The file named is missing, which would exit with 1 if the command got as far as opening
        // it. Exit code 2 therefore shows that the answers are checked first.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.find("Source :"), std::string::npos) << run.err;
    }
}

} // namespace
