#pragma once

#include <iosfwd>
#include <string>

namespace zelvo::app {

// The program that opens the desktop host and draws with its toolkit, beside this one's folder
// as in the build tree and in an install tree: ../lib/zelvo/<program>-desktop.
std::string DesktopProgramPath();

// Replaces this process with the desktop program, with the same command line, and with the
// add-in's folder as this program finds it. Answers only when the desktop program could not start:
// the message is on `err`, and the answer is the exit code.
int HandOverToDesktop(char** argv, std::ostream& err);

} // namespace zelvo::app
