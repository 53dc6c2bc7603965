// The form generator's view on the offscreen platform: a class opened as the adapter opens it
// (the template form's names and form, then the class), its lists, buttons and keys driven
// through the real widgets, the headless toolkit answering the window's dialogs.
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QtPrinting.h"
#include "Screenshot.h"
#include "ScriptedToolkitFixture.h"
#include "TestSupport.h"
#include "WidgetTexts.h"
#include "addin/clsPFInterface.h"
#include "formgen/frmDesigner.h"
#include "gui/DesignerView.h"
#include "gui/Twips.h"
#include "headless/HeadlessToolkit.h"

namespace {

using gui_testing::Items;
using zelvo::frmDesigner;
using zelvo::headless::Request;

// Six properties (two public variables in one statement, one more, three property procedures),
// three methods offered and one that is not.
constexpr char AccountClass[] = "VERSION 1.0 CLASS\r\n"
                                "BEGIN\r\n"
                                "  MultiUse = -1  'True\r\n"
                                "END\r\n"
                                "Attribute VB_Name = \"clsAccount\"\r\n"
                                "Attribute VB_Creatable = True\r\n"
                                "Attribute VB_Exposed = False\r\n"
                                "Option Explicit\r\n"
                                "Public Owner As String, Number As Long\r\n"
                                "Public Opened As Date\r\n"
                                "Private m_cBalance As Currency\r\n"
                                "\r\n"
                                "Public Property Get Balance() As Currency\r\n"
                                "    Balance = m_cBalance\r\n"
                                "End Property\r\n"
                                "\r\n"
                                "Public Property Let Limit(ByVal nLimit As Integer)\r\n"
                                "End Property\r\n"
                                "\r\n"
                                "Public Property Get Frozen() As Boolean\r\n"
                                "End Property\r\n"
                                "\r\n"
                                "Public Sub Deposit(ByVal cAmount As Currency)\r\n"
                                "End Sub\r\n"
                                "\r\n"
                                "Public Function Total() As Double\r\n"
                                "End Function\r\n"
                                "\r\n"
                                "Public Sub Clear()\r\n"
                                "End Sub\r\n"
                                "\r\n"
                                "Public Sub Attach(ByVal oThing As Object)\r\n"
                                "End Sub\r\n";

// The order is alphabetical, not that of the class text, where Owner and Number come first. Limit
// has only a Let procedure and Frozen only a Get, and both count as properties; the private
// m_cBalance does not appear.
const QStringList AllProperties{"Balance", "Frozen", "Limit", "Number", "Opened", "Owner"};
// Attach, whose parameter is an Object, is the method of the class that must not be offered. These
// too are sorted by name: Clear stands after Deposit and Total in the class.
const QStringList AllMethods{"Clear", "Deposit", "Total"};

// Walks the rows from the top, so the texts come back in the order shown, whatever order the
// entries were selected in, and can be compared with a fixed list.
QStringList SelectedItems(const QListWidget& list) {
    QStringList selected;
    for (int i = 0; i < list.count(); ++i) {
        if (list.item(i)->isSelected()) {
            selected << list.item(i)->text();
        }
    }
    return selected;
}

// The model's side of the same question, answered with indexes from 0 in ascending order. Selected
// with one argument reads an entry's state; the form with two arguments, used further down, sets
// it.
std::vector<std::int16_t> SelectedIn(const zelvo::ListBox& model) {
    std::vector<std::int16_t> selected;
    for (std::int16_t i = 0; i < model.ListCount(); ++i) {
        if (model.Selected(i)) {
            selected.push_back(i);
        }
    }
    return selected;
}

// Each test gets a fresh window, toolkit and directory from the base fixture and adds the view on
// top. The tests compare two sides: the window's own models, reached through window, and the Qt
// widgets, reached through view.
class DesignerViewTest : public testing_support::ScriptedWindowFixture<frmDesigner> {
protected:
    // Closing the dialog can delete it while a test still holds it. QPointer then turns null by
    // itself, which ViewGone tests for and which makes the delete in TearDown do nothing.
    QPointer<QDialog> view;

