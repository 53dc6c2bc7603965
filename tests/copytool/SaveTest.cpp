// Save, Save As and Cancel: what is written where, what the environment is asked, and when the
// window closes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "CopyWindowTestSupport.h"

namespace copytool_test {
namespace {

using Strings = std::vector<std::string>;
using Kind = Request::Kind;
namespace mb = zelvo::mb;

constexpr const char* SaveQuestion =
    "Module has changed since the last time I looked,\rAre You Sure I Should Save My Module?";

class SaveTest : public CopyWindowTest {
protected:
    // A fresh window on fresh files whose destination holds one copied procedure, so that any
    // save shows.
    void LaunchWithChange() {
        window = std::make_shared<zelvo::frmCopy>();
        component = std::make_shared<FakeComponent>();
        Launch("tmplWidgets.frm", "Orders.frm");
        PickSource("Public Sub Announce()");
        window->Frame2_DragDrop();
        changed = DestText();
        original = testing_support::ReadBytes(component->FileName);
        ASSERT_NE(changed, original);
    }

    std::string changed;
    std::string original;
};

TEST_F(SaveTest, SaveAsksWhenTheComponentChangedAndWritesItsPresentFile) {
    struct Case {
        const char* name;
        bool dirty;
        bool renamed;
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
        const std::string launched = component->FileName;
        if (c.renamed) {
            component->FileName = dir.File("Renamed.frm");
        }
        component->Dirty = c.dirty;
        toolkit->QueueAnswers(c.answers);
        const std::size_t before = Asked(Kind::Message).size();
        window->aniSave_Click();

        const auto messages = Asked(Kind::Message);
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
            EXPECT_EQ(component->Calls, (Strings{"Reload", "Save"}));
            EXPECT_EQ(component->TextAtReload, changed);
            EXPECT_EQ(testing_support::ReadBytes(component->FileName), changed);
        } else {
            EXPECT_TRUE(component->Calls.empty());
            EXPECT_FALSE(std::filesystem::exists(dir.File("Renamed.frm")));
            EXPECT_EQ(DestText(), changed);
        }
        // The file the window was launched on only changes when it is still the component's.
        EXPECT_EQ(testing_support::ReadBytes(launched), c.saved && !c.renamed ? changed : original);
        std::filesystem::remove(dir.File("Renamed.frm"));
    }
}

TEST_F(SaveTest, SaveAsWritesElsewhereAndLeavesTheComponentAlone) {
    LaunchWithChange();
    const std::string copy = dir.File("Copy.frm");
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
    EXPECT_EQ(window->DestFileName, copy);
    EXPECT_EQ(window->Form.Caption, "Rivu Vado Zelvo [" + copy + "]");
    EXPECT_FALSE(window->Form.Closed());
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
        const char* written; // by the second dialog
    };
    const Case cases[] = {
        {"cancelled", Answer::CancelFile(), nullptr},
        {"another file", Answer::File(dir.File("Second.frm")), "Second.frm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchWithChange();
        Script({Answer::File(dir.File("First.frm")), c.second});
        window->btnSaveAs_Click();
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
