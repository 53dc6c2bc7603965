#pragma once

#include <string_view>

namespace zelvo {

// The order of a sorted list or combo box. Texts compare byte by byte after folding the letter
// case of the ANSI code page (vbrt::FoldCase), so "abc" and "ABC" are equal. At the first byte
// that differs: any byte that is neither a digit nor a letter (blank, punctuation, symbols,
// control bytes) sorts before a digit, a digit before a letter; two bytes of the same kind sort
// by their folded code ('_' before '0' before 'a', 'z' before the accented letters). A text
// that is the start of another sorts first. Answers <0, 0 or >0 as `a` sorts before, with or
// after `b`.
int CompareListText(std::string_view a, std::string_view b);

} // namespace zelvo
