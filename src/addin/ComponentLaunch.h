#pragma once

#include <memory>
#include <string>

#include "platform/Environment.h"
#include "platform/Toolkit.h"
#include "vbrt/Error.h"
#include "windows/ComponentAdapter.h"
#include "windows/WindowPresenter.h"
#include "windows/modError.h"

// What the two adapters' AfterClick share: the launch of a tool window on the component the user
// works on, and the handling of whatever fails during it.
namespace zelvo {

// The adapter's members that a launch sets and its call-backs use afterwards.
struct LaunchedComponent {
    std::shared_ptr<Project>& gActiveProject;
    std::shared_ptr<Component>& gComponent;
    std::string& szCompFile;
};

// Takes the active project, its first selected component and that component's file name. A
// component with unsaved changes, or without a file of its own yet, is saved through the adapter
// after the user agrees, and its file name read again. Answers false when the user does not
// answer Yes.
bool TakeComponent(const std::shared_ptr<Application>& gVBIDE, ComponentAdapter& adapter,
                   const LaunchedComponent& taken);

// Opens a new tool window of that kind on the component (TakeComponent), with the wait cursor
// throughout, and has `open` hand the component over and open the tool; `open` answers false
// when the tool is not to be used after all. A declined save or a false `open` unloads the
// window. Every error goes to the reporter, whose answer is ignored, and unloads the half-opened
// window, ignoring errors while doing so.
template <class Form, class Open>
void LaunchTool(const std::shared_ptr<Application>& gVBIDE, ComponentAdapter& adapter,
                const LaunchedComponent& taken, Open&& open) {
    std::shared_ptr<Form> window;
    try {
        vbrt::ReraiseAtEdge([&] {
            // Back to the normal pointer on every way out, before any message about an error.
            const PointerScope wait(pointer::Hourglass);
            window = std::make_shared<Form>();
            Show(window);
            if (!TakeComponent(gVBIDE, adapter, taken) || !open(*window)) {
                window->Form_Unload();
            }
        });
    } catch (const vbrt::Error& e) {
        ReportError(e.Number, e.Source);
        if (window) {
            vbrt::SwallowAll([&] { window->Form_Unload(); });
        }
    }
}

} // namespace zelvo
