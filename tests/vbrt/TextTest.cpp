/*
 * Checks text comparison, trimming and conversion for bytes in Windows-1252, one byte per
 * character. Case folding goes by the letters of that code page, not by a fixed distance between
 * codes.
 */
#include "vbrt/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(AnyCase, FoldsTheLettersOfTheAnsiCodePage) {
    EXPECT_TRUE(zelvo::vbrt::EqualsAnyCase("Public ", "PUBLIC "));
    EXPECT_TRUE(zelvo::vbrt::EqualsAnyCase("\xC0\xC9\xD6\xDE\x8A\x9F", "\xE0\xE9\xF6\xFE\x9A\xFF"));
    EXPECT_FALSE(zelvo::vbrt::EqualsAnyCase("\xD7", "\xF7")); // multiplication and division signs
    // The two brackets, like the signs above, lie 0x20 apart as many letter pairs do, yet are no
    // letters.
    EXPECT_FALSE(zelvo::vbrt::EqualsAnyCase("[", "{"));
    EXPECT_TRUE(zelvo::vbrt::StartsWithAnyCase("VERSION 4.00", "version"));
    EXPECT_EQ(zelvo::vbrt::FindAnyCase("x = 1 AS y as z", " as "), 5u);
    EXPECT_EQ(zelvo::vbrt::FindAnyCase("abc", "zz"), zelvo::vbrt::npos);
    EXPECT_TRUE(zelvo::vbrt::HasAtAnyCase("Public Sub", 7, "sub"));
    // A position past the end matches nothing, not even the empty text.
    EXPECT_FALSE(zelvo::vbrt::HasAtAnyCase("Sub", 4, ""));
}

TEST(Blanks, AreSpacesOnlyNeverTabs) {
    EXPECT_EQ(zelvo::vbrt::TrimLeadingBlanks("  \tx "), "\tx ");
    EXPECT_EQ(zelvo::vbrt::TrimTrailingBlanks(" x\t  "), " x\t");
    EXPECT_EQ(zelvo::vbrt::TrimBlanks("   "), "");
    EXPECT_EQ(zelvo::vbrt::CountLeadingBlanks("    x"), 4u);
}

TEST(AnsiToUtf8, ConvertsWindows1252) {
    EXPECT_EQ(zelvo::vbrt::AnsiToUtf8("a\x80\xE4\x9F"), "a\xE2\x82\xAC\xC3\xA4\xC5\xB8");
    // 0x81 has no character in Windows-1252 and becomes the control code U+0081.
    EXPECT_EQ(zelvo::vbrt::AnsiToUtf8("\x81"), "\xC2\x81");
}

} // namespace