    // Deletes a view the test left open, then carries out the deletions Qt still has queued, so
    // that no widget of this test is left among the top-level widgets that FindView searches in
    // the next one.
    void TearDown() override {
        delete view;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The template form's names and form, then the class, as the adapter opens them.
    void OpenClass(const std::string& classBytes = AccountClass) {
        // This is the one file the fixture's tests put into the directory; the key tests count the
        // entries there and expect exactly this one.
        const std::string classFile = dir.File("Account.cls");
        testing_support::WriteBytes(classFile, classBytes);
        zelvo::clsPFInterface::InitForm(*window);
        window->OpenSourceClass(classFile);
    }

    // A failed ASSERT only returns from this function, not from the test that called it. Callers
    // therefore wrap the call in ASSERT_NO_FATAL_FAILURE; without that they would go on with a
    // null view.
    void Open(const std::string& classBytes = AccountClass) {
        ASSERT_NO_THROW(OpenClass(classBytes));
        zelvo::gui::PresentDesignerWindow(window, nullptr);
        view = FindView();
        ASSERT_NE(view, nullptr);
    }

    // The view is not handed back by PresentDesignerWindow here, so it is looked up among the
    // application's top-level widgets by object name. The visibility check passes over a dialog
    // that is already closed but not yet deleted. The result is null when there is none.
    static QDialog* FindView() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == "frmDesigner" && top->isVisible()) {
                return qobject_cast<QDialog*>(top);
            }
        }
        return nullptr;
    }

    // Searches the whole tree below the view, not just its direct children. A wrong name or a
    // widget of another type throws, since a reference cannot be null; GoogleTest reports the
    // exception as a failure of that test alone. The view must still exist when this is called.
    template <class W> W& Find(const char* name) const {
        W* widget = view->findChild<W*>(name);
        if (widget == nullptr) {
            throw std::runtime_error(std::string("no widget named ") + name);
        }
        return *widget;
    }
    QListWidget& List(const char* name) const { return Find<QListWidget>(name); }

    // A click on the list's row, with Shift or Ctrl held when given.
    void ClickRow(const char* list, int row, Qt::KeyboardModifiers modifiers = {}) const {
        QListWidget& widget = List(list);
        // The click goes to the viewport, because that is the widget in which a Qt item view
        // receives its mouse events, and visualItemRect is given in the viewport's coordinates.
        // Sent to the list itself, the point could be off by the frame.
        QTest::mouseClick(widget.viewport(), Qt::LeftButton, modifiers,
                          widget.visualItemRect(widget.item(row)).center());
    }
    void Press(const char* button) const {
        QTest::mouseClick(&Find<QPushButton>(button), Qt::LeftButton);
    }

    // Whether the view has gone, after Qt deleted what was closed.
    bool ViewGone() {
        // A test runs without an event loop of its own, so an object given to deleteLater would
        // stay alive. Asking for the DeferredDelete events by name carries those deletions out
        // now; only then does the pointer tell whether the view was closed for good.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return view.isNull();
    }
};

