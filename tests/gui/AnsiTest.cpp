// The one conversion between module text (Windows-1252 bytes) and the widgets' text.
#include "gui/Ansi.h"

#include <gtest/gtest.h>
#include <string>

#include "QtPrinting.h"

namespace {

using zelvo::gui::FromAnsi;
using zelvo::gui::ToAnsi;

// Each row is checked in both directions, so a row belongs here only if its text comes back whole;
// a character that turns into another on the way needs a test of its own.
TEST(AnsiTest, CodePageCharactersConvertBothWays) {
    const struct {
        const char* name;
        std::string ansi;
        QString shown;
    } cases[] = {
        {"plain text", "Option Explicit\r\n", QStringLiteral("Option Explicit\r\n")},
        {"e acute", "caf\xE9", QStringLiteral("caf\u00E9")},
        {"euro and quotes of the 0x80 row", "\x80 \x93x\x94",
         QStringLiteral("\u20AC \u201Cx\u201D")},
        {"no-break space and y diaeresis", "a\xA0\xFF", QStringLiteral("a\u00A0\u00FF")},
        {"empty", "", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FromAnsi(c.ansi), c.shown);
        EXPECT_EQ(ToAnsi(c.shown), c.ansi);
    }
}

TEST(AnsiTest, EveryByteRoundTripsTheUnassignedOnesIncluded) {
    std::string all;
    // The zero byte is left out, so one pass adds 255 bytes.
    for (int byte = 1; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    // Longer than one block of the converter.
    std::string text;
    // 78 passes give 19890 bytes, so the loop ends after the 79th with 20145.
    while (text.size() < 20000) {
        text += all;
    }
    const QString shown = FromAnsi(text);
    // One UTF-16 unit for each byte: a byte lost or doubled where two blocks meet changes the
    // length.
    EXPECT_EQ(shown.size(), static_cast<qsizetype>(text.size()));
    EXPECT_EQ(ToAnsi(shown), text);
    // The bytes the code page leaves unassigned read as the code points of their values.
    EXPECT_EQ(FromAnsi("\x81\x8D\x8F\x90\x9D"), QStringLiteral("\u0081\u008D\u008F\u0090\u009D"));
}

TEST(AnsiTest, ACharacterOutsideTheCodePageBecomesAQuestionMark) {
    const struct {
        const char* name;
        QString shown;
        std::string ansi;
    } cases[] = {
        {"Hungarian o double acute", QStringLiteral("Erd\u0151s"), "Erd?s"},
        {"one character beyond the basic plane", QString::fromUtf8("a\xF0\x9F\x98\x80z"), "a?z"},
        {"a C1 control the code page assigns elsewhere", QStringLiteral("\u0080"), "?"},
        {"CJK between code page characters", QStringLiteral("\u00E9\u4E2D\u00E9"), "\xE9?\xE9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToAnsi(c.shown), c.ansi);
    }
}

} // namespace
