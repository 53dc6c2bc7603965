/*
 * Prints one help topic from its file, or lists the topics when none is named. The command's
 * callback picks between the two; listing works from HelpTopics() alone, while showing a topic
 * also needs the topics' folder.
 */
#include "cli/HelpCommand.h"

#include "platform/App.h"
#include "platform/HelpTopics.h"
#include "vbrt/Bitness.h"
#include "vbrt/Path.h"
#include "vbrt/TextFile.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace zelvo::cli {

namespace {

// The topics the windows' help file stands for, in the add-in's folder.
std::string TopicsFolder() {
    return HelpTopicsFolder(vbrt::JoinPath(App().Path(), HelpFileName)).value();
}

int ListTopics(CommandContext& context) {
    // The longest name sets the column. With names of 4 and 10 characters, the first gets 10 + 2 -
    // 4 = 8 spaces, so both titles start after 12 characters. The subtraction cannot go below zero
    // because widest covers the same topics.
    std::size_t widest = 0;
    for (const HelpTopic& topic : HelpTopics()) {
        widest = std::max(widest, topic.Name.size());
    }
    context.doing = "writing standard output";
    auto& out = context.streams.out;
    for (const HelpTopic& topic : HelpTopics()) {
        out << topic.Name << std::string(widest + 2 - topic.Name.size(), ' ') << topic.Title
            << '\n';
    }
    out << std::flush;
    return ExitOk;
}

int ShowTopic(const std::string& name, CommandContext& context) {
    const HelpTopic* topic = FindHelpTopic(name);
    if (topic == nullptr) {
        throw UsageError("help " + name + ": no such topic (" +
                         std::string(vbrt::Bitness().ProgramName) + " help lists them)");
    }
    const std::string file = HelpTopicFile(TopicsFolder(), *topic);
    context.doing = "reading the help topic " + file;
    const std::string text = vbrt::ReadWholeFile(file);
    context.doing = "writing standard output";
    context.streams.out << text << std::flush;
    return ExitOk;
}

} // namespace

void AddHelpCommand(CLI::App& app, CommandContext& context) {
    // The shared pointer keeps the value alive until the callback runs; the optional inside it
    // tells whether a TOPIC was given.
    auto topic = std::make_shared<std::optional<std::string>>();
    auto* command = app.add_subcommand(
        "help", "Print a topic of the help that F1 shows in the windows, or list the topics.");
    command->add_option("TOPIC", *topic, "The topic to print (default: list the topics)");
    command->callback([topic, &context] {
        context.exitCode = *topic ? ShowTopic(**topic, context) : ListTopics(context);
    });
}

} // namespace zelvo::cli
