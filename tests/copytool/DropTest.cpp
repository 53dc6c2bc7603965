// Tag values typed into the grid, and the drops on "Copy to Module" and "Merge Into Procedure".
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CopyWindowTestSupport.h"
#include "template/clsTemplateTag.h"
#include "template/clsTemplateTags.h"
#include "vbrt/ErrorDescriptions.h"
#include "windows/KeyCodes.h"

namespace copytool_test {
namespace {

using Strings = std::vector<std::string>;
using Kind = Request::Kind;

// Reads the value the template's tag holds, which can differ from the grid cell: a value typed as
// the tag's own name leaves the tag as it was. Needs an open window, since gSourceTemplate is null
// once the window has closed.
std::string TagValue(zelvo::frmCopy& window, const std::string& name) {
    return window.gSourceTemplate->Tags()->Tag(name)->TagValue;
}

// Presses the key in the tag grid, without a shift key.
template <std::int16_t KeyCode> void PressInGrid(zelvo::frmCopy& window) {
    // The handler writes to the key code it is given, so it needs a variable; the template
    // constant could not be passed. What it writes is dropped here. Taking the key as a template
    // parameter gives each key a plain function of the same type as DoubleClickGrid, so both fit
    // in one table.
    std::int16_t keyCode = KeyCode;
    window.grdTags_KeyDown(keyCode, 0);
}

void DoubleClickGrid(zelvo::frmCopy& window) {
    window.grdTags_DblClick();
}

// The editor opens on a double click, and on F2 or Space as well.
const std::pair<const char*, void (*)(zelvo::frmCopy&)> EditorOpeners[] = {
    {"double click", &DoubleClickGrid},
    {"F2", &PressInGrid<zelvo::key::F2>},
    {"Space", &PressInGrid<zelvo::key::Space>},
};

// Runs every case under each opener, 3 times 7 runs on a single window launched once. Requests and
// cell text therefore carry over from run to run, which is why each run sets the cell again and
// counts requests from a mark of its own.
TEST_F(CopyWindowTest, TheValueEditorChangesTheSelectedRowOnly) {
    struct Case {
        const char* name;
        std::int16_t selStart;
        std::int16_t selEnd;
        // Empty where the editor must stay shut: an answer queued there would be left over and be
        // taken by a later run.
        std::optional<Answer> answer;
        bool asked;
        std::string counterValue; // row 2
    };
    const Case cases[] = {
        {"a value", 2, 2, Answer::Text("Clicks"), true, "Clicks"},
        {"an empty answer", 2, 2, Answer::Text(""), true, "Counter"},
        {"cancelled", 2, 2, Answer::CancelText(), true, "Counter"},
        // A value goes into module lines as it stands: a line break would start new ones.
        {"a value of two lines", 2, 2, Answer::Text("Clicks\r\nEnd Sub"), true, "Counter"},
        {"several rows", 2, 3, std::nullopt, false, "Counter"},
        {"several rows dragged upwards", 3, 2, std::nullopt, false, "Counter"},
        {"the header", 0, 0, std::nullopt, false, "Counter"},
    };
    Launch("tmplWidgets.frm", "Orders.frm");
    for (const auto& [opener, open] : EditorOpeners) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(opener) + ", " + c.name);
            zelvo::Grid& grid = window->grdTags;
            // The first case leaves "Clicks" in this cell. Without the reset the next run would
            // offer that as its default and end with the wrong value.
            grid.TextMatrix(2, 1, "Counter");
            // Parks the current row away from row 2, so that finding it at 2 afterwards shows the
            // editor moved it. It has to come before the selection is set, because setting the row
            // also selects that single row.
            grid.Row(1);
            grid.SelStartRow(c.selStart);
            grid.SelEndRow(c.selEnd);
            if (c.answer) {
                toolkit->QueueScript(std::vector<Answer>{*c.answer});
            }
            // Counts requests of every kind, so an unexpected message box or file dialog fails the
            // run as well as a missing or second input box.
            const std::size_t before = toolkit->Requests().size();
            open(*window);

