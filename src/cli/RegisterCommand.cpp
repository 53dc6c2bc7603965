/*
 * Runs Main for the "register" subcommand and turns its result into text or JSON and an exit code.
 * RecordStartRegistration has to be called before the subcommand's callback runs, because Register
 * chooses between the recorded result and that of its own run. The two meet in one static value
 * that lasts as long as the process.
 */
#include "cli/RegisterCommand.h"

#include "cli/JsonReport.h"
#include "vbrt/Bitness.h"
#include "vbrt/ProfileStrings.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace zelvo::cli {

namespace {

// Empty until a start is recorded; a second recording replaces the first.
std::optional<MainResult>& StartRegistration() {
    static std::optional<MainResult> recorded;
    return recorded;
}

// `file` is the settings file that Main writes.
int Register(CommandContext& context, const std::string& file, JsonReport& json) {
    const MainResult now = Main();
    const auto& start = StartRegistration();
    // The recorded run is shown only if it wrote the key. With nothing recorded, or a start that
    // wrote nothing, the run just made counts, so a key that is written only now is still reported
    // as registered.
    const MainResult& shown = start && start->Written ? *start : now;

    const auto& bitness = vbrt::Bitness();
    const std::string key(bitness.ClassKey);
    const std::string where = file + " [" + std::string(bitness.SettingsSection) + "]";
    json.Set("registered", shown.Written);
    std::ostream& out = json.Lines(context.streams.out);
    if (shown.Written) {
        out << "Registered " << key << " in " << where << '\n';
        return ExitOk;
    }
    // Any other text is the value the key already has, which is a success too.
    if (shown.Found != "NotFound") {
        json.Set("found", shown.Found);
        out << key << " is already in " << where << " (value: " << shown.Found << ")\n";
        return ExitOk;
    }
    // Main reports nothing; the reason stays with the file system.
    throw Refusal(key + " could not be written to " + where);
}

} // namespace

void RecordStartRegistration(const MainResult& result) {
    StartRegistration() = result;
}

void AddRegisterCommand(CLI::App& app, CommandContext& context) {
    auto* command = app.add_subcommand(
        "register", "Enter the add-in into the environment's settings file VB.INI (in "
                    "$ZELVO_WINDIR, else $XDG_CONFIG_HOME/zelvo, else ~/.config/zelvo).");
    auto json = std::make_shared<bool>(false);
    command->add_flag("--json", *json, "Print one JSON object");
    command->callback([json, &context] {
        const auto& bitness = vbrt::Bitness();
        const std::string file = vbrt::ProfilePath(SettingsFileName);
        // Register sets "found" only for a key that was there before, so a newly written one
        // leaves it null.
        JsonReport report("register", *json,
                          {{"settings", file},
                           {"section", bitness.SettingsSection},
                           {"key", bitness.ClassKey},
                           {"registered", false},
                           {"found", nullptr}});
        context.exitCode = report.Run(context, [&] { return Register(context, file, report); });
    });
}

} // namespace zelvo::cli
