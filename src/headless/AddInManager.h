#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "headless/HostApplication.h"
#include "platform/Automation.h"
#include "vbrt/Error.h"

namespace zelvo::headless {

// The environment's Add-In Manager: the add-ins entered in its section of the settings file
// ("Add-Ins32", 16-bit "Add-Ins16", of "VB.INI"), each connected or not. Connecting creates the
// add-in's connection class by its class identifier from the registry and calls ConnectAddIn with
// the application; disconnecting calls DisconnectAddIn and lets the object go. The key's value is
// the environment's record: "1" connected, "0" not.
class AddInManager {
public:
    AddInManager(std::shared_ptr<HostApplication> application, const ClassRegistry& registry);
    AddInManager(const AddInManager&) = delete;
    AddInManager& operator=(const AddInManager&) = delete;

    struct Entry {
        std::string ClassId; // the key, as the settings file spells it
        bool Connected = false;
        std::string Description; // what the class's project says it is; empty when unknown
    };
    // Every key of the section, in the order of the file; an unreadable file lists none.
    std::vector<Entry> AddIns() const;
    bool IsConnected(std::string_view classId) const;

    // Connecting one that is connected, or disconnecting one that is not, does nothing. A class
    // the registry cannot create raises 429; an object that is no connection class raises 438;
    // an error of ConnectAddIn leaves the add-in unconnected. Each records the new value.
    void Connect(std::string_view classId);
    void Disconnect(std::string_view classId);
    // Disconnects every connected add-in, as the environment does when it closes; the records
    // stay "1", so that they are connected again at the next start.
    void DisconnectAll();

    // At the host's start: connects each add-in recorded as connected ("1"). One that fails is
    // left unconnected and its error answered; the others are connected regardless.
    std::vector<vbrt::Error> ConnectRecorded();

private:
    struct Connection {
        std::string ClassId;
        std::shared_ptr<AddIn> Object;
    };
    std::vector<Connection>::iterator Find(std::string_view classId);

    std::shared_ptr<HostApplication> application_;
    const ClassRegistry& registry_;
    std::vector<Connection> connections_;
};

} // namespace zelvo::headless
