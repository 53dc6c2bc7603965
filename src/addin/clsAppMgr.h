#pragma once

#include <cstdint>
#include <memory>

#include "platform/Automation.h"
#include "platform/Environment.h"

namespace zelvo {

class clsPFInterface;
class clsVeltCopyInterface;

// The add-in's connection class, which the environment creates by its class identifier: on
// connection it puts the submenu "&Zelvos..." with "&Plinth Form Designer" and "&Rivu-Vado" into
// the environment's add-in menu and connects each line to its tool's adapter; on disconnection it
// takes them away again.
class clsAppMgr : public AddIn {
public:
    clsAppMgr();
    ~clsAppMgr() override;

    // The environment's application object, set by ConnectAddIn.
    std::shared_ptr<Application> gIDE;

    void ConnectAddIn(std::shared_ptr<Application> gIDEInst) override;
    void DisconnectAddIn() override;

private:
    std::int32_t VeltCopyConnection = 0;
    std::int32_t PlinthConnection = 0;
    std::shared_ptr<Menu> ZelvosMenu;
    std::shared_ptr<MenuLine> VeltCopyLine;
    std::shared_ptr<MenuLine> PlinthLine;
    std::shared_ptr<clsVeltCopyInterface> VeltCopyHandler;
    std::shared_ptr<clsPFInterface> PlinthHandler;
};

// Enters the add-in's public classes into the host's registry under their class identifiers
// ("Zlv32.clsAppMgr", "Zlv32.clsVeltCopyInterface", "Zlv32.clsPFInterface"; Zlv16 in the 16-bit
// program).
void RegisterPublicClasses(ClassRegistry& registry);

} // namespace zelvo
