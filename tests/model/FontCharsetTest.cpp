/*
 * Builds small form texts with a font charset in up to three places and checks which one
 * FormFontCharset picks. Form writes the text for each row of the case table, and the result is
 * compared as an optional, so a form where no font decides must give an empty value rather than a
 * default number.
 */
#include "model/FontCharset.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace {

// A form whose own font names `own` and whose two controls' fonts name `first` and `second`
// (none where nothing is given).
std::string Form(std::optional<int> own, std::optional<int> first, std::optional<int> second) {
    // An empty charset leaves out the whole Font block, so "no font" is tested rather than a font
    // without a Charset line.
    const auto font = [](std::optional<int> charset, const std::string& indent) {
        return charset ? indent + "BeginProperty Font\r\n" + indent +
                             "   Charset = " + std::to_string(*charset) + "\r\n" + indent +
                             "EndProperty\r\n"
                       : std::string();
    };
    // The second label sits inside a frame, so its font is found only by a search that goes below
    // the form's direct children.
    return "VERSION 5.00\r\nBegin VB.Form frmA\r\n   Caption = \"A\"\r\n" + font(own, "   ") +
           "   Begin VB.Label lblA\r\n" + font(first, "      ") + "   End\r\n" +
           "   Begin VB.Frame fraB\r\n      Begin VB.Label lblB\r\n" + font(second, "         ") +
           "      End\r\n   End\r\nEnd\r\nAttribute VB_Name = \"frmA\"\r\n"
           "Private Sub x()\r\n    Charset = 161\r\nEnd Sub\r\n";
}

TEST(FormFontCharset, TakesTheFormsOwnFontFirstThenTheFirstControlsThatNamesACodePage) {
    struct Case {
        const char* name;
        std::optional<int> own, first, second, expected;
    };
    // In the ANSI row, 0 on the form and 1 on the first label are both passed over, and 238 comes
    // from the nested label.
    const Case cases[] = {
        {"the form's own", 161, 204, 238, 161},
        {"the first control's", std::nullopt, 204, 238, 204},
        {"ANSI names none", 0, 1, 238, 238},
        {"symbol, Mac and OEM name none", 2, 77, 255, std::nullopt},
        // The code's "Charset = 161" is no font's.
        {"no font names one", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zelvo::FormFontCharset(
                      std::make_shared<const std::string>(Form(c.own, c.first, c.second))),
                  c.expected);
    }
}

} // namespace
