#pragma once

#include <string>

// Ways for tests to reach the moments of a save that a real interruption would hit.
namespace zelvo::vbrt {

struct SaveHooks {
    // Writes through a named temporary file even where the file system offers unnamed ones.
    bool NamedTemporary = false;
    // Called in Commit with the temporary file's name, right before it replaces the target.
    void (*BeforeRename)(const std::string& temporary) = nullptr;
    // Called in a write in place of a regular file with the name of the copy of its old text,
    // once the new text is in the file and before the file is cut to the new length.
    void (*BeforeTruncate)(const std::string& copy) = nullptr;
};

inline SaveHooks& SaveHooksForTests() {
    static SaveHooks hooks;
    return hooks;
}

} // namespace zelvo::vbrt
