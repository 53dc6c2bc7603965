#pragma once

#include <memory>
#include <string>

#include "platform/Automation.h"
#include "platform/Environment.h"
#include "windows/ComponentAdapter.h"

namespace zelvo {

class frmCopy;

// The copy tool's adapter between the environment and its window: a click on "&Rivu-Vado" opens
// the window on the active component, saved first when it has to be; the window then asks it
// about the component and has it saved and read again.
class clsVeltCopyInterface : public MenuHandler,
                             public ComponentAdapter,
                             public virtual AutomationObject,
                             public std::enable_shared_from_this<clsVeltCopyInterface> {
public:
    // The environment's application object; set by clsAppMgr.ConnectAddIn.
    std::shared_ptr<Application> gVBIDE;
    // The active project; set by AfterClick.
    std::shared_ptr<Project> gActiveProject;

    // Before AfterClick has found a component, these four raise "object variable not set" (91).
    std::string CompFileName() const override;
    bool CompDirty() const override;
    // The menu command.
    void AfterClick() override;
    void ReloadComponent() override;
    void SaveComponent() override;
    ModuleLayout SaveLayout() const override;

private:
    std::shared_ptr<Component> gComponent;
    std::string szCompFile;
};

} // namespace zelvo
