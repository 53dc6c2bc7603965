#pragma once

#include "cli/Commands.h"

#include <CLI/CLI.hpp>

namespace zelvo::cli {

// "tags TEMPLATE" lists a template's tags; "copy TEMPLATE DEST ..." copies procedures, the
// declarations and controls from it into a module; "merge TEMPLATE DEST --from --into" merges a
// template procedure's statements into one of the module's.
void AddTemplateCommands(CLI::App& app, CommandContext& context);

} // namespace zelvo::cli
