// --keep-layout on the commands that write modules: files written in other layouts than the
// writer's come back byte for byte, and copies and merges into them only add lines.
#include "cli/ProgramSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

using testing_support::DataPath;
using testing_support::OnlyLinesAdded;
using testing_support::ReadBytes;
using testing_support::RunInProcess;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

// The form has LF line ends and no line end after its last line, a blank after its opening
// lines, a property line after a property group, an indented End line and a commented one; the
// class has CR line ends and the environment's class header. The standard module has LF line
// ends, blanks after lines, an indented End line and none after its last line.
constexpr const char* KeptForm = "frmKept.frm";
constexpr const char* KeptClass = "Kept.cls";
constexpr const char* KeptStandardModule = "modKept.bas";

std::string Template(const std::string& name) {
    return DataPath("template/" + name);
}

// Adds the kept/ folder to the fixture name and hides the base type of the same name in this
// namespace. Tests on the vb5 forms therefore have to spell out testing_support::Destination, or
// their path would land under kept/.
struct Destination : testing_support::Destination {
    explicit Destination(const std::string& fixture)
        : testing_support::Destination(DataPath("kept/" + fixture)) {}
};

TEST(KeepLayoutCommands, RoundtripGivesBackEachFileByteForByte) {
    for (const char* fixture : {KeptForm, KeptClass, KeptStandardModule}) {
        SCOPED_TRACE(fixture);
        Destination dest(fixture);
        const auto kept = RunInProcess({"roundtrip", dest.path, "--keep-layout"});
        EXPECT_EQ(kept.exitCode, 0) << kept.err;
        // Without -o the command writes back to the file it read, so the result is read from
        // dest.path and compared with the bytes held in dest.original.
        EXPECT_EQ(ReadBytes(dest.path), dest.original);
        // The default layout is the writer's own.
        const auto described = RunInProcess({"roundtrip", dest.path, "-o", "-"});
        EXPECT_EQ(described.exitCode, 0) << described.err;
        // This guards the check above against passing for no reason: if a fixture already had the
        // writer's layout, keeping the layout and rewriting it would give the same bytes.
        EXPECT_NE(described.out, dest.original);
        // The fixtures end their lines with LF or CR alone, so a CR LF pair in the output can only
        // come from the writer.
        EXPECT_NE(described.out.find("\r\n"), std::string::npos);
    }
}

