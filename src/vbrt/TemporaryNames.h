#pragma once

#include <csignal>
#include <string>

// The names of temporary files that a save has given out, removed when the process is ended by
// a signal it can catch, so that an interrupted save leaves nothing behind.
namespace zelvo::vbrt {

// Holds back, in this thread, the signals on which temporary names are removed (SIGINT, SIGTERM,
// SIGHUP, SIGXFSZ) for as long as it lives: a name is made or removed and noted or forgotten as
// one step, so a signal never finds a name that exists without its note, nor a note whose name
// may already be another file's.
class CleanupSignalsHeld {
public:
    CleanupSignalsHeld();
    CleanupSignalsHeld(const CleanupSignalsHeld&) = delete;
    CleanupSignalsHeld& operator=(const CleanupSignalsHeld&) = delete;
    ~CleanupSignalsHeld();

private:
    sigset_t previous_{};
};

// Notes a temporary file's name (as given to the system calls); while any name is noted, SIGINT,
// SIGTERM, SIGHUP and SIGXFSZ remove every noted name, then end the process as they would have
// (a signal the process ignores stays ignored). Gives the note's number, or -1 when no note could
// be kept (a name too long, or too many at once): that file is then only removed by its owner.
// Call both with the signals held.
int NoteTemporaryName(const std::string& path);
void ForgetTemporaryName(int note);

} // namespace zelvo::vbrt
