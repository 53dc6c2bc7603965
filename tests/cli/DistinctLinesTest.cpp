// Lines taken from blocks however a writer cuts them, and numbered by their bytes.
#include "cli/DistinctLines.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

using zelvo::cli::DistinctLines;
using zelvo::cli::LineLength;
using zelvo::cli::PatchLineLength;
using zelvo::cli::ReaderLineLength;

namespace {

class Collected final : public zelvo::cli::BlockLines {
public:
    explicit Collected(LineLength length) : BlockLines(length) {}
    std::vector<std::string> Lines;

private:
    void TakeLine(std::string_view line) override { Lines.emplace_back(line); }
};

std::vector<std::string> WholeLines(std::string_view text, LineLength length) {
    std::vector<std::string> lines;
    zelvo::cli::ForEachLine(text, length, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

// Every cut of the text into two blocks, and blocks of one byte each, give the lines the whole
// text gives: a CR that ends a block keeps the LF the next one starts with.
TEST(BlockLines, GiveTheLinesOfTheWholeTextWhereverTheBlocksEnd) {
    const std::string texts[] = {"a\r\nb\rc\nd", "\r\r\n\r\r", "ab\r\n\r\ncd\r", "x", "\n\n\r"};
    for (const LineLength length : {ReaderLineLength, PatchLineLength}) {
        for (const std::string_view text : texts) {
            SCOPED_TRACE(std::string(text) + (length == ReaderLineLength ? " read" : " patched"));
            const auto expected = WholeLines(text, length);
            for (std::size_t cut = 0; cut <= text.size(); ++cut) {
                Collected lines(length);
                lines.Write(text.substr(0, cut));
                lines.Write(text.substr(cut));
                lines.Finish();
                EXPECT_EQ(lines.Lines, expected) << "cut at " << cut;
            }
            Collected bytes(length);
            for (const char c : text) {
                bytes.Write(std::string_view(&c, 1));
            }
            bytes.Finish();
            EXPECT_EQ(bytes.Lines, expected);
        }
    }
}

// A line is the same only with the same line end: one that another starts with, or that starts
// with another, is a line of its own.
TEST(DistinctLines, NumberEachLineByItsBytesAndItsLineEnd) {
    std::string text = "ab\r\nab\rab\nab\r\nab";
    for (int i = 0; i < 100; ++i) {
        text += "\nline " + std::to_string(i);
    }
    text += "\n";
    const DistinctLines read(text, ReaderLineLength);
    EXPECT_EQ(read.Count(), 103U);
    EXPECT_EQ(read.Find("ab\r\n"), 0U);
    EXPECT_EQ(read.Find("ab\r"), 1U);
    EXPECT_EQ(read.Find("ab\n"), 2U);
    EXPECT_EQ(read.Find("ab"), DistinctLines::None);
    EXPECT_EQ(read.Find("line 99\n"), 102U);
    EXPECT_EQ(read.Find("line 9"), DistinctLines::None);
    EXPECT_EQ(read.Find("line 100\n"), DistinctLines::None);
    // Patch ends lines at LF alone: a CR is a byte of its line.
    const DistinctLines patched("ab\r\nab\rab\nab", PatchLineLength);
    EXPECT_EQ(patched.Count(), 3U);
    EXPECT_EQ(patched.Find("ab\rab\n"), 1U);
    EXPECT_EQ(patched.Find("ab"), 2U);
    EXPECT_EQ(patched.Find("ab\r"), DistinctLines::None);
}

} // namespace
