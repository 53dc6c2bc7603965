#pragma once

#include "cli/Commands.h"

#include <CLI/CLI.hpp>

namespace zelvo::cli {

// "generate CLASS [--list [--json]] [--property NAME]... [--method NAME]... [--all] [-o OUT]
// [--force] [--project VBP] [--template FRM]": lists the members of a class module that a
// generated form can show, or generates that form for the members named, through the form
// generator's window as the user drives it.
void AddGenerateCommand(CLI::App& app, CommandContext& context);

} // namespace zelvo::cli
