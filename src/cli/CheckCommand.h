#pragma once

#include "cli/Commands.h"

#include <CLI/CLI.hpp>

namespace zelvo::cli {

// "check PATH... [--json] [--jobs N]": reads every form and class module under the paths, writes
// each back in memory and tells per file whether the writer leaves it unchanged, changes only its
// layout, refuses it as no module it reads, or fails on it; writes no file. Exit 1 when a file
// failed.
void AddCheckCommand(CLI::App& app, CommandContext& context);

} // namespace zelvo::cli
