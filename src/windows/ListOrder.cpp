#include "windows/ListOrder.h"

#include <algorithm>
#include <cstddef>

#include "vbrt/CodePage.h"

#include <string>

namespace zelvo {

namespace {

enum class Kind { Other = 0, Digit = 1, Letter = 2 };

// The kind of the character at `at` of a folded text: a digit, a letter of the code page, or
// anything else.
Kind KindOf(const vbrt::CodePage& page, std::string_view folded, std::size_t at) {
    if (folded[at] >= '0' && folded[at] <= '9') {
        return Kind::Digit;
    }
    return page.IsLetterAt(folded, at) ? Kind::Letter : Kind::Other;
}

int Sign(int difference) {
    return difference < 0 ? -1 : 1;
}

} // namespace

int CompareListText(std::string_view a, std::string_view b) {
    const vbrt::CodePage page = vbrt::ActiveCodePage();
    const std::string fa = page.Fold(a);
    const std::string fb = page.Fold(b);
    const std::size_t common = std::min(fa.size(), fb.size());
    // Character by character: up to the first difference both texts have the same characters.
    for (std::size_t i = 0; i < common; i += page.CharacterLength(fa, i)) {
        const std::size_t length = std::min(page.CharacterLength(fa, i), common - i);
        const std::string_view ca = std::string_view(fa).substr(i, length);
        const std::string_view cb = std::string_view(fb).substr(i, length);
        if (ca == cb) {
            continue;
        }
        const Kind ka = KindOf(page, fa, i);
        const Kind kb = KindOf(page, fb, i);
        if (ka != kb) {
            return ka < kb ? -1 : 1;
        }
        return Sign(ca.compare(cb));
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

} // namespace zelvo
