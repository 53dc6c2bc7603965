#pragma once

namespace zelvo::headless {

// The desktop host's own settings, in a section of VB.INI of their own: the add-in has none.

// Whether the tools save each existing module file in its own layout ("Keep each file's own
// layout"); off when the settings file says nothing or cannot be read.
bool KeepsEachFilesLayout();
// Records the setting; fails with the settings file's errors.
void KeepEachFilesLayout(bool keep);

} // namespace zelvo::headless
