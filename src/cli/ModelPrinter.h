#pragma once

#include <iosfwd>
#include <string>

namespace zelvo {
class clsModule;
}

namespace zelvo::cli {

// The model of a module as an indented outline, for reading.
void PrintOutline(const clsModule& module, std::ostream& out);

// The model of a module as the text of one JSON object whose keys are the model's member names;
// texts are converted from the ANSI code page to UTF-8. Written as it goes, without a tree of it.
std::string JsonOf(const clsModule& module);

} // namespace zelvo::cli
