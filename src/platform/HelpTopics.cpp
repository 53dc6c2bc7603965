/*
 * Looks up help topics in a fixed table and works out the paths of their files, without opening
 * any. A caller finds a topic by name or by window, gets the folder from HelpTopicsFolder and
 * joins the two with HelpTopicFile. The topics handed out are the table's own entries, so they
 * stay valid while the program runs.
 */
#include "platform/HelpTopics.h"

#include <algorithm>

#include "vbrt/Path.h"
#include "vbrt/Text.h"

namespace zelvo {

namespace {

// The overview comes first: it is what F1 opens where no topic of its own answers.
constexpr HelpTopic Topics[] = {
    {"overview", "The Zelvo System", ""},
    {"desktop-host", "The desktop host and its Add-In Manager", ""},
    {"rivu-vado", "Rivu-Vado, the copy tool", "frmCopy"},
    {"tags", "Tags and their rules", ""},
    {"merging", "Where copied code goes", ""},
    {"plinth", "Plinth Form Designer, the form generator", "frmDesigner"},
    {"commands", "The commands", ""},
    {"messages", "Messages and what they mean", ""},
};

constexpr std::string_view TopicsFolderName = "help";
constexpr std::string_view TopicExtension = ".txt";

} // namespace

std::span<const HelpTopic> HelpTopics() {
    return Topics;
}

const HelpTopic* FindHelpTopic(std::string_view Name) {
    const auto found = std::ranges::find_if(
        Topics, [Name](const HelpTopic& topic) { return vbrt::EqualsAnyCase(topic.Name, Name); });
    return found == std::ranges::end(Topics) ? nullptr : &*found;
}

const HelpTopic& HelpTopicOfWindow(std::string_view Window) {
    const auto found = std::ranges::find_if(Topics, [Window](const HelpTopic& topic) {
        // Rows with an empty Window belong to no window, and an empty name must not match them.
        // Unlike topic names, window names are compared with regard to case.
        return !topic.Window.empty() && topic.Window == Window;
    });
    // The fallback is whichever row stands first, so the table's order matters.
    return found == std::ranges::end(Topics) ? Topics[0] : *found;
}

std::optional<std::string> HelpTopicsFolder(std::string_view HelpFile) {
    // The platform's file names ignore letter case: "VCHELP.HLP" is the same help.
    if (!vbrt::EqualsAnyCase(vbrt::FileNameOf(HelpFile), HelpFileName)) {
        return std::nullopt;
    }
    // For "/x/vchelp.hlp" this is the folder "help" within "/x".
    return vbrt::JoinPath(vbrt::FolderOf(HelpFile), TopicsFolderName);
}

std::string HelpTopicFile(std::string_view Folder, const HelpTopic& Topic) {
    return vbrt::JoinPath(Folder, std::string(Topic.Name) + std::string(TopicExtension));
}

} // namespace zelvo
