#include "gui/DesktopHost.h"

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "addin/clsAppMgr.h"
#include "copytool/frmCopy.h"
#include "gui/CopyView.h"
#include "gui/HostWindow.h"
#include "gui/QtToolkit.h"
#include "platform/Automation.h"
#include "platform/Toolkit.h"
#include "vbrt/Bitness.h"

namespace zelvo::gui {

namespace {

// Shows the copy tool's windows over the main window for as long as it lives.
class CopyWindowsOver {
public:
    explicit CopyWindowsOver(QWidget* mainWindow)
        : previous_(
              InstallCopyWindowPresenter([mainWindow](const std::shared_ptr<frmCopy>& window) {
                  PresentCopyWindow(window, mainWindow);
              })) {}
    CopyWindowsOver(const CopyWindowsOver&) = delete;
    CopyWindowsOver& operator=(const CopyWindowsOver&) = delete;
    ~CopyWindowsOver() { InstallCopyWindowPresenter(std::move(previous_)); }

private:
    CopyWindowPresenter previous_;
};

} // namespace

bool CanOpenWindows() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

int RunDesktopHost(int argc, char** argv, const std::optional<std::string>& projectFile) {
    QApplication application(argc, argv);
    const std::string_view program = vbrt::Bitness().ProgramName;
    QApplication::setApplicationName(
        QString::fromLatin1(program.data(), static_cast<qsizetype>(program.size())));
    const ToolkitScope toolkit(std::make_shared<QtToolkit>());

    ClassRegistry registry;
    RegisterPublicClasses(registry);
    HostWindow window(registry);
    const CopyWindowsOver copyWindows(&window);
    window.show();
    window.ConnectRecordedAddIns();
    if (projectFile) {
        window.OpenProject(*projectFile);
    }
    return QApplication::exec();
}

} // namespace zelvo::gui
