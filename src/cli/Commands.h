#pragma once

#include <CLI/CLI.hpp>

#include "cli/Cli.h"
#include "vbrt/Error.h"

namespace cli {

// A command's callback sets the exit code; an error it raises reaches ReportFailure.
struct CommandContext {
    Streams streams;
    int exitCode = ExitOk;
};

// Registers every headless command on the program's command line.
void AddCommands(CLI::App& app, CommandContext& context);

// Shows a reported error on standard error as the user would see it; returns ExitReported.
int ReportFailure(const vbrt::Error& error, Streams streams);

} // namespace cli
