// The one conversion between module text (Windows-1252 bytes) and the widgets' text.
#include "gui/Ansi.h"

#include <gtest/gtest.h>
#include <string>

#include "QtPrinting.h"
#include "vbrt/Error.h"

namespace {

using zelvo::gui::FromAnsi;
using zelvo::gui::ToAnsi;

// Each row is checked in both directions, so a byte that reads correctly but is written back as
// another one fails too. In the third row byte 80 must read as U+20AC and U+20AC must give byte 80
// again.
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
        // The null QString of the last row compares equal to an empty one, so either result of the
        // conversion passes.
        EXPECT_EQ(FromAnsi(c.ansi), c.shown);
        EXPECT_EQ(ToAnsi(c.shown), c.ansi);
    }
}

TEST(AnsiTest, EveryByteRoundTripsTheUnassignedOnesIncluded) {
    std::string all;
    // Zero is left out, so one copy holds the 255 byte values from 1 to 255.
    for (int byte = 1; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    // Longer than one block of the converter.
    std::string text;
    // The loop stops at 79 copies, 20145 bytes.
    while (text.size() < 20000) {
        text += all;
    }
    const QString shown = FromAnsi(text);
    // size() counts UTF-16 units, so this demands exactly one unit for a byte: none dropped, none
    // turned into a surrogate pair.
    EXPECT_EQ(shown.size(), static_cast<qsizetype>(text.size()));
    EXPECT_EQ(ToAnsi(shown), text);
    // The bytes the code page leaves unassigned read as the code points of their values.
    EXPECT_EQ(FromAnsi("\x81\x8D\x8F\x90\x9D"), QStringLiteral("\u0081\u008D\u008F\u0090\u009D"));
}

// Never "?" in their place: the text is refused, naming what the code page cannot hold.
TEST(AnsiTest, ACharacterOutsideTheCodePageIsRefusedByName) {
    // The field named lists the refused code points in order of first appearance. In the Greek row
    // the U+03A9 after the blank is not listed again, and U+1F600 is one name although QString
    // stores it as two units.
    const struct {
        const char* name;
        QString shown;
        std::string named;
    } cases[] = {
        {"Greek after German and the euro, each named once",
         QStringLiteral("Gr\u00FC\u00DFe \u20AC \u03A9\u03BC\u03AD\u03B3\u03B1 \u03A9"),
         "U+03A9 U+03BC U+03AD U+03B3 U+03B1"},
        {"Hungarian o double acute", QStringLiteral("Erd\u0151s"), "U+0151"},
        {"one character beyond the basic plane", QString::fromUtf8("a\xF0\x9F\x98\x80z"),
         "U+1F600"},
        {"a C1 control the code page assigns elsewhere", QStringLiteral("\u0080"), "U+0080"},
        {"CJK between code page characters", QStringLiteral("\u00E9\u4E2D\u00E9"), "U+4E2D"},
        {"more than are named",
         QStringLiteral("\u0410\u0411\u0412\u0413\u0414\u0415\u0416\u0417\u0418\u0419"),
         "U+0410 U+0411 U+0412 U+0413 U+0414 U+0415 U+0416 U+0417 and 2 more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const std::string converted = ToAnsi(c.shown);
            // Reached only if nothing was thrown; the failure is not fatal, so the remaining rows
            // still run.
            ADD_FAILURE() << "converted to " << converted;
        } catch (const zelvo::vbrt::Refusal& refusal) {
            EXPECT_EQ(refusal.Number, zelvo::vbrt::err::InvalidArgument);
            EXPECT_EQ(std::string(refusal.what()),
                      "The code page Windows-1252 cannot hold these characters: " + c.named);
        }
    }
}

} // namespace
