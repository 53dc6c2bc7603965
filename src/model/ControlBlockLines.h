#pragma once

#include <string_view>

namespace zelvo {

// The lines that open and close a block of a form's control tree: "Begin ..." (also
// "BeginProperty"; a control named cmdSend opens nothing) and "End" or "EndProperty", any case,
// blanks around them not counting.
bool IsOpeningLine(std::string_view line);
bool IsClosingLine(std::string_view line);

// A line between a version 5.00 form's version line and its block that names a control library
// the form uses (`Object = "{GUID}#2.0#0"; "MSCOMCTL.OCX"`): the word Object and an equals sign,
// any case, blanks around them not counting.
bool IsObjectLine(std::string_view line);

} // namespace zelvo
