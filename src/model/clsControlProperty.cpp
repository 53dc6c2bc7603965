/*
 * Converts a property between its two fields and the text line that stands for it in a control
 * block. Writing pads the name to a fixed column and reading trims that padding off again. The
 * comparison repeats the written layout piece by piece, so a change to the layout in one must be
 * made in the other.
 */
#include "model/clsControlProperty.h"

#include "vbrt/Error.h"
#include "vbrt/Text.h"

#include <algorithm>

namespace zelvo {

namespace {
// Names shorter than this are padded so that the equals signs of a block line up.
constexpr std::size_t NameWidth = 16;
constexpr std::string_view Equals = "=   ";
} // namespace

std::string clsControlProperty::FileText() const {
    return vbrt::Reraise("Zelvo.clsControlProperty.FileText", [&] {
        std::string line = PropertyName;
        // "Height" has 6 characters and gets 10 blanks; a name of 16 or more runs straight into
        // the equals sign.
        if (line.size() < NameWidth) {
            line.append(NameWidth - line.size(), vbrt::Blank);
        }
        line += Equals;
        line += PropertyValue;
        return line;
    });
}

bool clsControlProperty::FileTextIs(std::string_view text) const {
    const std::size_t padded = std::max(PropertyName.size(), NameWidth);
    // The exact length is tested first, which keeps every substr below from starting past the end
    // and throwing.
    return text.size() == padded + Equals.size() + PropertyValue.size() &&
           text.starts_with(PropertyName) &&
           text.substr(PropertyName.size(), padded - PropertyName.size())
                   .find_first_not_of(vbrt::Blank) == vbrt::npos &&
           text.substr(padded, Equals.size()) == Equals &&
           text.substr(padded + Equals.size()) == PropertyValue;
}

void clsControlProperty::FileText(std::string_view line) {
    vbrt::Reraise("Zelvo.clsControlProperty.FileText", [&] {
        const std::string_view text = vbrt::TrimLeadingBlanks(line);
        // The first equals sign splits the line, so a value such as "a=b" keeps its own.
        const std::size_t equals = text.find('=');
        if (text.empty() || equals == vbrt::npos) {
            return;
        }
        // The name is replaced even when the value then proves empty.
        PropertyName = vbrt::TrimTrailingBlanks(text.substr(0, equals));
        // An empty value ("Height =") keeps the former value rather than blanking it.
        const std::string_view value = vbrt::TrimBlanks(text.substr(equals + 1));
        if (!value.empty()) {
            PropertyValue = value;
        }
    });
}

} // namespace zelvo