            // Fatal on a mismatch, because the checks below read the last request and would
            // otherwise look at one from an earlier run.
            ASSERT_EQ(toolkit->Requests().size(), before + (c.asked ? 1 : 0));
            if (c.asked) {
                const Request& asked = toolkit->Requests().back();
                EXPECT_EQ(asked.Asked, Kind::Input);
                EXPECT_EQ(asked.Prompt, "What do you want me to change\rCounter to ?");
                EXPECT_EQ(asked.Title, "Zelvo:");
                EXPECT_EQ(asked.Default, "Counter");
                EXPECT_EQ(grid.Row(), 2);
            }
            EXPECT_EQ(grid.TextMatrix(2, 1), c.counterValue);
            // The name column and the header must survive too: with rows 0 to 0 selected, an
            // editor that opened would write over "Replace With".
            EXPECT_EQ(grid.TextMatrix(2, 0), "Counter");
            EXPECT_EQ(grid.TextMatrix(0, 1), "Replace With");
            EXPECT_EQ(toolkit->AnswersLeft(), 0U);
        }
    }
    EXPECT_FALSE(window->Form.Closed());
}

// F2 and Space are the editor's keys, taken whether or not it could open; other keys, and those
// two with a shift key, are left to the grid and open nothing.
TEST_F(CopyWindowTest, TheGridsKeysAreTakenOnlyWhenTheyAreTheEditors) {
    struct Key {
        const char* name;
        std::int16_t keyCode;
        std::int16_t shift;
        // Zero when the handler took the key, else the code it was given. F2 alone ends as 0,
        // while Ctrl+F2 ends as F2 and goes on to the grid.
        std::int16_t keyCodeAfter;
    };
    const Key keys[] = {
        {"F2", zelvo::key::F2, 0, 0},
        {"Space", zelvo::key::Space, 0, 0},
        {"Shift+Space", zelvo::key::Space, zelvo::key::ShiftMask, zelvo::key::Space},
        {"Ctrl+F2", zelvo::key::F2, zelvo::key::CtrlMask, zelvo::key::F2},
        {"Alt+Space", zelvo::key::Space, zelvo::key::AltMask, zelvo::key::Space},
        {"a letter", 'A', 0, 'A'},
    };
    Launch("tmplWidgets.frm", "Orders.frm");
    // Several rows selected: no key opens the editor.
    window->grdTags.SelStartRow(2);
    window->grdTags.SelEndRow(3);
    for (const Key& key : keys) {
        SCOPED_TRACE(key.name);
        // A fresh copy for each key, as the handler may set it to zero and the table is used again
        // in the second loop.
        std::int16_t keyCode = key.keyCode;
        window->grdTags_KeyDown(keyCode, key.shift);
        EXPECT_EQ(keyCode, key.keyCodeAfter);
    }
    EXPECT_TRUE(Asked(Kind::Input).empty());
    // One row selected: only the editor's keys open it.
    window->grdTags.Row(2);
    for (const Key& key : keys) {
        SCOPED_TRACE(key.name);
        // True for the two rows whose code ends as 0, F2 and Space without a shift key. An answer
        // is queued for those alone, since the other four keys would leave it unused.
        const bool opens = key.keyCodeAfter == 0;
        if (opens) {
            Script({Answer::CancelText()});
        }
        const std::size_t before = Asked(Kind::Input).size();
        std::int16_t keyCode = key.keyCode;
        window->grdTags_KeyDown(keyCode, key.shift);
        EXPECT_EQ(Asked(Kind::Input).size(), before + (opens ? 1 : 0));
    }
    // One input box each for F2 and Space. The earlier loop added none, so this is the total for
    // the whole test.
    EXPECT_EQ(Asked(Kind::Input).size(), 2U);
    EXPECT_EQ(toolkit->AnswersLeft(), 0U);
}

// Follows typed values from the grid to the saved file: the drop hands them to the template's
// tags, the copied lines carry them, and the save writes the result.
TEST_F(CopyWindowTest, ACopiedProcedureIsShownInTheMergeTargetAndSaved) {
    Launch("tmplWidgets.frm", "Orders.frm");
    TypeTagValue("Counter", "Clicks");
    TypeTagValue("Greeting", "Hello");
    PickSource("Private Sub cmdGo_Click()");
    window->Frame2_DragDrop();

    EXPECT_EQ(TagValue(*window, "Counter"), "Clicks");
    EXPECT_EQ(Items(window->lstDestForm),
              (Strings{"Declarations", "Private Sub Form_Load()", "Private Sub cmdGo_Click()"}));
    EXPECT_EQ(window->cboProcedure.Text(), "Private Sub cmdGo_Click()");
    // Only a control's copy moves the focus.
    EXPECT_EQ(window->Form.FocusRequests(), 0U);
    // The engine's own blank line that the template's statements were merged around.
    EXPECT_EQ(Items(window->lstDest), (Strings{"    m_nClicks = m_nClicks + 1",
                                               "    MsgBox \"Hello from frmOrders\"", ""}));
    ExpectPointerRestored();

    // The component is not marked as changed and its file is as the window read it, so the save
    // goes through without a question.
    window->aniSave_Click();
    EXPECT_TRUE(Asked(Kind::Message).empty());
    // Compares the whole file byte for byte, so line endings and untouched parts of the form count
    // as well as the new procedure.
    EXPECT_EQ(testing_support::ReadBytes(component->FileName),
              Fixture("Orders.cmdGo_Click.expected.frm"));
}

