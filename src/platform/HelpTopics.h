#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zelvo {

// One topic of the add-in's help: a plain text file of the help's folder, named after the topic.
struct HelpTopic {
    std::string_view Name;   // what "help TOPIC" takes; the file is Name + ".txt"
    std::string_view Title;  // the first line of the file, as the viewer lists it
    std::string_view Window; // the tool window whose F1 opens the topic; "" for none
};

// The help file that the tool windows ask for, in the add-in's folder.
inline constexpr std::string_view HelpFileName = "vchelp.hlp";

// Every topic, in reading order.
std::span<const HelpTopic> HelpTopics();

// The topic of that name, compared without regard to case; none when the help has no such topic.
const HelpTopic* FindHelpTopic(std::string_view Name);

// The topic that F1 in the window of that name opens: the window's own, else the first topic.
const HelpTopic& HelpTopicOfWindow(std::string_view Window);

// The folder of topic files that the help file the windows ask for stands for: "help" beside
// it. Nothing for any other help file, which is a page of its own.
std::optional<std::string> HelpTopicsFolder(std::string_view HelpFile);

// The topic's file in that folder.
std::string HelpTopicFile(std::string_view Folder, const HelpTopic& Topic);

} // namespace zelvo
