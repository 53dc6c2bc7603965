/*
 * Shares one connection table between the Add-Ins menu and this object, so that an event id can be
 * disconnected here without knowing which menu line handed it out.
 */
#include "headless/HostApplication.h"

#include <utility>

#include "headless/HostSettings.h"

namespace zelvo::headless {

// The menu is built from connections_, so connections_ must stay declared before addInMenu_ in the
// class: members are initialized in declaration order.
HostApplication::HostApplication()
    : connections_(std::make_shared<MenuConnections>()),
      addInMenu_(std::make_shared<HostMenu>("Add-Ins", connections_)) {}

std::shared_ptr<Menu> HostApplication::AddInMenu() {
    return addInMenu_;
}

std::shared_ptr<Project> HostApplication::ActiveProject() const {
    return activeProject_;
}

void HostApplication::DisconnectEvents(std::int32_t& connectionId) {
    connections_->Disconnect(connectionId);
}

ModuleLayout HostApplication::SaveLayout() const {
    return KeepsEachFilesLayout() ? ModuleLayout::Kept : ModuleLayout::Described;
}

std::shared_ptr<HostMenu> HostApplication::HostAddInMenu() const {
    return addInMenu_;
}

std::shared_ptr<HostProject> HostApplication::ActiveHostProject() const {
    return activeProject_;
}

void HostApplication::SetActiveProject(std::shared_ptr<HostProject> project) {
    activeProject_ = std::move(project);
}

} // namespace zelvo::headless
