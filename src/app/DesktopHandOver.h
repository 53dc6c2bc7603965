#pragma once

#include <iosfwd>

namespace zelvo::app {

// Replaces this process with the desktop program, which opens the desktop host and draws with
// its toolkit (../lib/zelvo/<program>-desktop from this program's folder, in the build tree as in
// an install tree), with the same command line and the add-in's folder as this program finds it.
// Answers only when the desktop program could not start: the message is on `err`, and the answer
// is the exit code.
int HandOverToDesktop(char** argv, std::ostream& err);

} // namespace zelvo::app
