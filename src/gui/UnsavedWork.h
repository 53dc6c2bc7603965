#pragma once

#include <memory>

namespace zelvo::headless {
class HostComponent;
class HostProject;
} // namespace zelvo::headless

namespace zelvo::gui {

// Saves the component to its own file with the wait cursor shown, as File -> Save Component does;
// a failure is shown. The component stays changed when nothing was written.
void SaveInHost(headless::HostComponent& component);

// Before the host quits: for each component of the project with changes that are not saved (in
// the editor, or in a copy tool window open on it, which the question names) asks whether to save
// them, discard them or not quit. Saving saves the component, then runs each of those windows' own
// Save, with its questions; then come the copy tool windows with copies for no component of the
// project. Answers whether the host may quit: false when the user cancelled, or when something to
// be saved was not.
bool MayQuit(const std::shared_ptr<headless::HostProject>& project);
// Before another project takes the place of this one: as MayQuit, for the components changed in
// the editor alone (the tool windows stay open, and their Save still reaches their component).
bool MayCloseProject(const std::shared_ptr<headless::HostProject>& project);

} // namespace zelvo::gui
