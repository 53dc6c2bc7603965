#include "cli/Cli.h"

#include <CLI/CLI.hpp>
#include <ostream>
#include <string>

#include "cli/Commands.h"
#include "vbrt/Error.h"
#include "vbrt/Variant.h"

namespace cli {

int Run(int argc, const char* const* argv, Streams streams) {
    const auto& variant = vbrt::Variant();
    CLI::App app{"The Zelvo System: copies template code and controls into form and class "
                 "modules, and generates forms from class modules.",
                 std::string(variant.ProgramName)};
    app.set_version_flag("--version", std::string(variant.ProgramName) + " " + ZELVO_VERSION);
    app.require_subcommand(0, 1);
    CommandContext context{streams};
    AddCommands(app, context);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e, streams.out, streams.err);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e, streams.out, streams.err);
    } catch (const CLI::ParseError& e) {
        app.exit(e, streams.out, streams.err);
        return ExitUsage;
    } catch (const vbrt::Error& e) {
        return ReportFailure(e, streams);
    }
    if (app.get_subcommands().empty()) {
        streams.out << app.help();
    }
    return context.exitCode;
}

} // namespace cli
