#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Reading a line of code around its string literals ("...", a doubled quote standing for one
// inside): an apostrophe, a comma or a parenthesis inside a literal is text, not code. A literal
// without its closing quote runs to the end of the line.
namespace zelvo::codetext {

// Offset of the first apostrophe outside string literals (where the comment starts), or npos.
std::size_t CommentStart(std::string_view line);
// The ")" that closes the "(" at `open`, inner pairs paired off; npos when none does.
std::size_t ClosingParenthesis(std::string_view line, std::size_t open);
// The first "," at or after `from` outside string literals and parentheses; the line's size when
// there is none.
std::size_t ListSeparator(std::string_view line, std::size_t from);
// The words of the line's code, before its comment and outside string literals: each run of
// letters, digits and "_" as it stands, in order.
std::vector<std::string_view> WordsIn(std::string_view line);

} // namespace zelvo::codetext
