#pragma once

#include "headless/HostMenu.h"
#include "headless/HostMenuLine.h"
#include "headless/HostProject.h"
#include "platform/Environment.h"

#include <cstdint>
#include <memory>

namespace zelvo::headless {

// The environment's application object as a host without a screen keeps it: an empty Add-Ins
// menu to begin with, the project the host opened, and the connections of every menu line.
class HostApplication : public Application {
public:
    HostApplication();

    std::shared_ptr<Menu> AddInMenu() override;
    // Empty until the host sets one.
    std::shared_ptr<Project> ActiveProject() const override;
    // An id that is not connected raises 5; the id itself is left as it was.
    void DisconnectEvents(std::int32_t& connectionId) override;
    // As the host's setting "Keep each file's own layout" stands at each save.
    ModuleLayout SaveLayout() const override;

    // The same menu as AddInMenu, for the host to show and click.
    std::shared_ptr<HostMenu> HostAddInMenu() const;
    std::shared_ptr<HostProject> ActiveHostProject() const;
    // An empty project is allowed: no project is open.
    void SetActiveProject(std::shared_ptr<HostProject> project);

private:
    std::shared_ptr<MenuConnections> connections_;
    std::shared_ptr<HostMenu> addInMenu_;
    std::shared_ptr<HostProject> activeProject_;
};

} // namespace zelvo::headless
