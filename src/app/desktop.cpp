// The desktop program: the desktop host, and the commands that draw with its toolkit. The
// program users run starts it for them, with its own command line, after it has entered the
// add-in into the settings.
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "cli/Cli.h"
#include "cli/PreviewCommand.h"
#include "gui/DesktopHost.h"
#include "gui/FormPng.h"
#include "vbrt/Bitness.h"
#include "vbrt/Clock.h"

namespace {

int OpenDesktopHost(int argc, char** argv) {
    const std::string_view program = zelvo::vbrt::Bitness().ProgramName;
    if (!zelvo::gui::CanOpenWindows()) {
        std::cerr << program << ": no display to open the desktop host on; the commands work "
                  << "without one: " << program << " --help\n";
        return zelvo::cli::ExitReported;
    }
    const std::optional<std::string> project =
        argc == 2 ? std::optional<std::string>(argv[1]) : std::nullopt;
    return zelvo::gui::RunDesktopHost(argc, argv, project);
}

void AddDrawingCommands(CLI::App& app, zelvo::cli::CommandContext& context) {
    zelvo::cli::AddPreviewCommand(
        app, context,
        [](const zelvo::cli::PreviewOptions& options, zelvo::cli::CommandContext& run) {
            return zelvo::cli::WritePreview(options, run, zelvo::gui::FormPng);
        });
}

} // namespace

int main(int argc, char** argv) {
    zelvo::cli::StartProgram(argc, argv, std::cerr);
    zelvo::vbrt::AdoptUserTimeLocale();
    if (zelvo::cli::OpensDesktopHost(argc, argv)) {
        return OpenDesktopHost(argc, argv);
    }
    return zelvo::cli::Run(argc, argv, {std::cout, std::cerr}, AddDrawingCommands);
}
