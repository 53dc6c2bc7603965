// --keep-layout on the commands that write modules: files written in other layouts than the
// writer's come back byte for byte, and copies and merges into them only add lines.
#include "cli/ProgramSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

using testing_support::DataPath;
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

struct Destination : testing_support::Destination {
    explicit Destination(const std::string& fixture)
        : testing_support::Destination(DataPath("kept/" + fixture)) {}
};

// The lines of a text with their line ends, split at CR, CRLF or a lone LF.
std::vector<std::string> LinesOf(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        std::size_t end = text.find_first_of("\r\n");
        end = end == std::string_view::npos ? text.size()
                                            : end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return lines;
}

// Whether `after` is `before` with lines put in, each ended with `lineEnd`; a last line that had
// no line end may have gained it.
testing::AssertionResult OnlyLinesAdded(const std::string& before, const std::string& after,
                                        std::string_view lineEnd) {
    const auto had = LinesOf(before);
    const auto has = LinesOf(after);
    std::size_t next = 0;
    for (std::size_t i = 0; i < has.size(); ++i) {
        const bool lastGainedItsEnd = next + 1 == had.size() && !before.ends_with('\n') &&
                                      !before.ends_with('\r') &&
                                      has[i] == had[next] + std::string(lineEnd);
        if (next < had.size() && (has[i] == had[next] || lastGainedItsEnd)) {
            ++next;
        } else if (!has[i].ends_with(lineEnd) || (lineEnd == "\r" && has[i].ends_with("\r\n"))) {
            return testing::AssertionFailure()
                   << "line " << i + 1
                   << " added with another line end: " << testing::PrintToString(has[i]);
        }
    }
    if (next < had.size()) {
        return testing::AssertionFailure()
               << "line lost or changed: " << testing::PrintToString(had[next]);
    }
    return testing::AssertionSuccess();
}

TEST(KeepLayoutCommands, RoundtripGivesBackEachFileByteForByte) {
    for (const char* fixture : {KeptForm, KeptClass, KeptStandardModule}) {
        SCOPED_TRACE(fixture);
        Destination dest(fixture);
        const auto kept = RunInProcess({"roundtrip", dest.path, "--keep-layout"});
        EXPECT_EQ(kept.exitCode, 0) << kept.err;
        EXPECT_EQ(ReadBytes(dest.path), dest.original);
        // The default layout is the writer's own.
        const auto described = RunInProcess({"roundtrip", dest.path, "-o", "-"});
        EXPECT_EQ(described.exitCode, 0) << described.err;
        EXPECT_NE(described.out, dest.original);
        EXPECT_NE(described.out.find("\r\n"), std::string::npos);
    }
}

TEST(KeepLayoutCommands, ACopiedControlWithItsCodeOnlyAddsLines) {
    Destination dest(KeptForm);
    const auto run = RunInProcess(
        {"copy", Template("frmTemplate.frm"), dest.path, "--control", "Command1", "--keep-layout"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string written = ReadBytes(dest.path);
    EXPECT_TRUE(OnlyLinesAdded(dest.original, written, "\n"));
    EXPECT_NE(written.find("   End\n   Begin VB.CommandButton Command1\n"), std::string::npos)
        << written;
    EXPECT_NE(written.find("End Function ' done\n\nPrivate Sub Command1_Click()\n"),
              std::string::npos)
        << written;
}

TEST(KeepLayoutCommands, ACopiedProcedureIsSetOffByOneEmptyLine) {
    Destination dest(KeptClass);
    const auto run = RunInProcess({"copy", Template("Merge.cls"), dest.path, "--procedure",
                                   "Public Sub AtEnd()", "--keep-layout", "-o", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, dest.original + "\rPublic Sub AtEnd()\r\rTail: '-1\r    z = 9\rEnd Sub\r");
}

TEST(KeepLayoutCommands, MergedStatementsOnlyAddLines) {
    Destination dest(KeptClass);
    const std::vector<std::string> merge = {
        "merge",  Template("Merge.cls"),  dest.path,      "--from", "Public Sub NoBlank()",
        "--into", "Public Sub NoBlank()", "--keep-layout"};
    auto toOutput = merge;
    toOutput.insert(toOutput.end(), {"-o", "-"});
    const auto shown = RunInProcess(toOutput);
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("    y = 2\r"), std::string::npos) << shown.out;
    EXPECT_TRUE(OnlyLinesAdded(dest.original, shown.out, "\r"));
    const auto run = RunInProcess(merge);
    EXPECT_EQ(run.exitCode, 0) << run.err;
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
    EXPECT_NE(copied.out.find("Private m_nPosted As Integer\nSub Main()\n"), std::string::npos)
        << copied.out;
    EXPECT_TRUE(
        copied.out.ends_with("End Sub \n\nPrivate Sub Reset()\n    m_nPosted = 0\n\nEnd Sub\n"))
        << copied.out;

    const auto merged =
        RunInProcess({"merge", ledger, dest.path, "--from",
                      "Public Sub Post(ByVal nAmount As Integer, ByVal bQuiet As Boolean)",
                      "--into", "Public Sub Restart()", "--tag", "Account=Cash", "--keep-layout"});
    EXPECT_EQ(merged.exitCode, 0) << merged.err;
    const std::string written = ReadBytes(dest.path);
    EXPECT_TRUE(OnlyLinesAdded(dest.original, written, "\n"));
    EXPECT_NE(written.find("Public Sub Restart()\n    m_nPosted = m_nPosted + 1\n"
                           "    If Not bQuiet Then Debug.Print \"Cash\"; nAmount\n"
                           "    gnRuns = 0\n"),
              std::string::npos)
        << written;
}

TEST(KeepLayoutCommands, CheckReportsTheFilesThatModeKeeps) {
    TempDir dir;
    for (const char* fixture : {KeptForm, KeptClass, KeptStandardModule}) {
        WriteBytes(dir.File(fixture), ReadBytes(DataPath("kept/" + std::string(fixture))));
    }
    const auto kept = RunInProcess({"check", dir.path().string(), "--keep-layout"});
    EXPECT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_EQ(kept.out, "unchanged  " + dir.File(KeptClass) + "\n" + "unchanged  " +
                            dir.File(KeptForm) + "\n" + "unchanged  " +
                            dir.File(KeptStandardModule) + "\n" +
                            "3 files: 3 unchanged, 0 layout, 0 refused, 0 failed\n");
    const auto described = RunInProcess({"check", dir.path().string()});
    EXPECT_EQ(described.exitCode, 0) << described.err;
    EXPECT_NE(described.out.find("3 files: 0 unchanged, 3 layout"), std::string::npos)
        << described.out;
}

} // namespace
