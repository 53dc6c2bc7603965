// "Generate Form" end to end: the Save dialog, the file written, the question to add it to the
// project, and how each failure or cancel ends the click.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GenerateFixture.h"
#include "headless/HostApplication.h"
#include "headless/HostProject.h"
#include "platform/Environment.h"
#include "vbrt/ErrorDescriptions.h"
#include "vbrt/FileLock.h"

namespace formgen_test {
namespace {

using Strings = std::vector<std::string>;
using Kind = Request::Kind;
namespace mb = zelvo::mb;

constexpr const char* AddQuestion = "Would you like me to add the\rnew form to your project?";
constexpr const char* ProjectLines = "Class=Account; genAccount.cls\r\nName=\"Bank\"\r\n";

// The adapter as the window reaches it: the environment whose active project is a real project
// file in the test's folder.
class HostAdapter final : public zelvo::DesignerAdapter {
public:
    explicit HostAdapter(std::shared_ptr<zelvo::Application> ide) : ide_(std::move(ide)) {}
    std::shared_ptr<zelvo::Application> VBIDE() const override { return ide_; }

private:
    std::shared_ptr<zelvo::Application> ide_;
};

class GenerateClickTest : public GenerateTest {
protected:
    // Opens the window on the class with a project behind it whose file holds these lines.
    void Launch(const std::string& className, const std::string& projectLines = ProjectLines) {
        projectFile = dir.File("Bank.vbp");
        testing_support::WriteBytes(projectFile, projectLines);
        auto ide = std::make_shared<zelvo::headless::HostApplication>();
        ide->SetActiveProject(std::make_shared<zelvo::headless::HostProject>(projectFile));
        window->VBInterface = std::make_shared<HostAdapter>(ide);
        ASSERT_NO_FATAL_FAILURE(Open(className));
        ASSERT_FALSE(window->Form.Closed());
    }

    void Script(std::initializer_list<Answer> answers) {
        toolkit->QueueScript(std::vector<Answer>(answers));
    }

    std::string FormFile() const { return dir.File("frmAccount.frm"); }

    // The wait cursor was shown over the whole program and the default one is back.
    void ExpectPointersRestored() const {
        const auto& pointers = toolkit->PointersSet();
        ASSERT_FALSE(pointers.empty());
        EXPECT_NE(std::find(pointers.begin(), pointers.end(), zelvo::pointer::Hourglass),
                  pointers.end());
        EXPECT_EQ(pointers.back(), zelvo::pointer::Default);
        EXPECT_EQ(window->Form.MousePointer(), zelvo::pointer::Default);
    }

    std::string projectFile;
};

TEST_F(GenerateClickTest, SavesWhereTheUserSaysAndLeavesItOutOfTheProjectOnNo) {
    Launch("genAccount.cls");
    PickProperties({"Balance"});
    Script({Answer::File(FormFile()), Answer::Button(mb::No)});
    window->AniPushButton1_Click();

    // The new form's picture, before the Save dialog asks for its file's name.
    ASSERT_GE(toolkit->Requests().size(), 2U);
    EXPECT_EQ(toolkit->Requests()[0].Asked, Kind::Picture);
    EXPECT_EQ(toolkit->Requests()[0].Title, "frmAccount");
    EXPECT_EQ(toolkit->Requests()[1].Asked, Kind::Save);
    const auto saves = Asked(Kind::Save);
    ASSERT_EQ(saves.size(), 1U);
    // The class module's folder, and no name of the dialog's own.
    EXPECT_EQ(saves[0].InitDir, dir.path().string());
    EXPECT_EQ(saves[0].Default, "");
    EXPECT_EQ(saves[0].DefaultExt, ".frm");
    EXPECT_EQ(saves[0].Filter, "Visual Basic Forms(*.frm)|*.frm");
    EXPECT_EQ(saves[0].Flags, zelvo::cdl::OFNOverwritePrompt);
    EXPECT_TRUE(saves[0].CancelError);

    const auto messages = Asked(Kind::Message);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].Prompt, AddQuestion);
    EXPECT_EQ(messages[0].Buttons, mb::YesNo);
    EXPECT_EQ(messages[0].Title, "Zelvo:");

