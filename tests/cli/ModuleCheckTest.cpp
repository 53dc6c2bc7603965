// Checking a module file: what the writer would change, counted in lines.
#include "cli/ModuleCheck.h"
#include "model/ModuleTestSupport.h"

#include <gtest/gtest.h>
#include <string>

using module_test::Crlf;
using module_test::WithLineEnds;
using testing_support::DataPath;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;
using zelvo::cli::CheckModule;
using zelvo::cli::CountChangedLines;
using zelvo::cli::ModuleCheck;

namespace {

// Lines "1" to "n", CRLF.
std::string NumberedLines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) {
        // No two lines are alike, so a line of one text can match only the line with the same
        // number in another.
        text += std::to_string(i) + "\r\n";
    }
    return text;
}

// A run of changes counts as the larger of the lines it drops and the lines it adds. In "three
// runs" a becomes A (1), c2 and c3 are added (2) and e is dropped (1), which makes 4. A moved line
// is two runs, one where it left and one where it arrives.
TEST(CountChangedLinesTest, CountsEachRunOfChangesByItsLongerSide) {
    const auto abcde = Crlf({"a", "b", "c", "d", "e"});
    const struct {
        const char* name;
        std::string before;
        std::string after;
        // For the 300 numbered lines the smaller count comes from keeping 257: the 256 lines
        // before it are dropped, and the 43 after it give way to one, so 256 + 43 = 299. With
        // 70000 lines it is 65536 + 4463 = 69999.
        std::size_t expected;
    } cases[] = {
        {"the same text", abcde, abcde, 0},
        {"both empty", "", "", 0},
        {"one line replaced", abcde, Crlf({"a", "b", "C", "d", "e"}), 1},
        {"one line added", abcde, Crlf({"a", "b", "b2", "c", "d", "e"}), 1},
        {"one line dropped", abcde, Crlf({"a", "b", "d", "e"}), 1},
        {"two dropped for one", abcde, Crlf({"a", "X", "d", "e"}), 2},
        {"three runs", abcde, Crlf({"A", "b", "c", "c2", "c3", "d"}), 4},
        {"everything new", abcde, Crlf({"v", "w"}), 5},
        {"from nothing", "", abcde, 5},
        {"a line moved", abcde, Crlf({"b", "c", "d", "a", "e"}), 2},
        // A line's end is part of it.
        {"Unix line ends", WithLineEnds(abcde, "\n"), abcde, 5},
        {"one CR line end", "a\r\nb\rc\r\n", Crlf({"a", "b", "c"}), 1},
        {"no end on the last line", "a\r\nb", Crlf({"a", "b"}), 1},
        // The writer's separator reads as two empty lines: one blank line gains one.
        {"a blank line becomes a separator", Crlf({"End Sub", "", "Sub B()"}),
         "End Sub\r\n\r\r\nSub B()\r\n", 1},
        {"a separator added", Crlf({"End Sub"}), "End Sub\r\n\r\r\n", 2},
        // Lines as far apart as more distinct lines than one byte, or two bytes, can number.
        {"two lines hundreds apart swapped", NumberedLines(300), "257\r\n1\r\n", 299},
        {"two lines tens of thousands apart swapped", NumberedLines(70000), "65537\r\n1\r\n",
         69999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CountChangedLines(c.before, c.after), c.expected);
    }
}

TEST(CheckModuleTest, TellsWhatTheWriterWouldChange) {
    TempDir dir;
    // Six lines already laid out as the writer lays them out, hence no change. With Unix line ends
    // each of the six differs, which gives the count of 6 for Unix.cls.
    const auto bare = Crlf({"VERSION 1.0 CLASS", "BEGIN", "   MultiUse        =   -1  'True", "END",
                            "Attribute VB_Name = \"Bare\"", "Option Explicit"});
    const struct {
        const char* name;
        std::string bytes;
        // An empty or unfinished file comes back as the outcome NotAModule with no lines counted;
        // it raises nothing.
        ModuleCheck::Outcome expected;
        std::size_t linesChanged;
    } cases[] = {
        {"Account.expected.cls", ReadBytes(DataPath("Account.expected.cls")),
         ModuleCheck::Outcome::Unchanged, 0},
        // The header property re-indented, two blank lines turned into separators and a
        // separator of two lines added at the end.
        {"Account.cls", ReadBytes(DataPath("Account.cls")), ModuleCheck::Outcome::Layout, 5},
        {"Bare.cls", bare, ModuleCheck::Outcome::Unchanged, 0},
        {"Unix.cls", WithLineEnds(bare, "\n"), ModuleCheck::Outcome::Layout, 6},
        {"Empty.frm", "", ModuleCheck::Outcome::NotAModule, 0},
        {"Unfinished.frm", "VERSION 4.00\r\nAttribute VB_Name = \"F\"\r\n",
         ModuleCheck::Outcome::NotAModule, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir.File(c.name);
        WriteBytes(path, c.bytes);
        const ModuleCheck check = CheckModule(path);
        EXPECT_EQ(check.Result, c.expected);
        EXPECT_EQ(check.LinesChanged, c.linesChanged);
        // The check only works out what a write would change, so the bytes on disk must still be
        // those put there.
        EXPECT_EQ(ReadBytes(path), c.bytes) << "the file was written";
    }
}

TEST(CheckModuleTest, RaisesWhatReadingRaises) {
    TempDir dir;
    // Unlike the empty and unfinished files of the test above, a file with this version line makes
    // CheckModule raise the error instead of returning an outcome.
    WriteBytes(dir.File("Later.frm"), "VERSION 6.00\r\nBegin VB.Form F\r\nEnd\r\n");
    EXPECT_ZELVO_ERROR(CheckModule(dir.File("Later.frm")), zelvo::vbrt::err::NotAModule,
                       "Zelvo.clsModule.Read");
    EXPECT_ZELVO_ERROR(CheckModule(dir.File("missing.frm")), zelvo::vbrt::err::FileNotFound,
                       "Zlv32");
    // A folder given as the module is an access error, told apart from a path where nothing
    // exists.
    EXPECT_ZELVO_ERROR(CheckModule(dir.path().string()), zelvo::vbrt::err::PathFileAccess, "Zlv32");
}

} // namespace
