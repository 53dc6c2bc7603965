#include "model/clsControlProperty.h"

#include "vbrt/Error.h"
#include "vbrt/Text.h"

namespace zelvo {

namespace {
// Names shorter than this are padded so that the equals signs of a block line up.
constexpr std::size_t NameWidth = 16;
} // namespace

std::string clsControlProperty::FileText() const {
    return vbrt::Reraise("Zelvo.clsControlProperty.FileText", [&] {
        std::string line = PropertyName;
        if (line.size() < NameWidth) {
            line.append(NameWidth - line.size(), vbrt::Blank);
        }
        line += "=   ";
        line += PropertyValue;
        return line;
    });
}

void clsControlProperty::FileText(std::string_view line) {
    vbrt::Reraise("Zelvo.clsControlProperty.FileText", [&] {
        const std::string_view text = vbrt::TrimLeadingBlanks(line);
        const std::size_t equals = text.find('=');
        if (text.empty() || equals == vbrt::npos) {
            return;
        }
        PropertyName = vbrt::TrimTrailingBlanks(text.substr(0, equals));
        // An empty value ("Height =") keeps the former value rather than blanking it.
        const std::string_view value = vbrt::TrimBlanks(text.substr(equals + 1));
        if (!value.empty()) {
            PropertyValue = value;
        }
    });
}

} // namespace zelvo
