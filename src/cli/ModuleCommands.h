#pragma once

#include <CLI/CLI.hpp>

#include "cli/Commands.h"

namespace cli {

// "roundtrip IN [-o OUT]" reads a module and writes it back; "show IN [--json] [--rebuild]"
// prints its parsed model.
void AddModuleCommands(CLI::App& app, CommandContext& context);

} // namespace cli