TEST_F(DesignerViewTest, ShowsTheCaptionsAndTheListsOfTheOpenedClass) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(view->windowTitle(), "Plinth Form Designer [clsAccount]");
    EXPECT_EQ(Find<QGroupBox>("Frame1").title(), "Available Properties");
    EXPECT_EQ(Find<QGroupBox>("Frame2").title(), "Selected Properties");
    EXPECT_EQ(Find<QGroupBox>("Frame3").title(), "Available Methods");
    EXPECT_EQ(Find<QGroupBox>("Frame4").title(), "Selected Methods");
    // The first pair spells out its type so that the braced pairs after it can be read as the same
    // type.
    for (const auto& [name, caption] : {std::pair<const char*, const char*>{"btnAddOne", ">"},
                                        {"btnAddAll", ">>"},
                                        {"btnRemOne", "<"},
                                        {"btnRemAll", "<<"},
                                        {"btnAddOneMeth", ">"},
                                        {"btnAddAllMeth", ">>"},
                                        {"btnRemOneMeth", "<"},
                                        {"btnRemAllMeth", "<<"},
                                        {"AniPushButton1", "Generate Form"},
                                        {"Command1", "Cancel"}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Find<QPushButton>(name).text(), caption);
        // The string_view makes this a comparison of characters; two const char pointers would be
        // compared by address. Cancel alone may be the default button, so that Enter does not
        // start the generation.
        EXPECT_EQ(Find<QPushButton>(name).isDefault(), std::string_view(name) == "Command1");
    }
    const QLabel& help = Find<QLabel>("Label1");
    EXPECT_EQ(help.text(), "Press F1 for Help");
    EXPECT_TRUE(help.font().bold());
    EXPECT_TRUE(help.font().italic());

    EXPECT_EQ(Items(List("lstSourceProp")), AllProperties);
    EXPECT_EQ(Items(List("lstSourceMeth")), AllMethods);
    for (const char* list :
         {"lstSourceProp", "lstSelectedProp", "lstSourceMeth", "lstSelectedMeth"}) {
        SCOPED_TRACE(list);
        // Extended selection is what gives Shift and Ctrl clicks their meaning, on which the
        // selection tests below depend.
        EXPECT_EQ(List(list).selectionMode(), QAbstractItemView::ExtendedSelection);
        EXPECT_TRUE(SelectedItems(List(list)).isEmpty());
    }
    EXPECT_TRUE(Items(List("lstSelectedProp")).isEmpty());
    EXPECT_TRUE(Items(List("lstSelectedMeth")).isEmpty());
    EXPECT_FALSE(gui_testing::SaveScreenshot(*view, "designer-view-opened").isEmpty());
}

TEST_F(DesignerViewTest, IsAFixedDialogWithEveryControlAtItsPlaceInItsContainer) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(view->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(view->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(view->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(view->isModal());
    // Equal minimum and maximum sizes are how a Qt window of fixed size shows itself.
    EXPECT_EQ(view->minimumSize(), view->maximumSize());
    // The window's size is its outer size, so its client area is a little smaller.
    const auto pixels = [this](std::int32_t twips) {
        return zelvo::gui::TwipsToPixels(twips, view);
    };
    EXPECT_LT(view->width(), pixels(frmDesigner::FormWidth));
    EXPECT_LT(view->height(), pixels(frmDesigner::FormHeight));
    // The window lies at its own place on the screen.
    EXPECT_EQ(view->pos(),
              view->screen()->geometry().topLeft() + QPoint(pixels(636), pixels(1392)));

    for (const frmDesigner::Placement& at : frmDesigner::Layout()) {
        // The name is passed with its length, so nothing here relies on a terminating zero after
        // it.
        const QString name = QString::fromUtf8(at.Name.data(), static_cast<int>(at.Name.size()));
        if (name == "ComDlg") {
            continue; // the file dialog: nothing on the screen
        }
        SCOPED_TRACE(name.toStdString());
        // This search finds the control at any depth, so it proves nothing about the container;
        // the parent is checked separately below.
        const auto* widget = view->findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr);
        const QWidget* container = widget->parentWidget();
        // An empty container name in the layout stands for the window itself, whose object name is
        // frmDesigner.
        EXPECT_EQ(container->objectName().toStdString(),
                  at.Container.empty() ? "frmDesigner" : std::string(at.Container));
        // The widget's geometry is relative to its parent, so this shows that no part of the
        // control is cut off at the container's edge.
        EXPECT_TRUE(container->rect().contains(widget->geometry()));
        // Lines are as thick as their border, so only where they start is the layout's.
        EXPECT_EQ(widget->pos(), QPoint(pixels(at.Left), pixels(at.Top)));
        if (at.Width > 0 && at.Height > 0) {
            // The size is the distance between the two converted edges, not the converted width.
            // With 15 twips to a pixel and rounding to the nearest, a left of 100 and a width of
            // 100 give edges at 7 and 13, so 6 pixels, where the width alone would give 7. Edges
            // that coincide in twips thus coincide in pixels.
            EXPECT_EQ(widget->size(), QSize(pixels(at.Left + at.Width) - pixels(at.Left),
                                            pixels(at.Top + at.Height) - pixels(at.Top)));
        }
    }
}

TEST_F(DesignerViewTest, ClickShiftAndCtrlSelectEntriesInTheModelAndTheModelsSelectionShows) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // The plain click selects row 0, Shift extends from there to row 2, and Ctrl adds row 4
    // without touching the rest, which gives 0, 1, 2 and 4. Row 3 was never reached.
    ClickRow("lstSourceProp", 0);
    ClickRow("lstSourceProp", 2, Qt::ShiftModifier);
    ClickRow("lstSourceProp", 4, Qt::ControlModifier);
    EXPECT_EQ(SelectedIn(window->lstSourceProp), (std::vector<std::int16_t>{0, 1, 2, 4}));
    // The model's current entry follows the row clicked last, even with several selected.
    EXPECT_EQ(window->lstSourceProp.ListIndex(), 4);
    // Ctrl on a row that is already selected takes it out again.
    ClickRow("lstSourceProp", 1, Qt::ControlModifier);
    EXPECT_EQ(SelectedIn(window->lstSourceProp), (std::vector<std::int16_t>{0, 2, 4}));
    // A click without a modifier drops the whole earlier selection.
    ClickRow("lstSourceProp", 3);
    EXPECT_EQ(SelectedIn(window->lstSourceProp), (std::vector<std::int16_t>{3}));

    // The other way: a selection the window makes shows in the widget.
    window->lstSourceMeth.Selected(0, true);
    window->lstSourceMeth.Selected(2, true);
    // The two calls above change only the model. The mirror pass carries the change to the
    // widgets, so it has to come before they are read.
    zelvo::gui::MirrorDesignerViews();
    EXPECT_EQ(SelectedItems(List("lstSourceMeth")), QStringList({"Clear", "Total"}));
    EXPECT_EQ(List("lstSourceMeth").currentRow(), 2);
}

