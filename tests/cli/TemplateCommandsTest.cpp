// The tags, copy and merge commands, run in process on files in a temporary folder.
#include "cli/ProgramSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

using testing_support::DataPath;
using testing_support::Occurrences;
using testing_support::ReadBytes;
using testing_support::RunInProcess;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

// Gives read-only inputs. Where a test passes such a path as DEST it also gives "-o -", so the
// shared file stays as it is; a test that writes in place takes a Destination or a file in a
// TempDir.
std::string Fixture(const std::string& name) {
    return DataPath("template/" + name);
}

// A destination copied from a template fixture into a fresh folder.
struct Destination : testing_support::Destination {
    // Hides the base type of the same name within this namespace and takes a bare file name under
    // template/. A file from another folder needs the base type and a full path, as the standard
    // module test below does.
    explicit Destination(const std::string& fixture)
        : testing_support::Destination(Fixture(fixture)) {}
};

// The lines of the tags every template has, first in every listing.
constexpr std::string_view BuiltinTags = "ProcName\tProcName\tbuiltin\n"
                                         "ModuleName\tModuleName\tbuiltin\n"
                                         "CurrDate\tCurrDate\tbuiltin\n"
                                         "CurrTime\tCurrTime\tbuiltin\n"
                                         "Sub\tSub\tbuiltin\n";

