/*
 * Compares, searches and trims text held as bytes of the active code page. Folding and comparing
 * are handed to that page, which is asked for anew on each call, while the searches also check
 * that a match begins at a character and not at a trail byte. The trimming functions compare
 * single bytes and return views into the caller's text.
 */
#include "vbrt/Text.h"

#include "vbrt/CodePage.h"

namespace zelvo::vbrt {

char FoldCase(char c) {
    return ActiveCodePage().Fold(c);
}

std::string FoldCase(std::string_view text) {
    return ActiveCodePage().Fold(text);
}

bool EqualsAnyCase(std::string_view a, std::string_view b) {
    return ActiveCodePage().EqualFolded(a, b);
}

bool StartsWithAnyCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsAnyCase(text.substr(0, prefix.size()), prefix);
}

bool HasAtAnyCase(std::string_view text, std::size_t at, std::string_view word) {
    // substr throws for an offset past the end, so the size is tested first; at the end itself
    // only an empty word matches.
    return at <= text.size() && StartsWithAnyCase(text.substr(at), word);
}

std::size_t FindAnyCase(std::string_view text, std::string_view needle, std::size_t from) {
    if (needle.empty()) {
        return from <= text.size() ? from : npos;
    }
    if (text.size() < needle.size()) {
        return npos;
    }
    const CodePage page = ActiveCodePage();
    const char first = page.Fold(needle.front());
    // In a single-byte page every byte starts a character: no walk to `from` is needed.
    const bool doubleByte = page.IsDoubleByte();
    std::size_t i = doubleByte ? 0 : from;
    // An offset inside a character moves on to the next one: in 95 5C 41, where 95 is a lead byte,
    // from = 1 starts the search at 2.
    while (i < from) {
        i += page.CharacterLength(text, i);
    }
    for (; i + needle.size() <= text.size(); i += doubleByte ? page.CharacterLength(text, i) : 1) {
        // Comparing one folded byte first spares the full comparison where it cannot succeed.
        if (page.Fold(text[i]) == first && EqualsAnyCase(text.substr(i, needle.size()), needle)) {
            return i;
        }
    }
    return npos;
}

std::string_view TrimLeadingBlanks(std::string_view text) {
    return text.substr(CountLeadingBlanks(text));
}

std::string_view TrimTrailingBlanks(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == Blank) {
        --end;
    }
    return text.substr(0, end);
}

std::string_view TrimBlanks(std::string_view text) {
    return TrimTrailingBlanks(TrimLeadingBlanks(text));
}

std::size_t CountLeadingBlanks(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && text[n] == Blank) {
        ++n;
    }
    return n;
}

bool EndsWith(std::string_view text, char c) {
    return !text.empty() && text.back() == c &&
           ActiveCodePage().StartsCharacter(text, text.size() - 1);
}

std::size_t FindText(std::string_view text, std::string_view needle, std::size_t from) {
    const CodePage page = ActiveCodePage();
    std::size_t at = text.find(needle, from);
    // A hit on a trail byte is passed over and the search resumes one byte later.
    while (at != npos && !page.StartsCharacter(text, at)) {
        at = text.find(needle, at + 1);
    }
    return at;
}

std::string AnsiToUtf8(std::string_view ansi) {
    return ActiveCodePage().ToUtf8(ansi);
}

} // namespace zelvo::vbrt
