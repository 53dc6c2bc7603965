#pragma once

#include "cli/Commands.h"

#include <CLI/CLI.hpp>

namespace zelvo::cli {

// "lint TEMPLATE [--dest DEST] [--tag NAME=VALUE]... [--json]" reports what a copy from the
// template would get wrong, each finding with its line; exits 0 when nothing would, 1 with
// findings. It writes no file.
void AddLintCommand(CLI::App& app, CommandContext& context);

} // namespace zelvo::cli
