/*
 * Finds the add-in's folder and holds the single AppObject, made on the first call of App.
 */
#include "platform/App.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "vbrt/Path.h"

namespace zelvo {

std::string AppObject::Path() const {
    // An empty ZELVO_HOME counts as unset.
    if (const char* home = std::getenv("ZELVO_HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    // An unreadable link leaves ".", which makes the result relative to the current directory.
    const std::string programFolder = failed ? std::string(".") : program.parent_path().string();
    return vbrt::JoinPath(vbrt::JoinPath(programFolder, ".."), "share/zelvo");
}

AppObject& App() {
    static AppObject app;
    return app;
}

} // namespace zelvo
