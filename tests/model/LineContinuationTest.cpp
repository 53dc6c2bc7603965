/*
 * Checks both directions of line continuation: CombineBreakLines joins the physical lines of a
 * statement into one text with a list of breaks, and SplitBreakLines writes that text out again
 * using the list. Unchanged texts must come back byte for byte; for edited texts the breaks may
 * move, but no text may be lost. Splitting stores moved positions back into the list, so several
 * tests look at the list after the write as well. The last tests probe the 16-bit limits from both
 * sides.
 */
#include "model/LineContinuation.h"

#include "TestSupport.h"
#include "vbrt/TextFile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using zelvo::clsBreakPositions;
using zelvo::CombineBreakLines;
using zelvo::SplitBreakLines;

// Position is where the "_" stood, counted from 1 in the joined text, which is also where the next
// line's text begins. Spaces is the number of blanks that indented that next line. The comparison
// lets whole lists be checked at once.
struct Break {
    std::int16_t position;
    std::int16_t spaces;
    bool operator==(const Break&) const = default;
};

// GoogleTest prints values through this operator, so a failed comparison shows readable pairs
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Break& b) {
    return out << "(" << b.position << ", " << b.spaces << ")";
}

std::string Crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

std::vector<Break> BreaksOf(const clsBreakPositions& breaks) {
    std::vector<Break> list;
    for (const auto& position : breaks) {
        list.push_back({position->Position, position->Spaces});
    }
    return list;
}

// Joins the first physical line with those that follow it, as the module reader does.
zelvo::CombinedLine Combine(const std::vector<std::string>& lines,
                            zelvo::vbrt::LineSource& source) {
    // CombineBreakLines takes the first line separately and reads only what follows from the
    // source, so the first line has to be consumed beforehand.
    const std::string_view first = source.ReadLine();
    EXPECT_EQ(first, lines.front());
    return CombineBreakLines(first, source);
}

// The breaks are passed by non-const reference because splitting may move their positions; callers
// inspect them afterwards.
std::string Split(std::string_view text, clsBreakPositions& breaks) {
    zelvo::vbrt::LineSink sink;
    SplitBreakLines(text, breaks, sink);
    return sink.TakeText();
}

struct Layout {
    const char* name;
    std::vector<std::string> lines; // the statement's physical lines
    std::string text;
    std::vector<Break> breaks;
};

// In the first layout "x = 1 + _" puts the underscore at 9. The 8 characters before it stay, the
// indent of 4 is dropped, and "2 + _" puts the next underscore at 8 + 5 = 13. A line holding
// nothing but "_" adds no text, so two breaks can share position 5.
const std::vector<Layout> Layouts = {
    {"three lines, indented differently",
     {"x = 1 + _", "    2 + _", "  3"},
     "x = 1 + 2 + 3",
     {{9, 4}, {13, 2}}},
    {"header of two lines",
     {"Private Sub Fill(ByVal a As Long, _", "        ByVal b As Long)"},
     "Private Sub Fill(ByVal a As Long, ByVal b As Long)",
     {{35, 8}}},
    {"indented first line keeps its blanks", {"    s = a & _", "b"}, "    s = a & b", {{13, 0}}},
    {"a continuation line of only the underscore",
     {"x = _", "  _", "1"},
     "x = 1",
     {{5, 2}, {5, 0}}},
    {"tabs are not blanks", {"x = _", "\t1"}, "x = \t1", {{5, 0}}},
    // A comment of underscores ends in "_" too: it and the code line after it are written apart.
    {"comment of underscores", {"'_____", "x = 1"}, "'____x = 1", {{6, 0}}},
};

TEST(LineContinuationTest, JoinsAndWritesBackEachLayout) {
    for (const Layout& layout : Layouts) {
        SCOPED_TRACE(layout.name);
        // The extra "End Sub" line shows that joining stops at the first line without a
        // continuation and leaves the next one unread.
        zelvo::vbrt::LineSource source(Crlf(layout.lines) + "End Sub\r\n");
        const auto combined = Combine(layout.lines, source);
        EXPECT_EQ(combined.Text, layout.text);
        ASSERT_TRUE(combined.BreakPositions);
        EXPECT_EQ(BreaksOf(*combined.BreakPositions), layout.breaks);
        EXPECT_EQ(source.ReadLine(), "End Sub");

        EXPECT_EQ(Split(combined.Text, *combined.BreakPositions), Crlf(layout.lines));
        // Writing an unedited text must leave its breaks where they were, or the layout would
        // drift from save to save.
        EXPECT_EQ(BreaksOf(*combined.BreakPositions), layout.breaks);
    }
}

TEST(LineContinuationTest, ContinuationOnTheFileLastLineEndsTheText) {
    zelvo::vbrt::LineSource source("x = 1 + _\r\n  2 + _\r\n");
    const auto combined = Combine({"x = 1 + _"}, source);
    EXPECT_EQ(combined.Text, "x = 1 + 2 + ");
    // The last "_" has nothing after it, yet still gets a break: position 13 lies just past the 12
    // characters of text, with no indent.
    EXPECT_EQ(BreaksOf(*combined.BreakPositions), (std::vector<Break>{{9, 2}, {13, 0}}));
    EXPECT_TRUE(source.AtEnd());

    zelvo::vbrt::LineSource alone("x = _");
    EXPECT_EQ(Combine({"x = _"}, alone).Text, "x = ");
}