TEST_F(DesignerViewTest, AddOneMovesTheSelectedEntriesAndSelectsTheOneBeforeTheLastMoved) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // Rows 2 and 4 are Limit and Opened, two entries with one between them, so the test also
    // covers a move that leaves a gap in the list.
    ClickRow("lstSourceProp", 2);
    ClickRow("lstSourceProp", 4, Qt::ControlModifier);
    Press("btnAddOne");
    EXPECT_EQ(Items(List("lstSelectedProp")), QStringList({"Limit", "Opened"}));
    EXPECT_EQ(Items(List("lstSourceProp")), QStringList({"Balance", "Frozen", "Number", "Owner"}));
    // The former entry 3, now at index 2, is selected, and the list has the focus.
    EXPECT_EQ(SelectedItems(List("lstSourceProp")), QStringList({"Number"}));
    EXPECT_EQ(view->focusWidget(), &List("lstSourceProp"));
    EXPECT_FALSE(gui_testing::SaveScreenshot(*view, "designer-view-after-move").isEmpty());

    // Again at once: the button took the focus, the window gives it back to the list.
    Press("btnAddOne");
    // Only Number was selected, so only it moves, and it lands between Limit and Opened: the
    // receiving list stays sorted instead of growing at its end. Number stood at index 2, so the
    // entry before it, Frozen at index 1, is selected next.
    EXPECT_EQ(Items(List("lstSelectedProp")), QStringList({"Limit", "Number", "Opened"}));
    EXPECT_EQ(SelectedItems(List("lstSourceProp")), QStringList({"Frozen"}));
    EXPECT_EQ(view->focusWidget(), &List("lstSourceProp"));

    // Nothing selected on the other side: "<" moves nothing and selects the first entry there.
    Press("btnRemOne");
    EXPECT_EQ(Items(List("lstSelectedProp")), QStringList({"Limit", "Number", "Opened"}));
    EXPECT_EQ(SelectedItems(List("lstSelectedProp")), QStringList({"Limit"}));
    EXPECT_EQ(view->focusWidget(), &List("lstSelectedProp"));
}

