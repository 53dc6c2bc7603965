#pragma once

#include <string>

// Ways for tests to reach the moments of a save that a real interruption would hit.
namespace zelvo::vbrt {

struct SaveHooks {
    // Writes through a named temporary file even where the file system offers unnamed ones.
    bool NamedTemporary = false;
    // Called in Commit with the temporary file's name, right before it replaces the target.
    void (*BeforeRename)(const std::string& temporary) = nullptr;
};

inline SaveHooks& SaveHooksForTests() {
    static SaveHooks hooks;
    return hooks;
}

} // namespace zelvo::vbrt
