// The generator's window: as it is created, its move buttons, its animated button, its help key,
// its closing, and its handlers' way with errors.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ScriptedToolkitFixture.h"
#include "TestSupport.h"
#include "formgen/frmDesigner.h"
#include "headless/HeadlessToolkit.h"
#include "platform/Toolkit.h"
#include "vbrt/Error.h"
#include "windows/AnimatedButton.h"
#include "windows/ToolWindowChecks.h"

namespace formgen_test {
namespace {

using zelvo::frmDesigner;
using zelvo::ListBox;

// Entries come out in index order, so comparing the result with a literal vector checks the list's
// order as well as its contents.
std::vector<std::string> Items(const ListBox& list) {
    std::vector<std::string> items;
    for (std::int16_t i = 0; i < list.ListCount(); ++i) {
        items.push_back(list.List(i));
    }
    return items;
}

// Selected with one argument reads the flag, and with two it sets it. The indexes come back in
// ascending order.
std::vector<std::int16_t> SelectedIndexes(const ListBox& list) {
    std::vector<std::int16_t> selected;
    for (std::int16_t i = 0; i < list.ListCount(); ++i) {
        if (list.Selected(i)) {
            selected.push_back(i);
        }
    }
    return selected;
}

// Indexes used after a fill are positions in the sorted list, not in the arguments: Bravo, Alpha,
// Charlie puts Alpha at 0.
void Fill(ListBox& list, std::initializer_list<const char*> items) {
    for (const char* item : items) {
        list.AddItem(item);
    }
}

// The controls that draw the Generate button.
zelvo::AnimatedButtonParts GenerateButton(frmDesigner& w) {
    // The parts are matched by position: the button itself, the six lines in order, then the
    // shape.
    return {w.AniPushButton1, w.Line1, w.Line2, w.Line3, w.Line4, w.Line5, w.Line6, w.Shape2};
}

// An adapter that has no development environment to offer. It gives the window a VBInterface that
// isn't null, so the closing tests can see it being let go.
struct NoEnvironment : zelvo::DesignerAdapter {
    std::shared_ptr<zelvo::Application> VBIDE() const override { return nullptr; }
};

class DesignerWindowTest : public testing_support::ScriptedWindowFixture<frmDesigner> {
protected:
    // A class in the folder, opened as the adapter opens it, with the adapter behind the window.
    std::string OpenClass(const std::filesystem::path& folder) {
        // The folder may be a new subfolder of the test's directory, and copy_file doesn't create
        // missing parents. A folder that already exists is no error.
        std::filesystem::create_directories(folder);
        const std::string path = (folder / "clsMethods.cls").string();
        // The window works on a copy, so the shared test data stays as it is. Without an overwrite
        // option copy_file throws when the target exists, so a test can open the class only once
        // per folder.
        std::filesystem::copy_file(testing_support::DataPath("formgen/clsMethods.cls"), path);
        window->VBInterface = std::make_shared<NoEnvironment>();
        window->IntCName = window->LongCName = window->CurrCName = "PFGenNum";
        window->OpenSourceClass(path);
        return path;
    }
    std::string OpenClass() { return OpenClass(dir.path()); }
};

TEST_F(DesignerWindowTest, ANewWindowWaitsForItsClass) {
    const frmDesigner& w = *window;
    EXPECT_EQ(w.Form.Caption, "Plinth Form Designer");
    EXPECT_FALSE(w.Form.Shown());
    // Position is optional, and an empty one never equals a value, so this also checks that the
    // window has a place of its own.
    EXPECT_EQ(w.Form.Position, (zelvo::ScreenPosition{636, 1392}));
    EXPECT_EQ(w.SourceClassName, "");
    EXPECT_EQ(w.SourceClass, nullptr);
    EXPECT_NE(w.Template, nullptr);
    EXPECT_TRUE(w.Command1.Default);
    EXPECT_TRUE(w.Command1.Cancel);
    EXPECT_FALSE(w.AniPushButton1.Default);
    // The move tests rely on both settings: they select several entries at once and expect sorted
    // results.
    for (const ListBox* list :
         {&w.lstSourceProp, &w.lstSelectedProp, &w.lstSourceMeth, &w.lstSelectedMeth}) {
        EXPECT_TRUE(list->Sorted());
        EXPECT_EQ(list->MultiSelect(), zelvo::MultiSelectMode::Extended);
        EXPECT_EQ(list->ListCount(), 0);
    }

    // The animated button lies in its raised frame, released and without the focus.
    const auto& button = frmDesigner::PlacementOf("AniPushButton1");
    EXPECT_EQ(button.Container, "pctAniButton");
    EXPECT_EQ(w.AniPushButton1.Width, 1884);
    EXPECT_EQ(w.AniPushButton1.Height, 420);
    testing_support::ExpectLook(GenerateButton(*window), testing_support::Resting, button.Left,
                                button.Top);
}

TEST_F(DesignerWindowTest, TheGenerateButtonShowsItsFocusAndItsPress) {
    testing_support::ExpectFocusAndPressShow<frmDesigner>(
        *window, GenerateButton(*window),
        {&frmDesigner::AniPushButton1_GotFocus, &frmDesigner::AniPushButton1_MouseDown,
         &frmDesigner::AniPushButton1_MouseUp, &frmDesigner::AniPushButton1_LostFocus});
    // A press and release without a click handler call must not close the window.
    EXPECT_FALSE(window->Form.Closed());
}

TEST_F(DesignerWindowTest, F1OpensTheAddInsHelpFile) {
    testing_support::ExpectF1OpensTheAddInsHelpFile<frmDesigner>(dir, *toolkit);
}

// Cancel and Enter (which presses Cancel, the default button) close the window, write nothing and
// let go of the class, the engine and the adapter.
TEST_F(DesignerWindowTest, CancelEnterAndEscapeCloseWithoutWriting) {
    // Each way of closing is a pointer to a handler, so one loop body checks them all. The name
    // serves both as the trace label and as the folder, which keeps the copies of the class apart.
    const struct {
        const char* Name;
        void (frmDesigner::*Close)();
    } ways[] = {{"cancel", &frmDesigner::Command1_Click},
                {"enter", &frmDesigner::Form_EnterPressed},
                {"escape", &frmDesigner::Form_EscapePressed}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        const std::filesystem::path folder = dir.path() / way.Name;
        // The previous pass closed its window, so each pass needs a new one.
        window = std::make_shared<frmDesigner>();
        const std::string path = OpenClass(folder);
        // The bytes are read after opening, so the comparison below covers what closing does to
        // the file.
        const std::string before = testing_support::ReadBytes(path);
        // Without this, the null check after closing would also pass for a class that had never
        // been opened.
        ASSERT_NE(window->SourceClass, nullptr);

        ((*window).*way.Close)();
        EXPECT_TRUE(window->Form.Closed());
        EXPECT_EQ(window->SourceClass, nullptr);
        EXPECT_EQ(window->Template, nullptr);
        EXPECT_EQ(window->VBInterface, nullptr);
        EXPECT_EQ(testing_support::ReadBytes(path), before);
        // The only entry in the folder is the copied class, so closing has generated no file
        // beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                                std::filesystem::directory_iterator()),
                  1);
    }
    EXPECT_TRUE(toolkit->Requests().empty());
}

TEST_F(DesignerWindowTest, AClosedWindowIgnoresItsEvents) {
    OpenClass();
    const auto methods = Items(window->lstSourceMeth);
    // With an empty list the moves below would have nothing to move, and the test would prove
    // nothing.
    ASSERT_FALSE(methods.empty());
    const std::int32_t left = window->AniPushButton1.Left;
    window->Command1_Click();

    window->btnAddAllMeth_Click();
    // The entry is selected directly on the list, so the next click has something it could move if
    // the window were still open.
    window->lstSourceMeth.Selected(0, true);
    window->btnAddOneMeth_Click();
    window->AniPushButton1_GotFocus();
    window->AniPushButton1_MouseDown();
    window->Form_HelpPressed();
    window->Form_EnterPressed();

    EXPECT_EQ(Items(window->lstSourceMeth), methods);
    EXPECT_EQ(window->lstSelectedMeth.ListCount(), 0);
    EXPECT_EQ(window->Form.ActiveControl, "");
    EXPECT_EQ(window->AniPushButton1.Left, left);
    EXPECT_FALSE(window->Line3.Visible);
    EXPECT_TRUE(toolkit->Requests().empty());
}

// A toolkit whose help viewer fails with an error, as a missing viewer would; it records the
// messages that the reporter shows.
class FailingHelpToolkit : public zelvo::Toolkit {
public:
    explicit FailingHelpToolkit(std::int32_t number) : number_(number) {}
    // Title and prompt are joined into one string, so one comparison checks both. Returning OK
    // stands for the user dismissing the box.
    std::int16_t MsgBox(std::string_view Prompt, std::int32_t, std::string_view Title) override {
        Messages.push_back(std::string(Title) + ": " + std::string(Prompt));
        return zelvo::mb::OK;
    }
    void ShowHelp(std::string_view, std::int32_t) override { zelvo::vbrt::Raise(number_); }

