#pragma once

#include <CLI/CLI.hpp>
#include <stdexcept>

#include "cli/Cli.h"
#include "vbrt/Error.h"

namespace zelvo::cli {

// A command's callback sets the exit code. A vbrt::Error it raises reaches ReportFailure; a
// UsageError (a mistake in its arguments that shows only once its files are read) exits 2.
struct CommandContext {
    Streams streams;
    int exitCode = ExitOk;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Registers every headless command on the program's command line.
void AddCommands(CLI::App& app, CommandContext& context);

// Shows a reported error on standard error as the user would see it; returns ExitReported.
int ReportFailure(const vbrt::Error& error, Streams streams);

} // namespace zelvo::cli