// The first drop sets the tag to "Hello". The grid then says "Greeting", the tag's own name, which
// counts as no replacement, so the second drop still writes "Hello" into Announce.
TEST_F(CopyWindowTest, AValueTypedBackAsTheTagsNameLeavesTheTagAsItWas) {
    Launch("tmplWidgets.frm", "Orders.frm");
    TypeTagValue("Greeting", "Hello");
    PickSource("Private Sub cmdGo_Click()");
    window->Frame2_DragDrop();
    TypeTagValue("Greeting", "Greeting");
    PickSource("Public Sub Announce()");
    // Dropping on the list of the destination's entries copies just as dropping on the frame does.
    window->lstDestForm_DragDrop();

    EXPECT_EQ(TagValue(*window, "Greeting"), "Hello");
    EXPECT_EQ(window->cboProcedure.Text(), "Public Sub Announce()");
    EXPECT_EQ(Items(window->lstDest),
              (Strings{"    Debug.Print \"Hello\"", "", "    Debug.Print \"done\""}));
}

TEST_F(CopyWindowTest, TheSecondDropOfAProcedureIsRefusedAndTheWindowStays) {
    Launch("tmplWidgets.frm", "Orders.frm");
    PickSource("Public Sub Announce()");
    window->lstDestForm_DragDrop();
    // Taken after the first drop, so the comparison below shows that the second added nothing, not
    // even a part of the procedure.
    const std::string once = DestText();
    const Strings listed = Items(window->lstDestForm);
    EXPECT_TRUE(Asked(Kind::Message).empty());

    // The source entry is still the chosen one after a copy, so a second drop without a new pick
    // offers the same procedure again.
    window->lstDestForm_DragDrop();
    const auto messages = Asked(Kind::Message);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].Prompt, "There's already one of these here,\rso I'll leave it alone.");
    EXPECT_EQ(messages[0].Title, "Hey, Zelvo!");
    EXPECT_FALSE(window->Form.Closed());
    EXPECT_EQ(DestText(), once);
    EXPECT_EQ(Items(window->lstDestForm), listed);
    ExpectPointerRestored();
}

TEST_F(CopyWindowTest, AControlIsCopiedUnderTheGridsNameWithItsCode) {
    Launch("tmplWidgets.frm", "Orders.frm");
    // Switches both lists from procedures to controls. No source is picked afterwards: the drop
    // takes cmdGo, the control the window offers at this point.
    window->optObject_Click(1);
    // The control's name is a tag like the others, so one value renames both the control and its
    // event procedure: cmdGo_Click arrives as btnGo_Click.
    TypeTagValue("cmdGo", "btnGo");
    TypeTagValue("Counter", "Presses");
    window->Frame2_DragDrop();

    EXPECT_EQ(
        Items(window->lstDestForm),
        (Strings{"lstOrders [VB.ListBox ]", "fraTotals [VB.Frame ]", "btnGo [VB.CommandButton ]"}));
    EXPECT_EQ(window->cboProcedure.Text(), "Private Sub btnGo_Click()");
    // The copied control's window takes the focus.
    EXPECT_EQ(window->Form.FocusRequests(), 1U);
    ExpectPointerRestored();

    window->aniSave_Click();
    EXPECT_EQ(testing_support::ReadBytes(component->FileName),
              Fixture("Orders.btnGo.expected.frm"));
}

