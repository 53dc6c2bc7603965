#include "model/ControlBlockLines.h"

#include "vbrt/Text.h"

namespace zelvo {

bool IsOpeningLine(std::string_view line) {
    return vbrt::StartsWithAnyCase(vbrt::TrimLeadingBlanks(line), "Begin");
}

bool IsClosingLine(std::string_view line) {
    const auto trimmed = vbrt::TrimBlanks(line);
    return vbrt::EqualsAnyCase(trimmed, "End") || vbrt::EqualsAnyCase(trimmed, "EndProperty");
}

bool IsObjectLine(std::string_view line) {
    constexpr std::string_view Object = "Object";
    const auto trimmed = vbrt::TrimLeadingBlanks(line);
    return vbrt::StartsWithAnyCase(trimmed, Object) &&
           vbrt::TrimLeadingBlanks(trimmed.substr(Object.size())).starts_with('=');
}

} // namespace zelvo
