#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cli/Cli.h"
#include "model/ModuleLayout.h"
#include "vbrt/Error.h"
#include "vbrt/FileLock.h"

namespace zelvo::cli {

// A command's callback sets the exit code. A vbrt::Error it raises reaches ReportFailure; a
// UsageError (a mistake in its arguments that shows only once its files are read) exits 2; a
// Refusal exits 1 with its own message.
struct CommandContext {
    Streams streams;
    int exitCode = ExitOk;
    // What the command is doing, naming the file it concerns ("reading the template T.frm"):
    // shown after the reporter's lines when an error is reported. Each step sets it first.
    std::string doing;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A command that stops for a reason the reporter has no message for, such as a destination that
// something else changed since the command read it. The message names the file and is shown
// as it stands; nothing has been written. Refusals of the file layer are the same.
using vbrt::Refusal;

// A file that does not go on as a form, class or standard module: a command does nothing with it.
Refusal NotAModuleRefusal(const std::string& path);

// Keeps what a command has finished with until the process ends, which gives all its memory back
// at once: a large module's model is otherwise taken down block by block just before the end.
// Only the last one kept is held; keeping another frees it.
void KeepUntilExit(std::shared_ptr<const void> finished);

// Registers every headless command on the program's command line.
void AddCommands(CLI::App& app, CommandContext& context);

// A command's failure as the command line shows it, whatever the command threw.
struct CommandFailure {
    enum class Kind {
        Usage,    // a mistake in the arguments: its message, exit 2, and no report
        Refusal,  // its message as it stands, exit 1
        Reported, // an error the reporter shows, exit 1
    };
    Kind What = Kind::Reported;
    // Usage and Refusal: the message.
    std::string Message;
    // Reported: the system's own error; out of memory (7) for want of memory, an internal error
    // (51) for any other failure of the language runtime.
    vbrt::Error Error{vbrt::err::InternalError};
};

// Classifies a command's exception; one that is no std::exception passes on.
CommandFailure ClassifyFailure(const std::exception_ptr& failure);

// Shows a reported error on standard error as the user would see it, then, when `doing` says
// what the command was doing, one line "while <doing>"; returns ExitReported.
int ReportFailure(const vbrt::Error& error, Streams streams, std::string_view doing = {});

// A value of ZELVO_NOW that is no date and time is a usage error naming the variable, found
// before any work is done (the clock is read only when a tag needs it).
void CheckPinnedClock();

// The --keep-layout flag of the commands that write modules, and the layout it asks for.
void AddKeepLayoutFlag(CLI::App& command, bool& keepLayout);
inline ModuleLayout LayoutOf(bool keepLayout) {
    return keepLayout ? ModuleLayout::Kept : ModuleLayout::Described;
}

// "-o ''" names no file: a usage error.
void CheckOutputName(const std::optional<std::string>& out);

// The file that --project names, as the project finds it (ResolveAnyCase's path, without its
// refusal, which reading the project raises); empty without --project.
std::string ProjectFileOf(const std::optional<std::string>& project);

// A file a command reads, as a message names it: what it is ("the class module") and its path.
struct Input {
    std::string_view What;
    std::string_view Path;
};

// What a command writes (`written` as it was given, locked by `output`) is never one of the files
// it reads (the same file, links followed): a usage error naming both, before anything is written.
void CheckOutputIsNoInput(const vbrt::FileLock& output, std::string_view written,
                          std::initializer_list<Input> inputs);

// Checks of a numeric option's text: anything but a number in the option's range (no number at
// all, "nan", a fraction where a whole number is wanted) is a usage error that says in words
// which numbers the option takes: "--jobs: a whole number from 1 up".
// Whole numbers from `low` to `high`, or from `low` up.
CLI::Validator WholeNumbers(std::uint64_t low, std::optional<std::uint64_t> high = std::nullopt);
// Numbers greater than `above`, at most `upTo`.
CLI::Validator Numbers(double above, double upTo);

} // namespace zelvo::cli
