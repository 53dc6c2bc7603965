// The desktop host's main window on a copy of the sample project: the project tree, the editor,
// the File menu and the Add-In Manager with the add-in's real connection class.
#include "gui/HostWindow.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "HostFixture.h"
#include "ModalDialogs.h"
#include "Screenshot.h"
#include "gui/AddInManagerDialog.h"
#include "gui/CopyView.h"
#include "gui/QtToolkit.h"
#include "headless/HostProject.h"
#include "platform/App.h"

namespace {

using gui_testing::SaveScreenshot;
using testing_support::ReadBytes;
using testing_support::WriteBytes;
using zelvo::gui::AddInManagerDialog;
using zelvo::gui::HostWindow;
using zelvo::headless::Answer;
using zelvo::headless::Request;

// Each test runs on a fresh fixture object with its own copy of the project, its own settings file
// and its own request record. A test may therefore rewrite or rename project files freely, and the
// request counts it checks are its own.
class HostWindowTest : public gui_testing::HostFixture {
protected:
    // The tree as text: each folder, then its components indented with their files.
    static QStringList Listed(QTreeWidget& tree) {
        QStringList shown;
        for (int f = 0; f < tree.topLevelItemCount(); ++f) {
            const QTreeWidgetItem* folder = tree.topLevelItem(f);
            shown << folder->text(0);
            for (int c = 0; c < folder->childCount(); ++c) {
                // Column 0 holds the component's name and column 1 its file, so an unchanged form
                // reads "  frmSample | frmSample.frm". A component with unsaved changes would read
                // "clsCustomer *" in column 0, so this listing also shows that nothing is marked
                // as changed.
                shown << QStringLiteral("  ") + folder->child(c)->text(0) + QStringLiteral(" | ") +
                             folder->child(c)->text(1);
            }
        }
        return shown;
    }
};

// Follows the window through three states: no project, a project without a selection, and a
// selected component. Save is enabled only in the last, and there even though nothing has been
// edited yet.
TEST_F(HostWindowTest, OpensTheProjectWithItsComponentsInTheirFoldersAndNothingSelected) {
    HostWindow window(registry_);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zelvo"));
    EXPECT_EQ(Tree(window).topLevelItemCount(), 0);
    EXPECT_FALSE(Named<QAction>(window, "actionSave").isEnabled());

    ASSERT_TRUE(window.OpenProject(ProjectFile()));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zelvo - Sample"));
    EXPECT_EQ(
        Listed(Tree(window)),
        QStringList({"Forms", "  frmSample | frmSample.frm", "  frmAbout | frmAbout.frm",
                     "  frmGreek | frmGreek.frm", "Class Modules", "  clsCustomer | Customer.cls",
                     "Modules", "  modStart | modStart.bas"}));
    // Nothing is selected until the user selects it: no tool starts on a component by chance.
    const auto project = window.Environment()->ActiveHostProject();
    // The selection is counted from 0. Asking for an entry of an empty selection raises an error
    // instead of answering null, so a caller has to handle the error.
    EXPECT_ZELVO_ERROR(project->SelectedComponents(0), zelvo::vbrt::err::SubscriptOutOfRange,
                       "Zlv32");
    EXPECT_TRUE(Tree(window).selectedItems().isEmpty());
    EXPECT_EQ(Shown(Editor(window)), QString());
    EXPECT_FALSE(Named<QAction>(window, "actionSave").isEnabled());

    // The environment's selection is the tree's highlight and the editor's text.
    Tree(window).setCurrentItem(ItemOf(Tree(window), "frmSample"));
    // Setting the tree's current item is enough to select the component in the environment; no
    // click is needed. Index 0 is frmSample, the first of the three forms, which is why
    // clsCustomer is found at index 3 in later tests.
    EXPECT_EQ(project->SelectedComponents(0), project->Components()[0]);
    ASSERT_EQ(Tree(window).selectedItems().size(), 1);
    EXPECT_EQ(Tree(window).selectedItems().front(), ItemOf(Tree(window), "frmSample"));
    EXPECT_EQ(Shown(Editor(window)), CodeShown(ReadBytes(ProjectFile("frmSample.frm"))));
    EXPECT_TRUE(Named<QAction>(window, "actionSave").isEnabled());
    EXPECT_TRUE(toolkit->Requests().empty());
}

TEST_F(HostWindowTest, AProjectThatCannotBeReadIsShownAndTheOpenOneStays) {
    HostWindow window(registry_);
    ASSERT_TRUE(window.OpenProject(ProjectFile()));
    const std::string missing = ProjectFile("Missing.vbp");
    // The failed open must leave the project that was there untouched, so the checks below look at
    // both the title and a component of the old project. The prompt is the path, a carriage return
    // and then the error's text.
    EXPECT_FALSE(window.OpenProject(missing));

    ASSERT_EQ(toolkit->Requests().size(), 1u);
    EXPECT_EQ(toolkit->Requests()[0].Title, "Open Project");
    EXPECT_EQ(toolkit->Requests()[0].Prompt, missing + "\rFile not found");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zelvo - Sample"));
    EXPECT_NE(ItemOf(Tree(window), "clsCustomer"), nullptr);
}

TEST_F(HostWindowTest, OpenProjectAsksForAProjectFileAndOpensTheOneChosen) {
    HostWindow window(registry_);
    // Answers are taken in the order they are queued: the first trigger gets the cancelled dialog
    // and leaves the window without a project, the second gets the file. Both dialogs are
    // recorded, the cancelled one too, hence two requests below.
    toolkit->QueueScript(std::vector<Answer>{Answer::CancelFile(), Answer::File(ProjectFile())});
    Trigger(window, "actionOpenProject");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zelvo"));
    Trigger(window, "actionOpenProject");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zelvo - Sample"));
    EXPECT_NE(ItemOf(Tree(window), "frmSample"), nullptr);

    ASSERT_EQ(toolkit->Requests().size(), 2u);
    for (const Request& asked : toolkit->Requests()) {
        EXPECT_EQ(asked.Asked, Request::Kind::Open);
        EXPECT_EQ(asked.Title, "Open Project");
        // The bracketed pattern accepts each letter in either case, so SAMPLE.VBP is offered as
        // well as Sample.vbp even where the file system tells them apart.
        EXPECT_EQ(zelvo::gui::NameFilters(asked.Filter),
                  QStringList({"Project Files (*.[vV][bB][pP])", "All Files (*)"}));
    }
}

TEST_F(HostWindowTest, TypingMakesTheComponentChangedAndSaveAndReloadGoThroughItsFile) {
    // A no-break space, which an editor's plain text would turn into a blank.
    const std::string classFile = ProjectFile("Customer.cls");
    // The escape ends after A0 because z is not a hexadecimal digit, so exactly one byte is
    // appended between a and z. The file is rewritten before the project is opened, so that the
    // component holds this text from the start.
    const std::string before = ReadBytes(classFile) + "' a\xA0z\r\n";
    WriteBytes(classFile, before);
    HostWindow window(registry_);
    window.show();
    ASSERT_TRUE(window.OpenProject(ProjectFile()));

    // A click on the class selects it in the environment.
    QTreeWidget& tree = Tree(window);
    QTreeWidgetItem* item = ItemOf(tree, "clsCustomer");
    ASSERT_NE(item, nullptr);
    // An item view takes its mouse events on its viewport, and visualItemRect answers in the
    // viewport's coordinates, so both must be used together. The window is shown beforehand so
    // that the item has a real place to click on.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
    const auto project = window.Environment()->ActiveHostProject();
    const auto component = project->Components()[3];
    ASSERT_EQ(project->SelectedComponents(0), component);
    EXPECT_TRUE(item->isSelected());
    QPlainTextEdit& editor = Editor(window);
    EXPECT_EQ(Shown(editor), CodeShown(before));

    editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&editor, QStringLiteral("' caf"));
    // The accented letter goes in as a key event that carries its own text, which the editor
    // inserts. In the component it becomes the single byte E9, as the expected text below spells
    // out.
    QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_Eacute, QStringLiteral("\u00E9"),
                        Qt::NoModifier);
    const std::string typed = before + "' caf\xE9";
    EXPECT_TRUE(component->IsDirty());
    // Compares the whole module, not just the typed end: the header, which the editor does not
    // show, the CRLF line ends and the no-break space must all survive an edit made through the
    // editor.
    EXPECT_EQ(component->Text(), typed);
    // ItemOf matches the full text, so the marked name is found only once the star is there.
    // Comparing it with the selected item shows that marking the row did not lose the selection.
    // The file itself stays as it was until Save.
    EXPECT_EQ(ItemOf(tree, "clsCustomer *"), tree.selectedItems().value(0));
    EXPECT_EQ(ReadBytes(classFile), before);

    Trigger(window, "actionSave");
    EXPECT_EQ(ReadBytes(classFile), typed);
    EXPECT_FALSE(component->IsDirty());
    EXPECT_NE(ItemOf(tree, "clsCustomer"), nullptr);

    // Changed on disk behind the environment's back, then read again.
    const std::string rewritten = "VERSION 1.0 CLASS\r\nAttribute VB_Name = \"clsCustomer\"\r\n";
    WriteBytes(classFile, rewritten);
    // The editor keeps its text when the file changes underneath it; only Reload reads the file
    // again. Checking this first proves that the new text below comes from Reload.
    EXPECT_EQ(Shown(editor), CodeShown(typed));
    Trigger(window, "actionReload");
    EXPECT_EQ(component->Text(), rewritten);
    EXPECT_EQ(Shown(editor), CodeShown(rewritten));
    EXPECT_FALSE(component->IsDirty());
    EXPECT_TRUE(toolkit->Requests().empty());
}

