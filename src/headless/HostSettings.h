#pragma once

#include <optional>
#include <string_view>

#include "vbrt/CodePage.h"

namespace zelvo::headless {

// The desktop host's own settings, in a section of VB.INI of their own: the add-in has none.

// Whether the tools save each existing module file in its own layout ("Keep each file's own
// layout"); off when the settings file says nothing or cannot be read.
bool KeepsEachFilesLayout();
// Records the setting; fails with the settings file's errors.
void KeepEachFilesLayout(bool keep);

// The code page chosen for the modules of a project file (its Encoding); nothing where the
// choice is left to each module's fonts and the locale, or the setting names no code page.
std::optional<vbrt::CodePage> ProjectEncoding(std::string_view projectFile);
// Records the choice; fails with the settings file's errors.
void ProjectEncoding(std::string_view projectFile, std::optional<vbrt::CodePage> page);

} // namespace zelvo::headless
