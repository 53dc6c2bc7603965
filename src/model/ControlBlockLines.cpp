/*
 * Tests a line by its text alone and keeps no nesting depth.
 */
#include "model/ControlBlockLines.h"

#include "vbrt/Text.h"

namespace zelvo {

bool IsOpeningLine(std::string_view line) {
    return vbrt::StartsWithAnyCase(vbrt::TrimLeadingBlanks(line), "Begin");
}

bool IsClosingLine(std::string_view line) {
    const auto trimmed = vbrt::TrimBlanks(line);
    // The whole line must match, so "End Sub" closes nothing.
    return vbrt::EqualsAnyCase(trimmed, "End") || vbrt::EqualsAnyCase(trimmed, "EndProperty");
}

} // namespace zelvo
