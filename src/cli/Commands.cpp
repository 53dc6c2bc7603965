#include "cli/Commands.h"

#include <ostream>

#include "cli/ModuleCommands.h"

namespace cli {

void AddCommands(CLI::App& app, CommandContext& context) { AddModuleCommands(app, context); }

int ReportFailure(const vbrt::Error& error, Streams streams) {
    streams.err << "Error " << error.Number << "\nSource :" << error.Source << '\n';
    return ExitReported;
}

} // namespace cli
