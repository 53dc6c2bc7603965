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

std::vector<UnsavedWork> UnsavedWorkOf(const std::shared_ptr<headless::HostProject>& project) {
    std::vector<std::shared_ptr<frmCopy>> windows = OpenCopyWindows();
    std::erase_if(windows, [](const auto& window) { return !window->HasUnsavedChanges(); });
    std::vector<UnsavedWork> work;
    if (project) {
        for (const auto& component : project->Components()) {
            UnsavedWork unsaved{component, {}};
            const std::string file = component->FileNames(0);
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

std::string QuestionAbout(const UnsavedWork& work) {
    std::string prompt = work.Component ? "Save the changes to " + work.Component->Name() + "?"
                                        : std::string("Save the copies?");
    if (work.Component && work.Component->IsDirty()) {
        prompt += "\rChanged in the editor.";
    }
    for (const auto& window : work.Windows) {
        prompt += "\rCopies not saved in the window " + window->Form.Caption + ".";
    }
    return prompt + "\rNo discards them; Cancel does not quit.";
}

// False when something was not saved: the user answered No or Cancel to a question of the save,
// or it failed.
bool SaveWork(const UnsavedWork& work) {
    if (work.Component && work.Component->IsDirty()) {
        SaveInHost(*work.Component);
        if (work.Component->IsDirty()) {
            return false;
        }
    }
    for (const auto& window : work.Windows) {
        window->aniSave_Click();
        MirrorCopyViews();
        if (!window->Form.Closed() && window->HasUnsavedChanges()) {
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
    for (const UnsavedWork& work : UnsavedWorkOf(project)) {
        switch (CurrentToolkit().MsgBox(QuestionAbout(work), mb::YesNoCancel + mb::Exclamation,
                                        "Exit")) {
        case mb::Yes:
            if (!SaveWork(work)) {
                return false;
            }
            break;
        case mb::No:
            break;
        default:
            return false;
        }
    }
    return true;
}

} // namespace zelvo::gui