// Between forms of the later version: a control of a library the destination has no control of
// brings the template's Object lines, and the destination stays of its version.
TEST_F(CopyWindowTest, AControlCopiedBetweenLaterFormsBringsItsLibrary) {
    // Opens the window directly because Launch takes its files from the copytool data. The outer
    // assertion is needed since a fatal failure inside OpenWindow returns from that method alone,
    // and this test would run on.
    ASSERT_NO_FATAL_FAILURE(
        OpenWindow(CopyData("vb5", "frmOrders.frm"), CopyData("vb5", "frmTarget.frm")));
    window->optObject_Click(1);
    EXPECT_EQ(Items(window->cboSource),
              (Strings{"cmdClose [VB.CommandButton ]", "grdLines [MSFlexGridLib.MSFlexGrid ]",
                       "lvwOrders [MSComctlLib.ListView ]"}));
    // List positions count from zero, so 1 is grdLines. The click handler is called by hand
    // afterwards, as a user's choice would do.
    window->cboSource.ListIndex(1);
    window->cboSource_Click();
    window->Frame2_DragDrop();
    EXPECT_EQ(Items(window->lstDestForm), (Strings{"sbrState [MSComctlLib.StatusBar ]",
                                                   "grdLines [MSFlexGridLib.MSFlexGrid ]"}));

    window->aniSave_Click();
    const std::string saved = testing_support::ReadBytes(component->FileName);
    // Checking the start of the file up to the form's Begin line fixes the number and order of the
    // Object lines. MSCOMCTL stands there once, though both forms have controls of that library,
    // and MSFLXGRD follows it.
    EXPECT_TRUE(saved.starts_with(
        "VERSION 5.00\r\n"
        "Object = \"{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0\"; \"MSCOMCTL.OCX\"\r\n"
        "Object = \"{5E9E78A0-531B-11CF-91F6-C2863C385E30}#1.0#0\"; \"MSFLXGRD.OCX\"\r\n"
        "Begin VB.Form frmTarget\r\n"))
        << saved;
    // Three spaces of indent place the control one level below the form.
    EXPECT_NE(saved.find("   Begin MSFlexGridLib.MSFlexGrid grdLines\r\n"), std::string::npos);
}

// A control under a name no form can be loaded with is refused; the window stays, so the user
// can give the tag another value and drop again.
TEST_F(CopyWindowTest, AControlDroppedUnderNoNameIsRefusedAndTheWindowStays) {
    Launch("tmplWidgets.frm", "Orders.frm");
    window->optObject_Click(1);
    // Taken once for all three refusals, so anything a refused drop left behind would also show in
    // the rounds after it.
    const std::string before = DestText();
    const Strings listed = Items(window->lstDestForm);
    // A space, a Basic keyword and braces: each makes the name unusable for a control.
    for (const char* value : {"a b", "End", "{{Object}}"}) {
        SCOPED_TRACE(value);
        const std::size_t asked = Asked(Kind::Message).size();
        TypeTagValue("cmdGo", value);
        window->Frame2_DragDrop();
        const auto messages = Asked(Kind::Message);
        ASSERT_EQ(messages.size(), asked + 1);
        EXPECT_EQ(messages.back().Prompt,
                  "That name won't do for a control,\rso I'll leave it alone.");
        EXPECT_EQ(messages.back().Title, "Hey, Zelvo!");
        EXPECT_FALSE(window->Form.Closed());
        EXPECT_EQ(DestText(), before);
        EXPECT_EQ(Items(window->lstDestForm), listed);
        // The refusal comes before the focus moves, unlike a control's successful copy, which
        // requests it once.
        EXPECT_EQ(window->Form.FocusRequests(), 0U);
        ExpectPointerRestored();
    }
    // The same window then accepts a good name, so the refusals left it fit for use.
    TypeTagValue("cmdGo", "btnGo");
    window->Frame2_DragDrop();
    EXPECT_EQ(
        Items(window->lstDestForm),
        (Strings{"lstOrders [VB.ListBox ]", "fraTotals [VB.Frame ]", "btnGo [VB.CommandButton ]"}));
}

