#include "vbrt/CodePage.h"
#include "vbrt/CodePageChoice.h"
#include "vbrt/Path.h"
#include "vbrt/Text.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using zelvo::vbrt::CodePage;
using zelvo::vbrt::CodePageScope;

struct FoldCase {
    int Page;
    std::string Upper;
    std::string Lower;
};

class CodePageFolding : public testing::TestWithParam<FoldCase> {};

// The capitals of each page fold to its small letters, and "Private" still matches "PRIVATE".
TEST_P(CodePageFolding, FoldsThePagesCapitals) {
    const CodePageScope scope{CodePage(GetParam().Page)};
    EXPECT_EQ(zelvo::vbrt::FoldCase(GetParam().Upper), GetParam().Lower);
    EXPECT_TRUE(zelvo::vbrt::EqualsAnyCase(GetParam().Upper, GetParam().Lower));
    EXPECT_TRUE(zelvo::vbrt::EqualsAnyCase("Private", "PRIVATE"));
    EXPECT_TRUE(zelvo::vbrt::EqualsAnyCase("Dim I", "dim i"));
}

INSTANTIATE_TEST_SUITE_P(Pages, CodePageFolding,
                         testing::Values(
                             // Central European: S caron, L stroke, Z dot above.
                             FoldCase{1250, "\x8A\xA3\xAF", "\x9A\xB3\xBF"},
                             // Cyrillic: A, YA, IO, and the Ukrainian I.
                             FoldCase{1251, "\xC0\xDF\xA8\xB2", "\xE0\xFF\xB8\xB3"},
                             // Western: A grave, O diaeresis, Y diaeresis.
                             FoldCase{1252, "\xC0\xD6\x9F", "\xE0\xF6\xFF"},
                             // Greek: TAU IOTA MU ETA-with-tonos.
                             FoldCase{1253, "\xD4\xC9\xCC\xB9", "\xF4\xE9\xEC\xDE"},
                             // Turkish: G breve, S cedilla; I folds as in ASCII.
                             FoldCase{1254, "\xD0\xDEI", "\xF0\xFEi"},
                             // Japanese: ASCII only, and a double-byte character as it stands.
                             FoldCase{932, "AB\x83\x41", "ab\x83\x41"}));

TEST(CodePage, TurkishDottedCapitalIFoldsToNothingOfAscii) {
    const CodePage turkish(1254);
    EXPECT_EQ(turkish.Fold('\xDD'), '\xDD');
    EXPECT_EQ(turkish.Fold('I'), 'i');
}

TEST(CodePage, RefusesPagesItDoesNotKnow) {
    for (const int number : {0, 437, 850, 1249, 1259, 65001}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(CodePage::IsSupported(number));
        EXPECT_ZELVO_ERROR(CodePage{number}, 5, "Zlv32");
    }
}

struct Conversion {
    int Page;
    std::string Bytes;
    std::string Utf8;
};

class CodePageConversion : public testing::TestWithParam<Conversion> {};

