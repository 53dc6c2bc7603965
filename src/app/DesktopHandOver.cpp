/*
 * Turns the running process into the desktop program, found by its place relative to this
 * program's folder. Control comes back only if that fails, and then as a message and an exit code.
 */
#include "DesktopHandOver.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "cli/Cli.h"
#include "platform/App.h"
#include "vbrt/Bitness.h"
#include "vbrt/Path.h"

namespace zelvo::app {

namespace {

// From a program folder /opt/z/bin this leads to /opt/z/lib/zelvo.
std::string DesktopProgramPath() {
    const std::string name = std::string(vbrt::Bitness().ProgramName) + "-desktop";
    return vbrt::JoinPath(vbrt::JoinPath(vbrt::ProgramFolder(), "../lib/zelvo"), name);
}

} // namespace

// ZELVO_HOME is set before execv so that the new program inherits it; a value already set is kept.
int HandOverToDesktop(char** argv, std::ostream& err) {
    const std::string desktop = DesktopProgramPath();
    // The desktop program's own folder is not this one's: it is told where the add-in's folder is.
    ::setenv("ZELVO_HOME", App().Path().c_str(), 0);
    ::execv(desktop.c_str(), argv);
    const std::string_view program = vbrt::Bitness().ProgramName;
    err << program << ": cannot start the desktop host " << desktop << ": " << std::strerror(errno)
        << "; the commands that draw nothing work without it: " << program << " --help\n";
    return cli::ExitReported;
}

} // namespace zelvo::app