// Form_Load starts with three lines: the count, a blank and the Clear. Merging Announce puts its
// first line ahead of them and its last behind, which makes five.
TEST_F(CopyWindowTest, EitherMergeTargetMergesIntoTheChosenProcedure) {
    const std::vector<std::pair<const char*, std::function<void(zelvo::frmCopy&)>>> targets = {
        {"statement list",
         [](zelvo::frmCopy& w) {
             w.lstDest_DragDrop();
         }},
        {"procedure list",
         [](zelvo::frmCopy& w) {
             w.cboProcedure_DragDrop();
         }},
    };
    for (const auto& [name, drop] : targets) {
        SCOPED_TRACE(name);
        // Each target gets its own window over files copied afresh, so the first merge cannot show
        // up in the second result.
        window = std::make_shared<zelvo::frmCopy>();
        Launch("tmplWidgets.frm", "Orders.frm");
        TypeTagValue("Greeting", "Hi");
        PickSource("Public Sub Announce()");
        PickProcedure("Private Sub Form_Load()");
        drop(*window);
        // Leading lines first, those after the template's blank line last.
        EXPECT_EQ(Items(window->lstDest),
                  (Strings{"    Debug.Print \"Hi\"", "    m_nCount = 0", "", "    lstOrders.Clear",
                           "    Debug.Print \"done\""}));
        EXPECT_EQ(window->cboProcedure.Text(), "Private Sub Form_Load()");
        EXPECT_FALSE(window->Form.Closed());
    }
}

TEST_F(CopyWindowTest, AMergeDropInControlsModeOnlyShowsTheStatementsAgain) {
    Launch("tmplWidgets.frm", "Orders.frm");
    const std::string before = DestText();
    window->optObject_Click(1);
    PickProcedure("Private Sub Form_Load()");
    // Emptied by hand so that the lines found afterwards can only have come from the drop filling
    // the list again.
    window->lstDest.Clear();
    window->lstDest_DragDrop();

    EXPECT_EQ(Items(window->lstDest), (Strings{"    m_nCount = 0", "", "    lstOrders.Clear"}));
    EXPECT_EQ(DestText(), before);
    EXPECT_TRUE(Asked(Kind::Message).empty());
}

// Each action makes a command fail in its own way. The outcome is the same: one message, a closed
// window, a released template and the normal cursor.
TEST_F(CopyWindowTest, AFailedCommandIsReportedAndTheNormalCursorComesBack) {
    namespace err = zelvo::vbrt::err;
    struct Case {
        const char* name;
        std::function<void(zelvo::frmCopy&, FakeComponent&)> act;
        std::string prompt;
    };
    const std::string runtime = "Run-time Error :";
    const Case cases[] = {
        {"a procedure the template lacks",
         [](zelvo::frmCopy& w, FakeComponent&) {
             // The drop takes the procedure's name from this text box, so writing to it names one
             // the template does not have while the list still shows a real entry.
             w.txtSource.Text = "Private Sub Missing()";
             w.Frame2_DragDrop();
         },
         "Server Error:  Object Not Found\rSource :Zelvo.clsTemplate.InsertProcedure"},
        // An empty control list leaves nothing to drag: the drop names no control. The error
        // was raised without a source, so it carries the project's name; the handler names none.
        {"a control entry without a name",
         [](zelvo::frmCopy& w, FakeComponent&) {
             w.optObject_Click(1);
             w.txtSource.Text = "";
             w.lstDestForm_DragDrop();
         },
         runtime + std::string(zelvo::vbrt::StandardDescription(err::InvalidArgument)) +
             "\rSource :Zlv32"},
        // A failure of the language runtime is the platform's internal error, named after the
        // project as an error raised without a source.
        {"foreign code throwing",
         [](zelvo::frmCopy& w, FakeComponent& fake) {
             // The fake throws a standard C++ exception when the save asks it to reload. Its own
             // text does not reach the user; the message carries the internal error's description.
             fake.ReloadThrows = true;
             w.aniSave_Click();
         },
         runtime + std::string(zelvo::vbrt::StandardDescription(err::InternalError)) +
             "\rSource :Zlv32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before closed its window, and Launch insists on an open one.
        window = std::make_shared<zelvo::frmCopy>();
        Launch("tmplWidgets.frm", "Orders.frm");
        // The toolkit keeps its record across the cases, so each counts from here.
        const std::size_t before = Asked(Kind::Message).size();
        c.act(*window, *component);

        const auto messages = Asked(Kind::Message);
        ASSERT_EQ(messages.size(), before + 1);
        EXPECT_EQ(messages.back().Prompt, c.prompt);
        EXPECT_TRUE(window->Form.Closed());
        EXPECT_EQ(window->gSourceTemplate, nullptr);
        ExpectPointerRestored();
        // The fake is shared by the cases, so the flag is cleared to keep a failing reload out of
        // any case that follows.
        component->ReloadThrows = false;
    }
}

} // namespace
} // namespace copytool_test
