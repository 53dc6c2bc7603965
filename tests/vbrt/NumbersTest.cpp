/*
 * Pins the conversions between text and numbers to the platform's rules. Val reads as much of a
 * text as makes a number, while CInt and CLng want the whole text to be one. Values that do not
 * fit the target raise error 6, and text that is no number raises 13.
 */
#include "vbrt/Numbers.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

TEST(Val, ReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"", 0},           {"abc", 0},   {"  12", 12},   {"1 2 3", 123}, {"1200 'x", 1200},
        {"-3.5e2x", -350}, {"&H1F", 31}, {"&HFFFF", -1}, {"&O17", 15},   {"2.5.1", 2.5},
        {"1e", 1},         {"\t7\n", 7}, {".5", 0.5},    {"+4", 4},
    };
    // Blanks inside a number are skipped, so "1 2 3" gives 123, and &HFFFF reads as a signed
    // 16-bit value, -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(zelvo::vbrt::Val(c.text), c.value);
    }
}

TEST(CInt, RoundsHalfToEven) {
    EXPECT_EQ(zelvo::vbrt::CInt(2.5), 2);
    EXPECT_EQ(zelvo::vbrt::CInt(3.5), 4);
    EXPECT_EQ(zelvo::vbrt::CInt(-2.5), -2);
    EXPECT_EQ(zelvo::vbrt::CInt(32767.4), 32767);
    // The range applies to the rounded value: 32767.5 goes to the even 32768, one too many, while
    // 32767.4 above still fits.
    EXPECT_ZELVO_ERROR(zelvo::vbrt::CInt(32767.5), 6, "Zlv32");
    EXPECT_ZELVO_ERROR(zelvo::vbrt::CInt(-32769.0), 6, "Zlv32");
    EXPECT_EQ(zelvo::vbrt::CLng(2147483647.0), 2147483647);
    EXPECT_ZELVO_ERROR(zelvo::vbrt::CLng(2147483648.0), 6, "Zlv32");
}

TEST(CInt, OfTextNeedsANumberAsAWhole) {
    EXPECT_EQ(zelvo::vbrt::CInt(" -5 "), -5);
    EXPECT_EQ(zelvo::vbrt::CInt("+7"), 7);
    EXPECT_EQ(zelvo::vbrt::CInt("1.5"), 2);
    EXPECT_EQ(zelvo::vbrt::CLng("&H10"), 16);
    EXPECT_ZELVO_ERROR(zelvo::vbrt::CInt(""), 13, "Zlv32");
    EXPECT_ZELVO_ERROR(zelvo::vbrt::CInt("x"), 13, "Zlv32");
    EXPECT_ZELVO_ERROR(zelvo::vbrt::CInt("5x"), 13, "Zlv32");
    // A readable number out of range is an overflow, not a type mismatch.
    EXPECT_ZELVO_ERROR(zelvo::vbrt::CInt("40000"), 6, "Zlv32");
}

TEST(ToInt16, NarrowsWithOverflow) {
    EXPECT_EQ(zelvo::vbrt::ToInt16(-32768), -32768);
    EXPECT_ZELVO_ERROR(zelvo::vbrt::ToInt16(32768), 6, "Zlv32");
    EXPECT_ZELVO_ERROR(zelvo::vbrt::ToInt32(int64_t{1} << 31), 6, "Zlv32");
}

TEST(CStr, WritesNumbersAsTheEnvironmentDoes) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},           {-0.0, "0"},        {12, "12"},
        {-259.5, "-259.5"}, {0.25, "0.25"},     {1234.5678, "1234.5678"},
        {1e20, "1E+20"},    {1e-5, "1E-5"},     {0.1 + 0.2, "0.3"},
        {32767, "32767"},   {-32768, "-32768"},
    };
    // As a double, 0.1 + 0.2 lies slightly above 0.3, so the text has to be rounded to fewer
    // digits than would tell the two apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(zelvo::vbrt::CStr(c.value), c.text);
    }
}

} // namespace
