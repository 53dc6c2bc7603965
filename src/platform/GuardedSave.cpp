#include "platform/GuardedSave.h"

#include <cstdint>
#include <utility>

#include "platform/Toolkit.h"

namespace zelvo {

namespace {

// Raised by the lock's notice when the user gives up waiting: no error, an answer.
struct GaveUpWaiting {};

// A question is no wait: it is asked with the normal pointer.
std::int16_t Ask(const std::string& prompt, std::int32_t buttons, std::string_view title) {
    const PointerScope normal(pointer::Default);
    return CurrentToolkit().MsgBox(prompt, buttons, title);
}

void AskToWaitFor(const std::string& path, std::string_view title) {
    if (Ask(path + "\ris locked by another program.\rRetry waits for it a little longer; Cancel "
                   "saves nothing.",
            mb::RetryCancel + mb::Exclamation, title) != mb::Retry) {
        throw GaveUpWaiting{};
    }
}

// Cancel is the default: a hurried Enter writes nothing and loses nothing.
SaveOutcome AskAboutChange(const std::string& path, std::string_view title) {
    switch (Ask(path + "\rhas been changed by something else since it was read.\rYes overwrites "
                       "it with these changes; No reads it again, and these changes are lost; "
                       "Cancel saves nothing.",
                mb::YesNoCancel + mb::Exclamation + mb::DefaultButton3, title)) {
    case mb::Yes:
        return SaveOutcome::Written;
    case mb::No:
        return SaveOutcome::Reload;
    default:
        return SaveOutcome::Cancelled;
    }
}

bool ChangedSinceRead(const std::string& path, const FileRead& read) {
    return vbrt::SameFile(path, read.Path) && vbrt::FileState::Of(read.Path) != read.State;
}

} // namespace

FileRead FileRead::Now(std::string path) {
    vbrt::FileState state = vbrt::FileState::Of(path);
    return {std::move(path), std::move(state)};
}

SaveOutcome GuardedSave(const std::string& path, const std::optional<FileRead>& read,
                        std::string_view title, const std::function<void()>& write) {
    std::optional<vbrt::FileLock> lock;
    {
        // Waiting as the program was told to (--no-wait gives up at once), asking the user.
        vbrt::LockWaiting asking = vbrt::LockWaitingOfProcess();
        asking.notice = [title](const std::string& locked) {
            AskToWaitFor(locked, title);
        };
        asking.noticeAgain = true;
        const vbrt::LockWaitingScope waiting(std::move(asking));
        try {
            lock.emplace(path);
        } catch (const GaveUpWaiting&) {
            return SaveOutcome::Cancelled;
        }
    }
    if (read && ChangedSinceRead(path, *read)) {
        if (const SaveOutcome answer = AskAboutChange(path, title);
            answer != SaveOutcome::Written) {
            return answer;
        }
    }
    write();
    return SaveOutcome::Written;
}

} // namespace zelvo
