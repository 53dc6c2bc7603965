#pragma once

#include <memory>
#include <string>

#include "platform/Automation.h"
#include "platform/Environment.h"
#include "windows/ComponentAdapter.h"

namespace zelvo {

// The form generator's adapter between the environment and its window: a click on "&Plinth Form
// Designer" opens the generator on the active class component.
class clsPFInterface : public MenuHandler,
                       public ComponentAdapter,
                       public virtual AutomationObject,
                       public std::enable_shared_from_this<clsPFInterface> {
public:
    std::shared_ptr<Application> gVBIDE;
    std::shared_ptr<Project> gActiveProject;

    std::string CompFileName() const override;
    bool CompDirty() const override;
    void AfterClick() override;
    void SaveComponent() override;
    void ReloadComponent() override;

private:
    std::shared_ptr<Component> gComponent;
    std::string szCompFile;
};

} // namespace zelvo