TEST(TagsCommand, ListsEachTagWithItsValueAndKind) {
    const auto run = RunInProcess({"tags", Fixture("frmTemplate.frm")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The whole output is compared, so the order counts as well: built-in tags, then controls,
    // then text tags. With no --tag given, the value column repeats the name.
    EXPECT_EQ(run.out, std::string(BuiltinTags) + "frmTemplate\tfrmTemplate\tcontrol\n"
                                                  "Command1\tCommand1\tcontrol\n"
                                                  "imgLogo\timgLogo\tcontrol\n"
                                                  "mnuHelp\tmnuHelp\tcontrol\n"
                                                  "Title\tTitle\ttext\n");
}

// A standard module has no controls, so no control tags either: not even one for a form's name.
TEST(TagsCommand, AStandardModuleHasTextTagsOnly) {
    const auto run = RunInProcess({"tags", DataPath("standard/modLedger.bas")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // An exact match, so a control line for modLedger, or for anything else, would fail here.
    EXPECT_EQ(run.out, std::string(BuiltinTags) + "Account\tAccount\ttext\n");
}

TEST(TagsCommand, AFileThatIsNoModuleIsReported) {
    TempDir dir;
    WriteBytes(dir.File("notes.txt"), "hello\r\n");
    const auto run = RunInProcess({"tags", dir.File("notes.txt")});
    // Code 1 stands for a command that was well formed but could not be carried out; a command
    // line that is itself wrong gives 2 in the tests below.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("If you open a saved Form or Class,"), std::string::npos) << run.err;
}

// The control is looked up under its template name, Command1, while the tag decides the name it is
// written under, cmdOK. Both names show in the report.
TEST(CopyCommand, CopiesAControlWithItsCodeIntoTheModuleInPlace) {
    Destination dest("frmMain.frm");
    TempDir projectDir;
    const auto vbp = projectDir.File("Demo.vbp");
    const std::string projectBytes = "Form=frmMain.frm\r\nName=\"Demo\"\r\n";
    WriteBytes(vbp, projectBytes);
    const auto run = RunInProcess({"copy", Fixture("frmTemplate.frm"), dest.path, "--control",
                                   "Command1", "--tag", "Command1=cmdOK", "--project", vbp});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The expected form is a complete file, so the control's properties, its code and the line
    // endings are all compared byte for byte.
    EXPECT_EQ(ReadBytes(dest.path), ReadBytes(Fixture("frmMain.cmdOK.expected.frm")));
    EXPECT_EQ(run.out, "Copied control Command1 as cmdOK\n"
                       "Added VB.CommandButton to the toolbox of Demo\n"
                       "Wrote " +
                           dest.path + "\n");
    // The report speaks of the toolbox of Demo, but the project file on disk has to keep its
    // bytes: the command only reads it.
    EXPECT_EQ(ReadBytes(vbp), projectBytes);
}

// A procedure is asked for by its heading as the template spells it, tags included:
// "{{ModuleName}}_Init" is found under that text and comes out as clsDest_Init, since the
// destination is the module clsDest. The --declarations between the two procedures shows that the
// kinds of copy are not grouped but run as they come.
TEST(CopyCommand, RunsTheCopiesInTheOrderGiven) {
    Destination dest("Dest.cls");
    const auto out = dest.dir.File("Out.cls");
    const auto run =
        RunInProcess({"copy", Fixture("Merge.cls"), dest.path, "--procedure",
                      "Public Sub NoBlank()", "--declarations", "--procedure",
                      "Public Sub {{ModuleName}}_Init()", "--tag", "Var=nCount", "-o", out});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Copied procedure Public Sub NoBlank()\n"
                       "Merged the declarations\n"
                       "Copied procedure Public Sub clsDest_Init()\n"
                       "Wrote " +
                           out + "\n");
    EXPECT_EQ(ReadBytes(dest.path), dest.original) << "-o leaves DEST alone";
    const std::string written = ReadBytes(out);
    const auto noBlank = written.find("Public Sub NoBlank()");
    const auto init = written.find("Public Sub clsDest_Init()");
    EXPECT_NE(noBlank, std::string::npos);
    EXPECT_NE(init, std::string::npos);
    // The two checks before this one are needed: find gives npos, the largest value of its type,
    // for missing text, so a lost clsDest_Init would still compare as later than NoBlank.
    EXPECT_LT(noBlank, init);
    // The destination's Option Explicit is the only one.
    EXPECT_NE(written.find("Private m_nCount As Integer\r\n"), std::string::npos);
    // A first and a last match at the same offset mean that there is no second one.
    EXPECT_EQ(written.find("Option Explicit"), written.rfind("Option Explicit"));
}

// With "-o -" the module itself is the standard output, so a report line there would become part
// of the module. The report moves to standard error and has no "Wrote" line, as no file was
// written. ZELVO_NOW fixes the clock, which makes the stamp predictable: 2024-03-05T14:07:09
// becomes 05-Mar-24 14:07:09.
TEST(CopyCommand, WritesToStandardOutputAndReportsOnStandardError) {
    Destination dest("Dest.cls");
    const auto run = RunInProcess(
        {"copy", Fixture("Merge.cls"), dest.path, "--procedure", "Public Sub Stamp()", "-o", "-"},
        {"ZELVO_NOW=2024-03-05T14:07:09"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "Copied procedure Public Sub Stamp()\n");
    // The heading is 17 characters plus CR LF, 19 in all; comparing from offset 0 shows that
    // nothing is printed ahead of the module.
    EXPECT_EQ(run.out.substr(0, 19), "VERSION 1.0 CLASS\r\n");
    EXPECT_NE(
        run.out.find("Public Sub Stamp()\r\n    szStamp = \"05-Mar-24 14:07:09\"\r\n\r\nEnd Sub"),
        std::string::npos)
        << run.out;
    EXPECT_EQ(ReadBytes(dest.path), dest.original);
}

// One failing copy from frmTemplate.frm into frmMain.frm.
struct FailureCase {
    const char* name;
    std::vector<std::string> args; // after TEMPLATE and DEST
    // 1 when the copy is refused or fails, 2 when the options themselves cannot be used.
    int exitCode;
    // Looked for anywhere in standard error, so a row may give just the telling part of a longer
    // message.
    std::string message;
};

// Two rows make a copy that succeeds before the one that fails: Command1 twice, and the
// declarations ahead of a control named End. They hold the rule that the copies of one run are
// saved together or not at all.
TEST(CopyCommand, AnyFailureWritesNothing) {
    const std::vector<FailureCase> cases = {
        {"a procedure of that name is there",
         {"--procedure", "Private Sub Form_Load()"},
         1,
         "There's already one of these here,\nso I'll leave it alone.\n"},
        {"the same control twice, the first copy is not saved either",
         {"--control", "Command1", "--control", "Command1"},
         1,
         "There's already one of these here,\n"},
        {"no such procedure",
         {"--procedure", "Private Sub Nowhere()"},
         1,
         "Server Error:  Object Not Found\nSource :Zelvo.clsTemplate.InsertProcedure\n"},
        {"no such control",
         {"--control", "Text1"},
         1,
         "Server Error:  Attempt to Reference Unitialized Object\n"
         "Source :Zelvo.clsTemplate.InsertControl\n"},
        // A control named by its tag's value: a form holding it could not be loaded.
        {"a control under a name with a blank",
         {"--control", "Command1", "--tag", "Command1=a b"},
         1,
         "Hey, Zelvo!\nThat name won't do for a control,\nso I'll leave it alone.\n"},
        {"a control under a reserved word, after a copy that went in",
         {"--declarations", "--control", "Command1", "--tag", "Command1=End"},
         1,
         "Hey, Zelvo!\nThat name won't do for a control,\nso I'll leave it alone.\n"},
        {"a control under a tag in braces",
         {"--control", "Command1", "--tag", "Command1={{Object}}"},
         1,
         "Hey, Zelvo!\nThat name won't do for a control,\nso I'll leave it alone.\n"},
        {"a tag the template lacks", {"--declarations", "--tag", "Nope=1"}, 2, "has no tag Nope"},
        {"a tag without a value", {"--declarations", "--tag", "Title"}, 2, "expected NAME=VALUE"},
        {"nothing to copy", {"--tag", "Title=x"}, 2, "nothing to copy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so that a row which did write could not change what the next one
        // starts from.
        Destination dest("frmMain.frm");
        std::vector<std::string> args = {"copy", Fixture("frmTemplate.frm"), dest.path};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = RunInProcess(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes(dest.path), dest.original);
    }
}

// "--procedure Declarations" names the declarations section: it is merged as --declarations
// merges it and reported so, whether or not the destination has procedures.
TEST(CopyCommand, TheProcedureNamedDeclarationsIsTheDeclarationsSection) {
    // Ends right after Option Explicit, so the declarations section runs to the end of the file
    // and no procedure marks where it stops.
    const std::string withoutProcedures =
        "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\n"
        "END\r\nAttribute VB_Name = \"dd\"\r\nOption Explicit\r\n";
    const struct {
        const char* name;
        std::string bytes;
    } destinations[] = {
        {"no procedures", withoutProcedures},
        {"procedures", ReadBytes(Fixture("Dest.cls"))},
    };
    for (const auto& d : destinations) {
        SCOPED_TRACE(d.name);
        TempDir dir;
        const auto dest = dir.File("dd.cls");
        WriteBytes(dest, d.bytes);
        // This run has to come first and go to standard output: it leaves dest as it was, so the
        // second run starts from the same bytes and its result can be compared with this one.
        const auto merged = RunInProcess(
            {"copy", Fixture("Merge.cls"), dest, "--declarations", "--tag", "Var=n", "-o", "-"});
        ASSERT_EQ(merged.exitCode, 0) << merged.err;
        const auto run = RunInProcess(
            {"copy", Fixture("Merge.cls"), dest, "--procedure", "Declarations", "--tag", "Var=n"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, "Merged the declarations\nWrote " + dest + "\n");
        EXPECT_EQ(ReadBytes(dest), merged.out);
        // Equal results alone would also come from two runs that merged nothing; this shows that
        // the template's variable did arrive, with Var=n turned into m_n.
        EXPECT_NE(merged.out.find("Private m_n As Integer\r\n"), std::string::npos) << merged.out;
    }
}

// A tag's value goes into module lines as it stands: one with a line break would add lines
// (here a procedure of its own) to the module. It is refused before anything is read.
TEST(CopyCommand, ATagValueWithALineBreakIsAUsageErrorAndNothingIsWritten) {
    // Covers CR LF, LF alone and CR alone, inside a value, at its end and as the whole of it, so a
    // check for just one kind of break would not pass.
    const std::vector<std::string> values = {"x\r\nEnd Sub\r\nPublic Sub Injected()", "x\nEnd Sub",
                                             "x\r", "\n", "\r\n"};
    for (const auto& value : values) {
        // PrintToString shows the breaks as escapes, which keeps the trace of a failure on one
        // line.
        SCOPED_TRACE(testing::PrintToString(value));
        Destination dest("Dest.cls");
        const std::vector<std::vector<std::string>> commands = {
            {"copy", Fixture("Merge.cls"), dest.path, "--procedure", "Public Sub NoBlank()",
             "--tag", "Var=" + value},
            {"copy", Fixture("Merge.cls"), dest.path, "--declarations", "--tag", "Var=" + value,
             "-o", "-"},
            {"merge", Fixture("Merge.cls"), dest.path, "--from", "Declarations", "--into",
             "Declarations", "--tag", "var=" + value},
        };
        for (const auto& args : commands) {
            SCOPED_TRACE(args[0]);
            const auto run = RunInProcess(args);
            EXPECT_EQ(run.exitCode, 2) << run.err;
            EXPECT_NE(run.err.find("holds a line break"), std::string::npos) << run.err;
            // Matters most for the "-o -" command, where standard output would otherwise hold a
            // module, or the start of one.
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(ReadBytes(dest.path), dest.original);
        }
    }
    // Blanks, tabs and any other character stay allowed.
    Destination dest("Dest.cls");
    const auto run = RunInProcess({"copy", Fixture("Merge.cls"), dest.path, "--declarations",
                                   "--tag", "Var=a b\tc", "-o", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The value lands after m_ with its blank and tab untouched. The failure cases above refuse a
    // blank where the tag's value names a control; here it goes into a line of text and is not
    // judged.
    EXPECT_NE(run.out.find("Private m_a b\tc As Integer\r\n"), std::string::npos) << run.out;
}

// The project's listed files are read only when a component's name is needed, which a copy never
// asks: files that cannot be read as modules (endless, waiting, outside the project) are left
// alone and the copy goes on.
TEST(CopyCommand, AProjectListingFilesThatAreNoModulesIsNotReadThrough) {
    Destination dest("frmMain.frm");
    TempDir projectDir;
    const auto fifo = projectDir.File("Waiting.frm");
    // Nothing writes to this pipe, so opening it for reading in the usual way would block: a
    // command that began to read the listed files would hang this test rather than fail it. The
    // same goes for /dev/zero, which has no end.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto vbp = projectDir.File("Demo.vbp");
    // The Name line stands after the three entries, so a reader going down the project meets them
    // before it learns the name that the report needs.
    const std::string projectBytes = "Form=Waiting.frm\r\nForm=/dev/zero\r\n"
                                     "Form=../../../../../../../../etc/passwd\r\nName=\"Demo\"\r\n";
    WriteBytes(vbp, projectBytes);
    const auto run = RunInProcess(
        {"copy", Fixture("frmTemplate.frm"), dest.path, "--control", "Command1", "--project", vbp});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Added VB.CommandButton to the toolbox of Demo\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(ReadBytes(vbp), projectBytes);
}

TEST(CopyCommand, AnEmptyDestinationIsRefusedAndLeftEmpty) {
    TempDir dir;
    const auto empty = dir.File("empty.frm");
    WriteBytes(empty, "");
    const auto run =
        RunInProcess({"copy", Fixture("frmTemplate.frm"), empty, "--control", "Command1"});
    EXPECT_EQ(run.exitCode, 1);
    // The source named is InsertControl, so the refusal comes from the copy itself and not from
    // the check of the command line.
    EXPECT_NE(run.err.find("Source :Zelvo.clsTemplate.InsertControl"), std::string::npos)
        << run.err;
    EXPECT_EQ(ReadBytes(empty), "");
}

// A procedure whose End line is indented ends there, as in the environment: the Form_Load after
// it is the form's own, so a copy of another is refused and lint finds the collision.
TEST(CopyCommand, AProcedureAfterAnIndentedEndLineIsFoundThere) {
    TempDir dir;
    const auto dest = dir.File("frmIndented.frm");
    std::string bytes = ReadBytes(Fixture("frmMain.frm"));
    const std::string load = "Private Sub Form_Load()";
    // Helper goes in directly before Form_Load. If its indented End Sub were not taken as the end,
    // Helper would run on to the End Sub of Form_Load and hide it, and the copy would add a second
    // Form_Load. The fixture must hold that heading: insert throws when find gives npos.
    bytes.insert(bytes.find(load), "Private Sub Helper()\r\n    x = 1\r\n    End Sub\r\n");
    WriteBytes(dest, bytes);
    const auto copy = RunInProcess({"copy", Fixture("frmTemplate.frm"), dest, "--procedure", load});
    EXPECT_EQ(copy.exitCode, 1);
    EXPECT_NE(copy.err.find("There's already one of these here,"), std::string::npos) << copy.err;
    EXPECT_EQ(ReadBytes(dest), bytes);
    // The refused copy left dest unchanged, so lint judges the same bytes. Its finding is expected
    // on standard output, while the copy's refusal went to standard error.
    const auto lint = RunInProcess({"lint", Fixture("frmTemplate.frm"), "--dest", dest});
    EXPECT_EQ(lint.exitCode, 1);
    EXPECT_NE(lint.out.find(": collision: procedure \"" + load), std::string::npos) << lint.out;
}

// The control brings variables that its code needs, and the declarations copied just before hold
// them already, so the second copy must recognise them after the tags are replaced: the name to
// match is m_ncmdOKClicks, with cmdOK in it. Counting exactly one catches both a double and a
// loss.
TEST(CopyCommand, DeclarationsAndThenAControlDeclareEachVariableOnce) {
    const auto run =
        RunInProcess({"copy", Fixture("frmTemplate.frm"), Fixture("frmMain.frm"), "--declarations",
                      "--control", "Command1", "--tag", "Command1=cmdOK", "-o", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Occurrences(run.out, "Option Explicit\r\n"), 1U);
    EXPECT_EQ(Occurrences(run.out, "Private m_ncmdOKClicks As Integer\r\n"), 1U);
    EXPECT_EQ(Occurrences(run.out, "Private m_szTitle As String\r\n"), 1U);
}

// The Sub tag takes the kind of the procedure copied. Mail is a function, so Sub becomes Function
// there even inside a word: GoSub turns into GoFunction, and SUBTOTAL into FunctionTOTAL, as case
// does not count. Fill_ModuleNameList is a Sub, so just its ModuleName changes, to clsDest.
TEST(CopyCommand, SaysWhereABuiltInTagWasReplacedInsideAWord) {
    const std::vector<std::string> copy = {
        "copy",
        Fixture("tmplInWord.cls"),
        "",
        "--procedure",
        "Public Function Mail(ByVal sSubject As String) As String",
        "--procedure",
        "Public Sub Fill_ModuleNameList()"};
    // Works on its own copy of the arguments and fills the empty third one, index 2, with DEST;
    // keep that place if the list above changes. Further options go at the end.
    const auto run = [&](const Destination& dest, std::vector<std::string> extra) {
        auto args = copy;
        args[2] = dest.path;
        args.insert(args.end(), extra.begin(), extra.end());
        return RunInProcess(args);
    };
    const Destination text("Dest.cls");
    const auto shown = run(text, {});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    // Lines of the module as written; "Exit Sub" and "Sub Fill_..." hold Sub as a word of its own.
    EXPECT_EQ(shown.out,
              "Copied procedure Public Function Mail(ByVal sSubject As String) As String\n"
              "Copied procedure Public Sub Fill_clsDestList()\n"
              "Sub inside GoSub at line 30 \u2192 GoFunction\n"
              "Sub inside sSubject at line 31 \u2192 sFunctionject\n"
              "Sub inside SUBTOTAL at line 31 \u2192 FunctionTOTAL\n"
              "ModuleName inside Fill_ModuleNameList at line 37 \u2192 Fill_clsDestList\n"
              "Wrote " +
                  text.path + "\n");
    // Ties the report to the file: the words named were really replaced, the one within a string
    // literal included.
    EXPECT_NE(ReadBytes(text.path).find("    GoFunction Done\r\n"
                                        "    Mail = sFunctionject & \" FunctionTOTAL\"\r\n"),
              std::string::npos);

    // Needs a destination of its own: the first now holds both procedures, and copying them again
    // would be refused.
    const Destination json("Dest.cls");
    const auto listed = run(json, {"--json"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    // The same four replacements, in the same order and with the same line numbers as the text
    // report. The closing bracket in the last piece shows that no fifth follows.
    EXPECT_NE(listed.out.find(
                  R"("inWord":[{"tag":"Sub","word":"GoSub","becomes":"GoFunction","line":30},)"
                  R"({"tag":"Sub","word":"sSubject","becomes":"sFunctionject","line":31},)"
                  R"({"tag":"Sub","word":"SUBTOTAL","becomes":"FunctionTOTAL","line":31},)"
                  R"({"tag":"ModuleName","word":"Fill_ModuleNameList","becomes":)"
                  R"("Fill_clsDestList","line":37}])"),
              std::string::npos)
        << listed.out;
}

TEST(CopyCommand, StandardModulesAreTemplatesAndDestinations) {
    const testing_support::Destination dest(DataPath("standard/modMain.bas"));
    const auto run =
        RunInProcess({"copy", DataPath("standard/modLedger.bas"), dest.path, "--declarations",
                      "--procedure", "Public Function Posted() As Integer", "-o", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The new declarations go after the module's own and before Sub Main, without the template's
    // Option Explicit. The lines of CR CR LF and the blank line ahead of End Function are part of
    // the expected bytes; tidying them to plain CR LF would break the comparison.
    EXPECT_EQ(run.out, "Attribute VB_Name = \"modMain\"\r\n"
                       "Option Explicit\r\n"
                       "\r\n"
                       "Public gnRuns As Integer\r\n"
                       "\r\n"
                       "' Totals kept between calls\r\n"
                       "Private Declare Function GetTickCount Lib \"kernel32\" () As Long\r\n"
                       "Public Const LEDGER_MAX = 100\r\n"
                       "Private m_nPosted As Integer\r\n"
                       "Sub Main()\r\n"
                       "    gnRuns = gnRuns + 1\r\n"
                       "End Sub\r\n"
                       "\r\r\n"
                       "Public Function Posted() As Integer\r\n"
                       "    Posted = m_nPosted\r\n"
                       "\r\n"
                       "End Function\r\n"
                       "\r\r\n");

    // Between a standard module and a class, either way.
    const auto intoClass =
        RunInProcess({"copy", DataPath("standard/modLedger.bas"), Fixture("Dest.cls"),
                      "--procedure", "Private Sub Reset()", "-o", "-"});
    EXPECT_EQ(intoClass.exitCode, 0) << intoClass.err;
    EXPECT_TRUE(intoClass.out.starts_with("VERSION 1.0 CLASS\r\n")) << intoClass.out;
    // The procedure goes at the very end of the class, while the check before shows that the class
    // heading still comes first.
    EXPECT_TRUE(intoClass.out.ends_with("Private Sub Reset()\r\n    m_nPosted = 0\r\n\r\n"
                                        "End Sub\r\n\r\r\n"))
        << intoClass.out;
    // Writes dest in place, so it belongs after the run above, which sent its result to standard
    // output and left modMain as it was. Here a Sub goes into a Sub, so Subtotal and Exit Sub keep
    // their spelling.
    const auto fromClass = RunInProcess({"merge", Fixture("Merge.cls"), dest.path, "--from",
                                         "Public Sub Leave()", "--into", "Sub Main()"});
    EXPECT_EQ(fromClass.exitCode, 0) << fromClass.err;
    EXPECT_NE(ReadBytes(dest.path).find("Sub Main()\r\n    If Subtotal = 0 Then Exit Sub\r\n"
                                        "    gnRuns = gnRuns + 1\r\n"),
              std::string::npos)
        << ReadBytes(dest.path);
}

// The target is a function, so the statement "If Subtotal = 0 Then Exit Sub" arrives as "If
// Functiontotal = 0 Then Exit Function". Only the first change is reported, because in Exit Sub
// the tag is a word of its own.
TEST(MergeCommand, MergesTemplateStatementsIntoAProcedure) {
    Destination dest("Dest.cls");
    const auto run =
        RunInProcess({"merge", Fixture("Merge.cls"), dest.path, "--from", "Public Sub Leave()",
                      "--into", "Public Function Calc() As Integer"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Merged Public Sub Leave() into Public Function Calc() As Integer\n"
                       "Sub inside Subtotal at line 20 \u2192 Functiontotal\n"
                       "Wrote " +
                           dest.path + "\n");
    // The statements go right after the heading, before the procedure's own first line; the
    // heading and End line of Leave are not carried along.
    EXPECT_NE(ReadBytes(dest.path).find("Public Function Calc() As Integer\r\n"
                                        "    If Functiontotal = 0 Then Exit Function\r\n"
                                        "    Calc = 0\r\nEnd Function\r\n"),
              std::string::npos)
        << ReadBytes(dest.path);
}

// None of the three runs may write dest: the first goes to standard output, the second fails, the
// third is a usage error. That is why they can share one destination.
TEST(MergeCommand, DeclarationsOnBothSidesAndAMissingProcedure) {
    Destination dest("Dest.cls");
    // The tag is given as "var" here and as "Var" in the copy tests on the same template, and both
    // are accepted: case does not count in a tag's name.
    auto run = RunInProcess({"merge", Fixture("Merge.cls"), dest.path, "--from", "Declarations",
                             "--into", "Declarations", "--tag", "var=nTotal", "-o", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Private m_nTotal As Integer\r\n"), std::string::npos) << run.out;

    run = RunInProcess({"merge", Fixture("Merge.cls"), dest.path, "--from", "Public Sub Leave()",
                        "--into", "Public Sub Nowhere()"});
    // A procedure that the destination lacks is found out while merging, hence 1; leaving out
    // --into is a fault of the command line, hence the 2 below.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Source :Zelvo.clsTemplate.InsertStatements"), std::string::npos)
        << run.err;
    EXPECT_EQ(ReadBytes(dest.path), dest.original);

    run = RunInProcess({"merge", Fixture("Merge.cls"), dest.path, "--from", "Declarations"});
    EXPECT_EQ(run.exitCode, 2) << "--into is required";
}

} // namespace
