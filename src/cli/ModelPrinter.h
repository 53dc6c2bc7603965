#pragma once

#include <iosfwd>

namespace zelvo {
class clsModule;
}

namespace zelvo::cli {

// The model of a module as an indented outline, for reading.
void PrintOutline(const clsModule& module, std::ostream& out);

// The model of a module as one JSON object whose keys are the model's member names; texts are
// converted from the ANSI code page to UTF-8. Written as it goes, so a large module is never held
// twice in memory.
void PrintJson(const clsModule& module, std::ostream& out);

} // namespace zelvo::cli
