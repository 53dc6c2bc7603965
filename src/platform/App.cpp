#include "platform/App.h"

#include <cstdlib>

#include "vbrt/Path.h"

namespace zelvo {

std::string AppObject::Path() const {
    if (const char* home = std::getenv("ZELVO_HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    return vbrt::JoinPath(vbrt::JoinPath(vbrt::ProgramFolder(), ".."), "share/zelvo");
}

AppObject& App() {
    static AppObject app;
    return app;
}

} // namespace zelvo