    const std::string written = testing_support::ReadBytes(FormFile());
    EXPECT_TRUE(written.starts_with("VERSION 4.00\r\nBegin VB.Form frmAccount\r\n"));
    EXPECT_NE(written.find("\r\n     BalanceVal = gBase.Balance\r\n"), std::string::npos);
    EXPECT_EQ(testing_support::ReadBytes(projectFile), ProjectLines);
    EXPECT_TRUE(window->Form.Closed());
    EXPECT_EQ(toolkit->AnswersLeft(), 0U);
    ExpectPointersRestored();
}

TEST_F(GenerateClickTest, YesAddsTheFormToTheProject) {
    Launch("genAccount.cls");
    Script({Answer::File(FormFile()), Answer::Button(mb::Yes)});
    window->AniPushButton1_Click();

    EXPECT_EQ(testing_support::ReadBytes(projectFile),
              "Class=Account; genAccount.cls\r\nForm=frmAccount.frm\r\nName=\"Bank\"\r\n");
    zelvo::headless::HostProject reread(projectFile);
    ASSERT_EQ(reread.Components().size(), 2U);
    EXPECT_EQ(reread.Components()[1]->Name(), "frmAccount");
    EXPECT_TRUE(window->Form.Closed());
    EXPECT_EQ(Asked(Kind::Message).size(), 1U);
}

TEST_F(GenerateClickTest, ACancelledOrEmptySaveClosesSilentlyAndWritesNothing) {
    for (const Answer& answer : {Answer::CancelFile(), Answer::File("")}) {
        SCOPED_TRACE(answer.Chosen ? "no file name" : "cancelled");
        window = std::make_shared<zelvo::frmDesigner>();
        Launch("genAccount.cls");
        PickProperties({"Balance"});
        Script({answer});
        window->AniPushButton1_Click();

        EXPECT_TRUE(window->Form.Closed());
        EXPECT_TRUE(Asked(Kind::Message).empty());
        EXPECT_EQ(Files(), (Strings{"Bank.vbp", "genAccount.cls"}));
        ExpectPointersRestored();
    }
}

// A property named like a template control, which the engine refuses, and one named like the
// template's object variable, which the generator refuses before anything is saved.
class CollisionTest : public GenerateClickTest, public testing::WithParamInterface<const char*> {};

