#include "windows/ListOrder.h"
#include "vbrt/CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int Sign(int value) {
    return (value > 0) - (value < 0);
}

struct Case {
    const char* name;
    std::string a;
    std::string b;
    int expected; // -1: a sorts first, 0: equal, 1: b sorts first
};

TEST(ListOrderTest, ComparesTextsAsSortedListsOrderThem) {
    const Case cases[] = {
        // Letter case is ignored, in the whole ANSI code page.
        {"ascii case", "abc", "ABC", 0},
        {"folded letter decides", "B", "a", 1},
        {"accented capitals", "\xC9T\xC9", "\xE9t\xE9", 0},
        {"s caron", "\x8A", "\x9A", 0},
        // A text that starts another sorts first.
        {"empty first", "", "a", -1},
        {"prefix first", "Sub", "Sub A", -1},
        // Non-letters before digits before letters, whatever their codes.
        {"blank before letter", "Sub A", "SubA", -1},
        {"underscore before digit", "Command1_Click", "Command10", -1},
        {"bracket before digit", "[x", "0", -1},
        {"tilde before letter", "~", "a", -1},
        {"division sign is no letter", "\xF7", "a", -1},
        {"digit before letter", "9", "a", -1},
        // Within a kind, by folded code: digits are not read as numbers.
        {"digits by code", "Item9", "Item10", 1},
        {"accented after z", "z", "\xE0", -1},
        {"sharp s is a letter after z", "\xDF", "z", 1},
        {"later letter", "Zebra", "apple", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sign(zelvo::CompareListText(c.a, c.b)), c.expected);
        EXPECT_EQ(Sign(zelvo::CompareListText(c.b, c.a)), -c.expected);
    }
}

// The letters of a list are its code page's: a Greek capital is a letter after the digits in
// 1253, where 1252 has a cedilla, no letter; a double-byte character is never split.
TEST(ListOrder, SortsByTheLettersOfTheActiveCodePage) {
    struct PageCase {
        int page;
        std::string a;
        std::string b;
        int expected;
    };
    const PageCase cases[] = {
        {1253, "\xB8", "1", 1},
        {1252, "\xB8", "1", -1},
        {1253, "\xC1", "\xE1", 0},         // alpha in either case
        {1251, "\xC0\xC1", "\xE0\xE1", 0}, // Cyrillic AB
        // Katakana TA (83 5E) before DA (83 5F); the trail byte 5F is no "_" before a digit.
        {932, "\x83\x5E", "\x83\x5F", -1},
        {932, "\x83\x5F", "1", 1},
        // Katakana A (83 41) and YA (83 61): a trail byte is no ASCII letter to fold.
        {932, "\x83\x41", "\x83\x61", -1},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.page);
        const zelvo::vbrt::CodePageScope scope{zelvo::vbrt::CodePage(c.page)};
        EXPECT_EQ(Sign(zelvo::CompareListText(c.a, c.b)), c.expected) << c.a << " " << c.b;
        EXPECT_EQ(Sign(zelvo::CompareListText(c.b, c.a)), -c.expected);
    }
}

} // namespace
