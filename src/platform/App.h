#pragma once

#include <string>
#include <string_view>

namespace zelvo {

// The program's App object, as far as the windows use it.
class AppObject {
public:
    // The add-in's folder, where its help file and the form generator's template form lie:
    // $ZELVO_HOME when set, else share/zelvo beside the executable's folder, in the build tree
    // and in an install tree alike.
    std::string Path() const;

    // The help file that F1 opens; each tool window points it at its own as it opens.
    std::string HelpFile;
};

AppObject& App();

// The folder of the add-in's folder that holds the sample templates.
inline constexpr std::string_view SampleTemplatesFolder = "templates";

} // namespace zelvo
