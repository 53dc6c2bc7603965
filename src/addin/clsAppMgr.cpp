/*
 * Puts the add-in's submenu into the environment's menu, takes it out again, and registers the
 * classes that can be created by identifier. The two handlers are made with the manager;
 * connecting gives them the application and then ties each one to its menu line. The connection
 * numbers and the submenu stored on connecting are what disconnecting hands back.
 */
#include "addin/clsAppMgr.h"

#include <string>
#include <string_view>
#include <utility>

#include "addin/clsPFInterface.h"
#include "addin/clsVeltCopyInterface.h"
#include "vbrt/Bitness.h"
#include "vbrt/Error.h"

namespace zelvo {

clsAppMgr::clsAppMgr()
    : VeltCopyHandler(std::make_shared<clsVeltCopyInterface>()),
      PlinthHandler(std::make_shared<clsPFInterface>()) {}

clsAppMgr::~clsAppMgr() = default;

void clsAppMgr::ConnectAddIn(std::shared_ptr<Application> gIDEInst) {
    vbrt::Reraise("Zelvo.clsAppMgr.ConnectAddIn", [&] {
        gIDE = std::move(gIDEInst);
        // Both handlers get the application before a line is connected, because a click launches
        // its tool through gVBIDE.
        VeltCopyHandler->gVBIDE = gIDE;
        PlinthHandler->gVBIDE = gIDE;
        ZelvosMenu = vbrt::Required(vbrt::Required(gIDE).AddInMenu()).AddMenu("&Zelvos...");
        // The generator's line stands first.
        PlinthLine = vbrt::Required(ZelvosMenu).Add("&Plinth Form Designer");
        VeltCopyLine = ZelvosMenu->Add("&Rivu-Vado");
        VeltCopyConnection = vbrt::Required(VeltCopyLine).ConnectEvents(VeltCopyHandler);
        PlinthConnection = vbrt::Required(PlinthLine).ConnectEvents(PlinthHandler);
    });
}

void clsAppMgr::DisconnectAddIn() {
    // Not connected, there is no application to let go of: 91, raised to the environment.
    vbrt::Reraise("Zelvo.clsAppMgr.DisconnectAddIn", [&] {
        Application& ide = vbrt::Required(gIDE);
        ide.DisconnectEvents(VeltCopyConnection);
        ide.DisconnectEvents(PlinthConnection);
        vbrt::Required(ide.AddInMenu()).Remove(ZelvosMenu);
    });
}

namespace {

template <class PublicClass>
void RegisterClass(ClassRegistry& registry, std::string_view className) {
    // The identifier is project name, dot, class name: "Zlv32" and "clsAppMgr" give
    // "Zlv32.clsAppMgr". The factory makes a new object on each call.
    registry.Register(std::string(vbrt::Bitness().ProjectName) + "." + std::string(className),
                      [] { return std::make_shared<PublicClass>(); });
}

} // namespace

void RegisterPublicClasses(ClassRegistry& registry) {
    registry.DescribeProject(vbrt::Bitness().ProjectName, "The Zelvo System");
    RegisterClass<clsAppMgr>(registry, "clsAppMgr");
    RegisterClass<clsVeltCopyInterface>(registry, "clsVeltCopyInterface");
    RegisterClass<clsPFInterface>(registry, "clsPFInterface");
}

} // namespace zelvo
