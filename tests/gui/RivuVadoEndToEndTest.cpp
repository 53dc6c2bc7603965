// The copy tool from the environment's menu to the saved component, through the real windows:
// the add-in connected in the Add-In Manager, "&Rivu-Vado" clicked on the selected form, the
// template chosen, a procedure and a control dropped on "Copy to Module", a tag's value typed,
// statements merged, and Save. The dialogs are answered by the headless toolkit's script.
#include <QComboBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "HostFixture.h"
#include "Screenshot.h"
#include "WidgetTexts.h"
#include "copytool/frmCopy.h"
#include "gui/CopyView.h"
#include "gui/QtToolkit.h"
#include "headless/HostProject.h"

namespace {

using gui_testing::Items;
using testing_support::ReadBytes;
using zelvo::gui::HostWindow;
using zelvo::headless::Answer;
using zelvo::headless::Request;

class RivuVadoEndToEndTest : public gui_testing::HostFixture {
protected:
    // The user picks an entry of a drop-down list with the keyboard: Home, then Down to it.
    static void Choose(QComboBox& combo, const QString& entry) {
        combo.setFocus();
        QTest::keyClick(&combo, Qt::Key_Home);
        while (combo.currentText() != entry && combo.currentIndex() + 1 < combo.count()) {
            QTest::keyClick(&combo, Qt::Key_Down);
        }
        ASSERT_EQ(combo.currentText(), entry);
    }

    // The text of a procedure of the module, from its declaration line to its End line.
    static std::string ProcedureIn(const std::string& module, const std::string& declaration) {
        const std::size_t start = module.find(declaration + "\r\n");
        if (start == std::string::npos) {
            return {};
        }
        const std::size_t end = module.find("End Sub\r\n", start);
        return module.substr(start, end == std::string::npos ? end : end + 9 - start);
    }
};

TEST_F(RivuVadoEndToEndTest, CopiesAndMergesFromTheTemplateIntoTheSelectedFormAndSavesIt) {
    HostWindow window(registry_);
    const auto copyWindows = ShownOver(window, &zelvo::gui::PresentCopyWindow);
    ASSERT_NO_FATAL_FAILURE(ShowWithTheAddInConnected(window));

    // The user selects the form; the tool asks for its template, and later for the tag's value.
    const auto project = window.Environment()->ActiveHostProject();
    const auto form = project->Components()[0];
    Tree(window).setCurrentItem(ItemOf(Tree(window), QStringLiteral("frmSample")));
    ASSERT_EQ(project->SelectedComponents(0), form);
    const std::string formFile = ProjectFile("frmSample.frm");
    const std::string before = ReadBytes(formFile);
    QDialog* view = OpenRivuVado(window, "tmplButtons.frm");
    ASSERT_NE(view, nullptr);
    toolkit->QueueScript(std::vector<Answer>{Answer::Text("m_Custom\xE9r")});
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Rivu Vado Zelvo [frmSample]"));
    auto& source = Named<QComboBox>(*view, "cboSource");
    auto& destForm = Named<QListWidget>(*view, "lstDestForm");

    // A procedure onto the destination list, then a control (with the code that names it) onto
    // the frame around it.
    const QString logEvent = QStringLiteral("Public Sub LogEvent(ByVal szWhat As String)");
    Choose(source, logEvent);
    ASSERT_TRUE(DropEntryOn(*destForm.viewport()));
    EXPECT_TRUE(Items(destForm).contains(logEvent));
    QTest::mouseClick(&Named<QRadioButton>(*view, "optObject(1)"), Qt::LeftButton);
    Choose(source, QStringLiteral("cmdSave [VB.CommandButton ]"));
    ASSERT_TRUE(DropEntryOn(Named<QGroupBox>(*view, "Frame2")));
    EXPECT_TRUE(Items(destForm).contains(QStringLiteral("cmdSave [VB.CommandButton ]")));

    // The tag's value, typed in the grid's value editor.
    auto& tags = Named<QTableWidget>(*view, "grdTags");
    int row = 0;
    while (row < tags.rowCount() && tags.item(row, 0)->text() != QStringLiteral("Object")) {
        ++row;
    }
    ASSERT_LT(row, tags.rowCount());
    QWidget* cells = tags.viewport();
    const QPoint at = tags.visualItemRect(tags.item(row, 1)).center();
    QTest::mouseClick(cells, Qt::LeftButton, {}, at);
    QTest::mouseDClick(cells, Qt::LeftButton, {}, at);
    EXPECT_EQ(tags.item(row, 1)->text(), QStringLiteral("m_Custom\u00E9r"));

    // The procedure's statements merged into the form's Form_Load.
    QTest::mouseClick(&Named<QRadioButton>(*view, "optObject(0)"), Qt::LeftButton);
    Choose(source, QStringLiteral("Private Sub cmdSave_Click()"));
    Choose(Named<QComboBox>(*view, "cboProcedure"), QStringLiteral("Private Sub Form_Load()"));
    ASSERT_TRUE(DropEntryOn(*Named<QListWidget>(*view, "lstDest").viewport()));
    EXPECT_TRUE(Items(Named<QListWidget>(*view, "lstDest"))
                    .contains(QStringLiteral("    m_Custom\u00E9r.Save")));
    EXPECT_FALSE(gui_testing::SaveScreenshot(*view, "rivu-vado-before-save").isEmpty());
    EXPECT_EQ(ReadBytes(formFile), before);

    QTest::mouseClick(&Named<QPushButton>(*view, "aniSave"), Qt::LeftButton);
    EXPECT_EQ(ToolWindow(window, "frmCopy"), nullptr);

    // The file holds the copies and the merge, the tag's value in the code page's byte.
    const std::string after = ReadBytes(formFile);
    EXPECT_NE(after.find("   Begin VB.CommandButton cmdSave\r\n"), std::string::npos) << after;
    EXPECT_NE(ProcedureIn(after, "Private Sub cmdSave_Click()"), "") << after;
    EXPECT_NE(ProcedureIn(after, "Public Sub LogEvent(ByVal szWhat As String)")
                  .find("    Debug.Print \"frmSample: \" & szWhat\r\n"),
              std::string::npos)
        << after;
    EXPECT_NE(ProcedureIn(after, "Private Sub Form_Load()").find("    m_Custom\xE9r.Save\r\n"),
              std::string::npos)
        << after;
    // The component was read again from its file and saved; the editor shows it once the
    // environment's window is back.
    EXPECT_EQ(form->Text(), after);
    EXPECT_FALSE(form->IsDirty());
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(Shown(Editor(window)), CodeShown(after));
    EXPECT_FALSE(gui_testing::SaveScreenshot(window, "host-window-after-rivu-vado").isEmpty());

    // Nothing was left to answer and nothing went wrong.
    EXPECT_EQ(toolkit->AnswersLeft(), 0u);
    for (const Request& asked : toolkit->Requests()) {
        EXPECT_NE(asked.Asked, Request::Kind::Message) << asked.Title << ": " << asked.Prompt;
    }
}

// A hand edit of the component saved in the environment while the tool's window is open: the
// window's Save asks before it writes over it, and Cancel keeps both.
TEST_F(RivuVadoEndToEndTest, SaveAsksBeforeWritingOverAHandEditSavedMeanwhile) {
    HostWindow window(registry_);
    const auto copyWindows = ShownOver(window, &zelvo::gui::PresentCopyWindow);
    ASSERT_NO_FATAL_FAILURE(ShowWithTheAddInConnected(window));
    QTreeWidget& tree = Tree(window);
    QTreeWidgetItem* about = ItemOf(tree, "frmAbout");
    ASSERT_NE(about, nullptr);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(about).center());
    QDialog* view = OpenRivuVado(window, "tmplCounter.cls");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Rivu Vado Zelvo [frmAbout]"));

