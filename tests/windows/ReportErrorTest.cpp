/*
 * Checks what the error reporter shows for an error number and a source, and what it answers: true
 * closes the window, false keeps it open. In the fixture's tests a recording toolkit takes the
 * place of the screen; a scope installs it, and the reporter finds it without being handed it.
 * Further tests make that toolkit fail or throw, or install none, and expect the answer true with
 * no exception getting out. The last two run the reporter through the headless toolkit and its
 * text stream.
 */
#include "windows/modError.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "headless/HeadlessToolkit.h"
#include "platform/Toolkit.h"
#include "vbrt/Error.h"

namespace {

using zelvo::vbrt::err::AlreadyThere;

// Remembers every message it was asked to show; fails on request instead of showing.
class RecordingToolkit final : public zelvo::Toolkit {
public:
    // Holds strings of its own, because MsgBox receives views that need not outlive the call.
    struct Shown {
        std::string Prompt;
        std::int32_t Buttons;
        std::string Title;
    };

    std::vector<Shown> Messages;
    // The error number MsgBox raises while this is set. It stays set from call to call, so one
    // assignment covers several reports.
    std::optional<std::int32_t> FailWith;
    // Fails as foreign code would, with an exception of the language rather than an error.
    std::function<void()> Throw;
    std::int16_t Answer = zelvo::mb::OK;

