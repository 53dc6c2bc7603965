/*
 * Puts the commands on the command line and holds the checks and the failure output that they
 * share. The checks raise UsageError, which ends the run with exit code 2, while ReportFailure
 * turns a system error into its message and exit code 1.
 */
#include "cli/Commands.h"

#include "cli/CheckCommand.h"
#include "cli/GenerateCommand.h"
#include "cli/HelpCommand.h"
#include "cli/LintCommand.h"
#include "cli/ModuleCommands.h"
#include "cli/RegisterCommand.h"
#include "cli/TemplateCommands.h"
#include "vbrt/Clock.h"
#include "windows/modError.h"

#include <cstdlib>
#include <ostream>

namespace zelvo::cli {

void AddCommands(CLI::App& app, CommandContext& context) {
    AddModuleCommands(app, context);
    AddTemplateCommands(app, context);
    AddGenerateCommand(app, context);
    AddRegisterCommand(app, context);
    AddLintCommand(app, context);
    AddHelpCommand(app, context);
    AddCheckCommand(app, context);
}

int ReportFailure(const vbrt::Error& error, Streams streams, std::string_view doing) {
    // What the command printed before it failed comes first when both streams share a terminal.
    streams.out.flush();
    ReportError(error.Number, error.Source);
    if (!doing.empty()) {
        streams.err << "while " << doing << '\n' << std::flush;
    }
    return ExitReported;
}

void CheckPinnedClock() {
    const char* pinned = std::getenv("ZELVO_NOW");
    // An unset and an empty variable both mean that no time is pinned, so neither is checked.
    if (pinned == nullptr || *pinned == '\0') {
        return;
    }
    // Now() is called only to see whether it raises an error; the time it gives is dropped.
    if (!vbrt::SwallowAll([] { vbrt::Now(); })) {
        throw UsageError(std::string("ZELVO_NOW is not a date: ") + pinned +
                         " (expected YYYY-MM-DD, YYYY-MM-DDThh:mm or YYYY-MM-DDThh:mm:ss)");
    }
}

void CheckOutputName(const std::optional<std::string>& out) {
    if (out && out->empty()) {
        throw UsageError("-o: expected a file name, or \"-\" for standard output");
    }
}

} // namespace zelvo::cli
