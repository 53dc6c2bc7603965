// --diff of copy, merge and generate: the built program prints what it would write as a unified
// diff and writes nothing, and patch turns the files into what the command writes; then the
// diff of two texts itself.
#include "cli/ProgramSupport.h"
#include "cli/UnifiedDiff.h"
#include "vbrt/TextFile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using testing_support::DataPath;
using testing_support::ProgramRun;
using testing_support::ReadBytes;
using testing_support::RunProgram;
using testing_support::ShellQuote;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

const std::string NoNewline = "\\ No newline at end of file\n";

// A fixture of tests/data and the name it has in the folder a command runs in.
struct Placed {
    // Relative to the folder DataPath resolves against, so it may name a subfolder such as
    // "template/Dest.cls".
    std::string fixture;
    // May hold folders, blanks and even a line end: Fill makes the folders, and RunIn quotes
    // whatever it passes on.
    std::string name;
};

// Puts the fixtures in place by their bytes alone. Tests that compare two folders call it once for
// each with the same list, so both start out equal.
void Fill(const TempDir& dir, const std::vector<Placed>& files) {
    for (const auto& file : files) {
        const auto path = dir.path() / file.name;
        // A name such as "mods/Dest.cls" needs its folder before the file can be written. For a
        // plain name the parent is the temporary folder itself, and nothing is made.
        std::filesystem::create_directories(path.parent_path());
        WriteBytes(path.string(), ReadBytes(DataPath(file.fixture)));
    }
}

// One file as Snapshot sees it. Equality takes in the time as well as the bytes, so a file
// rewritten with the same content can still be told from one left alone.
struct FileState {
    std::string bytes;
    std::filesystem::file_time_type modified;
    bool operator==(const FileState&) const = default;
};

// Every file under the folder with its bytes and modification time.
std::map<std::string, FileState> Snapshot(const TempDir& dir) {
    // The map sorts by name, so the order in which the folder is walked does not matter to a
    // comparison. A file added or removed shows as a key too many or too few; folders are not
    // recorded, so an empty one left behind goes unnoticed.
    std::map<std::string, FileState> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
        if (entry.is_regular_file()) {
            // The key is relative to the folder, so that entries of two different temporary
            // folders can be equal.
            files[entry.path().lexically_relative(dir.path()).string()] = {
                ReadBytes(entry.path().string()), entry.last_write_time()};
        }
    }
    return files;
}

// Every file under the folder with its bytes.
std::map<std::string, std::string> Contents(const TempDir& dir) {
    // Two folders filled one after the other, or a file written by patch, differ in their times
    // even when the result is right. Where folders are compared with each other, only names and
    // bytes can count.
    std::map<std::string, std::string> files;
    for (const auto& [name, state] : Snapshot(dir)) {
        files[name] = state.bytes;
    }
    return files;
}

// The built program run in the folder, with the names relative to it, as a user types them.
ProgramRun RunIn(const TempDir& dir, const std::vector<std::string>& args) {
    // The && keeps the program from running in another folder if cd fails, and exec puts the
    // program in the shell's place, so the exit code that comes back is its own. Each argument is
    // quoted by itself, which brings names with blanks or line ends through the shell whole.
    std::string command =
        "cd " + ShellQuote(dir.path().string()) + " && exec " + ShellQuote(ZELVO32_PROGRAM);
    for (const auto& arg : args) {
        command += " " + ShellQuote(arg);
    }
    return RunProgram("sh", {"-c", command});
}

// Applies the diff to the folder's files as a user would ("a/NAME" is NAME in the folder),
// where every line of context must match exactly.
ProgramRun Patch(const TempDir& dir, const std::string& diff) {
    // The diff is kept outside the patched folder, since the callers compare everything in that
    // folder afterwards and would find it as an extra file.
    TempDir scratch;
    const auto file = scratch.File("change.diff");
    WriteBytes(file, diff);
    // --strip=1 takes the "a/" or "b/" off each name, and --fuzz=0 forbids patch to pass over
    // context that does not fit. A hunk that cannot be applied gives an exit code other than 0,
    // which the callers assert on.
    return RunProgram("patch", {"--silent", "--fuzz=0", "--strip=1",
                                "--directory=" + dir.path().string(), "--input=" + file});
}

