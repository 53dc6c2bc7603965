#include "cli/Cli.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "headless/HeadlessToolkit.h"
#include "platform/Toolkit.h"
#include "vbrt/Bitness.h"
#include "vbrt/Error.h"

namespace zelvo::cli {

namespace {

// "--answers 6,7": the buttons the messages of this run are answered with, in order.
void AddAnswersOption(CLI::App& app, headless::HeadlessToolkit& toolkit) {
    app.add_option_function<std::vector<std::int16_t>>(
           "--answers",
           [&toolkit](const std::vector<std::int16_t>& answers) { toolkit.QueueAnswers(answers); },
           "Buttons that answer the messages in turn (1 OK, 2 Cancel, 6 Yes, 7 No ...); "
           "messages past the list are answered OK")
        ->delimiter(',')
        ->check(CLI::Range(mb::OK, mb::No));
}

} // namespace

int Run(int argc, const char* const* argv, Streams streams) {
    const auto& bitness = vbrt::Bitness();
    CLI::App app{"The Zelvo System: copies template code and controls into form and class "
                 "modules, and generates forms from class modules.",
                 std::string(bitness.ProgramName)};
    app.set_version_flag("--version", std::string(bitness.ProgramName) + " " + ZELVO_VERSION);
    app.require_subcommand(0, 1);
    // Global options may also follow the command's name.
    app.fallthrough();
    // Messages of the run show on standard error; installed before any command runs, and only
    // for this run.
    auto toolkit = std::make_shared<headless::HeadlessToolkit>(streams.err);
    const ToolkitScope shown{toolkit};
    AddAnswersOption(app, *toolkit);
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
    } catch (const UsageError& e) {
        streams.err << e.what() << '\n';
        return ExitUsage;
    } catch (const vbrt::Error& e) {
        return ReportFailure(e, streams);
    }
    if (app.get_subcommands().empty()) {
        streams.out << app.help();
    }
    return context.exitCode;
}

} // namespace zelvo::cli