TEST_P(CollisionTest, KeepsTheWindowWritesNothingAndLetsTheUserTryAgain) {
    const std::string property = GetParam();
    Launch("genCollide.cls");
    PickProperties({property});
    window->AniPushButton1_Click();

    const auto messages = Asked(Kind::Message);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].Prompt, "There's already one of these here,\rso I'll leave it alone.");
    EXPECT_EQ(messages[0].Title, "Hey, Zelvo!");
    // A form not generated is not shown.
    EXPECT_TRUE(Asked(Kind::Picture).empty());
    EXPECT_TRUE(Asked(Kind::Save).empty());
    EXPECT_FALSE(window->Form.Closed());
    ASSERT_EQ(window->lstSelectedProp.ListCount(), 1);
    EXPECT_EQ(window->lstSelectedProp.List(0), property);
    // The member that collides is the one selected, for the user to take out or rename.
    EXPECT_TRUE(window->lstSelectedProp.Selected(0));
    EXPECT_EQ(Files(), (Strings{"Bank.vbp", "genCollide.cls"}));
    ExpectPointersRestored();

    window->btnRemAll_Click();
    const std::string formFile = dir.File("frmCollide.frm");
    Script({Answer::File(formFile), Answer::Button(mb::No)});
    window->AniPushButton1_Click();
    EXPECT_TRUE(window->Form.Closed());
    EXPECT_TRUE(testing_support::ReadBytes(formFile).starts_with(
        "VERSION 4.00\r\nBegin VB.Form frmCollide\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Properties, CollisionTest, testing::Values("pctMethods", "gBase"));

TEST_F(GenerateClickTest, AFormTheProjectCannotTakeStaysSavedAndTheWindowCloses) {
    // The project lists the file already: the environment refuses to add it again.
    const std::string lines = "Class=Account; genAccount.cls\r\nForm=frmAccount.frm\r\n";
    Launch("genAccount.cls", lines);
    Script({Answer::File(FormFile()), Answer::Button(mb::Yes)});
    window->AniPushButton1_Click();

    const auto messages = Asked(Kind::Message);
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_EQ(messages[1].Prompt, "VB can't add your file.\rCheck your project for conflicts.");
    EXPECT_EQ(messages[1].Title, "Hey, Zelvo!");
    EXPECT_TRUE(window->Form.Closed());
    EXPECT_TRUE(testing_support::ReadBytes(FormFile())
                    .starts_with("VERSION 4.00\r\nBegin VB.Form frmAccount"));
    EXPECT_EQ(testing_support::ReadBytes(projectFile), lines);
    ExpectPointersRestored();
}

// The new form's file is written under its lock, as every save: while another program holds it
// (here the folder's, the file not being there yet), giving up writes nothing and leaves the
// window open for another try.
TEST_F(GenerateClickTest, GivingUpOnALockHeldElsewhereWritesNothingAndKeepsTheWindow) {
    Launch("genAccount.cls");
    PickProperties({"Balance"});
    const zelvo::vbrt::FileLock held(FormFile());
    Script({Answer::File(FormFile()), Answer::Button(mb::Cancel)});
    window->AniPushButton1_Click();

    ASSERT_FALSE(toolkit->Requests().empty());
    const Request& asked = toolkit->Requests().back();
    EXPECT_EQ(asked.Asked, Kind::Message);
    EXPECT_EQ(asked.Prompt, FormFile() + "\ris locked by another program.\rRetry waits for it a "
                                         "little longer; Cancel saves nothing.");
    EXPECT_EQ(asked.Buttons, mb::RetryCancel + mb::Exclamation);
    EXPECT_FALSE(std::filesystem::exists(FormFile()));
    EXPECT_FALSE(window->Form.Closed());
    EXPECT_EQ(toolkit->AnswersLeft(), 0U);
    ExpectPointersRestored();
}

// A form file whose last save was cut short keeps its safety copy: the new form is refused in
// the refusal's words, and the window stays for another try.
TEST_F(GenerateClickTest, AFormFileWhoseLastSaveWasCutShortIsRefusedAndTheWindowStays) {
    Launch("genAccount.cls");
    PickProperties({"Balance"});
    const std::string file = FormFile();
    const std::string copy = dir.File(".frmAccount.frm.zelvo-old");
    testing_support::WriteBytes(file, "old form");
    testing_support::WriteBytes(copy, "older form");
    Script({Answer::File(file)});
    window->AniPushButton1_Click();

    const auto messages = Asked(Kind::Message);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().Title, "Hey, Zelvo!");
    EXPECT_EQ(messages.back().Prompt.rfind(file + ": a save of it was cut short, and " + copy, 0),
              0U)
        << messages.back().Prompt;
    EXPECT_EQ(testing_support::ReadBytes(file), "old form");
    EXPECT_FALSE(window->Form.Closed());
    ExpectPointersRestored();
}

TEST_F(GenerateClickTest, AnErrorRaisedWithoutASourceIsReportedUnderTheProjectsName) {
    Launch("genAccount.cls");
    // The dialog fails as the platform does for a call it cannot take: no source of its own.
    Script({Answer::Text("not a file name")});
    window->AniPushButton1_Click();

    const auto messages = Asked(Kind::Message);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].Prompt,
              "Run-time Error :" +
                  std::string(zelvo::vbrt::StandardDescription(zelvo::vbrt::err::InvalidArgument)) +
                  "\rSource :Zlv32");
    EXPECT_TRUE(window->Form.Closed());
    ExpectPointersRestored();
}

} // namespace
} // namespace formgen_test