// A text edited after its breaks were stored: stored holds the old breaks, lines the expected
// output and positionsAfter what splitting leaves in the list.
struct Changed {
    const char* name;
    std::string text;
    std::vector<Break> stored;
    std::vector<std::string> lines;
    std::vector<std::int16_t> positionsAfter;
};

TEST(LineContinuationTest, ChangedTextsAreBrokenAtBlanksWithoutLosingText) {
    // A break searches left for a blank, but no further than the start of its own physical line.
    // In "x = 12345 + 2" position 9 falls inside the number, so it moves to 5, right after the
    // blank at 4. Values out of range are first brought into it: 40 is cut to the text's end and
    // then moves to 5, -4 becomes 1, a negative indent becomes 0, and a break before its
    // predecessor is raised to the same position.
    const std::vector<Changed> cases = {
        {"break moves left to the nearest blank",
         "x = 100 + 2",
         {{9, 4}},
         {"x = 100 _", "    + 2"},
         {9}},
        {"text grew before the break", "x = 12345 + 2", {{9, 4}}, {"x = _", "    12345 + 2"}, {5}},
        {"moved position is kept for the next write",
         "total = abc + d",
         {{12, 1}},
         {"total = _", " abc + d"},
         {9}},
        // No blank left of the break within its line: the break stays where it was stored.
        {"no blank before it in the text", "abcdef", {{4, 2}}, {"abc_", "  def"}, {4}},
        // An "_" that followed no blank in the file moves too: the text stays the same.
        {"read from an underscore after a non-blank",
         "Call F(a,b)",
         {{10, 2}},
         {"Call _", "  F(a,b)"},
         {6}},
        {"no blank within its own physical line",
         "a bcdefgh",
         {{3, 0}, {6, 1}},
         {"a _", "bcd_", " efgh"},
         {3, 6}},
        // Breaks the text no longer has room for still write every byte, on lines of their own.
        {"break beyond the end of a shortened text", "x = 1", {{40, 2}}, {"x = _", "  1"}, {5}},
        {"break at position 1", "x = 1", {{1, 3}}, {"_", "   x = 1"}, {1}},
        {"break before the previous one", "a b c", {{5, 0}, {2, 1}}, {"a b _", "_", " c"}, {5, 5}},
        {"negative position and spaces", "a b", {{-4, -2}}, {"_", "a b"}, {1}},
    };
    for (const Changed& c : cases) {
        SCOPED_TRACE(c.name);
        clsBreakPositions breaks;
        for (const Break& b : c.stored) {
            const auto added = breaks.Add();
            added->Position = b.position;
            added->Spaces = b.spaces;
        }
        // This has to run before the positions are collected, since the split is what adjusts
        // them.
        EXPECT_EQ(Split(c.text, breaks), Crlf(c.lines));
        std::vector<std::int16_t> after;
        for (const auto& position : breaks) {
            after.push_back(position->Position);
        }
        EXPECT_EQ(after, c.positionsAfter);
    }
}

TEST(LineContinuationTest, WithoutBreaksTheTextIsOneLine) {
    clsBreakPositions breaks;
    EXPECT_EQ(Split("  x = 1", breaks), "  x = 1\r\n");
}

TEST(LineContinuationTest, LongJoinedTextsOverflow) {
    struct Case {
        const char* name;
        std::string file;
    };
    std::string manyLines = "x = _\r\n";
    for (int i = 0; i < 100000; ++i) {
        manyLines += "_\r\n";
    }
    manyLines += "1\r\n";
    std::string longLines = "x = _\r\n";
    for (int i = 0; i < 20000; ++i) {
        longLines += "a + _\r\n";
    }
    // Each file breaks a different limit. In the first the text stays "x = 1", so the number of
    // breaks overflows; in the second 20,001 breaks would fit, but 4 characters a line take the
    // positions to about 80,000. The third has its underscore at 32,769, and the fourth an indent
    // of 40,000.
    const std::vector<Case> cases = {
        {"100,000 continuation lines", manyLines},
        {"positions beyond 16 bits", longLines},
        {"first line beyond 16 bits", std::string(32767, 'a') + " _\r\n1\r\n"},
        {"indentation beyond 16 bits", "x = _\r\n" + std::string(40000, ' ') + "1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zelvo::vbrt::LineSource source(c.file);
        const std::string_view first = source.ReadLine();
        EXPECT_ZELVO_ERROR(CombineBreakLines(first, source), 6,
                           "Zelvo.clsModule.CombineBreakLines");
    }
}

TEST(LineContinuationTest, TheLongestPositionsFit) {
    // 32,767 continuation lines and a break at position 32,767 are still within 16 bits.
    std::string file = std::string(32765, 'a') + " _\r\n";
    // Adds 32,766 lines, which together with the first line's "_" makes 32,767 breaks. The first
    // underscore stands at 32,765 + 2 = 32,767 and the lone ones add no text, so all breaks share
    // that position.
    for (int i = 1; i < 32767; ++i) {
        file += "_\r\n";
    }
    file += "b\r\n";
    zelvo::vbrt::LineSource source(file);
    const std::string_view first = source.ReadLine();
    const auto combined = CombineBreakLines(first, source);
    ASSERT_EQ(combined.BreakPositions->Count(), 32767);
    EXPECT_EQ(combined.BreakPositions->BreakPosition(1)->Position, 32767);
    // 32,765 letters, the blank before the underscore and the final "b".
    EXPECT_EQ(combined.Text.size(), 32767u);
    EXPECT_EQ(Split(combined.Text, *combined.BreakPositions), file);
}

} // namespace
