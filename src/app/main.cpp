#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "addin/modMain.h"
#include "cli/Cli.h"
#include "cli/RegisterCommand.h"
#include "vbrt/Bitness.h"
#include "vbrt/Clock.h"
#include "vbrt/Path.h"
#include "vbrt/Text.h"

#ifdef ZELVO_HAS_DESKTOP_HOST
#include "gui/DesktopHost.h"
#include "gui/PreviewCommand.h"
#endif

namespace {

// No command at all, or a project file alone (not an option): the environment on the screen.
bool OpensDesktopHost(int argc, char** argv) {
    if (argc == 1) {
        return true;
    }
    const std::string_view argument = argc == 2 ? argv[1] : "";
    return !argument.empty() && argument.front() != '-' &&
           zelvo::vbrt::EqualsAnyCase(zelvo::vbrt::ExtensionOf(argument), ".vbp");
}

int OpenDesktopHost([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
    const std::string_view program = zelvo::vbrt::Bitness().ProgramName;
#ifdef ZELVO_HAS_DESKTOP_HOST
    if (!zelvo::gui::CanOpenWindows()) {
        std::cerr << program << ": no display to open the desktop host on; the commands work "
                  << "without one: " << program << " --help\n";
        return zelvo::cli::ExitReported;
    }
    const std::optional<std::string> project =
        argc == 2 ? std::optional<std::string>(argv[1]) : std::nullopt;
    return zelvo::gui::RunDesktopHost(argc, argv, project);
#else
    std::cerr << program
              << ": the desktop host was not built; the commands work without it: " << program
              << " --help\n";
    return zelvo::cli::ExitReported;
#endif
}

// The commands that draw with the desktop host's toolkit, when it was built.
zelvo::cli::ExtraCommands HostCommands() {
#ifdef ZELVO_HAS_DESKTOP_HOST
    return zelvo::gui::AddPreviewCommand;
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
    if (OpensDesktopHost(argc, argv)) {
        return OpenDesktopHost(argc, argv);
    }
    return zelvo::cli::Run(argc, argv, {std::cout, std::cerr}, HostCommands());
}
