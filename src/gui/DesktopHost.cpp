/*
 * Runs the desktop program: it sets up Qt, the toolkit, the class registry, the main window and
 * the presenters for the tool windows, then enters the event loop. CanOpenWindows tells from the
 * environment alone whether a display is to be expected.
 */
#include "gui/DesktopHost.h"

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "addin/clsAppMgr.h"
#include "copytool/frmCopy.h"
#include "formgen/frmDesigner.h"
#include "gui/CopyView.h"
#include "gui/DesignerView.h"
#include "gui/HostWindow.h"
#include "gui/QtToolkit.h"
#include "platform/Automation.h"
#include "platform/Toolkit.h"
#include "vbrt/Bitness.h"
#include "windows/WindowPresenter.h"

namespace zelvo::gui {

bool CanOpenWindows() {
    // One variable with a non-empty value is enough; one set to an empty string counts as unset.
    // No display is contacted.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

int RunDesktopHost(int argc, char** argv, const std::optional<std::string>& projectFile) {
    // Widgets need the application object, so it comes first. Locals are destroyed in reverse
    // order: presenters, main window, registry, toolkit, application.
    QApplication application(argc, argv);
    const std::string_view program = vbrt::Bitness().ProgramName;
    QApplication::setApplicationName(
        QString::fromLatin1(program.data(), static_cast<qsizetype>(program.size())));
    const ToolkitScope toolkit(std::make_shared<QtToolkit>());

    ClassRegistry registry;
    RegisterPublicClasses(registry);
    HostWindow window(registry);
    // The copy tool's windows over the main window while it lives.
    const PresenterScope<frmCopy> copyWindows(
        [&window](const std::shared_ptr<frmCopy>& copy) { PresentCopyWindow(copy, &window); });
    // The generator's windows over the main window while it lives.
    const PresenterScope<frmDesigner> designerWindows(
        [&window](const std::shared_ptr<frmDesigner>& designer) {
            PresentDesignerWindow(designer, &window);
        });
    window.show();
    // The presenters are already in place, so a tool window opened from here on can be shown.
    window.ConnectRecordedAddIns();
    if (projectFile) {
        window.OpenProject(*projectFile);
    }
    return QApplication::exec();
}

} // namespace zelvo::gui