// One button and the state of all four lists after it. The steps run in the order before, rowOf,
// button, and a null pointer leaves a step out. Listing all four results also catches a button
// that touches the other pair of lists.
struct MoveCase {
    // Becomes the ending of the test's name, so it may hold only letters, digits and underscores,
    // as GoogleTest requires.
    const char* name;
    const char* before; // a button pressed first, or none
    const char* rowOf;  // a list whose first row is clicked next, or none
    const char* button;
    QStringList availableProperties;
    QStringList selectedProperties;
    QStringList availableMethods;
    QStringList selectedMethods;
};

// Adds a parameter to the same fixture, so these cases can use Open, Press and List as the plain
// tests do.
class DesignerMoveTest : public DesignerViewTest, public testing::WithParamInterface<MoveCase> {};

// Each of the eight buttons moves between its own two lists.
TEST_P(DesignerMoveTest, EachButtonMovesBetweenItsLists) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const MoveCase& move = GetParam();
    // The buttons that move entries back need something on the selected side, which is empty when
    // the view opens.
    if (move.before != nullptr) {
        Press(move.before);
    }
    if (move.rowOf != nullptr) {
        // A plain click replaces any selection left by the first button, so exactly one entry is
        // selected for the move.
        ClickRow(move.rowOf, 0);
    }
    Press(move.button);
    EXPECT_EQ(Items(List("lstSourceProp")), move.availableProperties);
    EXPECT_EQ(Items(List("lstSelectedProp")), move.selectedProperties);
    EXPECT_EQ(Items(List("lstSourceMeth")), move.availableMethods);
    EXPECT_EQ(Items(List("lstSelectedMeth")), move.selectedMethods);
    EXPECT_FALSE(window->Form.Closed());
}

// The clicked row is row 0, so the expected lists split after the first entry: mid(1) is
// everything but Balance, that is Frozen to Owner. In the cases for one side, properties or
// methods, the other side must stay as it was when opened.
INSTANTIATE_TEST_SUITE_P(
    Buttons, DesignerMoveTest,
    testing::Values(
        MoveCase{"AddOne",
                 nullptr,
                 "lstSourceProp",
                 "btnAddOne",
                 AllProperties.mid(1),
                 {"Balance"},
                 AllMethods,
                 {}},
        MoveCase{"AddAll", nullptr, nullptr, "btnAddAll", {}, AllProperties, AllMethods, {}},
        MoveCase{"RemOne",
                 "btnAddAll",
                 "lstSelectedProp",
                 "btnRemOne",
                 {"Balance"},
                 AllProperties.mid(1),
                 AllMethods,
                 {}},
        MoveCase{"RemAll", "btnAddAll", nullptr, "btnRemAll", AllProperties, {}, AllMethods, {}},
        MoveCase{"AddOneMeth",
                 nullptr,
                 "lstSourceMeth",
                 "btnAddOneMeth",
                 AllProperties,
                 {},
                 {"Deposit", "Total"},
                 {"Clear"}},
        MoveCase{
            "AddAllMeth", nullptr, nullptr, "btnAddAllMeth", AllProperties, {}, {}, AllMethods},
        MoveCase{"RemOneMeth",
                 "btnAddAllMeth",
                 "lstSelectedMeth",
                 "btnRemOneMeth",
                 AllProperties,
                 {},
                 {"Clear"},
                 {"Deposit", "Total"}},
        MoveCase{"RemAllMeth",
                 "btnAddAllMeth",
                 nullptr,
                 "btnRemAllMeth",
                 AllProperties,
                 {},
                 AllMethods,
                 {}}),
    [](const testing::TestParamInfo<MoveCase>& move) { return std::string(move.param.name); });

// The receiver is named by its object name, and closes says whether the key ends both the window
// and its view.
struct KeyCase {
    const char* name;
    const char* receiver;
    Qt::Key key;
    bool closes;
};

