// Save, Save As and Cancel: what is written where, what the environment is asked, and when the
// window closes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "CopyWindowTestSupport.h"
#include "platform/CommonDialog.h"
#include "vbrt/FileLock.h"

namespace copytool_test {
namespace {

using Strings = std::vector<std::string>;
using Kind = Request::Kind;
namespace mb = zelvo::mb;

// Checks the ways out of the copy window by comparing files on disk with two texts recorded at
// launch: the destination as the drop changed it, and the file as it was before. Save goes to the
// component's present file and then has the environment reload and save it, while Save As writes
// to a chosen file and leaves the component out of it. Each launch replaces the window and the
// component, but the toolkit and its record of requests last for the whole test, so the looping
// tests count from a starting point.
constexpr const char* SaveQuestion =
    "Module has changed since the last time I looked,\rAre You Sure I Should Save My Module?";

// The questions of a save that something else stands in the way of.
std::string ChangedQuestion(const std::string& path) {
    return path + "\rhas been changed by something else since it was read.\rYes overwrites it "
                  "with these changes; No reads it again, and these changes are lost; Cancel "
                  "saves nothing.";
}
std::string LockedQuestion(const std::string& path) {
    return path + "\ris locked by another program.\rRetry waits for it a little longer; Cancel "
                  "saves nothing.";
}
constexpr std::int32_t ChangedButtons = mb::YesNoCancel + mb::Exclamation + mb::DefaultButton3;

// The procedure a hand edit adds to the destination's file while the window is open.
constexpr const char* ByHand = "Public Sub ByHand()\r\nEnd Sub\r\n";

class SaveTest : public CopyWindowTest {
protected:
    // A fresh window on fresh files whose destination holds one copied procedure, so that any
    // save shows.
    void LaunchWithChange() {
        window = std::make_shared<zelvo::frmCopy>();
        // A new component starts with no recorded calls, so its list can be compared as a whole.
        component = std::make_shared<FakeComponent>();
        Launch("tmplWidgets.frm", "Orders.frm");
        PickSource("Public Sub Announce()");
        window->Frame2_DragDrop();
        changed = DestText();
        original = testing_support::ReadBytes(component->FileName);
        // If the two texts were equal, the later checks could not tell a written file from an
        // untouched one.
        ASSERT_NE(changed, original);
    }

    // Another program rewrites the destination's file: a procedure typed by hand is added.
    std::string EditByHand() {
        const std::string edited = original + ByHand;
        testing_support::WriteBytes(component->FileName, edited);
        return edited;
    }

    bool Lists(const std::string& entry) const {
        return Contains(Items(window->lstDestForm), entry);
    }
    static bool Contains(const Strings& items, const std::string& entry) {
        return std::find(items.begin(), items.end(), entry) != items.end();
    }

    // The destination's text after the drop, which a save should write; original holds the bytes
    // still on disk at that time.
    std::string changed;
    std::string original;
};

// A toolkit whose message boxes answer as told and let go of the lock another program held, as
// that program would while the user looks at the question.
class LockLettingToolkit final : public zelvo::Toolkit {
public:
    std::optional<zelvo::vbrt::FileLock> held;
    std::int16_t answer = mb::Cancel;
    // Questions answered Retry while the lock stays held, before `answer` lets it go.
    std::size_t keptFor = 0;
    std::vector<std::pair<std::string, std::int32_t>> asked;

