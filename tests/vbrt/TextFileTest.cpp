/*
 * Checks splitting text into lines, building text with CR LF ends, reading files whole and
 * replacing files on disk, with real files in temporary folders. Line splitting is first checked
 * on strings in memory through one helper; the block test then uses the same helper as its
 * yardstick for text read from disk. Failures are compared by error number and by the source name
 * "Zlv32". The last test repeats the file operations while watching descriptor numbers, so that a
 * file left open by one of its cases shows up.
 */
#include "vbrt/TextFile.h"

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "TestSupport.h"

namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// AtEnd is asked before each read, so empty text gives no lines and a final line end adds no empty
// line after it: "a\r\nb\r\n" gives two. Each line is stored as a string of its own, which does
// not depend on the source that ends with this function.
std::vector<std::string> Lines(std::string text) {
    zelvo::vbrt::LineSource source(std::move(text));
    std::vector<std::string> lines;
    while (!source.AtEnd()) {
        lines.emplace_back(source.ReadLine());
    }
    return lines;
}

TEST(LineSource, EndsLinesAtCrCrLfAndLoneLf) {
    using L = std::vector<std::string>;
    EXPECT_EQ(Lines(""), L{});
    EXPECT_EQ(Lines("a"), L{"a"});
    EXPECT_EQ(Lines("a\r\nb\r\n"), (L{"a", "b"}));
    EXPECT_EQ(Lines("a\nb\n"), (L{"a", "b"}));
    EXPECT_EQ(Lines("a\rb"), (L{"a", "b"}));
    EXPECT_EQ(Lines("a\r\r\n"), (L{"a", ""})); // the writer's separator line
    // LF ends "a", CR LF together end an empty line, and "b" runs to the end of the text.
    EXPECT_EQ(Lines("a\n\r\nb"), (L{"a", "", "b"}));
    EXPECT_EQ(Lines("\r\n"), L{""});
    EXPECT_EQ(Lines("a\n\rb"), (L{"a", "", "b"})); // LF then CR are two line ends
}

// A line end at every place of the first bytes of a line, after bytes that lie next to CR and LF
// in value or differ from them in the high bit alone.
TEST(LineSource, FindsTheLineEndAtEveryPlaceAmongBytesNearIt) {
    using L = std::vector<std::string>;
    // The length 10 must be given, since the string would otherwise stop after six bytes, at the
    // zero byte. The "a" is a literal of its own because a hex escape takes in the hex digits that
    // follow it: \x8ca would be one escape.
    const std::string near("\x0b\x0c\x0e\x8d\x8a\x09\x00\xff\x8c"
                           "a",
                           10);
    // Length 12, for example, gives the ten bytes and then the first two again, so the line end
    // moves through positions 0 to 80 with changing neighbours before it.
    for (std::size_t length = 0; length <= 80; ++length) {
        std::string line;
        for (std::size_t i = 0; i < length; ++i) {
            line += near[i % near.size()];
        }
        for (const char* end : {"\r", "\n", "\r\n"}) {
            SCOPED_TRACE(testing::Message()
                         << length << " bytes, then " << (end[0] == '\n' ? "LF" : "CR"));
            // The "x" shows that reading goes on right after the line end: if CR LF counted as two
            // ends, an empty line would stand before it.
            EXPECT_EQ(Lines(line + end + "x"), (L{line, "x"}));
        }
    }
}

TEST(LineSink, EndsEveryLineWithCrLf) {
    zelvo::vbrt::LineSink sink;
    sink.WriteLine("VERSION 4.00");
    sink.WriteIndented(3, "Caption = \"x\"");
    // An empty line still adds its CR LF, which is why the expected text ends with two of them.
    sink.WriteLine("");
    EXPECT_EQ(sink.Text(), "VERSION 4.00\r\n   Caption = \"x\"\r\n\r\n");
}