// Works on a copy of the arguments, so a case's own list stays without --diff and can be run a
// second time to write the file.
std::vector<std::string> WithDiff(std::vector<std::string> args) {
    args.push_back("--diff");
    return args;
}

// The names of these five are repeated as plain text in the argument lists and expected messages
// of the cases below, so a name changed here must be changed there too.
const Placed FormTemplate{"template/frmTemplate.frm", "frmTemplate.frm"};
const Placed Form{"template/frmMain.frm", "frmMain.frm"};
const Placed ClassTemplate{"template/Merge.cls", "Merge.cls"};
const Placed Class{"template/Dest.cls", "Dest.cls"};
const Placed AccountClass{"formgen/genAccount.cls", "genAccount.cls"};

// Each case runs in two folders with the same files. In one the command only previews and patch
// then applies its output; in the other the command writes for itself. At the end both folders
// must hold the same names and bytes.
TEST(DiffOption, PatchedWithTheDiffTheFileIsWhatTheCommandWrites) {
    const struct {
        const char* name;
        std::vector<Placed> files;
        std::vector<std::string> args; // without --diff
        std::string written;           // as the command names the file it writes
        // The first two lines of the diff. /dev/null as the old name marks a file that is not
        // there yet, which patch then creates. A name with blanks is followed by a tab, which
        // shows where it ends.
        std::string headers;
    } cases[] = {
        {"a control with its code into the form in place",
         {FormTemplate, Form},
         {"copy", "frmTemplate.frm", "frmMain.frm", "--control", "Command1", "--tag",
          "Command1=cmdOK"},
         "frmMain.frm",
         "--- a/frmMain.frm\n+++ b/frmMain.frm\n"},
        {"procedures and declarations into a new file of a folder",
         {ClassTemplate, {"template/Dest.cls", "mods/Dest.cls"}},
         {"copy", "Merge.cls", "mods/Dest.cls", "--procedure", "Public Sub NoBlank()",
          "--declarations", "--tag", "Var=nCount", "-o", "mods/Out.cls"},
         "mods/Out.cls",
         "--- /dev/null\n+++ b/mods/Out.cls\n"},
        {"statements merged into a procedure",
         {ClassTemplate, Class},
         {"merge", "Merge.cls", "Dest.cls", "--from", "Public Sub Leave()", "--into",
          "Public Function Calc() As Integer"},
         "Dest.cls",
         "--- a/Dest.cls\n+++ b/Dest.cls\n"},
        {"statements merged into a module whose last line has no line end",
         {ClassTemplate, {"diff/UnendedLastLine.cls", "Unended.cls"}},
         {"merge", "Merge.cls", "Unended.cls", "--from", "Public Sub Leave()", "--into",
          "Public Sub Total()"},
         "Unended.cls",
         "--- a/Unended.cls\n+++ b/Unended.cls\n"},
        {"a new form generated beside the class",
         {AccountClass},
         {"generate", "genAccount.cls", "--all"},
         "frmAccount.frm",
         "--- /dev/null\n+++ b/frmAccount.frm\n"},
        // Names that patch would read otherwise than as they are.
        {"a folder and a file whose names hold blanks",
         {ClassTemplate, {"template/Dest.cls", "Part 3 - Effects/Filters.cls"}},
         {"merge", "Merge.cls", "Part 3 - Effects/Filters.cls", "--from", "Public Sub Leave()",
          "--into", "Public Function Calc() As Integer"},
         "Part 3 - Effects/Filters.cls",
         "--- a/Part 3 - Effects/Filters.cls\t\n+++ b/Part 3 - Effects/Filters.cls\t\n"},
        {"a folder whose name holds a line end and a header of another file",
         {ClassTemplate, Class, {"template/Dest.cls", "x\n+++ b/Dest.cls"}},
         {"merge", "Merge.cls", "x\n+++ b/Dest.cls", "--from", "Public Sub Leave()", "--into",
          "Public Function Calc() As Integer"},
         "x\n+++ b/Dest.cls",
         "--- \"a/x\\n+++ b/Dest.cls\"\n+++ \"b/x\\n+++ b/Dest.cls\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir previewed;
        Fill(previewed, c.files);
        const auto before = Snapshot(previewed);
        // Read before patch changes the file. Two of the cases write a new file, so there is no
        // earlier content to read for them.
        const auto original = ReadBytes(previewed.File(c.written));
        const auto shown = RunIn(previewed, WithDiff(c.args));
        ASSERT_EQ(shown.exitCode, 0) << shown.err;
        EXPECT_EQ(Snapshot(previewed), before) << "--diff writes nothing";
        EXPECT_EQ(shown.out.substr(0, c.headers.size()), c.headers);
        // The emptiness test comes first because back() needs at least one character. The marker
        // has to appear exactly when the original lacks its last LF, so a written text without one
        // would fail the other cases too.
        const bool unended = !original.empty() && original.back() != '\n';
        EXPECT_EQ(shown.out.find(NoNewline) != std::string::npos, unended) << shown.out;

        TempDir written;
        Fill(written, c.files);
        const auto wrote = RunIn(written, c.args);
        ASSERT_EQ(wrote.exitCode, 0) << wrote.err;
        // With --diff standard output belongs to the diff, so the report moves to standard error.
        // It must be the same report less its last line, "Wrote NAME", as nothing was written.
        EXPECT_EQ(shown.err + "Wrote " + c.written + "\n", wrote.out)
            << "what was done is told on standard error";

        // From here on the previewed folder changes, so the checks that --diff wrote nothing have
        // to stand above this call.
        const auto patched = Patch(previewed, shown.out);
        ASSERT_EQ(patched.exitCode, 0) << patched.out << patched.err << shown.out;
        // The whole folders are compared, not just the written file. In the case of the folder
        // with a line end in its name, a Dest.cls also lies at the top: a header printed raw would
        // send patch to that one, and the difference would show here.
        EXPECT_EQ(Contents(previewed), Contents(written)) << "patch writes that file alone";
    }
}

// A large class whose blank declaration lines all end with `lineEnd` alone, and its other
// lines with LF, as a Unix editor leaves them: the writer ends each line anew.
std::string WithBlankLinesEndedBy(const std::string& lineEnd) {
    // Dropping every CR leaves the fixture's lines ended by LF, which is why the text searched for
    // below ends in LF alone. The fixture must hold that line, as the place of insertion is
    // counted from it.
    std::string bytes;
    for (const char c : ReadBytes(DataPath(Class.fixture))) {
        if (c != '\r') {
            bytes += c;
        }
    }
    const std::string declarations = "Option Explicit\n";
    std::string blank;
    // The size of the blank part is fixed at 4 MiB, whatever the line end: one byte gives
    // 4,194,304 blank lines, two bytes would give half as many.
    for (std::size_t i = 0; i < (std::size_t{4} << 20) / lineEnd.size(); ++i) {
        blank += lineEnd;
    }
    bytes.insert(bytes.find(declarations) + declarations.size(), blank);
    return bytes;
}

TEST(DiffOption, ALargeModuleWhoseEveryLineChangesIsPatchedWhole) {
    const std::vector<std::string> args = {"copy", ClassTemplate.name, Class.name, "--procedure",
                                           "Public Sub NoBlank()"};
    // The two runs strain the diff in opposite ways. Lines end at LF for patch, so the LF text has
    // over four million short lines, while the run of CRs lies within a single line of more than 4
    // MiB.
    for (const std::string lineEnd : {"\n", "\r"}) {
        SCOPED_TRACE(lineEnd == "\n" ? "LF" : "CR");
        TempDir previewed;
        TempDir written;
        for (const TempDir* dir : {&previewed, &written}) {
            Fill(*dir, {ClassTemplate});
            WriteBytes(dir->File(Class.name), WithBlankLinesEndedBy(lineEnd));
        }
        const auto shown = RunIn(previewed, WithDiff(args));
        ASSERT_EQ(shown.exitCode, 0) << shown.err;
        ASSERT_EQ(RunIn(written, args).exitCode, 0);
        const auto patched = Patch(previewed, shown.out);
        ASSERT_EQ(patched.exitCode, 0) << patched.out << patched.err;
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both maps on a failure, with
        // several megabytes of module text in each.
        EXPECT_TRUE(Contents(previewed) == Contents(written));
    }
}

// The first command brings the file into the state the second would write. Without it the diff
// could show changes of layout that have nothing to do with the merge or the form.
TEST(DiffOption, NothingToChangePrintsNothing) {
    const struct {
        const char* name;
        std::vector<Placed> files;
        std::vector<std::string> first; // makes the file what the command would write
        std::vector<std::string> args;
    } cases[] = {
        {"an empty procedure merged into a module in the writer's layout",
         {ClassTemplate, Class},
         {"roundtrip", "Dest.cls"},
         {"merge", "Merge.cls", "Dest.cls", "--from", "Public Sub Empty()", "--into",
          "Public Sub Target()"}},
        {"a form generated again over itself",
         {AccountClass},
         {"generate", "genAccount.cls", "--all"},
         {"generate", "genAccount.cls", "--all", "--force"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Fill(dir, c.files);
        const auto first = RunIn(dir, c.first);
        ASSERT_EQ(first.exitCode, 0) << first.err;
        // Taken after the first command, so that what it wrote counts as the state to keep.
        const auto before = Snapshot(dir);
        const auto run = RunIn(dir, WithDiff(c.args));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Not even the two header lines are printed. The exit code is 0 here as it is when there
        // are differences, unlike that of the diff tool.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Snapshot(dir), before);
    }
}

TEST(DiffOption, AFailurePrintsNothingOnStandardOutputAndWritesNothing) {
    const struct {
        const char* name;
        std::vector<Placed> files;
        std::vector<std::string> args; // with --diff
        // 1 where the command line was accepted and the work then failed, 2 where the options do
        // not go together.
        int exitCode;
        std::string message;
    } cases[] = {
        // Refused by the system (1001) as without --diff.
        {"a procedure the form has",
         {FormTemplate, Form},
         {"copy", "frmTemplate.frm", "frmMain.frm", "--procedure", "Private Sub Form_Load()",
          "--diff"},
         1,
         "There's already one of these here,\nso I'll leave it alone.\n"},
        {"a member named like a control of the new form",
         {{"formgen/genCollide.cls", "genCollide.cls"}},
         {"generate", "genCollide.cls", "--all", "--diff"},
         1,
         "There's already one of these here,\nso I'll leave it alone.\n"},
        {"a form that is there, without --force",
         {AccountClass, {"formgen/genEveryType.expected.frm", "frmAccount.frm"}},
         {"generate", "genAccount.cls", "--all", "--diff"},
         1,
         "frmAccount.frm: the file exists; nothing written (--force overwrites it)\n"},
        {"a device as the file written, whose bytes are none to compare with",
         {FormTemplate, Form},
         {"copy", "frmTemplate.frm", "frmMain.frm", "--control", "Command1", "-o", "/dev/null",
          "--diff"},
         1,
         "Path/File access error\nSource :Zlv32\nwhile reading /dev/null\n"},
        // Standard output has no file to compare with; the project would be written.
        {"copy to standard output",
         {FormTemplate, Form},
         {"copy", "frmTemplate.frm", "frmMain.frm", "--control", "Command1", "-o", "-", "--diff"},
         2,
         "--diff: compares with the file that would be written; -o - names none\n"},
        {"merge to standard output",
         {ClassTemplate, Class},
         {"merge", "Merge.cls", "Dest.cls", "--from", "Public Sub Leave()", "--into",
          "Public Sub Target()", "--diff", "-o", "-"},
         2,
         "--diff: compares with the file that would be written; -o - names none\n"},
        {"generate to standard output",
         {AccountClass},
         {"generate", "genAccount.cls", "--all", "-o", "-", "--diff"},
         2,
         "--diff: compares with the file that would be written; -o - names none\n"},
        {"generate into a project",
         {AccountClass},
         {"generate", "genAccount.cls", "--all", "--project", "Bank.vbp", "--diff"},
         2,
         "--project excludes --diff\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Fill(dir, c.files);
        const auto before = Snapshot(dir);
        const auto run = RunIn(dir, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        // The message is searched for and not compared whole, so other text may stand around it on
        // standard error.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // A failed preview piped into patch must hand it nothing, not the beginning of a diff.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Snapshot(dir), before);
    }
}

// Gives the tests the diff as a string. The function under test takes the new text as a callback
// that writes into a sink, while the old text is passed whole; here the callback writes everything
// in one piece. The qualified name in the body calls the library's function and not this one
// again.
std::string UnifiedDiff(std::string_view before, std::string_view after,
                        std::string_view beforeName, std::string_view afterName) {
    std::ostringstream diff;
    zelvo::cli::UnifiedDiff(
        diff, before, [after](zelvo::vbrt::ByteSink& text) { text.Write(after); }, beforeName,
        afterName);
    return diff.str();
}

// Lines of a module: CRLF, the CR kept in each line's bytes.
std::string Numbered(int from, int to, int changed = 0, int alsoChanged = 0) {
    // Numbered(1, 3, 2) gives "1", "new 2" and "3", each ended by CRLF. The default 0 matches no
    // line, because the callers count from 1.
    std::string text;
    for (int n = from; n <= to; ++n) {
        text += (n == changed || n == alsoChanged ? "new " : "") + std::to_string(n) + "\r\n";
    }
    return text;
}

// Each diff is checked twice: against the exact text expected, and by letting patch turn the old
// text into the new. The second check would also catch an expected text that is itself wrong.
TEST(UnifiedDiff, PrintsHunksAsDiffUDoesAndPatchTakesThem) {
    const struct {
        const char* name;
        std::string before;
        std::string after;
        std::string hunks; // after the headers
    } cases[] = {
        {"a changed line with three lines of context either side", Numbered(1, 10),
         Numbered(1, 10, 5),
         "@@ -2,7 +2,7 @@\n 2\r\n 3\r\n 4\r\n-5\r\n+new 5\r\n 6\r\n 7\r\n 8\r\n"},
        {"context cut short at both ends", Numbered(1, 3), Numbered(1, 3, 2),
         "@@ -1,3 +1,3 @@\n 1\r\n-2\r\n+new 2\r\n 3\r\n"},
        // Changes at most twice the context apart share a hunk.
        {"six lines apart: one hunk", Numbered(1, 20), Numbered(1, 20, 3, 10),
         "@@ -1,13 +1,13 @@\n 1\r\n 2\r\n-3\r\n+new 3\r\n 4\r\n 5\r\n 6\r\n 7\r\n 8\r\n 9\r\n"
         "-10\r\n+new 10\r\n 11\r\n 12\r\n 13\r\n"},
        {"seven lines apart: two hunks", Numbered(1, 20), Numbered(1, 20, 3, 11),
         "@@ -1,6 +1,6 @@\n 1\r\n 2\r\n-3\r\n+new 3\r\n 4\r\n 5\r\n 6\r\n"
         "@@ -8,7 +8,7 @@\n 8\r\n 9\r\n 10\r\n-11\r\n+new 11\r\n 12\r\n 13\r\n 14\r\n"},
        // A range of one line has no count; an empty one names the line before it.
        {"lines added to an empty text", "", "1\r\n2\r\n", "@@ -0,0 +1,2 @@\n+1\r\n+2\r\n"},
        {"the only line removed", "1\r\n", "", "@@ -1 +0,0 @@\n-1\r\n"},
        {"lines added after the last", Numbered(1, 4), Numbered(1, 5),
         "@@ -2,3 +2,4 @@\n 2\r\n 3\r\n 4\r\n+5\r\n"},
        // The last line without a line end differs from the same line ended.
        {"the last line given its line end", "1\r\n2", "1\r\n2\r\n",
         "@@ -1,2 +1,2 @@\n 1\r\n-2\n" + NoNewline + "+2\r\n"},
        {"an unended last line kept as context", "1\r\n2\r\n3", "new 1\r\n2\r\n3",
         "@@ -1,3 +1,3 @@\n-1\r\n+new 1\r\n 2\r\n 3\n" + NoNewline},
        // patch ends lines at LF alone: a lone CR is a byte of its line.
        {"a lone CR inside a line", "1\r2\r\n", "1\r3\r\n", "@@ -1 +1 @@\n-1\r2\r\n+1\r3\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The names are passed with their "a/" and "b/" and are expected in the headers as given.
        const auto diff = UnifiedDiff(c.before, c.after, "a/M.cls", "b/M.cls");
        EXPECT_EQ(diff, "--- a/M.cls\n+++ b/M.cls\n" + c.hunks);
        TempDir dir;
        WriteBytes(dir.File("M.cls"), c.before);
        const auto patched = Patch(dir, diff);
        ASSERT_EQ(patched.exitCode, 0) << patched.out << patched.err;
        EXPECT_EQ(ReadBytes(dir.File("M.cls")), c.after);
    }
}

// Each name comes back whole from patch, which writes that file and no other.
TEST(UnifiedDiff, NamesAreShownAsPatchReadsThem) {
    const struct {
        const char* name;
        std::string file;
        // A blank alone leaves the name bare with a tab after it. A tab, quote, backslash or
        // control character puts it in quotes with escapes, and then no tab follows, as the quotes
        // already bound it. Characters without a letter of their own become three octal digits:
        // 0x7f is 127, written \177.
        std::string shown; // as the header shows "a/FILE"
    } cases[] = {
        {"a plain name", "M.cls", "a/M.cls"},
        {"a blank", "M 1.cls", "a/M 1.cls\t"},
        {"a tab", "M\t1.cls", "\"a/M\\t1.cls\""},
        {"a quote and a backslash", "M\"1\\.cls", "\"a/M\\\"1\\\\.cls\""},
        {"a line end", "M\r\n.cls", "\"a/M\\r\\n.cls\""},
        {"a control character without a letter", "M\x01\x7f.cls", "\"a/M\\001\\177.cls\""},
        {"a blank beside a tab", "M \t.cls", "\"a/M \\t.cls\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto diff = UnifiedDiff("1\r\n", "2\r\n", "a/" + c.file, "b/" + c.file);
        // Cuts the diff at its first LF. A line end left raw in a name would end the header early
        // and fail here.
        EXPECT_EQ(diff.substr(0, diff.find('\n') + 1), "--- " + c.shown + "\n");
        TempDir dir;
        WriteBytes(dir.File(c.file), "1\r\n");
        const auto patched = Patch(dir, diff);
        ASSERT_EQ(patched.exitCode, 0) << patched.out << patched.err << diff;
        // Comparing the whole folder shows that the right file was changed and that patch left no
        // second file under a misread name.
        EXPECT_EQ(Contents(dir), (std::map<std::string, std::string>{{c.file, "2\r\n"}}));
    }
}

// Lines as far apart as more distinct lines than one byte, or two bytes, can number are told
// apart: patch makes the text written of the file.
TEST(UnifiedDiff, TellsApartLinesOfManyDistinctOnes) {
    const struct {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"hundreds of lines", Numbered(1, 300), Numbered(257, 257) + Numbered(1, 1)},
        {"tens of thousands of lines", Numbered(1, 70000), Numbered(65537, 65537) + Numbered(1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteBytes(dir.File("M.cls"), c.before);
        const auto patched = Patch(dir, UnifiedDiff(c.before, c.after, "a/M.cls", "b/M.cls"));
        ASSERT_EQ(patched.exitCode, 0) << patched.out << patched.err;
        EXPECT_EQ(ReadBytes(dir.File("M.cls")), c.after);
    }
}

// Two empty texts are a case of their own, as there is no line at all to find equal.
TEST(UnifiedDiff, EqualTextsHaveNoDiff) {
    EXPECT_EQ(UnifiedDiff(Numbered(1, 5), Numbered(1, 5), "a/M.cls", "b/M.cls"), "");
    EXPECT_EQ(UnifiedDiff("", "", "a/M.cls", "b/M.cls"), "");
}

} // namespace
