#pragma once

#include <iosfwd>

namespace zelvo {
class clsModule;
}

namespace zelvo::cli {

// The model of a module parsed (and rebuilt, with `rebuilt`) as it is shown: each declaration
// and each procedure as the ForEachParsed of its collection gives it, kept no longer than it is
// written. Either raises the error of the first part that fails to parse, with what came before
// it written.

// The model as an indented outline, for reading.
void PrintOutline(clsModule& module, bool rebuilt, std::ostream& out);

// The model as the text of one JSON object whose keys are the model's member names; texts are
// converted from the ANSI code page to UTF-8. Written as it goes, without a tree of it.
void WriteJson(clsModule& module, bool rebuilt, std::ostream& out);

} // namespace zelvo::cli
