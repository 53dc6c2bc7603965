#pragma once

#include <string_view>

namespace zelvo {

// The order of a sorted list or combo box. Texts compare character by character after folding
// the letter case of the active code page (vbrt::FoldCase), so "abc" and "ABC" are equal. At the
// first character that differs: any that is neither a digit nor a letter of the code page
// (blank, punctuation, symbols, control bytes) sorts before a digit, a digit before a letter;
// two of the same kind sort by their folded bytes ('_' before '0' before 'a', 'z' before the
// accented letters). A text
// that is the start of another sorts first. Answers <0, 0 or >0 as `a` sorts before, with or
// after `b`.
int CompareListText(std::string_view a, std::string_view b);

} // namespace zelvo
