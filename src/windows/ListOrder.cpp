#include "windows/ListOrder.h"

#include <algorithm>
#include <cstddef>

#include "vbrt/Text.h"

namespace zelvo {

namespace {

enum class Kind { Other = 0, Digit = 1, Letter = 2 };

// Letters of the ANSI code page in their folded form: a to z, the accented small letters
// (0xDF..0xFF but the division sign), and the few small letters below 0xC0.
Kind KindOf(unsigned char folded) {
    if (folded >= '0' && folded <= '9') {
        return Kind::Digit;
    }
    const bool letter = (folded >= 'a' && folded <= 'z') || (folded >= 0xDF && folded != 0xF7) ||
                        folded == 0x83 || folded == 0x9A || folded == 0x9C || folded == 0x9E ||
                        folded == 0xAA || folded == 0xB5 || folded == 0xBA;
    return letter ? Kind::Letter : Kind::Other;
}

} // namespace

int CompareListText(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto fa = static_cast<unsigned char>(vbrt::FoldCase(a[i]));
        const auto fb = static_cast<unsigned char>(vbrt::FoldCase(b[i]));
        if (fa == fb) {
            continue;
        }
        const Kind ka = KindOf(fa);
        const Kind kb = KindOf(fb);
        if (ka != kb) {
            return ka < kb ? -1 : 1;
        }
        return fa < fb ? -1 : 1;
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

} // namespace zelvo
