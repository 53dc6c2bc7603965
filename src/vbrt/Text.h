#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Module text is bytes in the ANSI code page of the machine that wrote it and stays bytes; what
// folds and converts here is the active code page's (CodePage.h). Positions here are 0-based
// offsets into std::string_view; the model's 1-based positions convert at their fields.
namespace zelvo::vbrt {

inline constexpr char Blank = ' ';
inline constexpr std::size_t npos = std::string_view::npos;

// The lower-case form of a single-byte letter of the code page; any other byte unchanged.
char FoldCase(char c);
// Every character folded; a double-byte character's trail byte is never taken for a letter.
std::string FoldCase(std::string_view text);

bool EqualsAnyCase(std::string_view a, std::string_view b);
bool StartsWithAnyCase(std::string_view text, std::string_view prefix);
// Whether `word` stands at offset `at` of `text` (false past the end).
bool HasAtAnyCase(std::string_view text, std::size_t at, std::string_view word);
// Whether the text starts with a keyword of the language (ASCII), any case: what
// StartsWithAnyCase answers in every code page, where ASCII letters fold as in ASCII and every
// other letter within its own half, and no lead byte is ASCII. Without asking the code page, for
// the tests the reader makes on nearly every line.
inline bool StartsWithKeyword(std::string_view text, std::string_view keyword) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (text.size() < keyword.size()) {
        return false;
    }
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        if (lower(text[i]) != lower(keyword[i])) {
            return false;
        }
    }
    return true;
}
// Whether the text is a keyword of the language, any case: what EqualsAnyCase answers.
inline bool EqualsKeyword(std::string_view text, std::string_view keyword) {
    return text.size() == keyword.size() && StartsWithKeyword(text, keyword);
}
// Whether a keyword of the language stands at offset `at` of `text`, any case (false past the
// end): what HasAtAnyCase answers.
inline bool HasKeywordAt(std::string_view text, std::size_t at, std::string_view keyword) {
    return at <= text.size() && StartsWithKeyword(text.substr(at), keyword);
}
// Matches start only where a character starts.
std::size_t FindAnyCase(std::string_view text, std::string_view needle, std::size_t from = 0);

// Blanks are spaces only: tabs are never removed.
std::string_view TrimLeadingBlanks(std::string_view text);
std::string_view TrimTrailingBlanks(std::string_view text);
std::string_view TrimBlanks(std::string_view text);
std::size_t CountLeadingBlanks(std::string_view text);

// Whether the last character of the text is `c` (never the trail byte of a double-byte one).
bool EndsWith(std::string_view text, char c);
// The first offset at or after `from` where `needle` stands as it is spelt, or npos; a match
// starts only where a character starts.
std::size_t FindText(std::string_view text, std::string_view needle, std::size_t from = 0);

// The code page's text to UTF-8, for output that leaves the system (outlines, JSON).
std::string AnsiToUtf8(std::string_view ansi);

} // namespace zelvo::vbrt
