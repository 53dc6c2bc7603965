#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ModalDialogs.h"
#include "QtPrinting.h"
#include "ScriptedToolkitFixture.h"
#include "TestSupport.h"
#include "addin/clsAppMgr.h"
#include "addin/modMain.h"
#include "gui/AddInManagerDialog.h"
#include "gui/Ansi.h"
#include "gui/HostWindow.h"
#include "gui/ModuleCode.h"
#include "headless/HeadlessToolkit.h"
#include "platform/Automation.h"
#include "platform/Toolkit.h"
#include "vbrt/ProfileStrings.h"
#include "windows/WindowPresenter.h"

namespace gui_testing {

// A copy of the sample project in a temporary folder, a settings folder of its own (Main has
// entered the add-in there, as at every start of the program), the add-in's classes registered,
// and the headless toolkit installed: the host's own messages are recorded and answered from
// its script, so that none of them waits for a person.
class HostFixture : public testing_support::ScriptedToolkitFixture {
protected:
    HostFixture() {
        std::filesystem::copy(ZELVO_EXAMPLES, dir.File("project"),
                              std::filesystem::copy_options::recursive);
        zelvo::Main();
        zelvo::RegisterPublicClasses(registry_);
    }

    std::string ProjectFile(const std::string& name = "Sample.vbp") const {
        return dir.File("project/" + name);
    }
    static std::string AddInRecord() {
        return zelvo::vbrt::GetPrivateProfileString("Add-Ins32", "Zlv32.clsAppMgr", "missing", 256,
                                                    "VB.INI");
    }

    template <class T> static T& Named(QWidget& in, const char* name) {
        T* found = in.findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr) {
            throw std::runtime_error(std::string("no widget named ") + name);
        }
        return *found;
    }
    static QTreeWidget& Tree(QWidget& window) { return Named<QTreeWidget>(window, "projectTree"); }
    static QPlainTextEdit& Editor(QWidget& window) {
        return Named<QPlainTextEdit>(window, "componentEditor");
    }
    static QMenu& AddInsMenu(QWidget& window) { return Named<QMenu>(window, "menuAddIns"); }
    static void Trigger(QWidget& window, const char* action) {
        Named<QAction>(window, action).trigger();
    }

    // The submenu of that title in the menu; none when there is no such submenu.
    static QMenu* Submenu(QMenu& menu, const QString& title) {
        for (QAction* action : menu.actions()) {
            if (action->menu() != nullptr && action->text() == title) {
                return action->menu();
            }
        }
        return nullptr;
    }
    static QStringList Captions(const QMenu& menu) {
        QStringList captions;
        for (const QAction* action : menu.actions()) {
            captions << action->text();
        }
        return captions;
    }

    // The Add-In Manager, opened from its menu line, answered by `answer` from inside it.
    static void ManageAddIns(zelvo::gui::HostWindow& window,
                             const std::function<void(zelvo::gui::AddInManagerDialog&)>& answer) {
        WhenModal<zelvo::gui::AddInManagerDialog>(answer);
        Trigger(window, "actionAddInManager");
    }
    static QListWidgetItem& OnlyAddIn(zelvo::gui::AddInManagerDialog& dialog) {
        auto& list = Named<QListWidget>(dialog, "lstAddIns");
        EXPECT_EQ(list.count(), 1);
        return *list.item(0);
    }
    static void Press(zelvo::gui::AddInManagerDialog& dialog,
                      QDialogButtonBox::StandardButton which) {
        dialog.findChild<QDialogButtonBox*>()->button(which)->click();
    }

    // Shows the window on the sample project and connects the add-in in the Add-In Manager, as a
    // user does before a tool of the add-in can be started from its menu.
    void ShowWithTheAddInConnected(zelvo::gui::HostWindow& window) const {
        window.show();
        ASSERT_TRUE(window.OpenProject(ProjectFile()));
        ManageAddIns(window, [](zelvo::gui::AddInManagerDialog& dialog) {
            OnlyAddIn(dialog).setCheckState(Qt::Checked);
            Press(dialog, QDialogButtonBox::Ok);
        });
    }
    // The line of the add-in's Zelvos submenu at that position, which must bear that caption;
    // none, with a failure, when the submenu does not hold it there.
    static QAction* ZelvosLine(QWidget& window, int position, const QString& caption) {
        QMenu* zelvos = Submenu(AddInsMenu(window), "&Zelvos...");
        if (zelvos == nullptr) {
            ADD_FAILURE() << "no Zelvos submenu in the Add-Ins menu";
            return nullptr;
        }
        QAction* line = zelvos->actions().value(position);
        if (line == nullptr || line->text() != caption) {
            ADD_FAILURE() << "no line " << caption.toStdString() << " at " << position
                          << " of the Zelvos submenu";
            return nullptr;
        }
        return line;
    }

    // A tool's windows shown over the main window, as the desktop host shows them, while the
    // answer lives.
    template <class W>
    static zelvo::PresenterScope<W> ShownOver(zelvo::gui::HostWindow& window,
                                              void (*present)(const std::shared_ptr<W>&,
                                                              QWidget*)) {
        return zelvo::PresenterScope<W>(
            [&window, present](const std::shared_ptr<W>& tool) { present(tool, &window); });
    }
    // The tool's window of that name over the main window, once Qt has deleted the closed ones;
    // none when there is none.
    static QDialog* ToolWindow(QWidget& window, const char* name) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.findChild<QDialog*>(QString::fromLatin1(name));
    }

    // Rivu-Vado clicked on the selected component and the template of that name (in the
    // project's folder) chosen in its dialog: the tool's view, or none, with a failure.
    QDialog* OpenRivuVado(QWidget& window, const std::string& templateName) const {
        QAction* rivuVado = ZelvosLine(window, 1, QStringLiteral("&Rivu-Vado"));
        if (rivuVado == nullptr) {
            return nullptr;
        }
        toolkit->QueueScript(std::vector<zelvo::headless::Answer>{
            zelvo::headless::Answer::File(ProjectFile(templateName))});
        rivuVado->trigger();
        QDialog* view = ToolWindow(window, "frmCopy");
        EXPECT_NE(view, nullptr) << "no Rivu-Vado window";
        return view;
    }

    // Drags a template entry over the target and drops it, as Qt delivers a drop; the view
    // carries an entry in its own type. Answers whether the target took it.
    static bool DropEntryOn(QWidget& target) {
        QMimeData entry;
        entry.setData(QStringLiteral("application/x-zelvo-copy-entry"), QByteArray("entry"));
        const QPoint at = target.rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &entry, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &enter);
        if (!enter.isAccepted()) {
            return false;
        }
        QDropEvent drop(QPointF(at), Qt::CopyAction, &entry, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &drop);
        return drop.isAccepted();
    }

    // The component's item in the project tree; none when the tree does not show it.
    static QTreeWidgetItem* ItemOf(QTreeWidget& tree, const QString& name) {
        const auto found = tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }

    // What the editor shows, every character as it stands (its plain text would turn a no-break
    // space into a blank).
    static QString Shown(const QPlainTextEdit& editor) {
        return editor.document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    // Module text as the code window shows it: its code without the header, a line break for
    // each line end the module's reader sees (CRLF, a lone CR as the writer's separator line
    // holds, or a lone LF).
    static QString CodeShown(const std::string& moduleText) {
        return zelvo::gui::FromAnsi(zelvo::gui::SplitModule(moduleText).Code)
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }

    testing_support::VariablesScope settingsFolder_{"ZELVO_WINDIR", dir.File("windows")};
    zelvo::ClassRegistry registry_;
};

} // namespace gui_testing
