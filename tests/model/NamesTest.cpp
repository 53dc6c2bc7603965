/*
 * Checks two text helpers against tables: one gives the reason why a text cannot be a name, or an
 * empty text if it can, and the other lists the words of a code line.
 */
#include "model/Names.h"

#include "model/CodeText.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

using zelvo::names::WhyNoName;

// Only the first reason found is given: "{{Object}}" fails at its first character, so its braces
// are not reported. Forty characters are still allowed, and reserved words match in any case.
TEST(Names, TellWhyATextIsNoName) {
    struct Case {
        std::string name;
        const char* why;
    };
    const Case cases[] = {
        {"cmdOK_Click2", ""},
        {std::string(40, 'a'), ""},
        {"", "it is empty"},
        {"_cmd", "it does not begin with a letter"},
        {"1st", "it does not begin with a letter"},
        {"cmd-OK", "it holds \"-\", which is no letter, digit or \"_\""},
        {"a b", "it holds \" \", which is no letter, digit or \"_\""},
        {"{{Object}}", "it does not begin with a letter"},
        // Any letter of the code page is a letter of a name; its other signs are not.
        {"Caf\xe9", ""},
        {"a\xd7"
         "b",
         "it holds \"\xd7\", which is no letter, digit or \"_\""},
        {std::string(41, 'a'), "it is longer than 40 characters"},
        {"eND", "it is a reserved word"},
    };
    for (const auto& [name, why] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(WhyNoName(name), why);
    }
}

// A dot separates words, an underscore does not, and numbers count. A doubled quote stays inside
// its literal, and an unclosed literal runs to the end of the line.
TEST(Names, TheWordsOfALineAreThoseOfItsCodeOutsideLiterals) {
    using Words = std::vector<std::string_view>;
    const struct {
        const char* line;
        Words words;
    } cases[] = {
        {"PFBoolVal = (PFBool.Value = 1)", {"PFBoolVal", "PFBool", "Value", "1"}},
        {"Set gBase = New clsMailText ' PFBool", {"Set", "gBase", "New", "clsMailText"}},
        {"MsgBox \"PFBool \"\"x\"\" is\" & sText", {"MsgBox", "sText"}},
        {"x = \"never closed PFBool", {"x"}},
        {"Private Sub PFDt_GotFocus()", {"Private", "Sub", "PFDt_GotFocus"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(zelvo::codetext::WordsIn(c.line), c.words);
    }
}

} // namespace
