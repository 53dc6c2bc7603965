#pragma once

#include <memory>
#include <optional>
#include <string>

#include "formgen/frmDesigner.h"
#include "platform/Automation.h"
#include "platform/Environment.h"
#include "windows/ComponentAdapter.h"

namespace zelvo {

// The form generator's adapter between the environment and its window: a click on "&Plinth Form
// Designer" opens the generator on the active class component, saved first when it has to be;
// the window adds the form it generates to the environment's active project.
class clsPFInterface : public MenuHandler,
                       public ComponentAdapter,
                       public DesignerAdapter,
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
    ModuleLayout SaveLayout() const override;
    // gVBIDE, as the window reaches it.
    std::shared_ptr<Application> VBIDE() const override;

    // Gives the window the names of the template form's controls and opens the template form
    // from the add-in's folder (or the one given, for the generate command).
    static void InitForm(frmDesigner& gDesigner,
                         const std::optional<std::string>& templateFile = std::nullopt);

private:
    std::shared_ptr<Component> gComponent;
    std::string szCompFile;
};

} // namespace zelvo
