/*
 * Checks PeriodFont, which reads a text table of strikes and character advances and measures lines
 * from it. A point size picks a strike, and that strike picks the column of advances to sum.
 */
#include "platform/PeriodFont.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/Toolkit.h"
#include "vbrt/Error.h"

namespace {

// Three strikes as the shipped table gives them, and a few characters of each.
constexpr const char* SmallTable = "# a comment\r\n"
                                   "strike 13 11\r\n"
                                   "strike 16 13\r\n"
                                   "strike 20 16\r\n"
                                   "\r\n"
                                   "U+0041 7 9 11\r\n"
                                   "U+003F 6 7 9\r\n"
                                   "U+20AC 6 7 9\r\n";

// Points become pixels at 96 per 72, and the nearest ascent, the second number of a strike line,
// wins. For 11 points that is 14.67: 1.33 from 16 but 1.67 from 13, so the 20 pixel strike is
// taken.
TEST(PeriodFont, TakesTheStrikeWhoseAscentIsNearestThePointSize) {
    const zelvo::PeriodFont font{SmallTable};
    struct Case {
        double points;
        int pixels;
    };
    const Case cases[] = {
        {8.25, 13}, // 11 pixels of ascent at 96 dots per inch
        {6, 13},    // below the smallest strike
        {9, 13},    // 12 pixels: a tie between 11 and 13 takes the smaller
        {10, 16},   {11, 20}, {12, 20}, {72, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(font.StrikeFor(c.points).Pixels, c.pixels);
    }
}

// Each character line has one advance per strike, in strike order. "AB" gives 7 + 6, because B is
// not in the table and counts as U+003F; byte 0x80 is looked up as U+20AC.
TEST(PeriodFont, SumsTheAdvancesOfALineInTheFontsStrike) {
    const zelvo::PeriodFont font{SmallTable};
    struct Case {
        const char* name;
        const char* line;
        zelvo::Font font;
        std::int32_t pixels;
    };
    const Case cases[] = {
        {"two capitals", "AA", {}, 14},
        {"bold adds a pixel to each", "AA", {"MS Sans Serif", 8.25, true}, 16},
        {"a larger strike", "A", {"MS Sans Serif", 12, false}, 11},
        {"a byte of the code page's upper half", "\x80", {}, 6},
        {"a character the font lacks is its question mark", "AB", {}, 13},
        {"nothing", "", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(font.LineWidth(c.line, c.font), c.pixels);
    }
}

// The fourth table has two advances for a single strike: a count that does not match is refused,
// not cut short.
TEST(PeriodFont, RefusesATableItCannotRead) {
    for (const char* table : {"", "U+0041 7\n", "strike 13\n", "strike 13 11\nU+0041 7 9\n",
                              "strike 13 11\nU+00Z1 7\n", "strike x 11\n"}) {
        SCOPED_TRACE(table);
        EXPECT_ZELVO_ERROR(zelvo::PeriodFont{table}, zelvo::vbrt::err::InvalidArgument,
                           "Zelvo.PeriodFont");
    }
}

TEST(PeriodFont, NamesTheDesktopFontInAnyCase) {
    // A default Font counts as the desktop font.
    EXPECT_TRUE(zelvo::PeriodFont::Names({}));
    EXPECT_TRUE(zelvo::PeriodFont::Names({"ms sans serif", 8.25, false}));
    EXPECT_FALSE(zelvo::PeriodFont::Names({"Arial", 8.25, false}));
}

} // namespace