class DesignerKeyTest : public DesignerViewTest, public testing::WithParamInterface<KeyCase> {};

// Enter and Escape, wherever the focus is, press the default button and the cancel button, both
// Cancel, which writes nothing.
TEST_P(DesignerKeyTest, EnterAndEscapeCancel) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // The key is sent to the named widget itself, so the case does not depend on which control got
    // the focus when the view opened.
    QTest::keyClick(&Find<QWidget>(GetParam().receiver), GetParam().key);
    EXPECT_EQ(window->Form.Closed(), GetParam().closes);
    // ViewGone must run before the next line: it carries out the pending deletion, after which
    // view is either null or a dialog that is still open. The null test there comes first because
    // a deleted view cannot be asked whether it is visible.
    EXPECT_EQ(ViewGone(), GetParam().closes);
    EXPECT_EQ(!view.isNull() && view->isVisible(), !GetParam().closes);
    // The class alone: nothing was written beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_TRUE(toolkit->Requests().empty());
}

// The cases on buttons matter because a Qt dialog normally lets a focused push button take Enter
// for itself. Here Enter on a move button or on Generate must still end in Cancel, with nothing
// generated.
INSTANTIATE_TEST_SUITE_P(
    Keys, DesignerKeyTest,
    testing::Values(KeyCase{"ReturnOnAList", "lstSourceProp", Qt::Key_Return, true},
                    KeyCase{"EnterOnAMoveButton", "btnAddOne", Qt::Key_Enter, true},
                    KeyCase{"ReturnOnGenerate", "AniPushButton1", Qt::Key_Return, true},
                    KeyCase{"EscapeOnAList", "lstSelectedMeth", Qt::Key_Escape, true},
                    KeyCase{"EscapeOnGenerate", "AniPushButton1", Qt::Key_Escape, true},
                    // Any other key is the focused control's.
                    KeyCase{"SpaceOnAList", "lstSourceProp", Qt::Key_Space, false}),
    [](const testing::TestParamInfo<KeyCase>& key) { return std::string(key.param.name); });

TEST_F(DesignerViewTest, F1OpensTheHelpFileAndTheCloseBoxUnloadsTheWindow) {
    ASSERT_NO_FATAL_FAILURE(Open());
    QTest::keyClick(&List("lstSourceMeth"), Qt::Key_F1);
    // ASSERT rather than EXPECT, since back() on an empty list of requests would be undefined.
    ASSERT_EQ(toolkit->Requests().size(), 1u);
    EXPECT_EQ(toolkit->Requests().back().Asked, Request::Kind::Help);
    // Only the end of the path is compared, so the folder the help file is looked for in does not
    // matter.
    EXPECT_TRUE(
        QString::fromStdString(toolkit->Requests().back().HelpFile).endsWith("/vchelp.hlp"));

    // Closing the dialog must reach the window as an unload: the form counts as closed and its
    // template is let go. The window object itself outlives the view, so it can still be asked.
    view->close();
    EXPECT_TRUE(window->Form.Closed());
    EXPECT_EQ(window->Template, nullptr);
    EXPECT_TRUE(ViewGone());
}

