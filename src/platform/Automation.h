#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Environment.h"

// Automation-server hosting as the environment does it: the add-in's public classes are created
// by their class identifier ("Zlv32.clsAppMgr"), and its connection class is then connected to
// the environment's application object.
namespace zelvo {

// A public class of the add-in that the environment creates by its class identifier. What it
// can do is asked by casting to the interface the caller needs (AddIn, MenuHandler ...).
class AutomationObject {
public:
    virtual ~AutomationObject() = default;

protected:
    AutomationObject() = default;
    AutomationObject(const AutomationObject&) = default;
    AutomationObject& operator=(const AutomationObject&) = default;
};

// The add-in's connection class, as the environment calls it.
class AddIn : public virtual AutomationObject {
public:
    // Called with the environment's application object when the user connects the add-in.
    virtual void ConnectAddIn(std::shared_ptr<Application> gIDEInst) = 0;
    // Called when the environment lets the add-in go.
    virtual void DisconnectAddIn() = 0;
};

// The classes a host can create, by class identifier (compared without regard to case).
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<AutomationObject>()>;

    // Enters the class; an identifier that is there already raises 457.
    void Register(std::string_view classId, Factory create);
    bool Knows(std::string_view classId) const;
    // A new object of the class; an unknown identifier raises "can't create object" (429).
    std::shared_ptr<AutomationObject> Create(std::string_view classId) const;

    // What the type library of a project ("Zlv32") says it is, as the Add-In Manager shows it
    // beside a class identifier of that project ("Zlv32.clsAppMgr").
    void DescribeProject(std::string_view project, std::string description);
    // The description of the class identifier's project; empty for one not described.
    std::string ProjectDescription(std::string_view classId) const;

private:
    // By the identifier with its letters folded.
    std::map<std::string, Factory, std::less<>> factories_;
    // By the project's name with its letters folded.
    std::map<std::string, std::string, std::less<>> descriptions_;
};

} // namespace zelvo
