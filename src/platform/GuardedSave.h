#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "vbrt/FileLock.h"

namespace zelvo {

// A file as a window or the host read it: its path and what the path named then.
struct FileRead {
    std::string Path;
    vbrt::FileState State;

    // Taken right before the file is read, or right after it is written: a change that comes in
    // between shows as one, never the other way round.
    static FileRead Now(std::string path);
};

// How a save ended when it did not write.
enum class SaveOutcome {
    Written,
    // The user would rather read the file again, losing the changes not saved.
    Reload,
    Cancelled,
};

// A save from a window or the host, under the lock and the check for changes that the commands'
// saves have. The file's lock is taken first: while another program holds it, a message names the
// file after a second and offers to wait for it or to give up (Cancelled), and asks again after
// each further wait. When the file written
// is the one `read` names (the same path, or one that names the same file) and something changed
// it since, the user is asked to overwrite it, to read it again (Reload) or to cancel; nothing is
// written without the first answer. Then `write` writes it, still under the lock; its errors pass
// on. The questions come through the current toolkit, titled `title`; the callers show the wait
// cursor.
SaveOutcome GuardedSave(const std::string& path, const std::optional<FileRead>& read,
                        std::string_view title, const std::function<void()>& write);

} // namespace zelvo