TEST(KeepLayoutCommands, ACopiedControlWithItsCodeOnlyAddsLines) {
    Destination dest(KeptForm);
    const auto run = RunInProcess(
        {"copy", Template("frmTemplate.frm"), dest.path, "--control", "Command1", "--keep-layout"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string written = ReadBytes(dest.path);
    // The last argument is the line end of the destination. It has to match the fixture, here LF,
    // because the comparison goes line by line.
    EXPECT_TRUE(OnlyLinesAdded(dest.original, written, "\n"));
    // The new control follows the End of an existing one at the same indent of three blanks, and
    // takes LF from the destination.
    EXPECT_NE(written.find("   End\n   Begin VB.CommandButton Command1\n"), std::string::npos)
        << written;
    // The first LF ends the commented End Function line and the second makes the empty line that
    // sets off the copied event procedure.
    EXPECT_NE(written.find("End Function ' done\n\nPrivate Sub Command1_Click()\n"),
              std::string::npos)
        << written;
}

TEST(KeepLayoutCommands, ACopiedProcedureIsSetOffByOneEmptyLine) {
    Destination dest(KeptClass);
    const auto run = RunInProcess({"copy", Template("Merge.cls"), dest.path, "--procedure",
                                   "Public Sub AtEnd()", "--keep-layout", "-o", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Comparing the whole output pins down both the place and the spacing. The original comes
    // first unchanged, the lone CR after it is the empty line, and the procedure follows with its
    // own empty line and its unindented label, every line ending in CR.
    EXPECT_EQ(run.out, dest.original + "\rPublic Sub AtEnd()\r\rTail: '-1\r    z = 9\rEnd Sub\r");
}

TEST(KeepLayoutCommands, MergedStatementsOnlyAddLines) {
    Destination dest(KeptClass);
    const std::vector<std::string> merge = {
        "merge",  Template("Merge.cls"),  dest.path,      "--from", "Public Sub NoBlank()",
        "--into", "Public Sub NoBlank()", "--keep-layout"};
    auto toOutput = merge;
    // The run to standard output has to come before the one that writes the file. In the other
    // order it would start from a destination that already holds the merged statements.
    toOutput.insert(toOutput.end(), {"-o", "-"});
    const auto shown = RunInProcess(toOutput);
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("    y = 2\r"), std::string::npos) << shown.out;
    EXPECT_TRUE(OnlyLinesAdded(dest.original, shown.out, "\r"));
    const auto run = RunInProcess(merge);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Writing in place and writing to standard output must give the same bytes, so the line checks
    // made on the output hold for the file too.
    EXPECT_EQ(ReadBytes(dest.path), shown.out);
}

TEST(KeepLayoutCommands, CopiesAndMergesIntoAStandardModuleOnlyAddLines) {
    Destination dest(KeptStandardModule);
    const std::string ledger = DataPath("standard/modLedger.bas");
    const auto copied =
        RunInProcess({"copy", ledger, dest.path, "--procedure", "Private Sub Reset()",
                      "--declarations", "--tag", "Account=Cash", "--keep-layout", "-o", "-"});
    EXPECT_EQ(copied.exitCode, 0) << copied.err;
    EXPECT_TRUE(OnlyLinesAdded(dest.original, copied.out, "\n"));
    // The copied declaration goes directly above the first procedure, with no empty line between
    // them.
    EXPECT_NE(copied.out.find("Private m_nPosted As Integer\nSub Main()\n"), std::string::npos)
        << copied.out;
    // The fixture has no line end after its last line, so the copy has to supply one before the
    // empty line. The blank after the old End Sub stays, and the empty line before the new End Sub
    // is part of the copied procedure.
    EXPECT_TRUE(
        copied.out.ends_with("End Sub \n\nPrivate Sub Reset()\n    m_nPosted = 0\n\nEnd Sub\n"))
        << copied.out;

    const auto merged =
        RunInProcess({"merge", ledger, dest.path, "--from",
                      "Public Sub Post(ByVal nAmount As Integer, ByVal bQuiet As Boolean)",
                      "--into", "Public Sub Restart()", "--tag", "Account=Cash", "--keep-layout"});
    // The copy above went to standard output, so this merge starts from the fixture as it was and
    // its result holds no copied Reset procedure.
    EXPECT_EQ(merged.exitCode, 0) << merged.err;
    const std::string written = ReadBytes(dest.path);
    EXPECT_TRUE(OnlyLinesAdded(dest.original, written, "\n"));
    // Merged statements go right after the procedure's opening line and before the statement it
    // already had, gnRuns = 0. The value given with --tag appears as the string "Cash" in the
    // second merged line.
    EXPECT_NE(written.find("Public Sub Restart()\n    m_nPosted = m_nPosted + 1\n"
                           "    If Not bQuiet Then Debug.Print \"Cash\"; nAmount\n"
                           "    gnRuns = 0\n"),
              std::string::npos)
        << written;
}

TEST(KeepLayoutCommands, ACopiedProcedureIsSetOffFromTheLinesThatEndTheFile) {
    TempDir dir;
    const std::string dest = dir.File("modTail.bas");
    // A comment follows the last End Sub, so the end of the last procedure and the end of the file
    // are different places. The text is spelled out here so that the expected result can be given
    // in full.
    const std::string original = "Attribute VB_Name = \"modTail\"\nSub Main()\nEnd Sub\n' end\n";
    WriteBytes(dest, original);
    const auto run = RunInProcess({"copy", DataPath("standard/modLedger.bas"), dest, "--procedure",
                                   "Private Sub Reset()", "--keep-layout"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The procedure goes between End Sub and the closing comment, with an empty line on each side.
    // The comment stays the last line instead of ending up above the new procedure.
    EXPECT_EQ(ReadBytes(dest), "Attribute VB_Name = \"modTail\"\nSub Main()\nEnd Sub\n\n"
                               "Private Sub Reset()\n    m_nPosted = 0\n\nEnd Sub\n\n' end\n");
}

TEST(KeepLayoutCommands, CheckReportsTheFilesThatModeKeeps) {
    TempDir dir;
    for (const char* fixture : {KeptForm, KeptClass, KeptStandardModule}) {
        // The fixtures are copied to a directory of their own because check is given a directory
        // and its summary counts the files there.
        WriteBytes(dir.File(fixture), ReadBytes(DataPath("kept/" + std::string(fixture))));
    }
    const auto kept = RunInProcess({"check", dir.path().string(), "--keep-layout"});
    EXPECT_EQ(kept.exitCode, 0) << kept.err;
    // The report is not in the order in which the files were created: Kept.cls comes before
    // frmKept.frm, as a capital K sorts before a small f by character code.
    EXPECT_EQ(kept.out, "unchanged  " + dir.File(KeptClass) + "\n" + "unchanged  " +
                            dir.File(KeptForm) + "\n" + "unchanged  " +
                            dir.File(KeptStandardModule) + "\n" +
                            "3 files: 3 unchanged, 0 layout, 0 refused, 0 failed\n");
    const auto described = RunInProcess({"check", dir.path().string()});
    // Files that would change only in layout do not make the command fail, so the exit code is 0
    // here as well.
    EXPECT_EQ(described.exitCode, 0) << described.err;
    EXPECT_NE(described.out.find("3 files: 0 unchanged, 3 layout"), std::string::npos)
        << described.out;
}

// Forms of the later version ("VERSION 5.00"), with Object lines, controls of other libraries,
// commented values and attribute lines in procedures.
std::string LaterForm(const std::string& name) {
    return DataPath("vb5/" + name);
}

TEST(KeepLayoutCommands, LaterFormsComeBackByteForByteAndStableInTheWritersLayout) {
    for (const char* fixture : {"frmOrders.frm", "frmTarget.frm"}) {
        SCOPED_TRACE(fixture);
        const testing_support::Destination dest(LaterForm(fixture));
        // Output goes to standard output so that the file still has its original bytes for the
        // in-place run below.
        const auto kept = RunInProcess({"roundtrip", dest.path, "--keep-layout", "-o", "-"});
        EXPECT_EQ(kept.exitCode, 0) << kept.err;
        EXPECT_EQ(kept.out, dest.original);

        const auto first = RunInProcess({"roundtrip", dest.path});
        EXPECT_EQ(first.exitCode, 0) << first.err;
        const std::string written = ReadBytes(dest.path);
        EXPECT_TRUE(written.starts_with("VERSION 5.00\r\nObject = ")) << written;
        const auto second = RunInProcess({"roundtrip", dest.path, "-o", "-"});
        // Once a form is in the writer's layout, a second pass must change nothing. The file
        // written by the first pass is the input of the second.
        EXPECT_EQ(second.out, written);

        TempDir dir;
        // By now dest.path holds the rewritten form, so the original bytes are written to a fresh
        // directory for check.
        WriteBytes(dir.File(fixture), dest.original);
        const auto check = RunInProcess({"check", dir.path().string(), "--keep-layout"});
        EXPECT_EQ(check.out, "unchanged  " + dir.File(fixture) + "\n" +
                                 "1 file: 1 unchanged, 0 layout, 0 refused, 0 failed\n");
    }
}

TEST(KeepLayoutCommands, ShowListsTheVersionAndEveryProcedureOfALaterForm) {
    const auto run = RunInProcess({"show", LaterForm("frmOrders.frm")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // One unbroken search string also fixes the order: the version, then the two Object lines,
    // then the attribute count, with nothing between them.
    EXPECT_NE(run.out.find("\nVersion: 5.00\n"
                           "  Object = \"{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0\"; "
                           "\"MSCOMCTL.OCX\"\n"
                           "  Object = \"{5E9E78A0-531B-11CF-91F6-C2863C385E30}#1.0#0\"; "
                           "\"MSFLXGRD.OCX\"\n"
                           "Attributes: 5\n"),
              std::string::npos)
        << run.out;
    const auto json = RunInProcess({"show", LaterForm("frmOrders.frm"), "--json"});
    EXPECT_NE(json.out.find("\"FormVersion\":\"5.00\",\"ObjectLines\":[\"Object = "),
              std::string::npos)
        << json.out;
    // Property Get and Property Let share the name Title but are listed as two procedures, each
    // with its kind and visibility.
    for (const char* procedure : {"Property Get Title (public)", "Property Let Title (public)",
                                  "Sub cmdClose_Click (private)", "Sub Form_Load (private)"}) {
        EXPECT_NE(run.out.find(procedure), std::string::npos) << procedure;
    }
}

// A control of a library the destination has no control of brings its Object line; the copy
// and its code only add lines.
TEST(KeepLayoutCommands, ACopyBetweenLaterFormsOnlyAddsLines) {
    const testing_support::Destination dest(LaterForm("frmTarget.frm"));
    const auto run = RunInProcess(
        {"copy", LaterForm("frmOrders.frm"), dest.path, "--control", "grdLines", "--keep-layout"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string written = ReadBytes(dest.path);
    EXPECT_TRUE(OnlyLinesAdded(dest.original, written, "\r\n"));
    // The added Object line comes after the one already there and before the form's Begin line,
    // whose blank after the name is kept.
    EXPECT_NE(written.find("\"MSCOMCTL.OCX\"\r\nObject = "
                           "\"{5E9E78A0-531B-11CF-91F6-C2863C385E30}#1.0#0\"; "
                           "\"MSFLXGRD.OCX\"\r\nBegin VB.Form frmTarget \r\n"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("   End\r\n   Begin MSFlexGridLib.MSFlexGrid grdLines\r\n"),
              std::string::npos)
        << written;

    // Looking before the copy finds the procedure that both forms have.
    const auto lint =
        RunInProcess({"lint", LaterForm("frmOrders.frm"), "--dest", LaterForm("frmTarget.frm")});
    // Both arguments are the fixtures themselves, not the file changed by the copy, so the
    // collision comes from the forms as they stand. A finding gives exit code 1.
    EXPECT_EQ(lint.exitCode, 1) << lint.err;
    EXPECT_NE(lint.out.find("collision: procedure \"Private Sub Form_Load()\""), std::string::npos)
        << lint.out;
}

} // namespace
