#pragma once

#include <optional>
#include <string>

namespace zelvo::gui {

// Whether Qt can open windows here: a display, or a platform chosen with QT_QPA_PLATFORM.
bool CanOpenWindows();

// Runs the desktop host until its main window closes, on the project file when one is given;
// answers the exit code.
int RunDesktopHost(int argc, char** argv, const std::optional<std::string>& projectFile);

} // namespace zelvo::gui
