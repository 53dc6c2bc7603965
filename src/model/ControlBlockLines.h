#pragma once

#include <string_view>

namespace zelvo {

// The lines that open and close a block of a form's control tree: "Begin ..." (also
// "BeginProperty"; a control named cmdSend opens nothing) and "End" or "EndProperty", any case,
// blanks around them not counting.
bool IsOpeningLine(std::string_view line);
bool IsClosingLine(std::string_view line);

} // namespace zelvo