    std::vector<std::string> Messages;

private:
    std::int32_t number_;
};

struct ErrorCase {
    const char* Name;
    std::int32_t Number;
    // The expected text in the form that FailingHelpToolkit records: title, colon, space, prompt.
    std::string Message;
    bool Closes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ErrorCase. Failures then show the case's name instead of raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.Name;
}

class HandlerErrorTest : public DesignerWindowTest,
                         public testing::WithParamInterface<ErrorCase> {};

TEST_P(HandlerErrorTest, TheReporterShowsItAndSaysWhetherTheWindowCloses) {
    const ErrorCase& c = GetParam();
    const auto failing = std::make_shared<FailingHelpToolkit>(c.Number);
    const zelvo::ToolkitScope inner(failing);
    OpenClass();

    // ShowHelp raises inside this call. The handler must catch the error itself, since an
    // exception that left it would fail the test, and it must show exactly one message.
    window->Form_HelpPressed();
    EXPECT_EQ(failing->Messages, std::vector<std::string>{c.Message});
    EXPECT_EQ(window->Form.Closed(), c.Closes);
    // The class is let go exactly when the window closes: the collision case must still have it
    // loaded.
    EXPECT_EQ(window->SourceClass == nullptr, c.Closes);
}

const ErrorCase ErrorCases[] = {
    // A platform error raised without a source shows the project's name, not the handler's,
    // and closes the window.
    {"PlatformErrorCloses", zelvo::vbrt::err::FileNotFound,
     "Fatal Error.  Application Teminating.: Run-time Error :File not found\r"
     "Source :Zlv32",
     true},
    // A collision keeps the window as it is.
    {"CollisionKeepsTheWindow", zelvo::vbrt::err::AlreadyThere,
     "Hey, Zelvo!: There's already one of these here,\rso I'll leave it alone.", false},
};

INSTANTIATE_TEST_SUITE_P(Errors, HandlerErrorTest, testing::ValuesIn(ErrorCases),
                         [](const testing::TestParamInfo<ErrorCase>& row) {
                             // GoogleTest puts this into the test's name, so each Name must be
                             // unique and hold only letters, digits or underscores.
                             return std::string(row.param.Name);
                         });

TEST_F(DesignerWindowTest, AHandlerThatCannotEvenReportClosesTheWindow) {
    OpenClass();
    // With a null toolkit there is neither a help viewer nor a message box, so the handler fails
    // and so does its report. No exception may escape even then.
    const zelvo::ToolkitScope none(nullptr);
    window->Form_HelpPressed();
    EXPECT_TRUE(window->Form.Closed());
}

// One pair of lists with its ">" (or "<") and ">>" (or "<<") buttons.
struct MovePair {
    const char* Name;
    // Pointers to members rather than references, because the table is built once while each test
    // has its own window.
    ListBox frmDesigner::*From;
    ListBox frmDesigner::*To;
    const char* FromName;
    void (frmDesigner::*MoveSelected)();
    void (frmDesigner::*MoveAll)();
};

void PrintTo(const MovePair& pair, std::ostream* os) {
    *os << pair.Name;
}

class MoveTest : public DesignerWindowTest, public testing::WithParamInterface<MovePair> {
protected:
    // These references are bound while the fixture is constructed, so the base class must already
    // have created the window by then; SetUp would be too late. A test here must not replace
    // window, or both would still refer to the old one's lists.
    ListBox& from = (*window).*GetParam().From;
    ListBox& to = (*window).*GetParam().To;

