/*
 * Gathers the work that would be lost on leaving, asks one question for each piece, and saves what
 * the user wants kept. MayQuit and MayCloseProject differ only in the Leaving they pass to
 * MayLeave, which builds the list once, then asks and saves entry by entry. Nothing is rolled
 * back: after Yes to a first component and Cancel at a second, the first stays saved though the
 * answer is false.
 */
#include "gui/UnsavedWork.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "copytool/frmCopy.h"
#include "gui/CopyView.h"
#include "gui/HostWindow.h"
#include "headless/HostProject.h"
#include "platform/Toolkit.h"
#include "vbrt/FileLock.h"

namespace zelvo::gui {

namespace {

// What one question is about: a component (none for copies of no component of the project) and
// the copy tool windows that hold copies for it.
struct UnsavedWork {
    std::shared_ptr<headless::HostComponent> Component;
    std::vector<std::shared_ptr<frmCopy>> Windows;
};

// What the user is about to do that would lose the work not saved.
struct Leaving {
    // Both texts are views, so they must refer to storage that outlives the question, as the
    // literals below do.
    std::string_view Title;
    std::string_view CancelLine;
    // Whether the tool windows go too, and their copies with them.
    bool WithWindows;
};

constexpr Leaving Quitting{"Exit", "Cancel does not quit.", true};
constexpr Leaving ClosingProject{"Open Project", "Cancel keeps this project open.", false};

// Each window lands in exactly one entry: a component takes the windows whose destination is its
// file, and those left over get an entry each without a component. A null project skips the first
// stage, so on quitting the windows are still asked about.
std::vector<UnsavedWork> UnsavedWorkOf(const std::shared_ptr<headless::HostProject>& project,
                                       const Leaving& leaving) {
    std::vector<std::shared_ptr<frmCopy>> windows;
    if (leaving.WithWindows) {
        windows = OpenCopyWindows();
    }
    std::erase_if(windows, [](const auto& window) { return !window->HasUnsavedChanges(); });
    std::vector<UnsavedWork> work;
    if (project) {
        for (const auto& component : project->Components()) {
            UnsavedWork unsaved{component, {}};
            const std::string file = component->FileNames(0);
            // The predicate also collects: a match is copied into the entry before it is erased,
            // so no later component can claim it.
            std::erase_if(windows, [&](const auto& window) {
                const bool on = vbrt::SameFile(window->DestFileName, file);
                if (on) {
                    unsaved.Windows.push_back(window);
                }
                return on;
            });
            if (component->IsDirty() || !unsaved.Windows.empty()) {
                work.push_back(std::move(unsaved));
            }
        }
    }
    for (auto& window : windows) {
        work.push_back({nullptr, {std::move(window)}});
    }
    return work;
}

std::string QuestionAbout(const UnsavedWork& work, const Leaving& leaving) {
    std::string prompt = work.Component ? "Save the changes to " + work.Component->Name() + "?"
                                        : std::string("Save the copies?");
    if (work.Component && work.Component->IsDirty()) {
        prompt += "\rChanged in the editor.";
    }
    for (const auto& window : work.Windows) {
        prompt += "\rCopies not saved in the window " + window->Form.Caption + ".";
    }
    return prompt + "\rNo discards them; " + std::string(leaving.CancelLine);
}

// False when something was not saved: the user answered No or Cancel to a question of the save,
// or it failed.
bool SaveWork(const UnsavedWork& work) {
    // The component goes first, and if it is still dirty the windows' saves are not started.
    // SaveInHost returns nothing, so IsDirty is what tells the outcome.
    if (work.Component && work.Component->IsDirty()) {
        SaveInHost(*work.Component);
        if (work.Component->IsDirty()) {
            return false;
        }
    }
    for (const auto& window : work.Windows) {
        // The handler is called directly, not through a view's Forward, so the views have to be
        // mirrored afterwards.
        window->aniSave_Click();
        MirrorCopyViews();
        // A window that closed during its save counts as done, whatever it still reports as
        // unsaved.
        if (!window->Form.Closed() && window->HasUnsavedChanges()) {
            return false;
        }
    }
    return true;
}

bool MayLeave(const std::shared_ptr<headless::HostProject>& project, const Leaving& leaving) {
    for (const UnsavedWork& work : UnsavedWorkOf(project, leaving)) {
        switch (CurrentToolkit().MsgBox(QuestionAbout(work, leaving),
                                        mb::YesNoCancel + mb::Exclamation, leaving.Title)) {
        case mb::Yes:
            if (!SaveWork(work)) {
                return false;
            }
            break;
        // No only moves on to the next question; nothing is reset here, so the work is still there
        // if a later Cancel stops the leaving.
        case mb::No:
            break;
        default:
            return false;
        }
    }
    return true;
}

} // namespace

void SaveInHost(headless::HostComponent& component) {
    const std::string file = component.FileNames(0);
    RunHostCommand("Save Component", file, [&] {
        const PointerScope wait(pointer::Hourglass);
        std::int16_t flag = 0;
        component.SaveAs(file, flag);
    });
}

bool MayQuit(const std::shared_ptr<headless::HostProject>& project) {
    return MayLeave(project, Quitting);
}

bool MayCloseProject(const std::shared_ptr<headless::HostProject>& project) {
    return MayLeave(project, ClosingProject);
}

} // namespace zelvo::gui
