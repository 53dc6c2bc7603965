/*
 * Checks a toolkit that replies to message boxes, input boxes and file dialogs from a queue of
 * prepared answers, printing message boxes to a stream and recording what was asked. One queue
 * serves the different kinds of question, so the order of calls must match the order of the
 * answers, and AnswersLeft and Requests show what was used and what was asked. The later tests
 * cover text measurement, the scope objects that change the mouse pointer or the installed toolkit
 * and put the old one back, and the fallback behaviour a toolkit inherits when it implements
 * little.
 */
#include "headless/HeadlessToolkit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/Toolkit.h"
#include "vbrt/Error.h"

namespace {

using zelvo::headless::Answer;
using zelvo::headless::HeadlessToolkit;
using zelvo::headless::Request;

// The toolkit writes to the stream given at construction, so a fresh stream and toolkit per case
// keep one case's output out of the next.
TEST(HeadlessToolkit, PrintsTheTitleThenEachLineOfThePrompt) {
    struct Case {
        const char* name;
        const char* prompt;
        const char* shown;
    };
    // CR LF counts as one break: "a\r\nb\nc" shows three lines, with no empty one between a and b.
    // Two CRs in a row are two breaks, so "a\r\rb" keeps its empty middle line. An empty prompt
    // still prints one line end after the title.
    const Case cases[] = {
        {"lines joined by CR", "first\rsecond", "T\nfirst\nsecond\n"},
        {"one line", "only", "T\nonly\n"},
        {"CRLF and LF break too", "a\r\nb\nc", "T\na\nb\nc\n"},
        {"empty line kept", "a\r\rb", "T\na\n\nb\n"},
        {"empty prompt", "", "T\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream shown;
        HeadlessToolkit toolkit{shown};
        toolkit.MsgBox(c.prompt, zelvo::mb::Exclamation, "T");
        EXPECT_EQ(shown.str(), c.shown);
    }
}

// Queued buttons are handed out first in, first out, and OK is the reply whenever the queue is
// empty, both before anything is queued and after the last answer is used.
TEST(HeadlessToolkit, AnswersFromItsScriptInOrderThenOK) {
    std::ostringstream shown;
    HeadlessToolkit toolkit{shown};
    // OK comes back although the box offers Yes and No: the fallback does not depend on the
    // buttons asked for.
    EXPECT_EQ(toolkit.MsgBox("p", zelvo::mb::YesNo, "t"), zelvo::mb::OK);
    const std::vector<std::int16_t> first{zelvo::mb::Yes, zelvo::mb::No};
    const std::vector<std::int16_t> more{zelvo::mb::Cancel};
    toolkit.QueueAnswers(first);
    // A second call adds behind the answers still waiting and does not replace them, so Cancel is
    // reached only after Yes and No.
    toolkit.QueueAnswers(more);
    EXPECT_EQ(toolkit.MsgBox("p", zelvo::mb::YesNo, "t"), zelvo::mb::Yes);
    EXPECT_EQ(toolkit.MsgBox("p", zelvo::mb::YesNo, "t"), zelvo::mb::No);
    EXPECT_EQ(toolkit.MsgBox("p", zelvo::mb::YesNoCancel, "t"), zelvo::mb::Cancel);
    EXPECT_EQ(toolkit.MsgBox("p", zelvo::mb::YesNo, "t"), zelvo::mb::OK);
}

// An answer is used up only by a box that could be shown. If the answer were lost when printing
// fails, a script would slip by one and later questions would get the wrong replies.
TEST(HeadlessToolkit, AStreamThatFailsRaisesAndKeepsTheAnswer) {
    std::ostringstream shown;
    HeadlessToolkit toolkit{shown};
    const std::vector<std::int16_t> answers{zelvo::mb::No};
    toolkit.QueueAnswers(answers);
    // Setting badbit makes writes to the stream fail without needing a real broken device.
    shown.setstate(std::ios::badbit);
    EXPECT_ZELVO_ERROR(toolkit.MsgBox("p", zelvo::mb::YesNo, "t"), zelvo::vbrt::err::DeviceIOError,
                       "Zlv32");
    // The stream keeps its error state until it is cleared; without this the second box would fail
    // as well.
    shown.clear();
    EXPECT_EQ(toolkit.MsgBox("p", zelvo::mb::YesNo, "t"), zelvo::mb::No);
}

// A filter is read as bar-separated pairs, a description and then its patterns, with the patterns
// split at semicolons. A pair that ends up with no pattern is dropped.
TEST(ParseFilter, GivesEachDescriptionWithItsPatterns) {
    using Filters = std::vector<zelvo::FileFilter>;
    struct Case {
        const char* name;
        const char* filter;
        Filters parsed;
    };
    // In "None||Forms|*.frm" the parts are None, an empty pattern part, Forms and *.frm; the first
    // pair has no pattern and goes, and Forms still lines up with its own. Blanks are trimmed from
    // patterns, so " *.a ; ;*.b;" gives *.a and *.b, but a description keeps its blanks and may
    // even be empty.
    const Case cases[] = {
        {"empty", "", {}},
        {"one pair, two patterns",
         "VB4 Files(*.cls;*.frm)|*.cls;*.frm",
         {{"VB4 Files(*.cls;*.frm)", {"*.cls", "*.frm"}}}},
        {"two pairs",
         "Text (*.a;*.b)|*.a;*.b|All (*.*)|*.*",
         {{"Text (*.a;*.b)", {"*.a", "*.b"}}, {"All (*.*)", {"*.*"}}}},
        {"trailing bar", "Forms|*.frm|", {{"Forms", {"*.frm"}}}},
        {"description without patterns dropped", "Forms|*.frm|Other", {{"Forms", {"*.frm"}}}},
        {"empty pattern part dropped", "None||Forms|*.frm", {{"Forms", {"*.frm"}}}},
        {"blanks around patterns and empty patterns", "F| *.a ; ;*.b;", {{"F", {"*.a", "*.b"}}}},
        {"description kept as written", " Spaced (*.x) |*.x", {{" Spaced (*.x) ", {"*.x"}}}},
        {"empty description", "|*.a", {{"", {"*.a"}}}},
        {"bare description", "Forms", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zelvo::ParseFilter(c.filter), c.parsed);
    }
}

// Runs one mixed script through the different kinds of question, then compares the recorded
// requests with a list built by hand. The answers must be queued in the order the calls below use
// them.
TEST(HeadlessToolkit, AnswersEachKindFromOneScriptInOrderAndRecordsWhatWasAsked) {
    std::ostringstream shown;
    HeadlessToolkit toolkit{shown};
    const std::vector<Answer> script{
        Answer::File("/proj/src/a.frm"),
        Answer::Button(zelvo::mb::No),
        Answer::Text("typed"),
        Answer::File("/out/b.cls"),
        Answer::Text(""),
    };
    toolkit.QueueScript(script);

    zelvo::CommonDialog open;
    open.Filter = "VB4 Files(*.cls;*.frm)|*.cls;*.frm";
    open.DialogTitle = "Open a Source Form or Class";
    // Asking for an error on cancel does not disturb a dialog that gets a file; the flag is set
    // here so that the recorded request can be checked for it.
    open.CancelError = true;
    toolkit.ShowOpen(open);
    EXPECT_EQ(open.FileName, "/proj/src/a.frm");
    EXPECT_EQ(open.FileTitle, "a.frm");

    EXPECT_EQ(toolkit.MsgBox("ask", zelvo::mb::YesNo + zelvo::mb::Question, "Q"), zelvo::mb::No);
    EXPECT_EQ(toolkit.InputBox("What do you want me to change\rName to ?", "Zelvo:", "old"),
              "typed");

    // Sets the fields that a request records for a save dialog, so that each can be found again in
    // the expected request below.
    zelvo::CommonDialog save;
    save.Filter = "Visual Basic Forms(*.frm)|*.frm";
    save.DefaultExt = ".frm";
    save.InitDir = "/proj/src";
    save.FileName = "offered.frm";
    save.FilterIndex = 1;
    save.Flags = zelvo::cdl::OFNOverwritePrompt;
    toolkit.ShowSave(save);
    EXPECT_EQ(save.FileName, "/out/b.cls");
    EXPECT_EQ(save.FileTitle, "b.cls");

    // A scripted empty text is an answer like any other: it uses up its place in the queue, and
    // the default "d" is not put in its place.
    EXPECT_EQ(toolkit.InputBox("p", "t", "d"), "");
    // Help is recorded but takes no answer, which is why five answers serve six requests and none
    // is left over.
    toolkit.ShowHelp("/share/zelvo/vchelp.hlp", 0);
    EXPECT_EQ(toolkit.AnswersLeft(), 0U);

    // Expected requests start from default values and set only what the call supplied, so a field
    // without meaning for that kind of question stays at its default.
    Request asOpen{};
    asOpen.Asked = Request::Kind::Open;
    asOpen.Title = "Open a Source Form or Class";
    asOpen.Filter = "VB4 Files(*.cls;*.frm)|*.cls;*.frm";
    asOpen.CancelError = true;
    Request asMessage{};
    asMessage.Asked = Request::Kind::Message;
    asMessage.Title = "Q";
    asMessage.Prompt = "ask";
    asMessage.Buttons = zelvo::mb::YesNo + zelvo::mb::Question;
    Request asInput{};
    asInput.Asked = Request::Kind::Input;
    asInput.Title = "Zelvo:";
    asInput.Prompt = "What do you want me to change\rName to ?";
    asInput.Default = "old";
    Request asSave{};
    asSave.Asked = Request::Kind::Save;
    asSave.Filter = "Visual Basic Forms(*.frm)|*.frm";
    asSave.FilterIndex = 1;
    asSave.Flags = zelvo::cdl::OFNOverwritePrompt;
    asSave.InitDir = "/proj/src";
    asSave.DefaultExt = ".frm";
    // The recorded default is the name offered before the dialog ran, not the chosen /out/b.cls
    // that has since replaced it in the dialog's FileName.
    asSave.Default = "offered.frm";
    Request asSecondInput{};
    asSecondInput.Asked = Request::Kind::Input;
    asSecondInput.Title = "t";
    asSecondInput.Prompt = "p";
    asSecondInput.Default = "d";
    Request asHelp{};
    asHelp.Asked = Request::Kind::Help;
    asHelp.HelpFile = "/share/zelvo/vchelp.hlp";
    const std::vector<Request> expected{asOpen, asMessage, asInput, asSave, asSecondInput, asHelp};
    EXPECT_EQ(toolkit.Requests(), expected);
    // Only the message box prints. Input boxes, file dialogs and help leave the stream alone, so
    // their traces are found in the requests.
    EXPECT_EQ(shown.str(), "Q\nask\n");
}

// With no answer left, a message box replies OK, an input box gives empty text and not its
// default, and a file dialog counts as cancelled.
TEST(HeadlessToolkit, AnEmptyScriptAnswersOKAndCancelsDialogsAndInputBoxes) {
    struct Case {
        const char* name;
        std::vector<std::int16_t> buttons; // queued and used up first
    };
    const Case cases[] = {
        {"nothing queued", {}},
        {"queued answers used up", {zelvo::mb::Yes}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream shown;
        HeadlessToolkit toolkit{shown};
        // Queuing an empty list is allowed and leaves the queue empty, which lets both cases run
        // through the same code.
        toolkit.QueueAnswers(c.buttons);
        for (const std::int16_t button : c.buttons) {
            EXPECT_EQ(toolkit.MsgBox("p", zelvo::mb::YesNo, "t"), button);
        }
        EXPECT_EQ(toolkit.MsgBox("p", zelvo::mb::YesNo, "t"), zelvo::mb::OK);
        EXPECT_EQ(toolkit.InputBox("p", "t", "default"), "");
        // FileName and FileTitle start out filled in so that the test can tell a cancel that
        // clears them from one that leaves them alone. CancelError keeps its default here, and the
        // dialogs return without raising.
        zelvo::CommonDialog dialog;
        dialog.FileName = "offered.frm";
        dialog.FileTitle = "offered.frm";
        toolkit.ShowOpen(dialog);
        EXPECT_EQ(dialog.FileName, "");
        EXPECT_EQ(dialog.FileTitle, "");
        // ShowOpen has already emptied the name; it is offered again so that the check after
        // ShowSave means something.
        dialog.FileName = "offered.frm";
        toolkit.ShowSave(dialog);
        EXPECT_EQ(dialog.FileName, "");
    }
}

// A cancel looks the same whether it was scripted or came from an empty script. CancelError alone
// decides between raising and returning quietly.
TEST(HeadlessToolkit, ACancelledFileDialogRaises32755OnlyWithCancelError) {
    struct Case {
        const char* name;
        bool save;
        bool cancelError;
        bool scripted; // a scripted cancel, else an empty script
    };
    const Case cases[] = {
        {"open, cancel error, scripted", false, true, true},
        {"open, cancel error, empty script", false, true, false},
        {"open, no cancel error", false, false, true},
        {"save, cancel error, scripted", true, true, true},
        {"save, cancel error, empty script", true, true, false},
        {"save, no cancel error", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream shown;
        HeadlessToolkit toolkit{shown};
        if (c.scripted) {
            const std::vector<Answer> script{Answer::CancelFile()};
            toolkit.QueueScript(script);
        }
        zelvo::CommonDialog dialog;
        dialog.FileName = "offered.frm";
        dialog.CancelError = c.cancelError;
        // Wrapping the call lets the same choice of dialog run either under the error check or
        // plainly.
        const auto show = [&] {
            c.save ? toolkit.ShowSave(dialog) : toolkit.ShowOpen(dialog);
        };
        if (c.cancelError) {
            EXPECT_ZELVO_ERROR(show(), zelvo::vbrt::err::DialogCancelled, "Zlv32");
        } else {
            show();
        }
        // The names are emptied before the error reaches the caller, so these checks hold for the
        // raising cases as well.
        EXPECT_EQ(dialog.FileName, "");
        EXPECT_EQ(dialog.FileTitle, "");
        // A scripted cancel is used up even when it raises, unlike an answer of the wrong kind,
        // which stays in the queue.
        EXPECT_EQ(toolkit.AnswersLeft(), 0U);
        // An assertion that stops the test is needed here, because the next line reads the first
        // element.
        ASSERT_EQ(toolkit.Requests().size(), 1U);
        EXPECT_EQ(toolkit.Requests()[0].Asked, c.save ? Request::Kind::Save : Request::Kind::Open);
    }
}

// The title is what follows the last separator, and both slash and backslash count:
// "C:\\VB\\Class1.cls" gives Class1.cls on a system with either kind of path. A name without a
// separator is its own title.
TEST(HeadlessToolkit, AChosenFileGivesItsNameAndItsTitle) {
    struct Case {
        const char* chosen;
        const char* title;
    };
    const Case cases[] = {
        {"/home/u/proj/Form1.frm", "Form1.frm"},
        {"C:\\VB\\Class1.cls", "Class1.cls"},
        {"bare.frm", "bare.frm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        std::ostringstream shown;
        HeadlessToolkit toolkit{shown};
        const std::vector<Answer> script{Answer::File(c.chosen)};
        toolkit.QueueScript(script);
        zelvo::CommonDialog dialog;
        dialog.CancelError = true;
        toolkit.ShowOpen(dialog);
        EXPECT_EQ(dialog.FileName, c.chosen);
        EXPECT_EQ(dialog.FileTitle, c.title);
    }
}

// A script out of step with the questions fails at the first mismatch instead of being converted
// or skipped. The answer stays in the queue, and the refused question is still recorded.
TEST(HeadlessToolkit, AnAnswerOfAnotherKindRaisesAndIsKept) {
    struct Case {
        const char* name;
        Answer next;
        // Holding the question as a callable lets one table mix message boxes, input boxes and
        // both dialogs.
        std::function<void(HeadlessToolkit&)> ask;
    };
    const auto message = [](HeadlessToolkit& t) {
        t.MsgBox("p", zelvo::mb::OKOnly, "t");
    };
    const auto input = [](HeadlessToolkit& t) {
        t.InputBox("p", "t", "d");
    };
    const auto open = [](HeadlessToolkit& t) {
        zelvo::CommonDialog dialog;
        t.ShowOpen(dialog);
    };
    const auto save = [](HeadlessToolkit& t) {
        zelvo::CommonDialog dialog;
        t.ShowSave(dialog);
    };
    // Cancels have a kind too: a file cancel does not answer an input box, nor a text cancel an
    // open dialog. A path given as text is also refused by the save dialog, so the kind counts and
    // not the content.
    const Case cases[] = {
        {"message box, file next", Answer::File("/a.frm"), message},
        {"message box, text next", Answer::Text("x"), message},
        {"input box, button next", Answer::Button(zelvo::mb::Yes), input},
        {"input box, file cancel next", Answer::CancelFile(), input},
        {"open dialog, button next", Answer::Button(zelvo::mb::OK), open},
        {"open dialog, text cancel next", Answer::CancelText(), open},
        {"save dialog, text next", Answer::Text("/a.frm"), save},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream shown;
        HeadlessToolkit toolkit{shown};
        const std::vector<Answer> script{c.next};
        toolkit.QueueScript(script);
        EXPECT_ZELVO_ERROR(c.ask(toolkit), zelvo::vbrt::err::InvalidArgument, "Zlv32");
        EXPECT_EQ(toolkit.AnswersLeft(), 1U);
        EXPECT_EQ(toolkit.Requests().size(), 1U);
    }
}

TEST(HeadlessToolkit, MeasuresTheDesktopFontByItsTableAndOtherFontsWithTheFixedMetric) {
    struct Case {
        const char* name;
        const char* text;
        zelvo::Font font;
        std::int32_t width;
        std::int32_t height;
    };
    const zelvo::Font sans{};
    const zelvo::Font bold{"MS Sans Serif", 8.25, true};
    const zelvo::Font ten{"Arial", 10.0, false};
    const Case cases[] = {
        // The shipped table: 15 twips to a pixel of the 13-pixel strike.
        {"one character", "W", sans, 165, 195},
        {"a name", "Caption", sans, 540, 195},
        {"bold is a pixel wider a character, not higher", "Caption", bold, 645, 195},
        {"the name in any case", "Caption", {"ms sans SERIF", 8.25, false}, 540, 195},
        {"ten points take the 16-pixel strike", "abcd", {"MS Sans Serif", 10.0, false}, 465, 240},
        {"a character of the code page's upper half", "\x80", sans, 90, 195},
        {"empty is one empty line", "", sans, 0, 195},
        // Any other font: the fixed metric.
        {"ten points", "abcd", ten, 480, 240},
        {"widest line, all lines", "ab\rabcd\r\nabc", ten, 480, 720},
        {"line end at the end", "ab\n", ten, 240, 480},
    };
    std::ostringstream shown;
    // Measuring works on a const toolkit and uses no answers, so one instance serves the whole
    // table.
    const HeadlessToolkit toolkit{shown};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toolkit.TextWidth(c.text, c.font), c.width);
        EXPECT_EQ(toolkit.TextHeight(c.text, c.font), c.height);
    }
}

// The scope sets the pointer when built and restores the former one when destroyed, so normal
// return and both sorts of exception must give the same end state.
TEST(PointerScope, PutsThePreviousPointerBackOnEveryWayOut) {
    struct Case {
        const char* name;
        bool throws;
        bool raises;
    };
    const Case cases[] = {
        {"completed", false, false},
        {"system error", false, true},
        {"other exception", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream shown;
        const auto toolkit = std::make_shared<HeadlessToolkit>(shown);
        // The scope below names no toolkit and uses the installed one, so this must be in place
        // before the command runs.
        const zelvo::ToolkitScope installed{toolkit};
        EXPECT_EQ(toolkit->MousePointer(), zelvo::pointer::Default);
        // The pointer scope lives inside the lambda, so it has ended, by return or by unwinding,
        // before the checks after the call.
        const auto command = [&] {
            const zelvo::PointerScope wait{zelvo::pointer::Hourglass};
            EXPECT_EQ(toolkit->MousePointer(), zelvo::pointer::Hourglass);
            if (c.raises) {
                zelvo::vbrt::Raise(zelvo::vbrt::err::DialogCancelled);
            }
            if (c.throws) {
                throw std::runtime_error("failed");
            }
        };
        if (c.raises) {
            EXPECT_ZELVO_ERROR(command(), zelvo::vbrt::err::DialogCancelled, "Zlv32");
        } else if (c.throws) {
            EXPECT_THROW(command(), std::runtime_error);
        } else {
            command();
        }
        EXPECT_EQ(toolkit->MousePointer(), zelvo::pointer::Default);
        // The exact list shows one change and one restore, with nothing set twice; the starting
        // pointer is not in it because nobody set it.
        const std::vector<std::int16_t> set{zelvo::pointer::Hourglass, zelvo::pointer::Default};
        EXPECT_EQ(toolkit->PointersSet(), set);
    }
}

// Each scope restores what it found when it was built, not a fixed default, which is what makes
// nesting work: 1, hourglass, default, then hourglass and 1 again.
TEST(PointerScope, NestedScopesRestoreInTurnAndNeedAToolkit) {
    std::ostringstream shown;
    HeadlessToolkit toolkit{shown};
    toolkit.SetMousePointer(1);
    {
        // Given a toolkit directly, the scope needs none installed.
        const zelvo::PointerScope outer{toolkit, zelvo::pointer::Hourglass};
        {
            const zelvo::PointerScope inner{toolkit, zelvo::pointer::Default};
            EXPECT_EQ(toolkit.MousePointer(), zelvo::pointer::Default);
        }
        EXPECT_EQ(toolkit.MousePointer(), zelvo::pointer::Hourglass);
    }
    EXPECT_EQ(toolkit.MousePointer(), 1);
    // Installing a null toolkit leaves none current, so the one-argument scope raises while being
    // built and there is nothing to restore.
    const zelvo::ToolkitScope none{nullptr};
    EXPECT_ZELVO_ERROR(zelvo::PointerScope{zelvo::pointer::Hourglass},
                       zelvo::vbrt::err::ObjectNotSet, "Zlv32");
}

// A toolkit that implements the message box alone.
class MessagesOnly final : public zelvo::Toolkit {
public:
    std::int16_t MsgBox(std::string_view, std::int32_t, std::string_view) override {
        return zelvo::mb::OK;
    }
};

// Calls that the class above does not override fall to the base class, which acts as if the user
// had cancelled, while the pointer and text measurement still work.
TEST(Toolkit, WhatAToolkitDoesNotImplementBehavesAsNobodyAtTheScreen) {
    MessagesOnly toolkit;
    EXPECT_EQ(toolkit.InputBox("p", "t", "default"), "");
    zelvo::CommonDialog dialog;
    dialog.FileName = "offered.frm";
    toolkit.ShowSave(dialog);
    EXPECT_EQ(dialog.FileName, "");
    // Without CancelError the save above just came back with an empty name; with it, the same
    // inherited cancel raises.
    dialog.CancelError = true;
    EXPECT_ZELVO_ERROR(toolkit.ShowOpen(dialog), zelvo::vbrt::err::DialogCancelled, "Zlv32");
    toolkit.SetMousePointer(zelvo::pointer::Hourglass);
    EXPECT_EQ(toolkit.MousePointer(), zelvo::pointer::Hourglass);
    EXPECT_EQ(toolkit.TextWidth("ab", zelvo::Font{}), 180);
    // Nothing is checked after this call: it only has to return without raising.
    toolkit.ShowHelp("vchelp.hlp", 0);
}

// Scopes nest like a stack, and a lookup with nothing installed raises instead of returning an
// empty reference.
TEST(CurrentToolkit, IsTheInstalledOneAndTheScopePutsThePreviousBack) {
    // Hides whatever toolkit might be installed around the test, so the first and last checks do
    // not depend on it.
    const zelvo::ToolkitScope none{nullptr};
    EXPECT_ZELVO_ERROR(zelvo::CurrentToolkit(), zelvo::vbrt::err::ObjectNotSet, "Zlv32");
    std::ostringstream outerShown;
    std::ostringstream innerShown;
    const auto outer = std::make_shared<HeadlessToolkit>(outerShown);
    const auto inner = std::make_shared<HeadlessToolkit>(innerShown);
    {
        const zelvo::ToolkitScope outerScope{outer};
        {
            const zelvo::ToolkitScope innerScope{inner};
            // Addresses are compared, since the lookup has to give the very object installed and
            // not an equal one.
            EXPECT_EQ(&zelvo::CurrentToolkit(), inner.get());
        }
        EXPECT_EQ(&zelvo::CurrentToolkit(), outer.get());
    }
    EXPECT_ZELVO_ERROR(zelvo::CurrentToolkit(), zelvo::vbrt::err::ObjectNotSet, "Zlv32");
}

} // namespace
