#pragma once

#include <functional>
#include <iosfwd>

namespace CLI {
class App;
}

namespace zelvo::cli {

struct CommandContext;

// Where a command writes: the program's standard output and standard error.
struct Streams {
    std::ostream& out;
    std::ostream& err;
};

// Exit codes of every command.
inline constexpr int ExitOk = 0;
inline constexpr int ExitReported = 1; // the system reported an error
inline constexpr int ExitUsage = 2;

// Registers commands of a layer above the command line's own (the desktop host's drawing).
using ExtraCommands = std::function<void(CLI::App&, CommandContext&)>;

// What the programs' main does first, before the add-in enters itself into the settings: a write
// past the file-size limit, or into a pipe nobody reads, then fails with an error the run reports
// instead of ending the process without a word; and a lock another program holds is waited for
// with a notice on `err`, or given up at once when an argument is --no-wait (this start runs
// before the command line is parsed, which sets the same for the command's own locks).
void StartProgram(int argc, const char* const* argv, std::ostream& err);

// No command at all, or a project file alone (not an option): the program opens the desktop host
// instead of running a command.
bool OpensDesktopHost(int argc, const char* const* argv);

// Runs the program's command line, with the extra commands when given; returns the exit code.
int Run(int argc, const char* const* argv, Streams streams, const ExtraCommands& extra = {});

} // namespace zelvo::cli
