#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelvo::vbrt {
class LineSource;
} // namespace zelvo::vbrt

namespace zelvo {

class clsModuleAttributes;

// The module's name as its first attribute named "VB_Name" (exactly) gives it: the value without
// its first and last characters, its quotes ("" for a shorter value); none without that attribute.
std::optional<std::string> ModuleNameOf(const clsModuleAttributes& attributes);
// The same, from the attribute lines among a module file's lines, for a file of any kind (a code
// module has no header for the module reader); lines that do not parse are passed over.
std::optional<std::string> ModuleNameOf(vbrt::LineSource& lines);
// Whether a line is an attribute line that names the module, as a standard module's first line
// is; a line that does not parse is none.
bool IsModuleNameLine(std::string_view line);

} // namespace zelvo
