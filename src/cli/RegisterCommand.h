#pragma once

#include "addin/modMain.h"
#include "cli/Commands.h"

#include <CLI/CLI.hpp>

namespace zelvo::cli {

// The program runs Main as it starts, before its command line; what that run did is recorded
// here, so that "register" tells whether this start of the program registered the add-in (its
// own run of Main then finds the key there).
void RecordStartRegistration(const MainResult& result);

// "register" runs Main and prints the settings file and whether it wrote the add-in's key, or
// the value the key already has. Exits 1 when the key is neither there nor could be written.
void AddRegisterCommand(CLI::App& app, CommandContext& context);

} // namespace zelvo::cli
