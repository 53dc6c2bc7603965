#pragma once

#include "cli/Commands.h"

#include <CLI/CLI.hpp>

namespace zelvo::cli {

// "help [TOPIC]" prints a topic of the add-in's help, the text that F1 shows in the windows;
// without a topic, the topics with their titles. A topic the help lacks is a usage error that
// names it.
void AddHelpCommand(CLI::App& app, CommandContext& context);

} // namespace zelvo::cli
