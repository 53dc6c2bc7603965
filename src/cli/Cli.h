#pragma once

#include <iosfwd>

namespace zelvo::cli {

// Where a command writes: the program's standard output and standard error.
struct Streams {
    std::ostream& out;
    std::ostream& err;
};

// Exit codes of every command.
inline constexpr int ExitOk = 0;
inline constexpr int ExitReported = 1; // the system reported an error
inline constexpr int ExitUsage = 2;

// Runs the program's command line; returns the exit code.
int Run(int argc, const char* const* argv, Streams streams);

} // namespace zelvo::cli