// A missing file in a folder that exists gives 53, a missing folder on the way gives 76, and a
// path that exists but is no regular file gives 75. /dev/zero is such a path, and has no end to
// read to.
TEST(ReadWholeFile, ReportsThePlatformErrors) {
    TempDir dir;
    EXPECT_ZELVO_ERROR(zelvo::vbrt::ReadWholeFile(dir.File("missing.frm")), 53, "Zlv32");
    EXPECT_ZELVO_ERROR(zelvo::vbrt::ReadWholeFile(dir.File("no/such/folder.frm")), 76, "Zlv32");
    EXPECT_ZELVO_ERROR(zelvo::vbrt::ReadWholeFile(dir.path().string()), 75, "Zlv32");
    EXPECT_ZELVO_ERROR(zelvo::vbrt::ReadWholeFile("/dev/zero"), 75, "Zlv32");
    // The explicit length keeps the zero byte and the "y" after it, so a read that treated the
    // content as a C string would be caught.
    WriteBytes(dir.File("a.frm"), std::string("x\0y", 3));
    EXPECT_EQ(zelvo::vbrt::ReadWholeFile(dir.File("a.frm")), std::string("x\0y", 3));
    // A bound the file reaches is no bound it passes.
    EXPECT_EQ(zelvo::vbrt::ReadWholeFile(dir.File("a.frm"), 3), std::string("x\0y", 3));
    // Three bytes against a bound of two: the read fails instead of returning the first two bytes.
    EXPECT_ZELVO_ERROR(zelvo::vbrt::ReadWholeFile(dir.File("a.frm"), 2), 7, "Zlv32");
}

TEST(ReplaceFile, KeepsTheOldFileWhenTheSaveFails) {
    TempDir dir;
    const auto target = dir.File("Form1.frm");
    WriteBytes(target, "old");
    ::chmod(target.c_str(), 0640);
    zelvo::vbrt::ReplaceFile(target, "new");
    EXPECT_EQ(ReadBytes(target), "new");
    struct stat info {};
    ::stat(target.c_str(), &info);
    // st_mode holds the file type too; the mask leaves the permission bits, which must have
    // outlived the save.
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    EXPECT_ZELVO_ERROR(zelvo::vbrt::ReplaceFile(dir.path().string(), "x"), 75, "Zlv32");
    if (::geteuid() != 0) { // root writes into read-only folders
        // No new file can be put there: the file, which may be written, is written in place.
        const TempDir state;
        // Until the end of this block, anything the saves put under XDG_STATE_HOME lands in a
        // temporary folder and not in the user's own.
        const testing_support::VariablesScope stateHome("XDG_STATE_HOME", state.path().string());
        ::chmod(dir.path().c_str(), 0555);
        zelvo::vbrt::ReplaceFile(target, "in place");
        ::chmod(dir.path().c_str(), 0755);
        EXPECT_EQ(ReadBytes(target), "in place");
        ::chmod(target.c_str(), 0440);
        ::chmod(dir.path().c_str(), 0555);
        // With the file at 0440 and the folder at 0555, neither a new file nor a write in place is
        // possible, so the earlier content has to stay. The folder gets 0755 back afterwards
        // because deleting its files needs write permission on it.
        EXPECT_ZELVO_ERROR(zelvo::vbrt::ReplaceFile(target, "lost"), 70, "Zlv32");
        ::chmod(dir.path().c_str(), 0755);
        EXPECT_EQ(ReadBytes(target), "in place");
    }
}

} // namespace

namespace {

// A file is read in blocks of 1 MB: lines and line ends that straddle a block read the same as
// from the whole text.
TEST(LineSource, ReadsAFileAcrossItsBlocksAsTheWholeText) {
    constexpr std::size_t Block = std::size_t{1} << 20;
    const std::string longLine(Block + 10, 'x');
    // Block is 1048576. Block - 1 letters put the CR in the last byte of the first block and its
    // LF in the first byte of the second. Block letters put a lone LF at offset 1048576. Block - 2
    // letters and CR LF fill exactly one block, so the end must be noticed without a further line.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"CRLF split between blocks", std::string(Block - 1, 'a') + "\r\nb\r\n"},
        {"CR ends the first block", std::string(Block - 1, 'a') + "\rb"},
        {"LF starts the second block", std::string(Block, 'a') + "\nb"},
        {"a line longer than a block", "a\r\n" + longLine + "\r\n" + longLine},
        {"the last line end ends the file", std::string(Block - 2, 'a') + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteBytes(dir.File("f"), c.text);
        auto source = zelvo::vbrt::LineSource::OpenFile(dir.File("f"));
        EXPECT_EQ(source.Size(), c.text.size());
        std::vector<std::string> lines;
        while (!source.AtEnd()) {
            lines.emplace_back(source.ReadLine());
        }
        EXPECT_EQ(lines, Lines(c.text));
    }
    TempDir dir;
    EXPECT_ZELVO_ERROR(zelvo::vbrt::LineSource::OpenFile(dir.File("missing")), 53, "Zlv32");
    EXPECT_ZELVO_ERROR(zelvo::vbrt::LineSource::OpenFile(dir.path().string()), 75, "Zlv32");
}

} // namespace

namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// The lowest free descriptor number: one that an operation leaves open keeps it taken.
int LowestFreeDescriptor() {
    // open returns the lowest number not in use, so the number itself is the result, and the
    // descriptor can be closed again before the return.
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(fd);
    return fd;
}

TEST(TextFile, EveryWayThroughAFileLeavesNoDescriptorOpen) {
    using zelvo::vbrt::LineSource;
    TempDir dir;
    const auto file = dir.File("Form1.frm");
    WriteBytes(file, "a\r\nb\r\n");
    // The lambdas refer to file and dir and run in the loop below, after the linked and read-only
    // files have been made.
    const struct {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"lines read to the end",
         [&] {
             auto source = LineSource::OpenFile(file);
             while (!source.AtEnd()) {
                 source.ReadLine();
             }
         }},
        {"lines left unread",
         [&] {
             EXPECT_EQ(LineSource::OpenFile(file).ReadLine(), "a");
         }},
        {"a line source moved",
         [&] {
             auto source = LineSource::OpenFile(file);
             // Both sources end with the lambda, and by then the descriptor must be closed,
             // whichever of them holds it.
             LineSource moved(std::move(source));
             EXPECT_EQ(moved.ReadLine(), "a");
         }},
        {"a whole file",
         [&] {
             EXPECT_EQ(zelvo::vbrt::ReadWholeFile(file), "a\r\nb\r\n");
         }},
        {"a folder opened to read",
         [&] {
             EXPECT_ZELVO_ERROR(zelvo::vbrt::ReadWholeFile(dir.path().string()), 75, "Zlv32");
         }},
        {"a replacement committed",
         [&] {
             zelvo::vbrt::ReplaceFile(file, "a\r\nb\r\n");
         }},
        {"a replacement abandoned",
         [&] {
             // Nothing commits the replacement, so it is dropped at the end of the lambda; the
             // check after the loop shows that "lost" did not reach the file.
             zelvo::vbrt::FileReplacement replacement(file);
             replacement.Write("lost");
         }},
        {"a hard-linked file written in place",
         [&] {
             zelvo::vbrt::ReplaceFile(dir.File("Linked.frm"), "x");
         }},
        {"a save through a symbolic link",
         [&] {
             zelvo::vbrt::ReplaceFile(dir.File("Link.frm"), "x");
         }},
        {"a read-only file refused",
         [&] {
             EXPECT_ZELVO_ERROR(zelvo::vbrt::ReplaceFile(dir.File("ReadOnly.frm"), "x"), 70,
                                "Zlv32");
         }},
    };
    WriteBytes(dir.File("Linked.frm"), "old");
    ::link(dir.File("Linked.frm").c_str(), dir.File("Other.frm").c_str());
    WriteBytes(dir.File("Real.frm"), "old");
    ::symlink("Real.frm", dir.File("Link.frm").c_str());
    WriteBytes(dir.File("ReadOnly.frm"), "old");
    ::chmod(dir.File("ReadOnly.frm").c_str(), 0444);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so one leak is not blamed on the next. If 3 is free before and
        // the case leaves 3 open, the second call gives 4.
        const int before = LowestFreeDescriptor();
        c.run();
        EXPECT_EQ(LowestFreeDescriptor(), before);
    }
    EXPECT_EQ(ReadBytes(file), "a\r\nb\r\n");
}

} // namespace
