#include "cli/Commands.h"

#include "cli/ModuleCommands.h"
#include "cli/TemplateCommands.h"
#include "windows/modError.h"

#include <ostream>

namespace zelvo::cli {

void AddCommands(CLI::App& app, CommandContext& context) {
    AddModuleCommands(app, context);
    AddTemplateCommands(app, context);
}

int ReportFailure(const vbrt::Error& error, Streams streams) {
    // What the command printed before it failed comes first when both streams share a terminal.
    streams.out.flush();
    ReportError(error.Number, error.Source);
    return ExitReported;
}

} // namespace zelvo::cli
