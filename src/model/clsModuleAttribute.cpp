#include "model/clsModuleAttribute.h"

#include "vbrt/Error.h"
#include "vbrt/Text.h"

namespace zelvo {

namespace {
constexpr std::string_view Keyword = "Attribute";
} // namespace

std::string clsModuleAttribute::ClassName() const {
    return vbrt::Reraise("Zelvo.clsModuleAttribute.ClassName",
                         [] { return std::string("clsModuleAttribute"); });
}

std::string clsModuleAttribute::FileText() const {
    return vbrt::Reraise("Zelvo.clsModuleAttribute.FileText", [&] {
        if (!initialized_) {
            return std::string();
        }
        return std::string(Keyword) + " " + AttributeName + " = " + AttributeValue;
    });
}

void clsModuleAttribute::FileText(std::string_view line) {
    vbrt::Reraise("Zelvo.clsModuleAttribute.FileText", [&] {
        initialized_ = false;
        const std::size_t keyword = vbrt::FindAnyCase(line, Keyword);
        if (keyword == vbrt::npos) {
            return;
        }
        // The layout read is exactly the one written: one blank after the keyword and one on
        // each side of the "=". Other layouts cut or extend the name and value by those
        // characters; an "=" too close to the keyword, or none, or at the very end is refused.
        const std::size_t equals = line.find('=');
        const std::size_t nameStart = keyword + Keyword.size() + 1;
        if (equals == vbrt::npos || equals < nameStart + 1 || equals + 1 == line.size()) {
            vbrt::Raise(vbrt::err::InvalidArgument);
        }
        AttributeName = line.substr(nameStart, equals - 1 - nameStart);
        AttributeValue = line.substr(equals + 2);
        initialized_ = true;
    });
}

bool IsAttributeLine(std::string_view line) {
    return vbrt::StartsWithAnyCase(vbrt::TrimLeadingBlanks(line), Keyword);
}

bool clsModuleAttribute::Initialized() const {
    return vbrt::Reraise("Zelvo.clsModuleAttribute.Initialized", [&] { return initialized_; });
}

} // namespace zelvo
