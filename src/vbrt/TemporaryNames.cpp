#include "vbrt/TemporaryNames.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace zelvo::vbrt {

namespace {

constexpr std::array<int, 4> CleanupSignals{SIGINT, SIGTERM, SIGHUP, SIGXFSZ};

sigset_t CleanupSignalSet() {
    sigset_t set;
    ::sigemptyset(&set);
    for (const int signal : CleanupSignals) {
        ::sigaddset(&set, signal);
    }
    return set;
}

// A note moves Free -> Taken (being filled) -> Noted; the handler takes a Noted one (Removing),
// removes the name and leaves it Removed. Only lock-free atomics and fixed storage are touched in
// the handler.
enum NoteState : int { Free, Taken, Noted, Removing, Removed };
static_assert(std::atomic<int>::is_always_lock_free);

struct Note {
    std::atomic<int> state{Free};
    std::array<char, PATH_MAX> path{};
};

// More saves at once than this is far beyond what the system does (one at a time).
std::array<Note, 16> notes;

// The actions in place before ours, per entry of CleanupSignals; installed[i] when ours is set.
std::array<struct sigaction, CleanupSignals.size()> previous{};
std::array<bool, CleanupSignals.size()> installed{};
int noted = 0;         // notes held, under the mutex
std::mutex installing; // guards previous, installed and noted outside the handler

extern "C" void RemoveTemporaryNames(int signal) {
    const int savedErrno = errno;
    for (auto& note : notes) {
        int expected = Noted;
        if (note.state.compare_exchange_strong(expected, Removing)) {
            ::unlink(note.path.data());
            note.state.store(Removed);
        }
    }
    // End the process as the signal would have: the action in place before ours, raised again
    // (held back until this handler returns).
    for (std::size_t i = 0; i < CleanupSignals.size(); ++i) {
        if (CleanupSignals[i] == signal) {
            ::sigaction(signal, &previous[i], nullptr);
        }
    }
    ::raise(signal);
    errno = savedErrno;
}

void Install() {
    struct sigaction ours {};
    ours.sa_handler = RemoveTemporaryNames;
    ::sigemptyset(&ours.sa_mask);
    for (std::size_t i = 0; i < CleanupSignals.size(); ++i) {
        installed[i] = false;
        if (::sigaction(CleanupSignals[i], nullptr, &previous[i]) != 0 ||
            previous[i].sa_handler == SIG_IGN) {
            continue; // an ignored signal ends nothing: nothing to clean up before it
        }
        installed[i] = ::sigaction(CleanupSignals[i], &ours, nullptr) == 0;
    }
}

void Uninstall() {
    for (std::size_t i = 0; i < CleanupSignals.size(); ++i) {
        if (installed[i]) {
            ::sigaction(CleanupSignals[i], &previous[i], nullptr);
            installed[i] = false;
        }
    }
}

} // namespace

CleanupSignalsHeld::CleanupSignalsHeld() {
    const sigset_t set = CleanupSignalSet();
    ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

CleanupSignalsHeld::~CleanupSignalsHeld() {
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

int NoteTemporaryName(const std::string& path) {
    if (path.size() >= PATH_MAX) {
        return -1;
    }
    for (std::size_t i = 0; i < notes.size(); ++i) {
        int expected = Free;
        if (!notes[i].state.compare_exchange_strong(expected, Taken)) {
            continue;
        }
        std::memcpy(notes[i].path.data(), path.c_str(), path.size() + 1);
        {
            const std::lock_guard lock(installing);
            if (noted++ == 0) {
                Install();
            }
        }
        notes[i].state.store(Noted);
        return static_cast<int>(i);
    }
    return -1;
}

void ForgetTemporaryName(int note) {
    if (note < 0) {
        return;
    }
    auto& slot = notes[static_cast<std::size_t>(note)];
    int expected = Noted;
    if (!slot.state.compare_exchange_strong(expected, Free)) {
        if (expected != Removed) {
            return; // a handler in another thread is removing it: the process is ending
        }
        slot.state.store(Free);
    }
    const std::lock_guard lock(installing);
    if (--noted == 0) {
        Uninstall();
    }
}

} // namespace zelvo::vbrt
