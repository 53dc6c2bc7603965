// The lint command end to end on the fixtures of tests/data/lint: its report as text and as JSON,
// its exit codes, and that it writes nothing.
#include "cli/ProgramSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using testing_support::DataPath;
using testing_support::ReadBytes;
using testing_support::RunInProcess;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

// Runs the lint command on fixture modules and compares exit code, standard output and standard
// error with what is expected, mostly as whole texts. Most tests hand an argument list to
// RunInProcess; the last one runs the built program and holds it to the in-process result. Exit
// code 0 stands for no findings, 1 for findings or for a file that cannot be read or checked, and
// 2 for a usage error. The expected line numbers are those of the fixtures, so an edit that moves
// lines in a fixture moves numbers here too.
std::string Fixture(const std::string& name) {
    return DataPath("lint/" + name);
}

// The report names a file by the path given on the command line, so the expected texts are built
// from these same strings.
const std::string Template = Fixture("tmplLint.frm");
const std::string Dest = Fixture("frmDest.frm");

TEST(LintCommand, ACleanTemplateExitsZero) {
    const auto run = RunInProcess({"lint", Template});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, Template + ": no findings\n");
    EXPECT_EQ(run.err, "");
}

TEST(LintCommand, ReportsEachFindingWithItsFileAndLine) {
    // Taken before the run and compared at the end, so that a copy written into the destination
    // would show.
    const std::string before = ReadBytes(Dest);
    // One tag gives two bad names: cmdGo becomes 2go, and its procedure cmdGo_Click, renamed along
    // with it, becomes 2go_Click. Both are reported at lines of the template, while the collisions
    // stand at lines of the destination.
    const auto run = RunInProcess({"lint", Template, "--tag", "cmdGo=2go", "--dest", Dest});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out,
              Template +
                  ":11: bad-name: control cmdGo becomes \"2go\": it does not begin with a "
                  "letter\n" +
                  Template +
                  ":35: bad-name: procedure \"Private Sub cmdGo_Click()\" becomes \"2go_Click\" "
                  "(tag cmdGo=2go): it does not begin with a letter\n" +
                  Dest +
                  ":13: collision: control lblTitle is refused: lblTitle is there already\n" +
                  Dest +
                  ":28: collision: procedure \"Private Sub Form_Load()\" is refused: Form_Load is "
                  "there already\n");
    // Findings are the command's result and go to standard output; the exit code is 1 although no
    // error is printed.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadBytes(Dest), before);
}

TEST(LintCommand, AProcedureNameMayBeLongerThanAControlName) {
    const std::string longest(249, 'a'); // "_Reset" makes it 255 characters
    // One character over the 40 a control name may have. With "_Click" the procedure's name comes
    // to 47, far below 255, so only the control is reported.
    const std::string control(41, 'c');
    const struct {
        const char* name;
        std::string tag;
        // Empty stands for a clean template: the loop then expects exit code 0 and the "no
        // findings" line.
        std::string findings;
    } cases[] = {
        {"a procedure name of 255 characters", "Counter=" + longest, ""},
        {"one of 256", "Counter=" + longest + "a",
         Template + ":41: bad-name: procedure \"Private Sub {{Counter}}_Reset()\" becomes \"" +
             longest + "a_Reset\" (tag Counter=" + longest +
             "a): it is longer than 255 characters\n"},
        // Its click procedure's name is no longer than a procedure's may be.
        {"a control name of 41 characters", "cmdGo=" + control,
         Template + ":11: bad-name: control cmdGo becomes \"" + control +
             "\": it is longer than 40 characters\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunInProcess({"lint", Template, "--tag", c.tag});
        EXPECT_EQ(run.exitCode, c.findings.empty() ? 0 : 1) << run.err;
        EXPECT_EQ(run.out, c.findings.empty() ? Template + ": no findings\n" : c.findings);
    }
}

TEST(LintCommand, ReportsEachBuiltInTagACopyWouldReplaceInsideAWord) {
    const std::string inWord = DataPath("template/tmplInWord.cls");
    const std::string dest = DataPath("template/Dest.cls");
    // Three of the findings name this procedure. The word put in for Sub depends on what is
    // copied: sSubject becomes sDeclarationsject in the declarations but sFunctionject in this
    // function. SUBTOTAL is found too, so the tag is matched whatever its case.
    const std::string mail =
        "procedure \"Public Function Mail(ByVal sSubject As String) As String\"";
    const auto run = RunInProcess({"lint", inWord, "--dest", dest});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // At the lines of DEST as each copy alone would write it.
    EXPECT_EQ(run.out, dest +
                           ":9: in-word: the declarations replaces Sub inside sSubject, which "
                           "becomes sDeclarationsject\n" +
                           dest +
                           ":29: in-word: procedure \"Public Sub Fill_ModuleNameList()\" "
                           "replaces ModuleName inside Fill_ModuleNameList, which becomes "
                           "Fill_clsDestList\n" +
                           dest + ":30: in-word: " + mail +
                           " replaces Sub inside GoSub, which becomes GoFunction\n" + dest +
                           ":31: in-word: " + mail +
                           " replaces Sub inside sSubject, which becomes sFunctionject\n" + dest +
                           ":31: in-word: " + mail +
                           " replaces Sub inside SUBTOTAL, which becomes FunctionTOTAL\n");
    const auto json = RunInProcess({"lint", inWord, "--dest", dest, "--json"});
    // The text report above pins the messages whole, so the JSON is only searched for what it
    // adds: the kind as a field, and the word before and after the replacement under "names".
    EXPECT_NE(json.out.find(R"({"line":30,"kind":"in-word","message":)"), std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find(R"("names":["GoSub","GoFunction"]})"), std::string::npos) << json.out;
    // Control tags work inside words as they are meant to: nothing to report.
    EXPECT_EQ(RunInProcess({"lint", DataPath("template/frmTemplate.frm"), "--tag", "Command1=cmdOK",
                            "--dest", DataPath("template/frmMain.frm")})
                  .out.find("in-word"),
              std::string::npos);
}

TEST(LintCommand, PrintsOneJsonObject) {
    const auto run =
        RunInProcess({"lint", Template, "--dest", Dest, "--tag", "Counter=Clicks Left", "--json"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out,
              R"({"command":"lint","template":")" + Template + R"(","findings":[)" +
                  R"({"line":41,"kind":"bad-name","message":"procedure \"Private Sub )"
                  R"({{Counter}}_Reset()\" becomes \"Clicks Left_Reset\" (tag Counter=Clicks )"
                  R"(Left): it holds \" \", which is no letter, digit or \"_\"","names":)"
                  R"(["Clicks Left_Reset"]},)"
                  R"({"line":13,"kind":"collision","message":"control lblTitle is refused: )"
                  R"(lblTitle is there already","names":["lblTitle"]},)"
                  R"({"line":28,"kind":"collision","message":"procedure \"Private Sub )"
                  R"(Form_Load()\" is refused: Form_Load is there already","names":)"
                  R"(["Form_Load"]},)"
                  R"({"line":32,"kind":"collision","message":"procedure \"Private Sub )"
                  R"(cmdGo_Click()\" is refused: cmdGo_Click is there already","names":)"
                  R"(["cmdGo_Click"]},)"
                  R"({"line":32,"kind":"collision","message":"control cmdGo is refused: )"
                  R"(cmdGo_Click is there already","names":["cmdGo_Click"]}],"error":null})"
                  "\n");
    EXPECT_EQ(run.err, "");
}

