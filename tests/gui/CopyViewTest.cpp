/*
 * Drives the Qt view of the copy window with mouse, key, focus and drop events, and checks the
 * widgets, the model window behind them and the module files. Open copies example modules into the
 * fixture's directory, opens the window on them and presents it; the dialog is then found among
 * the top-level widgets by its object name. Questions the window asks are recorded by the headless
 * toolkit and answered from a queue, so an answer must be queued before the gesture that needs it.
 * The view deletes itself some time after closing, which is why the tests hold it by QPointer and
 * flush deferred deletions before they judge whether it has gone.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDrag>
#include <QDropEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ModalDialogs.h"
#include "Screenshot.h"
#include "TestSupport.h"
#include "ToolTips.h"
#include "WidgetTexts.h"
#include "copytool/CopyWindowFixture.h"
#include "copytool/frmCopy.h"
#include "gui/CopyView.h"
#include "gui/QtToolkit.h"
#include "gui/Twips.h"
#include "headless/HeadlessToolkit.h"
#include "platform/Toolkit.h"
#include "template/clsTemplate.h"

// Failures show texts as text.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using gui_testing::Items;
using zelvo::headless::Answer;
using zelvo::headless::Request;

// Reads the column from top to bottom. item() is null for a cell that was never filled, so the
// column must have an item in each row.
QStringList Column(const QTableWidget& table, int col) {
    QStringList cells;
    for (int row = 0; row < table.rowCount(); ++row) {
        cells.append(table.item(row, col)->text());
    }
    return cells;
}

// Drags a template entry over `target` and drops it there, as Qt delivers a drop; answers
// whether the target accepted the drag.
bool DropEntryOn(QWidget* target) {
    // The events only point to this data, so it has to outlive them. Its text is "Declarations"
    // whatever entry is chosen: the tests below drop it after choosing LogEvent and find LogEvent
    // copied, so the copy follows the chosen entry and not the text carried.
    QMimeData entry;
    entry.setData("application/x-zelvo-copy-entry", QByteArray("Declarations"));
    const QPointF at = QRectF(target->rect()).center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &entry, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // Qt sends neither moves nor a drop to a widget that refused the enter event, so the sequence
    // ends here.
    if (!enter.isAccepted()) {
        return false;
    }
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &entry, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, &entry, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// The copy tool's view over copies of the sample modules, opened as the adapter opens it, with
// the headless toolkit answering the window's dialogs.
class CopyViewTest : public copytool_test::CopyWindowFixture {
protected:
    // Becomes null by itself when Qt deletes the dialog, so ViewGone can test it and TearDown can
    // delete it even after a test closed the window.
    QPointer<QDialog> view;

    void TearDown() override {
        // Deleting null does nothing, so a view already gone needs no check. The flush then
        // removes dialogs still waiting for deletion, before the next test searches the top-level
        // widgets.
        delete view;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // copy_file throws if the target exists, so a test can copy a given example only once.
    std::string CopyExample(const std::string& name) {
        const std::string path = dir.File(name);
        std::filesystem::copy_file(std::filesystem::path(ZELVO_EXAMPLES) / name, path);
        return path;
    }

    // Hands the window its destination and template as the adapter does, then shows its view.
    void Open(const std::string& templateName = "tmplButtons.frm",
              const std::string& destName = "frmSample.frm") {
        OpenOn(CopyExample(templateName), CopyExample(destName));
    }

    void OpenOn(const std::string& templatePath, const std::string& destPath) {
        // A fatal failure inside OpenWindow leaves only that function; the macro stops here too,
        // before a half-opened window is presented. In the same way the assertion at the end
        // leaves only this helper.
        ASSERT_NO_FATAL_FAILURE(OpenWindow(templatePath, destPath));
        zelvo::gui::PresentCopyWindow(window, nullptr);
        view = FindView();
        ASSERT_NE(view, nullptr);
    }

    // Visibility is part of the search because a closed view can still be in the list until its
    // deferred deletion has run.
    static QDialog* FindView() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == "frmCopy" && top->isVisible()) {
                return qobject_cast<QDialog*>(top);
            }
        }
        return nullptr;
    }

    // Looks a widget up by the name its control has in the window; elements of a control array
    // carry their index, as in "optObject(1)". ASSERT cannot be used in a function that returns a
    // value, so a failed search is recorded with the name and null is returned.
    template <class W> W* Find(const char* name) const {
        W* widget = view->findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Whether the view has gone, after Qt deleted what was closed.
    bool ViewGone() {
        // Deferred deletions normally run when control returns to the event loop. The tests do not
        // return to one, so they are carried out here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return view.isNull();
    }

    void ChooseSource(const QString& entry) {
        auto* combo = Find<QComboBox>("cboSource");
        combo->setFocus();
        // The user picks with the keyboard: Home, then Down to the entry.
        QTest::keyClick(combo, Qt::Key_Home);
        // Stops at the last entry, so a text that is not listed ends in the failing assertion
        // below and not in an endless loop. In tmplButtons.frm, LogEvent is the third entry and
        // takes two Downs.
        while (combo->currentText() != entry && combo->currentIndex() + 1 < combo->count()) {
            QTest::keyClick(combo, Qt::Key_Down);
        }
        ASSERT_EQ(combo->currentText(), entry);
    }

    // A double click on the tag grid's cell, as the platform delivers it: a click, then the
    // second press as a double click.
    void DoubleClickCell(int row, int col, Qt::KeyboardModifiers modifiers = {}) {
        auto* grid = Find<QTableWidget>("grdTags");
        // An item view receives its mouse events on the viewport, and visualItemRect answers in
        // the viewport's coordinates, so both belong together.
        QWidget* cells = grid->viewport();
        const QPoint at = grid->visualItemRect(grid->item(row, col)).center();
        QTest::mouseClick(cells, Qt::LeftButton, modifiers, at);
        QTest::mouseDClick(cells, Qt::LeftButton, modifiers, at);
        QTest::mouseRelease(cells, Qt::LeftButton, modifiers, at);
    }

    // Gives the view's row counted from 0, or -1 if no row has the tag.
    int RowOfTag(const QString& name) {
        return static_cast<int>(Column(*Find<QTableWidget>("grdTags"), 0).indexOf(name));
    }
};

TEST_F(CopyViewTest, ShowsTheCaptionsEntriesAndTagsOfTheOpenedModules) {
    Open();
    // The brackets hold the name of the destination module; the title has none until modules are
    // opened.
    EXPECT_EQ(view->windowTitle(), "Rivu Vado Zelvo [frmSample]");
    EXPECT_EQ(Find<QGroupBox>("Frame1")->title(), "Rivu-Vado This Object");
    EXPECT_EQ(Find<QGroupBox>("Frame2")->title(), "Copy to Module");
    EXPECT_EQ(Find<QGroupBox>("Frame3")->title(), "Merge Into Procedure");
    EXPECT_EQ(Find<QGroupBox>("Frame4")->title(), "Replace Tags With Values");
    EXPECT_EQ(Find<QRadioButton>("optObject(0)")->text(), "Procedures");
    EXPECT_TRUE(Find<QRadioButton>("optObject(0)")->isChecked());
    EXPECT_EQ(Find<QRadioButton>("optObject(1)")->text(), "Controls");
    EXPECT_FALSE(Find<QRadioButton>("optObject(1)")->isChecked());
    EXPECT_EQ(Find<QLabel>("lblModule")->text(), "Form");
    EXPECT_EQ(Find<QLabel>("Label1")->text(), "Press F1 for Help");
    EXPECT_EQ(Find<QPushButton>("aniSave")->text(), "Save");
    EXPECT_EQ(Find<QPushButton>("btnSaveAs")->text(), "Save As");
    // Being the default button, Cancel is what Enter presses, which the key tests below depend on.
    EXPECT_TRUE(Find<QPushButton>("btnCancel")->isDefault());

    EXPECT_EQ(Items(*Find<QComboBox>("cboSource")),
              QStringList({"Declarations", "Private Sub cmdSave_Click()",
                           "Public Sub LogEvent(ByVal szWhat As String)"}));
    EXPECT_EQ(Find<QComboBox>("cboSource")->currentText(), "Declarations");
    EXPECT_EQ(Find<QLineEdit>("txtSource")->text(), "Declarations");
    // The statements of the chosen entry, where an empty line of the module is an item of its own.
    EXPECT_EQ(Items(*Find<QListWidget>("lstSource")),
              QStringList({"Option Explicit", "Private m_bcmdSaveBusy As Boolean", ""}));
    EXPECT_EQ(Items(*Find<QListWidget>("lstDestForm")),
              QStringList(
                  {"Declarations", "Private Sub Form_Load()", "Private Sub mnuFileExit_Click()"}));
    EXPECT_EQ(Find<QComboBox>("cboProcedure")->currentText(), "Declarations");

    auto* grid = Find<QTableWidget>("grdTags");
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Tag Name");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Replace With");
    EXPECT_EQ(Column(*grid, 0), QStringList({"cmdSave", "Object", "tmplButtons"}));
    // Row 0 of the model's grid is its heading, which the view shows as a header instead. View row
    // 0 is therefore model row 1, and so on.
    for (int row = 0; row < grid->rowCount(); ++row) {
        EXPECT_EQ(grid->item(row, 1)->text().toStdString(),
                  window->grdTags.TextMatrix(static_cast<std::int16_t>(row + 1), 1));
    }
    // The model keeps widths in twips while the widget needs pixels, so the expected width goes
    // through the same conversion at the grid's resolution.
    EXPECT_EQ(grid->columnWidth(0), zelvo::gui::TwipsToPixels(window->grdTags.ColWidth(0), grid));
    gui_testing::SaveScreenshot(*view, "copy-view-opened");
}

// A Greek template (its font's character set names code page 1253) shows its names in Greek.
TEST_F(CopyViewTest, ShowsTheTemplatesNamesInItsOwnCodePage) {
    // The names are written as code points so that the expected text does not depend on how the
    // compiler reads this source.
    Open("frmGreek.frm");
    EXPECT_EQ(Items(*Find<QListWidget>("lstSource")),
              QStringList({"Option Explicit",
                           "Private m_\u03A0\u03B5\u03BB\u03AC\u03C4\u03B7\u03C2 As "
                           "clsCustomer",
                           ""}));
    EXPECT_EQ(Column(*Find<QTableWidget>("grdTags"), 0),
              QStringList({"frmGreek", "lbl\u038C\u03BD\u03BF\u03BC\u03B1",
                           "txt\u038C\u03BD\u03BF\u03BC\u03B1"}));
    gui_testing::SaveScreenshot(*view, "copy-view-greek-template");
}

TEST_F(CopyViewTest, IsAFixedLightGreyDialogWithEveryControlInsideItsContainer) {
    Open();
    const Qt::WindowFlags flags = view->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::Dialog));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(view->isModal());
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
    EXPECT_EQ(view->minimumSize(), view->maximumSize());
    EXPECT_EQ(view->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    // The window's size is its outer size, so its client area is a little smaller.
    EXPECT_LT(view->width(), zelvo::gui::TwipsToPixels(zelvo::frmCopy::FormWidth, view));
    EXPECT_LT(view->height(), zelvo::gui::TwipsToPixels(zelvo::frmCopy::FormHeight, view));

    // Goes through the window's own layout table, so a control added there without a widget in the
    // view fails here.
    for (const zelvo::frmCopy::Placement& at : zelvo::frmCopy::Layout()) {
        // The name is passed with its length because data() alone does not promise a closing zero.
        const QString name = QString::fromUtf8(at.Name.data(), static_cast<int>(at.Name.size()));
        if (name == "lstSort" || name == "ComDlg") {
            continue; // a sorting aid and the file dialog: nothing on the screen
        }
        SCOPED_TRACE(name.toStdString());
        const auto* widget = view->findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr);
        // geometry() is relative to the parent, so it can be compared with the parent's own
        // rectangle directly.
        EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry()));
    }
}

// The drag that a press and a move start, while Qt still holds it.
const QDrag* DragStartedOn(QWidget* source, QPoint at) {
    // Qt's threshold for a drag is startDragDistance; the move goes one pixel beyond it. With a
    // distance of 10 the pointer moves 11 pixels to the right.
    QTest::mousePress(source, Qt::LeftButton, {}, at);
    QTest::mouseMove(source, at + QPoint(QApplication::startDragDistance() + 1, 0));
    QTest::mouseRelease(source, Qt::LeftButton, {}, at);
    // A QDrag is a child of the widget it was started from, so it is found there; null means that
    // no drag began.
    return source->findChild<QDrag*>();
}

TEST_F(CopyViewTest, PressingAndMovingOnTheTemplateSideDragsTheEntry) {
    Open();
    ChooseSource("Public Sub LogEvent(ByVal szWhat As String)");
    auto* statements = Find<QListWidget>("lstSource");
    // Pressing on a statement drags that one line, whereas the drag from txtSource below carries
    // the name of the whole entry.
    const QDrag* fromList = DragStartedOn(statements->viewport(),
                                          statements->visualItemRect(statements->item(1)).center());
    ASSERT_NE(fromList, nullptr);
    EXPECT_EQ(fromList->mimeData()->data("application/x-zelvo-copy-entry"),
              statements->item(1)->text().toUtf8());

    auto* entry = Find<QLineEdit>("txtSource");
    const QDrag* fromText = DragStartedOn(entry, entry->rect().center());
    ASSERT_NE(fromText, nullptr);
    EXPECT_EQ(fromText->mimeData()->data("application/x-zelvo-copy-entry"),
              QByteArray("Public Sub LogEvent(ByVal szWhat As String)"));
    // A press that does not move is a click: it selects and drags nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::mouseClick(statements->viewport(), Qt::LeftButton, {},
                      statements->visualItemRect(statements->item(0)).center());
    // The flush above removed the drag of the first half of the test, so anything found now would
    // come from this click.
    EXPECT_EQ(statements->findChild<QDrag*>(), nullptr);
    // The click reaches the model as well: its list index counts from 0, so this is the first
    // statement.
    EXPECT_EQ(window->lstSource.ListIndex(), 0);
}

TEST_F(CopyViewTest, OnlyTheTwoTargetsTakeADroppedEntry) {
    Open();
    ChooseSource("Public Sub LogEvent(ByVal szWhat As String)");
    // Both lists on the destination side are kept, to show at the end that the refused drops
    // changed neither.
    const QStringList destEntries = Items(*Find<QListWidget>("lstDestForm"));
    const QStringList formLoad = Items(*Find<QListWidget>("lstDest"));
    // Lists and grids take drops on their viewport, other widgets on themselves; onViewport tells
    // the two apart.
    struct Case {
        const char* name;
        bool onViewport;
    };
    for (const Case& elsewhere :
         {Case{"lstSource", true}, Case{"txtSource", false}, Case{"cboSource", false},
          Case{"grdTags", true}, Case{"Frame1", false}, Case{"Frame4", false},
          Case{"btnCancel", false}}) {
        SCOPED_TRACE(elsewhere.name);
        QWidget* target = Find<QWidget>(elsewhere.name);
        if (elsewhere.onViewport) {
            // The cast is unchecked, so onViewport may be set only for widgets derived from
            // QAbstractScrollArea, as lstSource and grdTags are.
            target = static_cast<QAbstractScrollArea*>(target)->viewport();
        }
        EXPECT_FALSE(DropEntryOn(target));
    }
    // The dialog's own background refuses as well, so a drop that misses both targets has no
    // effect.
    EXPECT_FALSE(DropEntryOn(view));
    EXPECT_EQ(Items(*Find<QListWidget>("lstDestForm")), destEntries);
    EXPECT_EQ(Items(*Find<QListWidget>("lstDest")), formLoad);
}

TEST_F(CopyViewTest, AProcedureDroppedOnCopyToModuleIsCopiedAndShownForMerging) {
    Open();
    ChooseSource("Public Sub LogEvent(ByVal szWhat As String)");
    ASSERT_TRUE(DropEntryOn(Find<QListWidget>("lstDestForm")->viewport()));
    EXPECT_EQ(
        Items(*Find<QListWidget>("lstDestForm")),
        QStringList({"Declarations", "Private Sub Form_Load()", "Private Sub mnuFileExit_Click()",
                     "Public Sub LogEvent(ByVal szWhat As String)"}));
    // The copied procedure also becomes the chosen one on the merge side, where its statements are
    // listed.
    EXPECT_EQ(Find<QComboBox>("cboProcedure")->currentText(),
              "Public Sub LogEvent(ByVal szWhat As String)");
    EXPECT_TRUE(
        Items(*Find<QListWidget>("lstDest")).contains("    Debug.Print \"frmSample: \" & szWhat"));
    gui_testing::SaveScreenshot(*view, "copy-view-after-copy");

    // The frame around the list is the same target: the same procedure again is refused.
    ASSERT_TRUE(DropEntryOn(Find<QGroupBox>("Frame2")));
    ASSERT_FALSE(toolkit->Requests().empty());
    EXPECT_EQ(toolkit->Requests().back().Asked, Request::Kind::Message);
    EXPECT_EQ(toolkit->Requests().back().Prompt,
              "There's already one of these here,\rso I'll leave it alone.");
    EXPECT_EQ(Items(*Find<QListWidget>("lstDestForm")).count(), 4);
    EXPECT_FALSE(ViewGone());
}

TEST_F(CopyViewTest, AnEntryDroppedOnMergeIntoProcedureIsMergedIntoTheChosenProcedure) {
    Open();
    ChooseSource("Public Sub LogEvent(ByVal szWhat As String)");
    for (const char* target : {"lstDest", "cboProcedure"}) {
        SCOPED_TRACE(target);
        // Counted anew in each round, since the second merge adds to a procedure that the first
        // has already made longer.
        const auto before = Items(*Find<QListWidget>("lstDest")).count();
        QWidget* widget = Find<QWidget>(target);
        // The list takes the drop on its viewport and the combo box directly, so only the list is
        // replaced by its viewport.
        if (auto* list = qobject_cast<QListWidget*>(widget)) {
            widget = list->viewport();
        }
        ASSERT_TRUE(DropEntryOn(widget));
        EXPECT_GT(Items(*Find<QListWidget>("lstDest")).count(), before);
    }
}

TEST_F(CopyViewTest, ADoubleClickOnATagRowAsksForItsValueAndTheCopyUsesIt) {
    Open();
    const int row = RowOfTag("Object");
    ASSERT_GE(row, 0);
    // Queued before the double click, as the question is asked and answered while the click is
    // being handled. The value is given as module bytes, where E9 is e acute.
    toolkit->QueueScript(std::vector<Answer>{Answer::Text("m_Caf\xE9")});
    auto* grid = Find<QTableWidget>("grdTags");
    DoubleClickCell(row, 1);
    ASSERT_FALSE(toolkit->Requests().empty());
    EXPECT_EQ(toolkit->Requests().back().Asked, Request::Kind::Input);
    EXPECT_EQ(toolkit->Requests().back().Prompt, "What do you want me to change\rObject to ?");
    // The value is the code page's bytes in the model and UTF-8 on the screen.
    EXPECT_EQ(grid->item(row, 1)->text(), QString::fromUtf8("m_Caf\xC3\xA9"));

    ChooseSource("Private Sub cmdSave_Click()");
    ASSERT_TRUE(DropEntryOn(Find<QListWidget>("lstDestForm")->viewport()));
    EXPECT_TRUE(
        Items(*Find<QListWidget>("lstDest")).contains(QString::fromUtf8("    m_Caf\xC3\xA9.Save")));
}

TEST_F(CopyViewTest, F2AndSpaceOnARowAskForItsValueAsADoubleClickDoes) {
    Open();
    auto* grid = Find<QTableWidget>("grdTags");
    const int row = RowOfTag("Object");
    ASSERT_GE(row, 0);
    // Makes the row the current one, which is the row the keys act on; a single click asks
    // nothing.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(row, 1)).center());
    toolkit->QueueScript(std::vector<Answer>{Answer::Text("m_Order")});
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_FALSE(toolkit->Requests().empty());
    EXPECT_EQ(toolkit->Requests().back().Asked, Request::Kind::Input);
    EXPECT_EQ(toolkit->Requests().back().Prompt, "What do you want me to change\rObject to ?");
    EXPECT_EQ(grid->item(row, 1)->text(), "m_Order");

    // The arrow keys move to the next row, whose value Space asks for.
    ASSERT_LT(row + 1, grid->rowCount());
    // The tags are listed as cmdSave, Object, tmplButtons, so Down moves from row 1 to row 2 and
    // the next question is about tmplButtons.
    QTest::keyClick(grid, Qt::Key_Down);
    toolkit->QueueScript(std::vector<Answer>{Answer::Text("frmOrders")});
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(toolkit->Requests().back().Prompt, "What do you want me to change\r" +
                                                     grid->item(row + 1, 0)->text().toStdString() +
                                                     " to ?");
    EXPECT_EQ(grid->item(row + 1, 1)->text(), "frmOrders");
    // Both scripted answers were used, so F2 and Space each led to a question.
    EXPECT_EQ(toolkit->AnswersLeft(), 0u);
    gui_testing::SaveScreenshot(*view, "copy-view-values-typed-by-keyboard");
}

TEST_F(CopyViewTest, TabLeavesTheTagGridForSaveSaveAsAndCancelAndShiftTabComesBack) {
    Open();
    view->activateWindow();
    // Qt reports a focus widget only while one of the application's windows is active, and
    // activation may arrive late, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    auto* grid = Find<QTableWidget>("grdTags");
    grid->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), grid);
    // Sends Tab to whatever has the focus at that moment and names the widget that has it
    // afterwards, so the calls follow one another round the window.
    const auto press = [](Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        return QApplication::focusWidget()->objectName();
    };
    // A table widget by default uses Tab to go from cell to cell; here the first press must
    // already leave the grid.
    EXPECT_EQ(press({}), "aniSave");
    EXPECT_EQ(press({}), "btnSaveAs");
    EXPECT_EQ(press({}), "btnCancel");
    EXPECT_EQ(press(Qt::ShiftModifier), "btnSaveAs");
    EXPECT_EQ(press(Qt::ShiftModifier), "aniSave");
    EXPECT_EQ(press(Qt::ShiftModifier), "grdTags");
    // Shift+Tab leaves the grid the other way, for the control before it.
    EXPECT_EQ(press(Qt::ShiftModifier), "lstDest");
    EXPECT_FALSE(window->Form.Closed());
}

TEST_F(CopyViewTest, ADoubleClickEndingASelectionOfSeveralRowsAsksNothing) {
    Open();
    auto* grid = Find<QTableWidget>("grdTags");
    // Sets the start of the selection at row 0; the double click with Shift then extends it to row
    // 2.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(0, 1)).center());
    DoubleClickCell(2, 1, Qt::ShiftModifier);
    EXPECT_EQ(grid->selectedRanges().size(), 1);
    // The toolkit records other kinds of request too, so an earlier message would be no failure;
    // only an input question as the last one is.
    EXPECT_TRUE(toolkit->Requests().empty() ||
                toolkit->Requests().back().Asked != Request::Kind::Input);
    // View rows 0 to 2 are model rows 1 to 3, as the model counts its heading as row 0.
    EXPECT_EQ(window->grdTags.SelStartRow(), 1);
    EXPECT_EQ(window->grdTags.SelEndRow(), 3);
}

TEST_F(CopyViewTest, TheControlsOptionListsTheControlsOfBothSides) {
    Open();
    QTest::mouseClick(Find<QRadioButton>("optObject(1)"), Qt::LeftButton);
    EXPECT_TRUE(Find<QRadioButton>("optObject(1)")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>("optObject(0)")->isChecked());
    // The entries have the form name, then the type in brackets, with a blank before the closing
    // bracket. ChooseSource compares whole texts, so that blank matters.
    EXPECT_EQ(Items(*Find<QComboBox>("cboSource")), QStringList({"cmdSave [VB.CommandButton ]"}));
    EXPECT_EQ(Items(*Find<QListWidget>("lstDestForm")),
              QStringList({"txtName [VB.TextBox ]", "lblName [VB.Label ]", "mnuFile [VB.Menu ]"}));
}

TEST_F(CopyViewTest, AControlDroppedOnCopyToModuleBringsTheWindowToTheFront) {
    Open();
    // A second window takes the activation away first; otherwise the view would be active already
    // and nothing could be seen to change.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));

    // A procedure's copy leaves the focus where it is.
    ChooseSource("Public Sub LogEvent(ByVal szWhat As String)");
    ASSERT_TRUE(DropEntryOn(Find<QGroupBox>("Frame2")));
    // Gives an activation that might be pending the chance to happen, so that the check for none
    // does not pass too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &elsewhere);

    QTest::mouseClick(Find<QRadioButton>("optObject(1)"), Qt::LeftButton);
    ChooseSource("cmdSave [VB.CommandButton ]");
    ASSERT_TRUE(DropEntryOn(Find<QGroupBox>("Frame2")));
    EXPECT_TRUE(Items(*Find<QListWidget>("lstDestForm")).contains("cmdSave [VB.CommandButton ]"));
    // Activation is up to the window system and can come later than the drop, so it is waited for
    // and not read at once.
    EXPECT_TRUE(QTest::qWaitForWindowActive(view));
}

// The pixels of the option button's caption that stand out from the window's grey.
int CaptionInkOf(QRadioButton& button) {
    // The style is asked where the caption lies, so the round indicator beside it is not counted
    // as text.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect caption =
        button.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &button);
    const QImage shown = button.grab().toImage();
    // Lightness runs from 0 to 255. On the window's grey of 0xC0, which is 192, a pixel counts
    // below 144 or above 240, so text only slightly different from the grey adds nothing.
    const int background = button.palette().color(QPalette::Window).lightness();
    int ink = 0;
    for (int y = caption.top(); y <= caption.bottom(); ++y) {
        for (int x = caption.left(); x <= caption.right(); ++x) {
            // The style's rectangle may reach beyond the picture, so positions outside it are
            // skipped before a colour is read.
            if (shown.valid(x, y) &&
                std::abs(shown.pixelColor(x, y).lightness() - background) > 48) {
                ++ink;
            }
        }
    }
    return ink;
}

// Entries too long for their place are cut off with "...": resting the mouse on one shows it
// whole; one that fits shows no tip.
TEST_F(CopyViewTest, EntriesCutOffShowTheirWholeTextInATooltip) {
    const QString longest = "Private Sub mnuFileExitWithoutSaving_Click()";
    const std::string dest = CopyExample("frmSample.frm");
    // Appended before the window is opened, since the module is read then. The stream is a
    // temporary, closed at the end of this statement, so the file is complete when OpenOn reads
    // it.
    std::ofstream(dest, std::ios::binary | std::ios::app)
        << longest.toStdString() << "\r\nEnd Sub\r\n";
    OpenOn(CopyExample("tmplButtons.frm"), dest);
    auto* destForm = Find<QListWidget>("lstDestForm");
    // The form has three entries, Declarations and two procedures, so the added one is at index 3,
    // the row whose tip is asked for below.
    ASSERT_EQ(Items(*destForm).indexOf(longest), 3);
    EXPECT_EQ(gui_testing::TipOf(*destForm, destForm->model()->index(0, 0)), "");
    EXPECT_EQ(gui_testing::TipOf(*destForm, destForm->model()->index(3, 0)), longest);

    // A tag's value longer than its cell.
    const int row = RowOfTag("Object");
    // 62 characters, far more than the column shows, while the tag's name in column 0 still fits
    // and has no tip.
    const std::string value = "m_" + std::string(60, 'x');
    toolkit->QueueScript(std::vector<Answer>{Answer::Text(value)});
    DoubleClickCell(row, 1);
    auto* grid = Find<QTableWidget>("grdTags");
    EXPECT_EQ(gui_testing::TipOf(*grid, grid->model()->index(row, 0)), "");
    EXPECT_EQ(gui_testing::TipOf(*grid, grid->model()->index(row, 1)),
              QString::fromStdString(value));
    gui_testing::SaveScreenshot(*view, "copy-view-cut-entries");
    QWidget* tip = gui_testing::ShownTip();
    ASSERT_NE(tip, nullptr);
    gui_testing::SaveScreenshot(*tip, "copy-view-cut-entry-tip");
}

TEST_F(CopyViewTest, AClassDestinationLeavesControlsDisabledWithItsCaptionInSight) {
    Open("tmplButtons.frm", "Customer.cls");
    EXPECT_EQ(Find<QLabel>("lblModule")->text(), "Class");
    EXPECT_TRUE(Find<QRadioButton>("optObject(0)")->isEnabled());
    auto* controls = Find<QRadioButton>("optObject(1)");
    // A class has no controls to copy to, so this choice is switched off while Procedures stays
    // available.
    EXPECT_FALSE(controls->isEnabled());
    // Drawn in the grey of disabled text, which the light grey window does not swallow.
    EXPECT_GT(CaptionInkOf(*controls), 20);
    gui_testing::SaveScreenshot(*Find<QGroupBox>("Frame1"), "copy-view-controls-disabled");
}

// One key press and its expected outcome. The receiver is the object name of the widget that gets
// the key, and closes says whether the window must then be gone. The name becomes part of the
// test's name, so it may hold only letters, digits and underscores.
struct KeyCase {
    const char* name;
    const char* receiver;
    Qt::Key key;
    bool closes;
};

// Adds only the parameter interface, because CopyViewTest already brings the test base class;
// TestWithParam would bring a second one.
class CopyViewKeyTest : public CopyViewTest, public testing::WithParamInterface<KeyCase> {};

// Enter and Escape, wherever the focus is (even on Save), press the default button and the cancel
// button, both Cancel.
TEST_P(CopyViewKeyTest, EnterAndEscapeCancelWithoutSaving) {
    Open();
    const std::string before = testing_support::ReadBytes(component->FileName);
    // The key goes to the control itself and reaches the dialog only if the control does not use
    // it up, which is what the rows with different receivers try out.
    QTest::keyClick(Find<QWidget>(GetParam().receiver), GetParam().key);
    EXPECT_EQ(window->Form.Closed(), GetParam().closes);
    EXPECT_EQ(ViewGone(), GetParam().closes);
    // The pointer is tested first because a closed view has been deleted by ViewGone and may no
    // longer be asked whether it is visible.
    EXPECT_EQ(!view.isNull() && view->isVisible(), !GetParam().closes);
    EXPECT_EQ(testing_support::ReadBytes(component->FileName), before);
    // The component records the calls made to it; an empty list shows that cancelling neither
    // reloaded nor saved the module.
    EXPECT_TRUE(component->Calls.empty());
}

// The last row is the counterpart: Space belongs to the list, so the window must stay open.
INSTANTIATE_TEST_SUITE_P(
    Keys, CopyViewKeyTest,
    testing::Values(KeyCase{"ReturnOnSave", "aniSave", Qt::Key_Return, true},
                    KeyCase{"EnterOnDestinationList", "lstDestForm", Qt::Key_Enter, true},
                    KeyCase{"ReturnOnTemplateEntry", "txtSource", Qt::Key_Return, true},
                    KeyCase{"EscapeOnMergeCombo", "cboProcedure", Qt::Key_Escape, true},
                    KeyCase{"EscapeOnTheTagGrid", "grdTags", Qt::Key_Escape, true},
                    KeyCase{"EscapeOnSave", "aniSave", Qt::Key_Escape, true},
                    // Any other key is the focused control's.
                    KeyCase{"SpaceOnTheStatementList", "lstSource", Qt::Key_Space, false}),
    [](const testing::TestParamInfo<KeyCase>& keyCase) { return std::string(keyCase.param.name); });

TEST_F(CopyViewTest, TheCloseBoxUnloadsTheWindow) {
    Open();
    // Closing the dialog by its box must unload the model window too, and with it let go of the
    // template checked below.
    view->close();
    EXPECT_TRUE(window->Form.Closed());
    EXPECT_TRUE(ViewGone());
    EXPECT_EQ(window->gSourceTemplate, nullptr);
}

TEST_F(CopyViewTest, F1AnywhereOpensTheHelpFile) {
    Open();
    QTest::keyClick(Find<QTableWidget>("grdTags"), Qt::Key_F1);
    ASSERT_FALSE(toolkit->Requests().empty());
    EXPECT_EQ(toolkit->Requests().back().Asked, Request::Kind::Help);
    // Only the end of the path is compared, as the folder in front of it depends on where the
    // tests run.
    EXPECT_TRUE(
        QString::fromStdString(toolkit->Requests().back().HelpFile).endsWith("/vchelp.hlp"));
}

TEST_F(CopyViewTest, SaveSinksWhilePressedAndShowsTheFocus) {
    Open();
    auto* save = Find<QPushButton>("aniSave");
    const zelvo::frmCopy::Placement* placed = nullptr;
    // The pointer to the entry is used after the loop, so Layout() must refer to storage that
    // outlives the call.
    for (const auto& at : zelvo::frmCopy::Layout()) {
        if (at.Name == "aniSave") {
            placed = &at;
        }
    }
    ASSERT_NE(placed, nullptr);
    const auto pixels = [save](std::int32_t twips) {
        return zelvo::gui::TwipsToPixels(twips, save);
    };
    const QPoint resting(pixels(placed->Left), pixels(placed->Top));
    // The 10 twips are added before the conversion, not after. At 96 dots per inch a pixel is 15
    // twips, so the step is less than one pixel and whether the button moves depends on how the
    // whole position is rounded.
    const QPoint sunk(pixels(placed->Left + 10), pixels(placed->Top + 10));
    ASSERT_EQ(save->pos(), resting);
    auto* shape = Find<QWidget>("aniShape2");

    QTest::mousePress(save, Qt::LeftButton);
    EXPECT_EQ(save->pos(), sunk);
    EXPECT_EQ(shape->grab().toImage().pixelColor(0, 0), QColor(0x80, 0x80, 0x80));
    // Released away from the button: it comes back up and is not clicked.
    QTest::mouseRelease(save, Qt::LeftButton, {}, QPoint(-5, -5));
    // The release was outside the button, at -5, -5 in its own coordinates, which Qt does not take
    // as a click. The button and its shape must still return to rest.
    EXPECT_EQ(save->pos(), resting);
    EXPECT_EQ(shape->grab().toImage().pixelColor(0, 0), view->palette().color(QPalette::Base));
    EXPECT_FALSE(window->Form.Closed());

    // The focus events are sent directly, so the result does not depend on the window being
    // active.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(save, &focusIn);
    // isVisibleTo asks whether the line would show if the view does, so it tests the line's own
    // state alone.
    EXPECT_TRUE(Find<QWidget>("aniLine3")->isVisibleTo(view));
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(save, &focusOut);
    EXPECT_FALSE(Find<QWidget>("aniLine3")->isVisibleTo(view));
}

TEST_F(CopyViewTest, AClickOnSaveWritesTheModuleHasItReloadedAndCloses) {
    Open();
    ChooseSource("Public Sub LogEvent(ByVal szWhat As String)");
    ASSERT_TRUE(DropEntryOn(Find<QListWidget>("lstDestForm")->viewport()));
    QTest::mouseClick(Find<QPushButton>("aniSave"), Qt::LeftButton);
    // The file itself is read, since the list in the view would show the copy even if nothing had
    // been written.
    EXPECT_NE(testing_support::ReadBytes(component->FileName).find("Public Sub LogEvent"),
              std::string::npos);
    // The order counts: the component first reloads the module and is then saved.
    EXPECT_EQ(component->Calls, (std::vector<std::string>{"Reload", "Save"}));
    EXPECT_TRUE(ViewGone());
}

// The real dialog of Save As, after the open dialog chose a class template beside the form: it
// starts in the form's folder with the form's name, lists forms only, and asks before it
// replaces the form.
TEST_F(CopyViewTest, SaveAsStartsAtTheDestinationAndAsksBeforeReplacingIt) {
    Open("tmplCounter.cls", "frmSample.frm");
    CopyExample("frmAbout.frm");
    // Replaces the scripted toolkit by the Qt one only after Open, whose own questions were still
    // answered by script, and stays in force to the end of the test.
    const zelvo::ToolkitScope real(std::make_shared<zelvo::gui::QtToolkit>());
    // The checks on the question run only if it appears, so this flag keeps the test from passing
    // when it never does.
    bool asked = false;
    // Registered before the click, because the click does not return until the modal dialog has
    // closed.
    gui_testing::WhenModal<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.directory().absolutePath(),
                  QFile::decodeName(QByteArray::fromStdString(dir.path().string())));
        // The name field and the file list are found by the object names inside Qt's own file
        // dialog, so the test needs that dialog and not the platform's.
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), QStringLiteral("frmSample.frm"));
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        // The folder is listed in the background: the two forms, not the class template.
        EXPECT_TRUE(QTest::qWaitFor([&dialog] {
            const auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
            // The folder holds frmSample.frm, frmAbout.frm and tmplCounter.cls, so two rows mean
            // that the filter has hidden the class. A count of three would mean it lists classes
            // as well.
            return files != nullptr && files->model()->rowCount(files->rootIndex()) == 2;
        }));
        EXPECT_FALSE(gui_testing::SaveScreenshot(dialog, "copy-save-as-dialog").isEmpty());
        // Return on the offered name asks before replacing the form; No keeps the dialog open.
        gui_testing::WhenModal<QMessageBox>([&](QMessageBox& question) {
            asked = true;
            EXPECT_FALSE(gui_testing::SaveScreenshot(question, "copy-save-as-replace").isEmpty());
            question.button(QMessageBox::No)->click();
        });
        // Return does not come back until the question is answered, which is why its handler is
        // set up just before.
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        // Ends the dialog without a choice, so the click on Save As can return.
        dialog.reject();
    });
    QTest::mouseClick(Find<QPushButton>("btnSaveAs"), Qt::LeftButton);
    EXPECT_TRUE(asked);
    // Compared with the example it was copied from, which shows that neither the question nor the
    // cancelled dialog touched the file.
    EXPECT_EQ(testing_support::ReadBytes(component->FileName),
              testing_support::ReadBytes(std::string(ZELVO_EXAMPLES) + "/frmSample.frm"));
    EXPECT_FALSE(ViewGone());
}

TEST_F(CopyViewTest, ViewsFollowAWindowChangedFromOutside) {
    // The adapter shows the window first and opens the modules after.
    zelvo::gui::PresentCopyWindow(window, nullptr);
    view = FindView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), "Rivu Vado Zelvo");
    const std::string templatePath = CopyExample("tmplButtons.frm");
    // The destination is set beforehand because only the template is asked for; the queued answer
    // stands for the file chosen in that dialog.
    window->DestFileName = CopyExample("frmSample.frm");
    toolkit->QueueScript(std::vector<Answer>{Answer::File(templatePath)});
    ASSERT_TRUE(window->OpenTemplate());
    window->InvokeOpenModule();
    // The window was changed directly and not through its widgets, so the views must be told to
    // take over its state before they are checked.
    zelvo::gui::MirrorCopyViews();
    EXPECT_EQ(view->windowTitle(), "Rivu Vado Zelvo [frmSample]");
    EXPECT_EQ(Find<QListWidget>("lstDestForm")->count(), 3);

    // The same holds for unloading: the model closes first and the view goes when it is mirrored.
    window->Form_Unload();
    zelvo::gui::MirrorCopyViews();
    EXPECT_TRUE(ViewGone());
}

TEST_F(CopyViewTest, AWindowThatWouldLeaveTheScreenAfterTheLastOneStartsAtItsTopLeft) {
    zelvo::gui::PresentCopyWindow(window, nullptr);
    view = FindView();
    ASSERT_NE(view, nullptr);
    const QRect screen = view->screen()->availableGeometry();
    // Puts the first view into the bottom right corner, so a second one placed further down and to
    // the right would hang over the edge.
    view->move(screen.bottomRight() - QPoint(view->width(), view->height()));

    const auto second = std::make_shared<zelvo::frmCopy>();
    zelvo::gui::PresentCopyWindow(second, nullptr);
    QPointer<QDialog> secondView;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Both dialogs have the same object name, so the first is excluded by its pointer.
        if (top->objectName() == "frmCopy" && top != view && top->isVisible()) {
            secondView = qobject_cast<QDialog*>(top);
        }
    }
    ASSERT_NE(secondView, nullptr);
    EXPECT_EQ(secondView->pos(), screen.topLeft());
    // frameGeometry includes the title bar and borders, so the whole window has to fit, not just
    // its contents.
    EXPECT_TRUE(screen.contains(secondView->frameGeometry()));
    // TearDown deletes only the first view, so this one is removed here before a later test could
    // find it.
    delete secondView;
}

TEST(TwipsTest, AnInchIsTheScreensLogicalResolution) {
    QWidget widget;
    const int dpi = widget.logicalDpiX();
    // An inch is 1440 twips, so at 96 dots per inch 1440 twips give 96 pixels, and 96 pixels give
    // 1440 twips again.
    EXPECT_EQ(zelvo::gui::TwipsToPixels(1440, &widget), dpi);
    EXPECT_EQ(zelvo::gui::PixelsToTwips(dpi, &widget), 1440);
    // Without a widget the conversion still has a resolution to use, and it must be the same one.
    EXPECT_EQ(zelvo::gui::TwipsToPixels(1440, nullptr), dpi);
    EXPECT_EQ(zelvo::gui::TwipsToPixels(0, &widget), 0);
}

} // namespace