    void MoveSelected() { ((*window).*GetParam().MoveSelected)(); }
    void MoveAll() { ((*window).*GetParam().MoveAll)(); }
};

TEST_P(MoveTest, NothingSelectedMovesNothingAndSelectsTheFirstEntry) {
    Fill(from, {"Bravo", "Alpha", "Charlie"});
    MoveSelected();
    EXPECT_EQ(Items(from), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
    EXPECT_EQ(to.ListCount(), 0);
    EXPECT_EQ(window->Form.ActiveControl, GetParam().FromName);
    EXPECT_EQ(SelectedIndexes(from), std::vector<std::int16_t>{0});
}

// Charlie (2) and Echo (4) leave. Echo is the last one moved, so Delta at 3 is chosen, and
// Charlie's removal shifts it down by one. In numbers: last index moved minus entries moved, 4 - 2
// = 2.
TEST_P(MoveTest, TheEntryBeforeTheLastOneMovedIsSelected) {
    Fill(from, {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"});
    Fill(to, {"Dog"});
    from.Selected(2, true);
    from.Selected(4, true);
    MoveSelected();
    EXPECT_EQ(Items(from), (std::vector<std::string>{"Alpha", "Bravo", "Delta", "Foxtrot"}));
    EXPECT_EQ(Items(to), (std::vector<std::string>{"Charlie", "Dog", "Echo"}));
    // The former entry 3, now at index 2.
    EXPECT_EQ(SelectedIndexes(from), std::vector<std::int16_t>{2});
    EXPECT_EQ(from.ListIndex(), 2);
    EXPECT_EQ(window->Form.ActiveControl, GetParam().FromName);
    EXPECT_TRUE(SelectedIndexes(to).empty());
}

// Here the entry before the last one moved has gone too: 1 - 2 would give -1, so the selection
// stops at 0, which is now Charlie.
TEST_P(MoveTest, MovingTheFirstEntrySelectsTheNewFirst) {
    Fill(from, {"Alpha", "Bravo", "Charlie"});
    from.Selected(0, true);
    from.Selected(1, true);
    MoveSelected();
    EXPECT_EQ(Items(from), std::vector<std::string>{"Charlie"});
    EXPECT_EQ(SelectedIndexes(from), std::vector<std::int16_t>{0});
}

TEST_P(MoveTest, MovingEveryEntryLeavesNothingToSelect) {
    Fill(from, {"Alpha", "Bravo"});
    from.Selected(0, true);
    from.Selected(1, true);
    MoveSelected();
    EXPECT_EQ(from.ListCount(), 0);
    EXPECT_EQ(Items(to), (std::vector<std::string>{"Alpha", "Bravo"}));
    // An emptied source list doesn't get the focus, unlike one that still has an entry to select.
    EXPECT_EQ(window->Form.ActiveControl, "");

    // Nor is there anything to select in an empty list.
    MoveSelected();
    EXPECT_EQ(to.ListCount(), 2);
    EXPECT_EQ(window->Form.ActiveControl, "");
}

TEST_P(MoveTest, MovingAllKeepsBothListsSorted) {
    Fill(from, {"Echo", "alpha", "Charlie"});
    Fill(to, {"Delta", "bravo"});
    // After sorting, index 1 is Charlie. Moving all takes the unselected entries as well.
    from.Selected(1, true);
    MoveAll();
    EXPECT_EQ(from.ListCount(), 0);
    // The order ignores case: a plain byte comparison would put alpha and bravo after Echo.
    EXPECT_EQ(Items(to), (std::vector<std::string>{"alpha", "bravo", "Charlie", "Delta", "Echo"}));
    EXPECT_EQ(window->Form.ActiveControl, "");
}

// The remove rows use the same lists as the add rows with source and target swapped, so every
// MoveTest runs in both directions for properties and for methods.
const MovePair MovePairs[] = {
    {"AddProperties", &frmDesigner::lstSourceProp, &frmDesigner::lstSelectedProp, "lstSourceProp",
     &frmDesigner::btnAddOne_Click, &frmDesigner::btnAddAll_Click},
    {"RemoveProperties", &frmDesigner::lstSelectedProp, &frmDesigner::lstSourceProp,
     "lstSelectedProp", &frmDesigner::btnRemOne_Click, &frmDesigner::btnRemAll_Click},
    {"AddMethods", &frmDesigner::lstSourceMeth, &frmDesigner::lstSelectedMeth, "lstSourceMeth",
     &frmDesigner::btnAddOneMeth_Click, &frmDesigner::btnAddAllMeth_Click},
    {"RemoveMethods", &frmDesigner::lstSelectedMeth, &frmDesigner::lstSourceMeth, "lstSelectedMeth",
     &frmDesigner::btnRemOneMeth_Click, &frmDesigner::btnRemAllMeth_Click},
};

INSTANTIATE_TEST_SUITE_P(Buttons, MoveTest, testing::ValuesIn(MovePairs),
                         [](const testing::TestParamInfo<MovePair>& row) {
                             return std::string(row.param.Name);
                         });

} // namespace
} // namespace formgen_test