TEST_F(HostWindowTest, TheAddInManagerConnectsTheAddInWhoseMenuIsMirroredAndRecorded) {
    {
        // The block ends this window's life before the next one is created, which stands for
        // closing the program and starting it again. Only what was written to the settings file
        // can carry over.
        HostWindow window(registry_);
        window.show();
        ASSERT_TRUE(window.OpenProject(ProjectFile()));
        // Main entered the add-in, not connected; Cancel leaves it so.
        EXPECT_EQ(AddInRecord(), "0");
        ManageAddIns(window, [](AddInManagerDialog& dialog) {
            QListWidgetItem& addIn = OnlyAddIn(dialog);
            // The key, and beside it what the add-in's type library says it is.
            EXPECT_EQ(addIn.text(), QStringLiteral("Zlv32.clsAppMgr \u2014 The Zelvo System"));
            EXPECT_EQ(addIn.checkState(), Qt::Unchecked);
            // The tick is set and then cancelled, so the checks after the dialog show that a tick
            // takes effect on OK and not at the moment it is made: no connection, no submenu and a
            // record that still says 0.
            addIn.setCheckState(Qt::Checked);
            Press(dialog, QDialogButtonBox::Cancel);
        });
        EXPECT_FALSE(window.AddIns().IsConnected("Zlv32.clsAppMgr"));
        EXPECT_EQ(Submenu(AddInsMenu(window), "&Zelvos..."), nullptr);
        EXPECT_EQ(AddInRecord(), "0");

        ManageAddIns(window, [](AddInManagerDialog& dialog) {
            OnlyAddIn(dialog).setCheckState(Qt::Checked);
            EXPECT_FALSE(SaveScreenshot(dialog, "add-in-manager").isEmpty());
            Press(dialog, QDialogButtonBox::Ok);
        });
        QMenu* zelvos = Submenu(AddInsMenu(window), "&Zelvos...");
        ASSERT_NE(zelvos, nullptr);
        EXPECT_EQ(Captions(*zelvos), QStringList({"&Plinth Form Designer", "&Rivu-Vado"}));
        EXPECT_EQ(AddInRecord(), "1");

        // Laid out as a person would see it.
        QCoreApplication::processEvents();
        EXPECT_FALSE(SaveScreenshot(window, "host-window").isEmpty());
        // popup returns at once, unlike exec, so both menus can be open while their pictures are
        // taken. They are hidden again before the window goes.
        AddInsMenu(window).popup(window.mapToGlobal(QPoint(60, 20)));
        zelvos->popup(AddInsMenu(window).geometry().topRight());
        EXPECT_FALSE(SaveScreenshot(AddInsMenu(window), "add-ins-menu").isEmpty());
        EXPECT_FALSE(SaveScreenshot(*zelvos, "zelvos-menu").isEmpty());
        zelvos->hide();
        AddInsMenu(window).hide();
    }
    // The environment closed with the add-in connected; it starts again and connects it.
    EXPECT_EQ(AddInRecord(), "1");
    HostWindow window(registry_);
    // Constructing the window connects nothing, even with a record of 1. The add-in's submenu
    // appears only after ConnectRecordedAddIns, so whoever starts the host has to call it.
    EXPECT_EQ(Submenu(AddInsMenu(window), "&Zelvos..."), nullptr);
    window.ConnectRecordedAddIns();
    ASSERT_NE(Submenu(AddInsMenu(window), "&Zelvos..."), nullptr);

    ManageAddIns(window, [](AddInManagerDialog& dialog) {
        QListWidgetItem& addIn = OnlyAddIn(dialog);
        EXPECT_EQ(addIn.checkState(), Qt::Checked);
        addIn.setCheckState(Qt::Unchecked);
        Press(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_FALSE(window.AddIns().IsConnected("Zlv32.clsAppMgr"));
    EXPECT_EQ(Submenu(AddInsMenu(window), "&Zelvos..."), nullptr);
    EXPECT_EQ(Captions(AddInsMenu(window)), QStringList({"&Add-In Manager...", ""}));
    EXPECT_EQ(AddInRecord(), "0");
    EXPECT_TRUE(toolkit->Requests().empty());
}

TEST_F(HostWindowTest, AnAddInThatCannotBeConnectedAtTheStartIsShownByItsClassIdentifier) {
    // Both entries are written straight to the settings file, where 1 asks for a connection at the
    // start. Other.clsGone is not in the registry, so creating it fails, while Zlv32.clsAppMgr is
    // registered by the fixture.
    zelvo::vbrt::WritePrivateProfileString("Add-Ins32", "Other.clsGone", "1", "VB.INI");
    zelvo::vbrt::WritePrivateProfileString("Add-Ins32", "Zlv32.clsAppMgr", "1", "VB.INI");
    HostWindow window(registry_);
    window.ConnectRecordedAddIns();

    // Exactly one message: the failing add-in is reported once and the one that connects says
    // nothing. The prompt starts with the class identifier, the only name known for a class that
    // cannot be created.
    ASSERT_EQ(toolkit->Requests().size(), 1u);
    const Request& reported = toolkit->Requests()[0];
    EXPECT_EQ(reported.Title, "Add-In Manager");
    EXPECT_EQ(reported.Prompt, "Other.clsGone\rActiveX component can't create object");
    EXPECT_EQ(reported.Buttons, zelvo::mb::Exclamation);
    // The others are connected regardless.
    EXPECT_NE(Submenu(AddInsMenu(window), "&Zelvos..."), nullptr);
}

// Options -> Keep each file's own layout is the host's own setting, kept in its section of the
// settings file: the tools' saves of existing files take it, and the next start shows it.
TEST_F(HostWindowTest, TheOptionsMenuSetsWhetherSavesKeepEachFilesOwnLayout) {
    HostWindow window(registry_);
    window.show();
    auto* keep = window.findChild<QAction*>(QStringLiteral("actionKeepLayout"));
    ASSERT_NE(keep, nullptr);
    EXPECT_EQ(keep->text(), QStringLiteral("&Keep each file's own layout"));
    ASSERT_TRUE(keep->isCheckable());
    EXPECT_FALSE(keep->isChecked());
    EXPECT_EQ(window.Environment()->SaveLayout(), zelvo::ModuleLayout::Described);

    keep->trigger();
    EXPECT_TRUE(keep->isChecked());
    EXPECT_EQ(window.Environment()->SaveLayout(), zelvo::ModuleLayout::Kept);
    EXPECT_FALSE(SaveScreenshot(window, "host-window-options").isEmpty());
    {
        // The second window is created while the first is still open, so its tick can come only
        // from a setting stored at the moment the action was triggered, not when a window closes.
        HostWindow next(registry_);
        EXPECT_TRUE(next.findChild<QAction*>(QStringLiteral("actionKeepLayout"))->isChecked());
    }
    keep->trigger();
    EXPECT_FALSE(keep->isChecked());
    EXPECT_EQ(window.Environment()->SaveLayout(), zelvo::ModuleLayout::Described);
}

// Leaving a project with a component changed in the editor asks first, whether the environment
// closes or another project takes its place: Cancel keeps it open, No goes on and discards the
// change, Yes saves it and goes on.
TEST_F(HostWindowTest, LeavingAProjectAsksAboutAChangedComponentFirst) {
    const std::string file = ProjectFile("frmSample.frm");
    const std::string before = ReadBytes(file);
    const struct {
        const char* way;
        const char* action;
        // For quitting this is empty, so the question is the only request. For opening another
        // project the file dialog comes first and takes one answer, and the question follows once
        // a file has been chosen.
        std::vector<Answer> before; // the answers before the question, such as the dialog's
        const char* title;
        const char* cancelLine;
    } ways[] = {{"quitting", "actionExit", {}, "Exit", "Cancel does not quit."},
                {"opening another project",
                 "actionOpenProject",
                 {Answer::File(ProjectFile())},
                 "Open Project",
                 "Cancel keeps this project open."}};
    const struct {
        const char* name;
        std::int16_t answer;
        bool goesOn;
        bool saved;
    } answers[] = {{"cancel", zelvo::mb::Cancel, false, false},
                   {"discard", zelvo::mb::No, true, false},
                   {"save", zelvo::mb::Yes, true, true}};
    for (const auto& way : ways) {
        for (const auto& c : answers) {
            SCOPED_TRACE(std::string(way.way) + ", " + c.name);
            // The file is put back before each of the six combinations, because the Yes case
            // writes to it. This has to come before OpenProject, or the component would start with
            // the text typed in the round before.
            WriteBytes(file, before);
            HostWindow window(registry_);
            window.show();
            ASSERT_TRUE(window.OpenProject(ProjectFile()));
            // The project is held here so that its component can still be examined after the
            // window has replaced it with another one.
            const auto typedIn = window.Environment()->ActiveHostProject();
            Tree(window).setCurrentItem(ItemOf(Tree(window), "frmSample"));
            QPlainTextEdit& editor = Editor(window);
            editor.moveCursor(QTextCursor::End);
            QTest::keyClicks(&editor, QStringLiteral("' typed"));
            // The toolkit's record grows over all rounds of the loop, so each round counts from
            // where it began: one more request when quitting, two more when opening another
            // project.
            const std::size_t asked = toolkit->Requests().size();
            std::vector<Answer> script = way.before;
            script.push_back(Answer::Button(c.answer));
            toolkit->QueueScript(script);
            Trigger(window, way.action);

            ASSERT_EQ(toolkit->Requests().size(), asked + script.size());
            EXPECT_EQ(toolkit->Requests().back().Title, way.title);
            EXPECT_EQ(toolkit->Requests().back().Prompt,
                      "Save the changes to frmSample?\rChanged in the editor.\rNo discards them; " +
                          std::string(way.cancelLine));
            // The two ways of leaving show differently. Quitting hides the window, while opening a
            // project replaces the active one. The same project file is chosen again here, so the
            // comparison is between project objects, not names.
            const bool left =
                !window.isVisible() || window.Environment()->ActiveHostProject() != typedIn;
            EXPECT_EQ(left, c.goesOn);
            // After No the component of the project left behind still counts as changed:
            // discarding drops it without saving and without clearing the mark. Only Yes clears
            // it, and only then does the file gain the typed text.
            EXPECT_EQ(typedIn->Components()[0]->IsDirty(), !c.saved);
            EXPECT_EQ(ReadBytes(file), c.saved ? before + "' typed" : before);
        }
    }
}

// A copy tool window holding copies is named in the question about its component; Yes runs that
// window's own Save, which writes the copies and has the environment read them.
TEST_F(HostWindowTest, QuittingSavesTheCopiesOfAToolWindowOnYes) {
    HostWindow window(registry_);
    // The presenter has to be in place before the tool is started, and it must live as long as
    // tool windows are to be shown, so it is kept in a named variable for the whole test.
    const auto copyWindows = ShownOver(window, &zelvo::gui::PresentCopyWindow);
    // An ASSERT inside a helper returns from the helper alone. The wrapper stops this test too
    // when the project does not open, rather than letting it run on without the add-in's menu.
    ASSERT_NO_FATAL_FAILURE(ShowWithTheAddInConnected(window));
    Tree(window).setCurrentItem(ItemOf(Tree(window), "frmSample"));
    QDialog* view = OpenRivuVado(window, "tmplButtons.frm");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(DropEntryOn(Named<QGroupBox>(*view, "Frame2")));
    const std::string file = ProjectFile("frmSample.frm");
    const std::string before = ReadBytes(file);

    // The real question, Cancel first: nothing is saved and nothing closes.
    {
        // Inside this block the question is a real message box; when the scope ends, the scripted
        // toolkit answers again, as the second close below needs.
        const zelvo::ToolkitScope real(std::make_shared<zelvo::gui::QtToolkit>());
        // The answer must be arranged before close is called, because close does not return until
        // the question has been answered. The carriage returns of the prompt appear as line feeds
        // in the message box.
        gui_testing::WhenModal<QMessageBox>([](QMessageBox& question) {
            EXPECT_EQ(question.text(),
                      QStringLiteral("Save the changes to frmSample?\nCopies not saved in the "
                                     "window Rivu Vado Zelvo [frmSample].\nNo discards them; "
                                     "Cancel does not quit."));
            EXPECT_FALSE(gui_testing::SaveScreenshot(question, "host-quit-question").isEmpty());
            question.button(QMessageBox::Cancel)->click();
        });
        window.close();
    }
    EXPECT_TRUE(window.isVisible());
    ASSERT_NE(ToolWindow(window, "frmCopy"), nullptr);
    EXPECT_EQ(ReadBytes(file), before);

    toolkit->QueueAnswers(std::vector<std::int16_t>{zelvo::mb::Yes});
    window.close();
    EXPECT_FALSE(window.isVisible());
    const std::string after = ReadBytes(file);
    EXPECT_NE(after, before);
    // Closing hides the window but the object lives on, so its environment can still be asked. The
    // component's text must equal the file, which shows that the copies written by the tool were
    // also read back.
    EXPECT_EQ(window.Environment()->ActiveHostProject()->Components()[0]->Text(), after);
    // ToolWindow first lets Qt carry out its pending deletions, so null here means that the tool's
    // view is gone and not merely hidden.
    EXPECT_EQ(ToolWindow(window, "frmCopy"), nullptr);
    EXPECT_EQ(toolkit->AnswersLeft(), 0U);
}

// Typed (or pasted) text that the module's code page cannot hold stays in the editor, but no save
// writes it as "?": Save says which characters, and Reload shows the file as it is.
TEST_F(HostWindowTest, TextTheCodePageCannotHoldIsNotSavedAndReloadShowsTheFile) {
    const std::string classFile = ProjectFile("Customer.cls");
    const std::string before = ReadBytes(classFile);
    HostWindow window(registry_);
    window.show();
    ASSERT_TRUE(window.OpenProject(ProjectFile()));
    QTreeWidget& tree = Tree(window);
    tree.setCurrentItem(ItemOf(tree, "clsCustomer"));
    const auto component = window.Environment()->ActiveHostProject()->Components()[3];
    QPlainTextEdit& editor = Editor(window);
    editor.moveCursor(QTextCursor::End);
    // The text mixes both kinds: the accented u, the sharp s and the euro sign exist in
    // Windows-1252, the five Greek letters do not. The message further down must name only those
    // five, in the order they stand.
    const QString greek = QStringLiteral("' Gr\u00FC\u00DFe \u20AC \u03A9\u03BC\u03AD\u03B3\u03B1");
    editor.insertPlainText(greek);
    EXPECT_TRUE(component->IsDirty());
    EXPECT_NE(ItemOf(tree, "clsCustomer *"), nullptr);

    Trigger(window, "actionSave");
    // A save is all or nothing: one character that does not fit keeps the whole text out of the
    // file, including the part that would fit. The component therefore stays marked as changed and
    // the editor keeps what was typed.
    EXPECT_EQ(ReadBytes(classFile), before);
    ASSERT_EQ(toolkit->Requests().size(), 1u);
    EXPECT_EQ(toolkit->Requests()[0].Title, "Save Component");
    EXPECT_EQ(toolkit->Requests()[0].Prompt,
              classFile + "\rThe code page Windows-1252 cannot hold these characters: U+03A9 "
                          "U+03BC U+03AD U+03B3 U+03B1; nothing written");
    EXPECT_TRUE(component->IsDirty());
    EXPECT_TRUE(Shown(editor).endsWith(greek));
    QCoreApplication::processEvents();
    EXPECT_FALSE(SaveScreenshot(window, "host-window-text-the-code-page-cannot-hold").isEmpty());

    Trigger(window, "actionReload");
    EXPECT_EQ(Shown(editor), CodeShown(before));
    EXPECT_FALSE(component->IsDirty());

    // What it can hold is saved in its bytes.
    editor.moveCursor(QTextCursor::End);
    editor.insertPlainText(QStringLiteral("' Gr\u00FC\u00DFe \u20AC"));
    Trigger(window, "actionSave");
    // The literal is split because e is a hexadecimal digit and would otherwise be read as part of
    // the escape before it. The euro sign is written as the single byte 80.
    EXPECT_EQ(ReadBytes(classFile), before + "' Gr\xFC\xDF"
                                             "e \x80");
    EXPECT_EQ(toolkit->Requests().size(), 1u);
}

// A project written where letter case does not count: its files are found in any case; one that
// is missing, or that two files match, is marked in the tree and says why when selected.
TEST_F(HostWindowTest, ComponentsAreFoundInAnyCaseAndAMissingOneIsMarked) {
    std::filesystem::rename(ProjectFile("frmAbout.frm"), ProjectFile("FRMABOUT.FRM"));
    // The two names differ only in letter case, so this test needs a file system that keeps them
    // as two files. The class entry asks for twin.CLS, which matches both and equals neither.
    WriteBytes(ProjectFile("Twin.cls"), "");
    WriteBytes(ProjectFile("TWIN.cls"), "");
    WriteBytes(ProjectFile("Names.vbp"), "Form=frmabout.frm\r\nForm=Missing.frm\r\n"
                                         "Class=clsTwin; twin.CLS\r\nName=\"Names\"\r\n");
    HostWindow window(registry_);
    window.show();
    // The project file is asked for in another case as well: on disk it is Names.vbp. In the tree,
    // a file that was found is listed under its name on disk, FRMABOUT.FRM, and one that was not
    // under the name the project gives it.
    ASSERT_TRUE(window.OpenProject(ProjectFile("names.VBP")));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zelvo - Names"));
    QTreeWidget& tree = Tree(window);
    EXPECT_EQ(Listed(tree),
              QStringList({"Forms", "  frmAbout | FRMABOUT.FRM", "  Missing | Missing.frm",
                           "Class Modules", "  clsTwin | twin.CLS"}));
    // The message gives the path that was asked for and then both candidates, TWIN.cls before
    // Twin.cls. The test relies on that order, so the candidates must not come in whatever order
    // the folder lists them.
    const QString twins = QString::fromStdString(
        ProjectFile("twin.CLS") + ": " + ProjectFile("TWIN.cls") + " and " +
        ProjectFile("Twin.cls") + " match it without regard to letter case; none of them is taken");
    const struct {
        const char* component;
        QString said; // empty: found
    } cases[] = {
        {"frmAbout", {}},
        {"Missing", QStringLiteral("File not found")},
        {"clsTwin", twins},
    };
    QPlainTextEdit& editor = Editor(window);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        QTreeWidgetItem* item = ItemOf(tree, c.component);
        ASSERT_NE(item, nullptr);
        // Both sides are true for a component that was found: no icon and no explanation. The same
        // text serves as tooltip and as the editor's placeholder, and a component without a
        // readable file cannot be typed into.
        EXPECT_EQ(item->icon(0).isNull(), c.said.isEmpty());
        EXPECT_EQ(item->toolTip(0), c.said);
        tree.setCurrentItem(item);
        EXPECT_EQ(editor.placeholderText(), c.said);
        EXPECT_EQ(editor.isReadOnly(), !c.said.isEmpty());
    }
    // A form whose text cannot be read has no picture either, and the tab says so.
    tree.setCurrentItem(ItemOf(tree, "Missing"));
    EXPECT_EQ(Named<QLabel>(window, "componentPicture").text(),
              QStringLiteral("The form's text cannot be drawn."));
    tree.setCurrentItem(ItemOf(tree, "clsTwin"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(SaveScreenshot(window, "host-window-missing-components").isEmpty());
    EXPECT_TRUE(toolkit->Requests().empty());
}

// The add-in's commands work on the open project: without one its menu lines are disabled.
// A project of the later versions: user controls, property pages, user documents and designers
// are listed as files in a folder of their own, after the modules.
TEST_F(HostWindowTest, ListsTheComponentsOfLaterVersions) {
    WriteBytes(ProjectFile("ctlGauge.ctl"), "VERSION 5.00\r\nBegin VB.UserControl ctlGauge\r\n"
                                            "End\r\nAttribute VB_Name = \"ctlGauge\"\r\n");
    // The module stands before the class here, yet the tree lists Class Modules first: the folders
    // have an order of their own. The Type line and the section at the end are not components and
    // must not appear. Of the three later kinds, this test writes only the user control's file;
    // the others are listed by the names in their entries.
    WriteBytes(ProjectFile("Gauges.vbp"), "Type=Exe\r\nForm=frmAbout.frm\r\n"
                                          "Module=modStart; modStart.bas\r\n"
                                          "Class=clsCustomer; Customer.cls\r\n"
                                          "UserControl=ctlGauge.ctl\r\n"
                                          "PropertyPage=ppgGauge.pag\r\n"
                                          "Designer=DataEnvironment1.Dsr\r\nName=\"Gauges\"\r\n"
                                          "\r\n[MS Transaction Server]\r\nAutoRefresh=1\r\n");
    HostWindow window(registry_);
    window.show();
    ASSERT_TRUE(window.OpenProject(ProjectFile("Gauges.vbp")));
    QTreeWidget& tree = Tree(window);
    EXPECT_EQ(Listed(tree),
              QStringList({"Forms", "  frmAbout | frmAbout.frm", "Class Modules",
                           "  clsCustomer | Customer.cls", "Modules", "  modStart | modStart.bas",
                           "Other Files", "  ctlGauge | ctlGauge.ctl", "  ppgGauge | ppgGauge.pag",
                           "  DataEnvironment1 | DataEnvironment1.Dsr"}));
    tree.setCurrentItem(ItemOf(tree, "ctlGauge"));
    EXPECT_EQ(Named<QLabel>(window, "componentPicture").text(),
              QStringLiteral("This file has no picture: only forms are drawn."));
    QCoreApplication::processEvents();
    EXPECT_FALSE(SaveScreenshot(window, "host-window-later-versions").isEmpty());
}

TEST_F(HostWindowTest, TheAddInsLinesAreDisabledWhileNoProjectIsOpen) {
    HostWindow window(registry_);
    window.show();
    // The add-in can be connected without a project; its lines then exist but are disabled.
    ManageAddIns(window, [](AddInManagerDialog& dialog) {
        OnlyAddIn(dialog).setCheckState(Qt::Checked);
        Press(dialog, QDialogButtonBox::Ok);
    });
    const QString captions[] = {QStringLiteral("&Plinth Form Designer"),
                                QStringLiteral("&Rivu-Vado")};
    for (int position = 0; position < 2; ++position) {
        QAction* line = ZelvosLine(window, position, captions[position]);
        ASSERT_NE(line, nullptr);
        EXPECT_FALSE(line->isEnabled());
        // Triggering a disabled action does nothing in Qt, so neither a message nor a dialog may
        // be recorded.
        line->trigger();
    }
    EXPECT_TRUE(toolkit->Requests().empty()) << "no message, no dialog";
    QMenu* zelvos = Submenu(AddInsMenu(window), "&Zelvos...");
    AddInsMenu(window).popup(window.mapToGlobal(QPoint(60, 20)));
    zelvos->popup(AddInsMenu(window).geometry().topRight());
    EXPECT_FALSE(SaveScreenshot(*zelvos, "zelvos-menu-without-a-project").isEmpty());
    zelvos->hide();
    AddInsMenu(window).hide();

    ASSERT_TRUE(window.OpenProject(ProjectFile()));
    for (int position = 0; position < 2; ++position) {
        // Opening the project enables the lines without connecting the add-in again.
        QAction* line = ZelvosLine(window, position, captions[position]);
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->isEnabled());
    }
}

TEST_F(HostWindowTest, TheHelpMenuAndF1OpenTheAddInsHelp) {
    HostWindow window(registry_);
    auto& contents = Named<QAction>(window, "actionHelp");
    EXPECT_EQ(contents.text(), QStringLiteral("&Contents"));
    EXPECT_EQ(contents.shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_TRUE(Captions(Named<QMenu>(window, "menuHelp")).contains(QStringLiteral("&Contents")));
    window.show();
    window.activateWindow();
    // A shortcut works only in the active window, so the key is pressed once the window has become
    // active. The key goes to the editor, which has to let F1 through to the menu's action.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&Editor(window), Qt::Key_F1);
    ASSERT_EQ(toolkit->Requests().size(), 1u);
    EXPECT_EQ(toolkit->Requests()[0].Asked, Request::Kind::Help);
    EXPECT_EQ(toolkit->Requests()[0].HelpFile, zelvo::App().Path() + "/vchelp.hlp");

    // On the screen, the help's viewer opens beside the window at the first topic.
    const testing_support::VariablesScope home{"ZELVO_HOME",
                                               testing_support::DataPath("../../share/zelvo")};
    const zelvo::ToolkitScope screen{std::make_shared<zelvo::gui::QtToolkit>()};
    QTest::keyClick(&Editor(window), Qt::Key_F1);
    QDialog* viewer = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Checks visibility as well as the name, since a closed viewer may still be among the
        // top-level widgets until Qt deletes it.
        if (top->objectName() == QStringLiteral("helpViewer") && top->isVisible()) {
            viewer = qobject_cast<QDialog*>(top);
        }
    }
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("The Zelvo System"));
    EXPECT_FALSE(SaveScreenshot(*viewer, "help-from-the-host-window").isEmpty());
    // Closed here so that no visible viewer is left over for another test that searches the
    // top-level windows for one.
    viewer->close();
}

} // namespace