    // Typed and saved in the environment, then a copy dropped in the tool.
    QPlainTextEdit& editor = Editor(window);
    editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&editor, QStringLiteral("' typed by hand"));
    Trigger(window, "actionSave");
    const std::string file = ProjectFile("frmAbout.frm");
    const std::string edited = ReadBytes(file);
    ASSERT_NE(edited.find("' typed by hand"), std::string::npos);
    ASSERT_TRUE(DropEntryOn(Named<QGroupBox>(*view, "Frame2")));

    const zelvo::ToolkitScope real(std::make_shared<zelvo::gui::QtToolkit>());
    bool asked = false;
    gui_testing::WhenModal<QMessageBox>([&](QMessageBox& question) {
        asked = true;
        EXPECT_TRUE(question.text().contains(QStringLiteral("has been changed by something else")));
        EXPECT_EQ(question.defaultButton(), question.button(QMessageBox::Cancel));
        EXPECT_FALSE(gui_testing::SaveScreenshot(question, "rivu-vado-changed-question").isEmpty());
        question.button(QMessageBox::Cancel)->click();
    });
    QTest::mouseClick(&Named<QPushButton>(*view, "aniSave"), Qt::LeftButton);
    EXPECT_TRUE(asked);
    EXPECT_EQ(ReadBytes(file), edited);
    view = ToolWindow(window, "frmCopy");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(gui_testing::SaveScreenshot(*view, "rivu-vado-after-cancelled-save").isEmpty());
}

} // namespace