TEST_P(CodePageConversion, ReadsAndWritesTheSameBytes) {
    const CodePage page(GetParam().Page);
    EXPECT_EQ(page.ToUtf8(GetParam().Bytes), GetParam().Utf8);
    EXPECT_EQ(page.FromUtf8(GetParam().Utf8), GetParam().Bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CodePageConversion,
    testing::Values(Conversion{1250, "\x8A\xE8", "\xC5\xA0\xC4\x8D"}, // S caron, c caron
                    Conversion{1251, "\xCF\xF0\xE8", "\xD0\x9F\xD1\x80\xD0\xB8"}, // При
                    Conversion{1252, "\x80\xE4", "\xE2\x82\xAC\xC3\xA4"},         // euro, a umlaut
                    Conversion{1253, "\xD4\xE9\xEC\xDE", "\xCE\xA4\xCE\xB9\xCE\xBC\xCE\xAE"},
                    Conversion{1254, "\xDD\xFD", "\xC4\xB0\xC4\xB1"}, // dotted I, dotless i
                    Conversion{932, "\x83\x5F\x83\x7B\x95\x5C",
                               "\xE3\x83\x80\xE3\x83\x9C\xE8\xA1\xA8"})); // ダボ表

// Every byte a page leaves undefined comes back as it was, and a text of all 256 bytes too.
TEST(CodePage, LosesNoByte) {
    for (const int number : {1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 874}) {
        SCOPED_TRACE(number);
        const CodePage page(number);
        std::string all;
        for (int b = 0; b < 256; ++b) {
            all += static_cast<char>(b);
        }
        EXPECT_EQ(page.FromUtf8(page.ToUtf8(all)), all);
    }
    // A lead byte without its trail byte, and the bytes the double-byte pages leave undefined.
    for (const int number : {932, 936, 949, 950}) {
        SCOPED_TRACE(number);
        const CodePage page(number);
        for (const std::string bytes :
             {"\x81", "a\x81 b", "\x80\xFF\xA0", "\x81\x7F", "\xA2\xE8"}) {
            EXPECT_EQ(page.FromUtf8(page.ToUtf8(bytes)), bytes);
        }
    }
    // 1253's 0xAA stands in the private use area; 1252's 0x81 as U+0081.
    EXPECT_EQ(CodePage(1253).ToUtf8("\xAA"), "\xEF\x9E\xAA");
    EXPECT_EQ(CodePage(1252).ToUtf8("\x81"), "\xC2\x81");
}

TEST(CodePage, RefusesCharactersItCannotHoldNamingThem) {
    try {
        CodePage(1252).FromUtf8("\xCE\xA4\xCE\xB9x\xCE\xA4"); // Τιx Τ
        FAIL() << "expected a refusal";
    } catch (const zelvo::vbrt::Refusal& refusal) {
        EXPECT_EQ(refusal.Number, 5);
        EXPECT_STREQ(refusal.what(),
                     "The code page Windows-1252 cannot hold these characters: U+03A4 U+03B9");
    }
    // U+0080 is no stand-in in 1252, whose byte 80 is the euro sign.
    EXPECT_THROW(CodePage(1252).FromUtf8("\xC2\x80"), zelvo::vbrt::Refusal);
}

TEST(CodePage, KnowsThePagesLetters) {
    struct Letter {
        int Page;
        std::string Text;
        bool IsLetter;
    };
    for (const auto& [number, text, letter] : {
             Letter{1252, "\xDF", true},     // sharp s
             Letter{1252, "\xD7", false},    // multiplication sign
             Letter{1252, "_", false},       //
             Letter{1253, "\xE1", true},     // alpha
             Letter{1253, "\xAB", false},    // guillemet
             Letter{1251, "\xFF", true},     // ya
             Letter{932, "\x83\x5F", true},  // katakana DA
             Letter{932, "\x81\x41", false}, // ideographic comma
             Letter{936, "\xD6\xD0", true},  // 中
         }) {
        SCOPED_TRACE(number);
        EXPECT_EQ(CodePage(number).IsLetterAt(text, 0), letter) << text;
    }
}

// A trail byte of a double-byte character is never a continuation, a brace, a backslash or a
// letter to fold.
TEST(DoubleBytePages, NeverTakeATrailByteForASciiCharacters) {
    const CodePageScope scope{CodePage(932)};
    EXPECT_FALSE(zelvo::vbrt::EndsWith("x = \x83\x5F", '_'));
    EXPECT_TRUE(zelvo::vbrt::EndsWith("x = \x83\x5F _", '_'));
    EXPECT_EQ(zelvo::vbrt::FindText("\x83\x7B\x7B"
                                    "a}}",
                                    "{{"),
              zelvo::vbrt::npos);
    EXPECT_EQ(zelvo::vbrt::FindText("\x83\x7B{{a}}", "{{"), 2u);
    EXPECT_EQ(zelvo::vbrt::FileNameOf("dir\\\x95\x5C.frm"), "\x95\x5C.frm");
    EXPECT_EQ(zelvo::vbrt::FindAnyCase("\x83\x61"
                                       "a",
                                       "A"),
              2u);
    EXPECT_FALSE(zelvo::vbrt::EqualsAnyCase("\x83\x41", "\x83\x61"));
    EXPECT_EQ(zelvo::vbrt::SystemPath("a\\\x95\x5C"), "a/\x95\x5C");
}

// Any case compares characters: a double-byte one's trail byte as it stands, a lead byte with no
// trail byte after it as a byte of its own.
TEST(DoubleBytePages, CompareAnyCaseCharacterByCharacter) {
    const CodePageScope scope{CodePage(932)};
    const struct {
        std::string_view a, b;
        bool equal;
    } cases[] = {
        {"A\x83\x41", "a\x83\x41", true},
        {"\x83\x41"
         "B",
         "\x83\x41"
         "b",
         true},
        {"\x83"
         "A",
         "\x83"
         "a",
         false},
        {"\x83!X", "\x83!x", true},
        {"x\x83", "X\x83", true},
        {"x\x83", "X\x84", false},
        {"ab", "abc", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zelvo::vbrt::EqualsAnyCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    }
}

// A keyword is found in every code page as the code page itself would find it, whatever byte
// stands where one of its letters, or its blank, is looked for.
TEST(CodePages, FindKeywordsAsTheyFoldLetters) {
    for (const int number :
         {874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}) {
        const CodePageScope scope{CodePage(number)};
        for (unsigned byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            std::vector<std::string> keywords = {"E", "i", "Z", "@", " ", "End ", "iF"};
            if (byte < 0x80) {
                keywords.emplace_back(1, c); // keywords are ASCII
            }
            for (const std::string& keyword : keywords) {
                for (const std::string& text :
                     {std::string(1, c), std::string(1, c) + "nd x", "E" + std::string(1, c) + "d ",
                      "i" + std::string(1, c)}) {
                    EXPECT_EQ(zelvo::vbrt::StartsWithKeyword(text, keyword),
                              zelvo::vbrt::StartsWithAnyCase(text, keyword))
                        << number << ": " << byte << " in " << text << " for " << keyword;
                    EXPECT_EQ(zelvo::vbrt::EqualsKeyword(text, keyword),
                              zelvo::vbrt::EqualsAnyCase(text, keyword))
                        << number << ": " << byte << " is " << text << " for " << keyword;
                }
            }
        }
    }
}

TEST(CodePageChoice, TakesThePageOfTheFontsCharacterSet) {
    EXPECT_EQ(zelvo::vbrt::CharsetCodePage(161)->Number(), 1253);
    EXPECT_EQ(zelvo::vbrt::CharsetCodePage(128)->Number(), 932);
    for (const int none : {0, 1, 2, 77, 255}) {
        EXPECT_FALSE(zelvo::vbrt::CharsetCodePage(none)) << none;
    }
}

TEST(CodePageChoice, ReadsTheLocaleFromTheEnvironment) {
    struct Locale {
        std::string LcAll;
        std::string Lang;
        int Page;
        std::string Encoding;
    };
    for (const auto& [lcAll, lang, page, encoding] : {
             Locale{"", "el_GR.UTF-8", 1253, "UTF-8"},
             Locale{"", "de_DE.ISO-8859-1@euro", 0, "ISO-8859-1"},
             Locale{"ru_RU.KOI8-R", "el_GR.UTF-8", 1251, "KOI8-R"},
             Locale{"", "zh_TW.Big5", 950, "Big5"},
             Locale{"", "zh_CN.GB18030", 936, "GB18030"},
             Locale{"", "tr_TR", 1254, "UTF-8"},
             Locale{"C", "el_GR", 0, "UTF-8"},
             Locale{"", "POSIX", 0, "UTF-8"},
         }) {
        SCOPED_TRACE(lcAll + " " + lang);
        const testing_support::VariablesScope variables(
            {{"LC_ALL", lcAll.empty() ? std::nullopt : std::optional(lcAll)},
             {"LC_CTYPE", std::nullopt},
             {"LANG", lang}});
        const auto implied = zelvo::vbrt::LocaleCodePage();
        EXPECT_EQ(implied ? implied->Number() : 0, page);
        EXPECT_EQ(zelvo::vbrt::LocaleEncoding(), encoding);
    }
}

// An option beats the variable, the variable the fonts, the fonts the locale.
TEST(CodePageChoice, FollowsItsOrder) {
    const testing_support::VariablesScope variables(
        {{"LC_ALL", std::nullopt},
         {"LC_CTYPE", std::nullopt},
         {"LANG", "ru_RU.UTF-8"},
         {zelvo::vbrt::CodePageVariable, std::nullopt}});
    EXPECT_EQ(zelvo::vbrt::ModuleCodePage(std::nullopt).Number(), 1251);
    EXPECT_EQ(zelvo::vbrt::ModuleCodePage(161).Number(), 1253);
    EXPECT_EQ(zelvo::vbrt::ModuleCodePage(0).Number(), 1251);
    {
        const testing_support::VariablesScope chosen(zelvo::vbrt::CodePageVariable, "1250");
        EXPECT_EQ(zelvo::vbrt::ModuleCodePage(161).Number(), 1250);
        zelvo::vbrt::ChooseCodePage(CodePage(932));
        EXPECT_EQ(zelvo::vbrt::ModuleCodePage(161).Number(), 932);
        zelvo::vbrt::ChooseCodePage(std::nullopt);
    }
    const testing_support::VariablesScope none("LANG", "en_US.UTF-8");
    EXPECT_EQ(zelvo::vbrt::ModuleCodePage(std::nullopt).Number(), 1252);
}

} // namespace
