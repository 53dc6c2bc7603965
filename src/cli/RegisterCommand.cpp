#include "cli/RegisterCommand.h"

#include "headless/ProfileStrings.h"
#include "vbrt/Bitness.h"

#include <optional>
#include <ostream>
#include <string>

namespace zelvo::cli {

namespace {

std::optional<MainResult>& StartRegistration() {
    static std::optional<MainResult> recorded;
    return recorded;
}

int Register(CommandContext& context) {
    const MainResult now = Main();
    const auto& start = StartRegistration();
    const MainResult& shown = start && start->Written ? *start : now;

    const auto& bitness = vbrt::Bitness();
    const std::string key(bitness.ClassKey);
    const std::string where =
        headless::ProfilePath(SettingsFileName) + " [" + std::string(bitness.SettingsSection) + "]";
    if (shown.Written) {
        context.streams.out << "Registered " << key << " in " << where << '\n';
        return ExitOk;
    }
    if (shown.Found != "NotFound") {
        context.streams.out << key << " is already in " << where << " (value: " << shown.Found
                            << ")\n";
        return ExitOk;
    }
    // Main reports nothing; the reason stays with the file system.
    context.streams.out.flush();
    context.streams.err << key << " could not be written to " << where << '\n';
    return ExitReported;
}

} // namespace

void RecordStartRegistration(const MainResult& result) {
    StartRegistration() = result;
}

void AddRegisterCommand(CLI::App& app, CommandContext& context) {
    auto* command = app.add_subcommand(
        "register", "Enter the add-in into the environment's settings file VB.INI (in "
                    "$ZELVO_WINDIR, else $XDG_CONFIG_HOME/zelvo, else ~/.config/zelvo).");
    command->callback([&context] { context.exitCode = Register(context); });
}

} // namespace zelvo::cli