TEST(LintCommand, ACleanTemplateAsJsonHasNoFindings) {
    const auto run = RunInProcess({"lint", Template, "--json"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Both "findings" and "error" are there even with nothing to report, as an empty list and
    // null.
    EXPECT_EQ(run.out, R"({"command":"lint","template":")" + Template +
                           R"(","findings":[],"error":null})" + "\n");
}

struct FailureCase {
    const char* name;
    std::vector<std::string> args; // after "lint"
    std::vector<std::string> env;
    int exitCode;
    // Looked for inside standard error, not compared with the whole of it.
    std::string message;
};

TEST(LintCommand, UsageErrorsExitTwoAndFailuresOne) {
    TempDir dir;
    // The file exists and can be read, so the case that uses it fails on its content and not on a
    // missing path.
    const auto notes = dir.File("notes.txt");
    WriteBytes(notes, "hello\r\n");
    // Exit code 2 covers what the command line or the environment gets wrong, even a tag that only
    // the template can show to be missing. Exit code 1 is for files that cannot be read or
    // checked.
    const std::vector<FailureCase> cases = {
        {"no template", {}, {}, 2, "TEMPLATE is required"},
        {"a tag without a value", {Template, "--tag", "Counter"}, {}, 2, "expected NAME=VALUE"},
        {"a tag the template lacks",
         {Template, "--tag", "Nope=1"},
         {},
         2,
         Template + " has no tag Nope"},
        {"a value with a line break",
         {Template, "--tag", "Counter=a\nb"},
         {},
         2,
         "the value holds a line break"},
        {"a pinned clock that is no date",
         {Template, "--dest", Dest},
         {"ZELVO_NOW=soon"},
         2,
         "ZELVO_NOW is not a date: soon"},
        {"no such template",
         {dir.File("missing.frm")},
         {},
         1,
         "while reading the template " + dir.File("missing.frm") + "\n"},
        {"a destination that is no module",
         {Template, "--dest", notes},
         {},
         1,
         "while checking the copies from " + Template + " into " + notes + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"lint"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = RunInProcess(args, c.env);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(LintCommand, TheBuiltProgramExitsWithItsFindings) {
    const std::vector<std::string> args = {"lint", Template, "--dest", Dest, "--json"};
    const auto run = RunProgram(ZELVO32_PROGRAM, args);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, RunInProcess(args).out);
    // Equal outputs alone would not show that anything was found, so a finding is looked for as
    // well.
    EXPECT_NE(run.out.find(R"("kind":"collision")"), std::string::npos) << run.out;
}

} // namespace