    std::int16_t MsgBox(std::string_view Prompt, std::int32_t Buttons,
                        std::string_view /*Title*/) override {
        asked.emplace_back(Prompt, Buttons);
        if (asked.size() <= keptFor) {
            return mb::Retry;
        }
        held.reset();
        return answer;
    }
};

TEST_F(SaveTest, SaveAsksWhenTheComponentChangedAndWritesItsPresentFile) {
    struct Case {
        const char* name;
        bool dirty;
        bool renamed;
        // One answer for each expected question, in order. A No ends the save, so no answer
        // follows it.
        std::vector<std::int16_t> answers;
        std::size_t questions;
        bool saved;
    };
    const Case cases[] = {
        {"unchanged", false, false, {}, 0, true},
        {"changed in the environment", true, false, {mb::Yes}, 1, true},
        {"changed and answered No", true, false, {mb::No}, 1, false},
        {"saved elsewhere and changed", true, true, {mb::Yes, mb::Yes}, 2, true},
        {"saved elsewhere, answered No", true, true, {mb::No}, 1, false},
        {"saved elsewhere, then No to the change", true, true, {mb::Yes, mb::No}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchWithChange();
        // Kept because the component's file name may be pointed elsewhere before the save.
        const std::string launched = component->FileName;
        if (c.renamed) {
            // Only the name changes and no file is made, so a Renamed.frm found later was written
            // by the save.
            component->FileName = dir.File("Renamed.frm");
        }
        component->Dirty = c.dirty;
        toolkit->QueueAnswers(c.answers);
        const std::size_t before = Asked(Kind::Message).size();
        window->aniSave_Click();

        const auto messages = Asked(Kind::Message);
        // A changed component costs one question and a changed file name another, so the fourth
        // case asks twice. In the fifth the first No already ends it, after one.
        ASSERT_EQ(messages.size(), before + c.questions);
        for (std::size_t i = before; i < messages.size(); ++i) {
            EXPECT_EQ(messages[i].Prompt, SaveQuestion);
            EXPECT_EQ(messages[i].Title, "Hey, Zelvo!");
            EXPECT_EQ(messages[i].Buttons, 308);
        }
        EXPECT_EQ(toolkit->AnswersLeft(), 0U);
        ExpectPointerRestored();
        EXPECT_EQ(window->Form.Closed(), c.saved);
        if (c.saved) {
            // The order matters: the environment must read the new file before it saves, or it
            // would write its old copy over it.
            EXPECT_EQ(component->Calls, (Strings{"Reload", "Save"}));
            // The fake read the file during the reload, so this shows that the window had written
            // it by then.
            EXPECT_EQ(component->TextAtReload, changed);
            EXPECT_EQ(testing_support::ReadBytes(component->FileName), changed);
        } else {
            EXPECT_TRUE(component->Calls.empty());
            EXPECT_FALSE(std::filesystem::exists(dir.File("Renamed.frm")));
            EXPECT_EQ(DestText(), changed);
        }
        // The file the window was launched on only changes when it is still the component's.
        EXPECT_EQ(testing_support::ReadBytes(launched), c.saved && !c.renamed ? changed : original);
        // The fourth case creates this file, and the two after it expect that it does not exist.
        std::filesystem::remove(dir.File("Renamed.frm"));
    }
}

TEST_F(SaveTest, SaveAsWritesElsewhereAndLeavesTheComponentAlone) {
    LaunchWithChange();
    const std::string copy = dir.File("Copy.frm");
    // Scripts a single answer, which the first dialog uses up. The second dialog finds none and
    // ends as cancelled.
    Script({Answer::File(copy)});
    window->btnSaveAs_Click();

    const auto saves = Asked(Kind::Save);
    ASSERT_EQ(saves.size(), 1U);
    EXPECT_EQ(saves[0].Filter, "VB4 Form Files(*.frm)|*.frm");
    EXPECT_EQ(saves[0].DefaultExt, "*.frm");
    EXPECT_EQ(saves[0].Title, "Save As");
    EXPECT_TRUE(saves[0].CancelError);
    EXPECT_EQ(testing_support::ReadBytes(copy), changed);
    EXPECT_EQ(testing_support::ReadBytes(component->FileName), original);
    // The window takes the chosen file as its destination from now on, which decides how a later
    // Save behaves.
    EXPECT_EQ(window->DestFileName, copy);
    EXPECT_EQ(window->Form.Caption, "Rivu Vado Zelvo [" + copy + "]");
    EXPECT_FALSE(window->Form.Closed());
    // The copy is not the component's file, so the environment has nothing to reload or save.
    EXPECT_TRUE(component->Calls.empty());
    ExpectPointerRestored();

    // Cancelling ends the command without a word and changes nothing.
    window->btnSaveAs_Click();
    EXPECT_EQ(Asked(Kind::Save).size(), 2U);
    EXPECT_TRUE(Asked(Kind::Message).empty());
    EXPECT_EQ(window->DestFileName, copy);
    EXPECT_FALSE(window->Form.Closed());
}

TEST_F(SaveTest, SaveAfterSaveAsAsksForAFileAgainAndClosesWhateverHappens) {
    struct Case {
        const char* name;
        Answer second;
        // Null when the second dialog is cancelled and so writes nothing.
        const char* written; // by the second dialog
    };
    const Case cases[] = {
        {"cancelled", Answer::CancelFile(), nullptr},
        {"another file", Answer::File(dir.File("Second.frm")), "Second.frm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchWithChange();
        // Both answers are queued at once: Save As takes First.frm and the Save after it takes the
        // second.
        Script({Answer::File(dir.File("First.frm")), c.second});
        window->btnSaveAs_Click();
        // Earlier dialogs stay on record: the count here is 1 in the first case and 3 in the
        // second.
        const std::size_t before = Asked(Kind::Save).size();
        window->aniSave_Click();

        EXPECT_EQ(Asked(Kind::Save).size(), before + 1);
        EXPECT_TRUE(window->Form.Closed());
        EXPECT_TRUE(component->Calls.empty());
        EXPECT_TRUE(Asked(Kind::Message).empty());
        EXPECT_EQ(testing_support::ReadBytes(component->FileName), original);
        if (c.written != nullptr) {
            EXPECT_EQ(testing_support::ReadBytes(dir.File(c.written)), changed);
        }
        ExpectPointerRestored();
    }
}

TEST_F(CopyWindowTest, SaveAsOffersTheDestinationsKindOfFile) {
    Launch("tmplLog.cls", "Ledger.cls");
    // Nothing is scripted, so the dialog ends as cancelled. The caption therefore still shows the
    // module's name from the launch and not a path.
    window->btnSaveAs_Click();
    const auto saves = Asked(Kind::Save);
    ASSERT_EQ(saves.size(), 1U);
    EXPECT_EQ(saves[0].Filter, "VB4 Class Files(*.cls)|*.cls");
    EXPECT_EQ(saves[0].DefaultExt, "*.cls");
    EXPECT_EQ(window->Form.Caption, "Rivu Vado Zelvo [clsLedger]");
}

struct CancelKey {
    const char* name;
    void (zelvo::frmCopy::*press)();
};

class CancelKeyTest : public SaveTest, public testing::WithParamInterface<CancelKey> {};

// Enter presses the default button and Escape the cancel button: Cancel, both.
TEST_P(CancelKeyTest, CancelsWithoutSavingAndTheClosedWindowIgnoresEvents) {
    LaunchWithChange();
    EXPECT_TRUE(window->btnCancel.Default);
    EXPECT_TRUE(window->btnCancel.Cancel);
    ((*window).*GetParam().press)();

    EXPECT_TRUE(window->Form.Closed());
    EXPECT_FALSE(window->Form.Shown());
    EXPECT_EQ(window->gSourceTemplate, nullptr);
    EXPECT_EQ(window->VBInterface, nullptr);
    EXPECT_EQ(testing_support::ReadBytes(component->FileName), original);
    EXPECT_TRUE(component->Calls.empty());

    const std::size_t asked = toolkit->Requests().size();
    Script({Answer::File(dir.File("Late.frm"))});
    window->aniSave_Click();
    window->btnSaveAs_Click();
    window->Frame2_DragDrop();
    window->Form_HelpPressed();
    EXPECT_EQ(toolkit->Requests().size(), asked);
    EXPECT_EQ(toolkit->AnswersLeft(), 1U);
    EXPECT_TRUE(component->Calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, CancelKeyTest,
                         testing::Values(CancelKey{"Enter", &zelvo::frmCopy::Form_EnterPressed},
                                         CancelKey{"Escape", &zelvo::frmCopy::Form_EscapePressed}),
                         [](const testing::TestParamInfo<CancelKey>& key) {
                             return std::string(key.param.name);
                         });

} // namespace
} // namespace copytool_test

namespace copytool_test {
namespace {

TEST_F(SaveTest, SaveAsStartsAtTheDestinationWithItsNameAndAsksBeforeReplacingAFile) {
    LaunchWithChange();
    // The open dialog left the template's path in the dialog's name.
    ASSERT_EQ(window->ComDlg.FileName, dir.File("tmplWidgets.frm"));
    Script({Answer::File(dir.File("Elsewhere.frm"))});
    window->btnSaveAs_Click();
    window->btnSaveAs_Click();

    const auto saves = Asked(Kind::Save);
    ASSERT_EQ(saves.size(), 2U);
    EXPECT_EQ(saves[0].InitDir, dir.path().string());
    EXPECT_EQ(saves[0].Default, "Orders.frm");
    EXPECT_EQ(saves[0].Flags, zelvo::cdl::OFNOverwritePrompt);
    // Then at the file it saved to.
    EXPECT_EQ(saves[1].Default, "Elsewhere.frm");
    EXPECT_EQ(saves[1].Flags, zelvo::cdl::OFNOverwritePrompt);
}

// Save after a Save As runs Save As again: a cancelled dialog closes the window, but a write that
// fails is reported and leaves the window open with its copies, as Save As itself does.
TEST_F(SaveTest, ACopyThatCannotBeWrittenIsReportedAndTheWindowKeepsIt) {
    const struct {
        const char* name;
        bool afterSaveAs; // else the Save As button alone
    } cases[] = {{"Save after a Save As", true}, {"Save As", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchWithChange();
        if (c.afterSaveAs) {
            Script({Answer::File(dir.File("First.frm"))});
            window->btnSaveAs_Click();
            // Copies made after that Save As are held nowhere else.
            PickSource("Private Sub cmdGo_Click()");
            window->Frame2_DragDrop();
        }
        const std::string held = DestText();
        const std::size_t before = Asked(Kind::Message).size();
        Script({Answer::File(dir.File("missing/Orders.frm"))});
        if (c.afterSaveAs) {
            window->aniSave_Click();
        } else {
            window->btnSaveAs_Click();
        }

        const auto messages = Asked(Kind::Message);
        ASSERT_EQ(messages.size(), before + 1);
        EXPECT_EQ(messages.back().Prompt,
                  "Run-time Error :Path not found\rSource :Zelvo.clsModule.SaveFile");
        EXPECT_FALSE(window->Form.Closed());
        EXPECT_EQ(DestText(), held);
        EXPECT_TRUE(window->HasUnsavedChanges());
        EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
        EXPECT_TRUE(component->Calls.empty());
        ExpectPointerRestored();
    }
}

// A safety copy left by a save that was cut short stops every save of its file; the window says
// so in the refusal's words, which name both files, and keeps its copies.
TEST_F(SaveTest, AFileWhoseLastSaveWasCutShortIsRefusedInWordsThatNameBothFiles) {
    LaunchWithChange();
    const std::string file = component->FileName;
    const std::string copy = dir.File(".Orders.frm.zelvo-old");
    testing_support::WriteBytes(copy, original);
    const std::size_t before = Asked(Kind::Message).size();
    window->aniSave_Click();

    const auto messages = Asked(Kind::Message);
    ASSERT_EQ(messages.size(), before + 1);
    EXPECT_EQ(messages.back().Title, "Hey, Zelvo!");
    EXPECT_EQ(messages.back().Prompt,
              file + ": a save of it was cut short, and " + copy +
                  " holds its text from before; compare the two, keep the right one as " + file +
                  " and remove " + copy + "; nothing written");
    EXPECT_FALSE(window->Form.Closed());
    EXPECT_TRUE(window->HasUnsavedChanges());
    EXPECT_EQ(testing_support::ReadBytes(file), original);
    ExpectPointerRestored();
}

// A save takes the layout the environment names: with each file's own kept, a file of LF lines
// gets nothing but the lines the copy adds, ended as its own.
TEST_F(SaveTest, SaveKeepsTheFilesOwnLayoutWhenTheEnvironmentSaysSo) {
    std::string lines = Fixture("Orders.frm");
    for (std::size_t at = lines.find("\r\n"); at != std::string::npos;
         at = lines.find("\r\n", at)) {
        lines.erase(at, 1);
    }
    const std::string dest = dir.File("Orders.frm");
    testing_support::WriteBytes(dest, lines);
    component->Layout = zelvo::ModuleLayout::Kept;
    OpenWindow(Copy("tmplWidgets.frm"), dest);
    PickSource("Public Sub Announce()");
    window->Frame2_DragDrop();
    window->aniSave_Click();

    ASSERT_TRUE(window->Form.Closed());
    const std::string saved = testing_support::ReadBytes(dest);
    EXPECT_TRUE(saved.starts_with(lines)) << saved;
    EXPECT_NE(saved.find("\nPublic Sub Announce()\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find('\r'), std::string::npos) << saved;
}

TEST_F(SaveTest, SaveAsksBeforeOverwritingAFileChangedSinceTheWindowReadIt) {
    const struct {
        const char* name;
        std::int16_t answer;
    } cases[] = {{"overwrite", mb::Yes}, {"read it again", mb::No}, {"cancel", mb::Cancel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchWithChange();
        const std::string edited = EditByHand();
        const std::size_t before = Asked(Kind::Message).size();
        toolkit->QueueAnswers(std::vector<std::int16_t>{c.answer});
        window->aniSave_Click();

        const auto messages = Asked(Kind::Message);
        ASSERT_EQ(messages.size(), before + 1);
        EXPECT_EQ(messages.back().Prompt, ChangedQuestion(component->FileName));
        EXPECT_EQ(messages.back().Title, "Hey, Zelvo!");
        EXPECT_EQ(messages.back().Buttons, ChangedButtons);
        ExpectPointerRestored();
        if (c.answer == mb::Yes) {
            EXPECT_EQ(testing_support::ReadBytes(component->FileName), changed);
            EXPECT_EQ(component->Calls, (Strings{"Reload", "Save"}));
            EXPECT_TRUE(window->Form.Closed());
            continue;
        }
        EXPECT_EQ(testing_support::ReadBytes(component->FileName), edited);
        EXPECT_TRUE(component->Calls.empty());
        EXPECT_FALSE(window->Form.Closed());
        // Read again, the window shows the file as it is and holds nothing to save.
        EXPECT_EQ(Lists("Public Sub ByHand()"), c.answer == mb::No);
        EXPECT_EQ(Lists("Public Sub Announce()"), c.answer == mb::Cancel);
        EXPECT_EQ(window->HasUnsavedChanges(), c.answer == mb::Cancel);
        if (c.answer == mb::No) {
            // What the window writes now keeps the hand edit, without another question.
            window->Frame2_DragDrop();
            window->aniSave_Click();
            EXPECT_EQ(Asked(Kind::Message).size(), before + 1);
            const std::string saved = testing_support::ReadBytes(component->FileName);
            EXPECT_NE(saved.find("Public Sub ByHand()"), std::string::npos);
            EXPECT_NE(saved.find("Public Sub Announce()"), std::string::npos);
        }
    }
}

TEST_F(SaveTest, SaveAsOntoTheComponentsOwnFileIsASave) {
    const struct {
        const char* name;
        bool editedByHand;
    } cases[] = {{"unchanged", false}, {"changed since it was read", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchWithChange();
        const std::string edited = c.editedByHand ? EditByHand() : original;
        const std::size_t before = Asked(Kind::Message).size();
        // The file's name as the dialog gives it, another spelling of the same path.
        Script({Answer::File(dir.File("./Orders.frm"))});
        if (c.editedByHand) {
            Script({Answer::Button(mb::Cancel)});
        }
        window->btnSaveAs_Click();

        const auto messages = Asked(Kind::Message);
        if (c.editedByHand) {
            ASSERT_EQ(messages.size(), before + 1);
            EXPECT_EQ(messages.back().Prompt, ChangedQuestion(component->FileName));
            EXPECT_EQ(testing_support::ReadBytes(component->FileName), edited);
            EXPECT_FALSE(window->Form.Closed());
            EXPECT_TRUE(component->Calls.empty());
        } else {
            EXPECT_EQ(messages.size(), before);
            EXPECT_EQ(testing_support::ReadBytes(component->FileName), changed);
            EXPECT_EQ(component->Calls, (Strings{"Reload", "Save"}));
            EXPECT_TRUE(window->Form.Closed());
        }
        EXPECT_EQ(toolkit->AnswersLeft(), 0U);
    }
}

// While another program holds the file's lock, the save waits with the wait cursor; after a
// second a message names the file and offers to wait for it or to give up.
// Waiting is asked about again while the lock stays, so the window never hangs on it.
TEST_F(SaveTest, ALockHeldElsewhereIsWaitedForOrGivenUp) {
    const struct {
        const char* name;
        std::int16_t answer;
        std::size_t keptFor;
    } cases[] = {
        {"give up", mb::Cancel, 0},
        {"wait", mb::Retry, 0},
        {"wait while it stays held, then give up", mb::Cancel, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int16_t answer = c.answer;
        LaunchWithChange();
        auto letting = std::make_shared<LockLettingToolkit>();
        letting->held.emplace(component->FileName);
        letting->answer = answer;
        letting->keptFor = c.keptFor;
        {
            const zelvo::ToolkitScope asking(letting);
            window->aniSave_Click();
        }
        ASSERT_EQ(letting->asked.size(), c.keptFor + 1);
        for (const auto& [prompt, buttons] : letting->asked) {
            EXPECT_EQ(prompt, LockedQuestion(component->FileName));
            EXPECT_EQ(buttons, mb::RetryCancel + mb::Exclamation);
        }
        EXPECT_EQ(letting->MousePointer(), zelvo::pointer::Default);
        const bool waited = answer == mb::Retry;
        EXPECT_EQ(testing_support::ReadBytes(component->FileName), waited ? changed : original);
        EXPECT_EQ(window->Form.Closed(), waited);
        EXPECT_EQ(component->Calls, (waited ? Strings{"Reload", "Save"} : Strings{}));
    }
}

} // namespace
} // namespace copytool_test
