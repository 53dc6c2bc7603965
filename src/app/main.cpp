// The program users run. It never loads the desktop toolkit: the desktop host and the commands
// that draw run in the desktop program, which this one becomes for them.
#include <iostream>

#include "DesktopHandOver.h"
#include "addin/modMain.h"
#include "cli/Cli.h"
#include "cli/PreviewCommand.h"
#include "cli/RegisterCommand.h"
#include "vbrt/Clock.h"

namespace {

// The commands that draw, which the desktop program runs, when it was built.
zelvo::cli::ExtraCommands DrawingCommands([[maybe_unused]] char** argv) {
#ifdef ZELVO_HAS_DESKTOP_HOST
    return [argv](CLI::App& app, zelvo::cli::CommandContext& context) {
        zelvo::cli::AddPreviewCommand(
            app, context,
            [argv](const zelvo::cli::PreviewOptions& /*options*/, zelvo::cli::CommandContext& run) {
                return zelvo::app::HandOverToDesktop(argv, run.streams.err);
            });
    };
#else
    return {};
#endif
}

} // namespace

int main(int argc, char** argv) {
    zelvo::cli::StartProgram(argc, argv, std::cerr);
    // Every start of the program enters the add-in into the environment's settings once;
    // Main ignores every error of its own.
    zelvo::cli::RecordStartRegistration(zelvo::Main());
    zelvo::vbrt::AdoptUserTimeLocale();
    if (zelvo::cli::OpensDesktopHost(argc, argv)) {
        return zelvo::app::HandOverToDesktop(argv, std::cerr);
    }
    return zelvo::cli::Run(argc, argv, {std::cout, std::cerr}, DrawingCommands(argv));
}
