#pragma once

#include "cli/Commands.h"

#include <CLI/CLI.hpp>

namespace zelvo::cli {

// "roundtrip IN [-o OUT]" reads a module and writes it back; "show IN [--json] [--rebuild]"
// prints its parsed model.
void AddModuleCommands(CLI::App& app, CommandContext& context);

} // namespace zelvo::cli