    // Both ways of failing come before the message is recorded, so a failed call leaves Messages
    // as it was. Tests rely on this when they expect the list to be empty.
    std::int16_t MsgBox(std::string_view Prompt, std::int32_t Buttons,
                        std::string_view Title) override {
        if (FailWith) {
            zelvo::vbrt::Raise(*FailWith);
        }
        if (Throw) {
            Throw();
        }
        Messages.push_back({std::string(Prompt), Buttons, std::string(Title)});
        return Answer;
    }
};

// The test framework builds a new fixture for each test, so an answer or failure set in one does
// not reach the next. The toolkit is declared before the scope because the scope is initialised
// from it.
class ReportErrorTest : public testing::Test {
protected:
    std::shared_ptr<RecordingToolkit> toolkit = std::make_shared<RecordingToolkit>();
    zelvo::ToolkitScope scope{toolkit};
};

// The two titles split the expected messages: those under the first leave the source out, those
// under the second end with a "Source :" line.
constexpr const char* Friendly = "Hey, Zelvo!";
constexpr const char* Fatal = "Fatal Error.  Application Teminating.";

struct Case {
    const char* name;
    std::int32_t number;
    std::string source;
    std::string prompt;
    const char* title;
    bool close;
};

TEST_F(ReportErrorTest, ShowsEachErrorAsTheUserSeesIt) {
    const std::string src = "Zelvo.frmDesigner.InsertProperty";
    // The negative numbers are -2147221504 plus an offset: offset 1002 gives -2147220502, and 1001
    // gives -2147220503. That is why a plain 1001 is reported as an ordinary run-time error, while
    // -2147220503 has a message of its own. Within a prompt a bare CR parts the two lines.
    const Case cases[] = {
        // The system's own errors and the environment's.
        {"cannot add file", 60059, src,
         "VB can't add your file.\rCheck your project for conflicts.", Friendly, true},
        {"uninitialised", -2147220504, src,
         "Server Error:  Attempt to Reference Unitialized Object\r"
         "Source :Zelvo.frmDesigner.InsertProperty",
         Fatal, true},
        {"already there keeps the window", -2147220503, src,
         "There's already one of these here,\rso I'll leave it alone.", Friendly, false},
        {"not a module", -2147220501, src,
         "If you open a saved Form or Class,\rThen I can help you.", Friendly, true},
        {"object not found", -2147220500, src,
         "Server Error:  Object Not Found\rSource :Zelvo.frmDesigner.InsertProperty", Fatal, true},
        {"not a class module", -2147220499, src,
         "If you open a Class Module,\rThen I can help you.", Friendly, true},
        {"template form corrupted", -2147220498, src,
         "Plinth Form source data has been corrupted.\rYou will need to reinstall.", Friendly,
         true},
        {"no control name keeps the window", -2147220497, src,
         "That name won't do for a control,\rso I'll leave it alone.", Friendly, false},
        // Anything else: the platform's description and the source, no blank after either label.
        {"unused offset 1002", -2147220502, src,
         "Run-time Error :Application-defined or object-defined error\r"
         "Source :Zelvo.frmDesigner.InsertProperty",
         Fatal, true},
        {"platform error", 53, "Zelvo.clsModule.OpenFile",
         "Run-time Error :File not found\rSource :Zelvo.clsModule.OpenFile", Fatal, true},
        {"duplicate key", 457, "Zelvo.clsControl.FormatChildren",
         "Run-time Error :This key is already associated with an element of this collection\r"
         "Source :Zelvo.clsControl.FormatChildren",
         Fatal, true},
        {"cancelled dialog reaching the reporter", 32755, "Zelvo.frmCopy.OpenTemplate",
         "Run-time Error :Cancel was selected.\rSource :Zelvo.frmCopy.OpenTemplate", Fatal, true},
        {"offset next to the known ones", -2147220496, src,
         "Run-time Error :Application-defined or object-defined error\r"
         "Source :Zelvo.frmDesigner.InsertProperty",
         Fatal, true},
        {"bare offset is not a system error", 1001, src,
         "Run-time Error :Application-defined or object-defined error\r"
         "Source :Zelvo.frmDesigner.InsertProperty",
         Fatal, true},
        // An empty source still shows its label; friendly messages never show the source.
        {"empty source", 13, "", "Run-time Error :Type mismatch\rSource :", Fatal, true},
        {"empty source, system error", -2147220504, "",
         "Server Error:  Attempt to Reference Unitialized Object\rSource :", Fatal, true},
        {"empty source, friendly", -2147220501, "",
         "If you open a saved Form or Class,\rThen I can help you.", Friendly, true},
        // The source is shown byte for byte.
        {"source kept as bytes", 6, "Zlv32 \xE9t\xE9",
         "Run-time Error :Overflow\rSource :Zlv32 \xE9t\xE9", Fatal, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one toolkit, so without this the second would find two messages where
        // one is expected.
        toolkit->Messages.clear();
        EXPECT_EQ(zelvo::ReportError(c.number, c.source), c.close);
        // Must stop the test on failure, since the checks below index the first message and an
        // empty list has none.
        ASSERT_EQ(toolkit->Messages.size(), 1U);
        EXPECT_EQ(toolkit->Messages[0].Prompt, c.prompt);
        EXPECT_EQ(toolkit->Messages[0].Title, c.title);
        EXPECT_EQ(toolkit->Messages[0].Buttons, 48);
    }
}

// The answer depends on the error alone: AlreadyThere gives false and 53 gives true, whether
// Cancel or No comes back from the message box.
TEST_F(ReportErrorTest, TheButtonPressedDoesNotChangeTheAnswer) {
    for (const std::int16_t pressed : {zelvo::mb::Cancel, zelvo::mb::No}) {
        SCOPED_TRACE(pressed);
        toolkit->Answer = pressed;
        EXPECT_FALSE(zelvo::ReportError(AlreadyThere, "Zelvo.clsTemplate.InsertProcedure"));
        EXPECT_TRUE(zelvo::ReportError(53, "Zelvo.clsModule.OpenFile"));
    }
}

// AlreadyThere shown properly answers false, so true here can come only from the failed message.
// Error 53 answers true either way, and its call shows that the failure is swallowed there too.
TEST_F(ReportErrorTest, AMessageThatCannotBeShownIsSwallowedAndClosesTheWindow) {
    for (const std::int32_t failure : {57, 7, 91}) {
        SCOPED_TRACE(failure);
        toolkit->FailWith = failure;
        // Even the error that would keep the window open: it was never seen.
        EXPECT_TRUE(zelvo::ReportError(AlreadyThere, "Zelvo.clsTemplate.InsertProcedure"));
        EXPECT_TRUE(zelvo::ReportError(53, "Zelvo.clsModule.OpenFile"));
    }
    // Checked after all the rounds: no call got as far as recording its message.
    EXPECT_TRUE(toolkit->Messages.empty());
}

TEST_F(ReportErrorTest, AToolkitThatThrowsAnythingIsSwallowedAndClosesTheWindow) {
    struct Failure {
        const char* name;
        std::function<void()> toThrow;
    };
    // The first two derive from std::exception. The third is a plain int, which a handler for
    // std::exception does not catch, so the reporter has to catch whatever is thrown.
    const Failure failures[] = {
        {"a standard exception",
         [] {
             throw std::runtime_error("display went away");
         }},
        {"no memory left",
         [] {
             throw std::bad_alloc();
         }},
        {"something that is no exception",
         [] {
             throw 42;
         }},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        toolkit->Throw = failure.toThrow;
        // Starts as false so that the check below cannot pass unless ReportError returned true.
        // The assignment stands inside EXPECT_NO_THROW because the macro takes a statement and
        // hands no value back.
        bool closes = false;
        EXPECT_NO_THROW(closes =
                            zelvo::ReportError(AlreadyThere, "Zelvo.clsTemplate.InsertProcedure"));
        EXPECT_TRUE(closes);
    }
    EXPECT_TRUE(toolkit->Messages.empty());
}

TEST(ReportErrorWithoutToolkit, IsSwallowedAndClosesTheWindow) {
    // A scope holding a null toolkit stands for a program with nowhere to show a message. It
    // counts like a failed one: even AlreadyThere closes the window.
    const zelvo::ToolkitScope none{nullptr};
    EXPECT_TRUE(zelvo::ReportError(AlreadyThere, "Zelvo.frmCopy.lstDest_DragDrop"));
}

TEST(ReportErrorThroughHeadlessToolkit, ShowsTheReporterMessagesOnItsStream) {
    std::ostringstream shown;
    // The stream is declared before the scope, so it is still there for as long as the toolkit
    // that writes to it is installed.
    const zelvo::ToolkitScope scope{std::make_shared<zelvo::headless::HeadlessToolkit>(shown)};
    EXPECT_FALSE(
        zelvo::ReportError(zelvo::vbrt::err::AlreadyThere, "Zelvo.clsTemplate.InsertProcedure"));
    EXPECT_TRUE(zelvo::ReportError(76, "Zelvo.clsModule.SaveFile"));
    // Each message is written as its title on one line and then the prompt, with the CR between
    // the prompt's lines turned into a newline. Two reports of one title and two prompt lines give
    // the six lines here, in the order of the calls.
    EXPECT_EQ(shown.str(), "Hey, Zelvo!\n"
                           "There's already one of these here,\n"
                           "so I'll leave it alone.\n"
                           "Fatal Error.  Application Teminating.\n"
                           "Run-time Error :Path not found\n"
                           "Source :Zelvo.clsModule.SaveFile\n");
}

TEST(ReportErrorThroughHeadlessToolkit, AReporterWhoseStreamFailsStillAnswersTrue) {
    std::ostringstream shown;
    // Set before the report, so that nothing can be written. The same error answers false in the
    // test above, where the stream works; true here means that the failed stream was noticed and
    // the message counted as not shown.
    shown.setstate(std::ios::failbit);
    const zelvo::ToolkitScope scope{std::make_shared<zelvo::headless::HeadlessToolkit>(shown)};
    EXPECT_TRUE(
        zelvo::ReportError(zelvo::vbrt::err::AlreadyThere, "Zelvo.clsTemplate.InsertProcedure"));
}

} // namespace