TEST_F(DesignerViewTest, GenerateSinksWhilePressedAndShowsTheFocus) {
    ASSERT_NO_FATAL_FAILURE(Open());
    auto& generate = Find<QPushButton>("AniPushButton1");
    const auto pixels = [&generate](std::int32_t twips) {
        return zelvo::gui::TwipsToPixels(twips, &generate);
    };
    // The resting place comes from the layout table, and the test first makes sure the button is
    // there, or the shift measured below would mean nothing.
    const frmDesigner::Placement& placed = frmDesigner::PlacementOf("AniPushButton1");
    const QPoint resting(pixels(placed.Left), pixels(placed.Top));
    ASSERT_EQ(generate.pos(), resting);
    QWidget& frame = Find<QWidget>("Shape2");

    // A press without a release holds the button down, so the sunken state can be looked at.
    QTest::mousePress(&generate, Qt::LeftButton);
    // The 10 twips are added before converting. At 15 twips to a pixel they are less than one
    // pixel, so whether the button moves by 0 or 1 pixel depends on the rounding of the sum.
    EXPECT_EQ(generate.pos(), QPoint(pixels(placed.Left + 10), pixels(placed.Top + 10)));
    // Reads the corner pixel of a fresh rendering of the frame, which must be mid grey while the
    // button is down.
    EXPECT_EQ(frame.grab().toImage().pixelColor(0, 0), QColor(0x80, 0x80, 0x80));
    // Released away from the button: it comes back up and generates nothing.
    QTest::mouseRelease(&generate, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_EQ(generate.pos(), resting);
    EXPECT_FALSE(window->Form.Closed());
    EXPECT_TRUE(toolkit->Requests().empty());

    // The focus events are sent by hand, because setFocus produces one only when the window is
    // active, which the test does not want to depend on.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&generate, &focusIn);
    // isVisibleTo looks only at the hiding of the line and its parents below the view, so the
    // answer does not depend on the view itself being shown.
    EXPECT_TRUE(Find<QWidget>("Line3").isVisibleTo(view));
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&generate, &focusOut);
    EXPECT_FALSE(Find<QWidget>("Line3").isVisibleTo(view));
}

TEST_F(DesignerViewTest, AFormRefusedForAMemberLeavesThatMemberSelected) {
    // pctMethods takes the name of the template's container of the method frames.
    ASSERT_NO_FATAL_FAILURE(Open("VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\n"
                                 "END\r\nAttribute VB_Name = \"clsClash\"\r\n"
                                 "Public Owner As String\r\nPublic pctMethods As Integer\r\n"));
    // Both members go across, and the sorted list then holds Owner at row 0 and pctMethods at row
    // 1. Clicking row 0 selects the harmless one, so the selection found at the end must have been
    // made by the refusal and not by the test.
    Press("btnAddAll");
    ClickRow("lstSelectedProp", 0);
    QTest::mouseClick(&Find<QPushButton>("AniPushButton1"), Qt::LeftButton);
    // The message is the single request: no other dialog was asked for before or after the
    // refusal. The check also guards the access to the first entry below.
    ASSERT_EQ(toolkit->Requests().size(), 1U);
    EXPECT_EQ(toolkit->Requests()[0].Prompt,
              "There's already one of these here,\rso I'll leave it alone.");
    // The window stays open after the refusal, with the clashing member marked and the selected
    // lists still in place.
    EXPECT_FALSE(ViewGone());
    EXPECT_EQ(SelectedItems(List("lstSelectedProp")), QStringList({"pctMethods"}));
    EXPECT_FALSE(gui_testing::SaveScreenshot(*view, "designer-view-clash-selected").isEmpty());
}

TEST_F(DesignerViewTest, ViewsFollowAWindowChangedFromOutside) {
    // The adapter shows the window first and opens the template and the class after.
    zelvo::gui::PresentDesignerWindow(window, nullptr);
    view = FindView();
    ASSERT_NE(view, nullptr);
    // With no class open the caption has no brackets and the lists are empty, yet the view must
    // already be usable.
    EXPECT_EQ(view->windowTitle(), "Plinth Form Designer");
    EXPECT_EQ(List("lstSourceProp").count(), 0);
    ASSERT_NO_THROW(OpenClass());
    // Opening the class fills the window's models; the view built earlier takes over the caption
    // and the lists in this pass.
    zelvo::gui::MirrorDesignerViews();
    EXPECT_EQ(view->windowTitle(), "Plinth Form Designer [clsAccount]");
    EXPECT_EQ(Items(List("lstSourceProp")), AllProperties);

    // The unload comes from the window this time, not from the view's close box. The mirror pass
    // after it finds the form closed and must take the view away as well.
    window->Form_Unload();
    zelvo::gui::MirrorDesignerViews();
    EXPECT_TRUE(ViewGone());
}

} // namespace
