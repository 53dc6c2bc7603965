#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "headless/AddInManager.h"
#include "headless/HostApplication.h"
#include "platform/Automation.h"
#include "vbrt/CodePage.h"

class QAction;
class QLabel;
class QMenu;
class QTreeWidget;

namespace zelvo::gui {

class CodeWindow;
class EncodingMenu;

// The environment the add-in is connected to, on the screen: the open project's components in a
// tree (forms, classes, code modules), the selected one's code in a code window and, beside it,
// a form's picture as its text stands, and the menus:
// File (open a project; save or reload the component), Add-Ins (the Add-In Manager, then the
// environment's add-in menu as the add-ins built it, its lines disabled while no project is open)
// Options (how the tools save files; the project's encoding) and Help (the add-in's help, also on
// F1). A component whose file is missing is marked in the
// tree and says why when selected. Everything it shows is read from the
// environment again after each menu command, whenever the window is activated and when a tool
// window over it closes, so a tool that rewrote a component or added one is seen at once.
class HostWindow final : public QMainWindow {
    Q_OBJECT

public:
    // The add-ins are created from the registry, which must outlive the window.
    explicit HostWindow(const ClassRegistry& registry, QWidget* parent = nullptr);
    // Lets every add-in go, as the environment does when it closes.
    ~HostWindow() override;

    const std::shared_ptr<headless::HostApplication>& Environment() const { return application_; }
    headless::AddInManager& AddIns() { return addIns_; }

    // Opens the project file in place of the one open; a project that cannot be read is shown
    // as an error and the open one stays. None of its components is selected.
    bool OpenProject(const std::string& fileName);
    // Connects the add-ins recorded as connected, as at the environment's start; each that fails
    // is shown.
    void ConnectRecordedAddIns();
    // Shows the environment's state again: components, changed marks, selection, text, menus.
    void Refresh();

protected:
    void changeEvent(QEvent* event) override;
    // The close box and File -> Exit: asks first about the work that is not saved (MayQuit).
    void closeEvent(QCloseEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void BuildMenus();
    void BuildPanes();
    void ShowTitle();
    void ShowComponents();
    void ShowSelectedText();
    void ShowPicture();
    void EnableComponentCommands();
    void MirrorAddInMenu();
    void MirrorMenu(QMenu& into, const headless::HostMenu& menu);

    void AskProject();
    void SelectFromTree();
    void EditFromEditor();
    void SaveSelected();
    void ReloadSelected();
    // Options -> Keep each file's own layout: how the tools save module files that exist.
    void SetKeepLayout(bool keep);
    // Options -> Encoding: the code page of the open project's modules, kept in VB.INI.
    void SetEncoding(std::optional<vbrt::CodePage> page);
    // The open project's encoding becomes the one every module is read and shown in.
    void ApplyEncoding();
    void ShowAddInManager();
    void ShowHelp();

    std::shared_ptr<headless::HostComponent> Selected() const;

    std::shared_ptr<headless::HostApplication> application_;
    headless::AddInManager addIns_;

    QTreeWidget* tree_ = nullptr;
    CodeWindow* code_ = nullptr;
    QLabel* picture_ = nullptr;
    QAction* save_ = nullptr;
    QAction* reload_ = nullptr;
    QAction* keepLayout_ = nullptr;
    EncodingMenu* encoding_ = nullptr;
    QMenu* addInsMenu_ = nullptr;
    QAction* addInsEnd_ = nullptr;
    // The component the editor shows and the text shown, to tell a change from outside.
    std::shared_ptr<headless::HostComponent> shown_;
    std::string shownText_;
    bool showing_ = false;
};

// Shows a failure of the host in a message box of the current toolkit with that title: what
// failed (a class identifier, a file, a menu line) and the error's standard description.
void ShowHostError(std::string_view title, std::string_view subject, const vbrt::Error& error);

// Runs a command of the host; an error it raises is shown by ShowHostError.
void RunHostCommand(std::string_view title, std::string_view subject,
                    const std::function<void()>& command);

} // namespace zelvo::gui
