#pragma once

#include <iosfwd>

namespace zelvo {
class clsModule;
}

namespace cli {

// The model of a module as an indented outline, for reading.
void PrintOutline(const zelvo::clsModule& module, std::ostream& out);

// The model of a module as one JSON object whose keys are the model's member names; texts are
// converted from the ANSI code page to UTF-8. Written as it goes, so a large module is never held
// twice in memory.
void PrintJson(const zelvo::clsModule& module, std::ostream& out);

} // namespace cli
