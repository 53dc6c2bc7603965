#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/ModuleLayout.h"

// The development environment's object model, as far as the add-in uses it: the add-in menu, the
// active project with its selected components, and the components' files. The environment lives
// outside the system; the hosts implement these interfaces (over a project file on disk, or in the
// desktop host). Every failure arrives as a numbered error (vbrt::Error), like the system's own.
namespace zelvo {

// What a menu line calls on each click, without arguments.
class MenuHandler {
public:
    virtual ~MenuHandler() = default;
    virtual void AfterClick() = 0;

protected:
    MenuHandler() = default;
    MenuHandler(const MenuHandler&) = default;
    MenuHandler& operator=(const MenuHandler&) = default;
};

// An entry of a menu: a submenu or a menu line.
class MenuItem {
public:
    virtual ~MenuItem() = default;
    virtual std::string Caption() const = 0;

protected:
    MenuItem() = default;
    MenuItem(const MenuItem&) = default;
    MenuItem& operator=(const MenuItem&) = default;
};

class MenuLine : public MenuItem {
public:
    // From now on each click calls the handler's AfterClick. Answers the connection's id, which
    // Application::DisconnectEvents takes.
    virtual std::int32_t ConnectEvents(std::shared_ptr<MenuHandler> handler) = 0;
};

class Menu : public MenuItem {
public:
    // A new submenu after the existing items.
    virtual std::shared_ptr<Menu> AddMenu(std::string_view caption) = 0;
    // A new menu line after the existing items.
    virtual std::shared_ptr<MenuLine> Add(std::string_view caption) = 0;
    // Takes the item out of this menu.
    virtual void Remove(const std::shared_ptr<MenuItem>& item) = 0;
};

// A module of the project: a form, class or code module with its file.
class Component {
public:
    virtual ~Component() = default;
    // The path of its file (index 0), which the tools open and rewrite.
    virtual std::string FileNames(std::int16_t index) const = 0;
    // Unsaved changes in the environment.
    virtual bool IsDirty() const = 0;
    // Equal to the file name, ignoring case, while the component has no file of its own.
    virtual std::string Name() const = 0;
    // Writes the component to that file; `flag` is passed as the environment expects it (0).
    virtual void SaveAs(std::string_view fileName, std::int16_t& flag) = 0;
    // Reads the component again from its file.
    virtual void Reload() = 0;

protected:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = default;
};

class Project {
public:
    virtual ~Project() = default;
    // The selected components; index 0 is the first of them.
    virtual std::shared_ptr<Component> SelectedComponents(std::int16_t index) const = 0;
    // Makes the file part of the project; 60059 when it cannot.
    virtual void AddFile(std::string_view fileName) = 0;
    // Makes a control class available to the project's toolbox by its program identifier
    // ("MSGrid.Grid"); the add-in omits the optional file and ignores every failure.
    virtual void AddToolboxProgID(std::string_view progId,
                                  const std::optional<std::string>& fileName) = 0;

protected:
    Project() = default;
    Project(const Project&) = default;
    Project& operator=(const Project&) = default;
};

// The environment itself, as the add-in's connection class receives it.
class Application {
public:
    virtual ~Application() = default;
    virtual std::shared_ptr<Menu> AddInMenu() = 0;
    virtual std::shared_ptr<Project> ActiveProject() const = 0;
    // The handler of that connection is no longer called.
    virtual void DisconnectEvents(std::int32_t& connectionId) = 0;
    // How the environment has the tools save module files that exist: in the writer's own
    // layout, or each file's own.
    virtual ModuleLayout SaveLayout() const = 0;

protected:
    Application() = default;
    Application(const Application&) = default;
    Application& operator=(const Application&) = default;
};

} // namespace zelvo
