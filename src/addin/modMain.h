#pragma once

#include <string>

#include "vbrt/ProfileStrings.h"

namespace zelvo {

// The environment's settings file that Main writes to, named without a folder.
using vbrt::SettingsFileName;

// What Main found and did, for a caller that shows it (the register command).
struct MainResult {
    // The key's value as read, "NotFound" when it was missing.
    std::string Found;
    // Whether Main wrote "0" for the key.
    bool Written = false;
};

// The add-in's start-up procedure, run at every start of the program: enters the add-in's class
// identifier into section "Add-Ins32" (16-bit "Add-Ins16") of the environment's settings file
// "VB.INI" with the value "0", unless the key is there already with any value but "NotFound".
// Every error is ignored: a settings file that cannot be read or written leaves the add-in
// unregistered without a message.
MainResult Main() noexcept;

} // namespace zelvo
