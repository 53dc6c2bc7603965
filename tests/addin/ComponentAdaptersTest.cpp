// The tools' adapters over a copy of the sample project in a temporary folder, with the copy
// tool's real window and the headless toolkit answering from its script.
#include "addin/clsPFInterface.h"
#include "addin/clsVeltCopyInterface.h"

#include "SampleProjectFixture.h"
#include "TestSupport.h"
#include "copytool/frmCopy.h"
#include "headless/HeadlessToolkit.h"
#include "headless/HostApplication.h"
#include "headless/HostComponent.h"
#include "platform/Toolkit.h"
#include "template/clsTemplate.h"
#include "vbrt/Error.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using addin_test::SaveQuestion;
using testing_support::ReadBytes;
using testing_support::WriteBytes;
using zelvo::headless::Answer;
using zelvo::headless::HostApplication;
using zelvo::headless::HostComponent;
using zelvo::headless::Request;
namespace err = zelvo::vbrt::err;
namespace mb = zelvo::mb;

// The tests compare this expected request with what the toolkit recorded, so the title and filter
// have to match the adapter's own wording character by character. With CancelError set, a
// cancelled dialog comes back as an error instead of as an empty file name.
Request TemplateDialog() {
    Request asked;
    asked.Asked = Request::Kind::Open;
    asked.Title = "Open a Source Form or Class";
    asked.Filter = "VB4 Files(*.cls;*.frm)|*.cls;*.frm";
    asked.CancelError = true;
    return asked;
}

// The prompt is the whole text of the message box: ReportError joins its two lines with a single
// carriage return, so an expected prompt is written as "first line\rsecond line".
Request Reported(const std::string& prompt, const std::string& title) {
    return addin_test::Message(prompt, title, mb::Exclamation);
}

// A component the environment has never saved: named by its (empty) file name, and saved where
// the environment lets the user choose, here the path given.
class NewComponent : public HostComponent {
public:
    // The base class gets an empty file name, which is what makes the component count as never
    // saved; the chosen path stays out of sight until SaveAs is called without a name.
    explicit NewComponent(std::string chosen)
        : HostComponent(std::string()), chosen_(std::move(chosen)) {}
    // An empty name stands for the user's choice in the environment's dialog and is replaced by
    // the chosen path; a name that is given goes through unchanged. The view on the member stays
    // valid because the component outlives the call.
    void SaveAs(std::string_view fileName, std::int16_t& flag) override {
        HostComponent::SaveAs(fileName.empty() ? std::string_view(chosen_) : fileName, flag);
    }

private:
    std::string chosen_;
};

// A project whose only selected component is the one given.
class SelectionOf : public zelvo::Project {
public:
    explicit SelectionOf(std::shared_ptr<zelvo::Component> component)
        : component_(std::move(component)) {}
    // The selection has exactly one element, at index 0. Any other index raises the same error as
    // a selection without that element.
    std::shared_ptr<zelvo::Component> SelectedComponents(std::int16_t index) const override {
        if (index != 0) {
            zelvo::vbrt::Raise(err::SubscriptOutOfRange);
        }
        return component_;
    }
    // Adding a file fails every time, so a test that came to this call by mistake would meet an
    // error instead of passing quietly.
    void AddFile(std::string_view) override { zelvo::vbrt::Raise(err::CannotAddFile); }
    void AddToolboxProgID(std::string_view, const std::optional<std::string>&) override {}

private:
    std::shared_ptr<zelvo::Component> component_;
};

// The environment with that project active.
class ApplicationWith : public HostApplication {
public:
    explicit ApplicationWith(std::shared_ptr<zelvo::Project> project)
        : project_(std::move(project)) {}
    // The override answers the project given at construction, whatever project the base class has
    // been told is active.
    std::shared_ptr<zelvo::Project> ActiveProject() const override { return project_; }

private:
    std::shared_ptr<zelvo::Project> project_;
};

// A test selects a component, queues the answers the user would give, clicks an adapter and then
// checks three records: the toolkit's requests, the windows caught by the presenter and the bytes
// of the files. The answers must be queued before the click, because the dialogs are answered
// while the click is still running.
class ComponentAdaptersTest : public addin_test::SampleProjectFixture {
protected:
    // Both adapters work in the same environment, so one Select call sets the component for either
    // of them. A test that needs another environment replaces gVBIDE before it clicks.
    ComponentAdaptersTest() {
        copyTool_->gVBIDE = application_;
        generator_->gVBIDE = application_;
    }

    // The answers are listed in the order in which the dialogs will ask for them: for a changed
    // component, first the button of the save question, then the template file.
    void Script(std::initializer_list<Answer> answers) {
        toolkit->QueueScript(std::vector<Answer>(answers));
    }
    // The one window opened, closed or not.
    std::shared_ptr<zelvo::frmCopy> Window() const {
        // The count is checked with EXPECT because ASSERT returns without a value and cannot stand
        // in a function that answers one. With no window the answer is null, so callers assert on
        // it before they use it. A test that clicks several times clears windows_ in between, or
        // the count is no longer one.
        EXPECT_EQ(windows_.size(), 1U);
        return windows_.empty() ? nullptr : windows_.front();
    }
    // The hourglass was shown and the normal pointer is back.
    void ExpectPointerRestored() const {
        // The assertion guards front() on an empty record. It leaves only this helper, not the
        // test that called it.
        ASSERT_FALSE(toolkit->PointersSet().empty());
        // The first pointer set has to be the hourglass, and the one in force at the end has to be
        // the default; pointers set in between are not looked at.
        EXPECT_EQ(toolkit->PointersSet().front(), zelvo::pointer::Hourglass);
        EXPECT_EQ(toolkit->MousePointer(), zelvo::pointer::Default);
    }

    std::shared_ptr<zelvo::clsVeltCopyInterface> copyTool_ =
        std::make_shared<zelvo::clsVeltCopyInterface>();
    std::shared_ptr<zelvo::clsPFInterface> generator_ = std::make_shared<zelvo::clsPFInterface>();
    // Declared before the presenter, whose lambda writes to it: members are destroyed in reverse,
    // so the presenter is taken out again before this list goes.
    std::vector<std::shared_ptr<zelvo::frmCopy>> windows_;
    // The host's presenter keeps each window the adapter shows.
    zelvo::PresenterScope<zelvo::frmCopy> presenter_{
        [this](const std::shared_ptr<zelvo::frmCopy>& window) {
            // The shared pointer kept here lets a test look at a window after it has closed. Show
            // calls the presenter each time it leaves the window shown, so showing one window
            // twice would put it in the list twice.
            windows_.push_back(window);
        }};
};

TEST_F(ComponentAdaptersTest, ASavedUnchangedComponentOpensTheWindowWithoutAQuestion) {
    const auto component = Select("frmSample.frm");
    const std::string before = ReadBytes(dir.File("frmSample.frm"));
    // One answer is enough: the component is unchanged and has a file, so no save question comes
    // before the template dialog.
    Script({Answer::File(dir.File("tmplButtons.frm"))});
    copyTool_->AfterClick();

    // Comparing the whole list, and not just its last entry, is what proves that no question and
    // no message box came up.
    EXPECT_EQ(toolkit->Requests(), std::vector<Request>{TemplateDialog()});
    const auto window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Form.Shown());
    EXPECT_EQ(window->Form.Caption, "Rivu Vado Zelvo [frmSample]");
    EXPECT_EQ(window->SourceFileName, dir.File("tmplButtons.frm"));
    EXPECT_EQ(window->DestFileName, dir.File("frmSample.frm"));
    // The window keeps the adapter as it stood at the click, on this component.
    ASSERT_NE(window->VBInterface, nullptr);
    EXPECT_EQ(window->VBInterface->CompFileName(), dir.File("frmSample.frm"));
    EXPECT_EQ(window->gSourceTemplate->gActiveProject, project_);
    EXPECT_EQ(copyTool_->gActiveProject, project_);
    EXPECT_EQ(copyTool_->CompFileName(), dir.File("frmSample.frm"));
    EXPECT_FALSE(copyTool_->CompDirty());
    // Opening the window only reads: the component's file keeps its bytes until the user saves.
    EXPECT_EQ(ReadBytes(dir.File("frmSample.frm")), before);
    EXPECT_FALSE(component->IsDirty());
    ExpectPointerRestored();
}

TEST_F(ComponentAdaptersTest, AChangedComponentIsSavedOnYesAndTheWindowWorksOnTheSavedFile) {
    const auto component = Select("frmSample.frm");
    const std::string edited =
        component->Text() + "\r\nPublic Sub AddedInTheEditor()\r\nEnd Sub\r\n";
    // EditText changes the text in the environment only and leaves the component dirty; the file
    // still holds the old text, which is why the click has to ask.
    component->EditText(edited);
    Script({Answer::Button(mb::Yes), Answer::File(dir.File("tmplButtons.frm"))});
    copyTool_->AfterClick();

    EXPECT_EQ(toolkit->Requests(), (std::vector<Request>{SaveQuestion, TemplateDialog()}));
    EXPECT_EQ(ReadBytes(dir.File("frmSample.frm")), edited);
    EXPECT_FALSE(component->IsDirty());
    const auto window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->Form.Closed());
    const auto& destination = window->lstDestForm;
    // Stops the test on an empty list, where the next line would ask for index -1.
    ASSERT_GT(destination.ListCount(), 0);
    // The last entry is at ListCount - 1, so index 3 of 4 entries. The subtraction yields an int,
    // hence the cast back to the 16-bit index. Finding the new procedure here shows that the
    // window read the file after it was saved, not before.
    EXPECT_EQ(destination.List(static_cast<std::int16_t>(destination.ListCount() - 1)),
              "Public Sub AddedInTheEditor()");
    ExpectPointerRestored();
}

TEST_F(ComponentAdaptersTest, AnythingButYesClosesTheWindowAndChangesNothing) {
    for (const std::int16_t answer : {mb::No, mb::Cancel}) {
        SCOPED_TRACE(answer);
        // Drops the window of the previous answer, so that Window() again counts just one.
        windows_.clear();
        const auto component = Select("frmSample.frm");
        const std::string before = ReadBytes(dir.File("frmSample.frm"));
        // Marks the component changed without touching its text, so any difference in the file
        // afterwards could only come from an unwanted save.
        component->MarkDirty(true);
        // The toolkit's record goes on growing through both rounds, so each round measures from
        // the count it starts with.
        const auto asked = toolkit->Requests().size();
        Script({Answer::Button(answer)});
        copyTool_->AfterClick();

        ASSERT_EQ(toolkit->Requests().size(), asked + 1) << "no template dialog";
        EXPECT_EQ(toolkit->Requests().back(), SaveQuestion);
        const auto window = Window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->Form.Closed());
        // The window refused at the question holds no adapter, unlike one that opened for work.
        EXPECT_EQ(window->VBInterface, nullptr);
        EXPECT_EQ(ReadBytes(dir.File("frmSample.frm")), before);
        EXPECT_TRUE(component->IsDirty());
        ExpectPointerRestored();
    }
}

TEST_F(ComponentAdaptersTest, ANeverSavedComponentIsAskedForAndWorkedOnUnderItsNewFileName) {
    // Unchanged, but with no file of its own: the question comes all the same.
    const std::string chosen = dir.File("frmNew.frm");
    const auto component = std::make_shared<NewComponent>(chosen);
    component->EditText("VERSION 4.00\r\nBegin VB.Form frmNew\r\nEnd\r\n"
                        "Attribute VB_Name = \"frmNew\"\r\n");
    // Has to follow EditText, which leaves the component dirty. With the mark cleared, the missing
    // file name is the only reason left for the question.
    component->MarkDirty(false);
    // Replaces the environment that the fixture's constructor gave the copy tool; the generator
    // keeps the sample project.
    copyTool_->gVBIDE = std::make_shared<ApplicationWith>(std::make_shared<SelectionOf>(component));

    // Refusing comes first, while the chosen file does not exist yet, so the check below can tell
    // that nothing was written.
    Script({Answer::Button(mb::No)});
    copyTool_->AfterClick();
    EXPECT_EQ(toolkit->Requests(), std::vector<Request>{SaveQuestion});
    EXPECT_FALSE(std::filesystem::exists(chosen));

    windows_.clear();
    Script({Answer::Button(mb::Yes), Answer::File(dir.File("tmplButtons.frm"))});
    copyTool_->AfterClick();
    // The first question is still on record from the refused click; the second question and the
    // dialog belong to this one.
    EXPECT_EQ(toolkit->Requests(),
              (std::vector<Request>{SaveQuestion, SaveQuestion, TemplateDialog()}));
    EXPECT_TRUE(std::filesystem::exists(chosen));
    const auto window = Window();
    ASSERT_NE(window, nullptr);
    // The path became known only through SaveAs, so the window must take the component's file name
    // after saving, not the empty one it had at the click.
    EXPECT_EQ(window->DestFileName, chosen);
    EXPECT_EQ(window->Form.Caption, "Rivu Vado Zelvo [frmNew]");
    EXPECT_EQ(copyTool_->CompFileName(), chosen);
}

TEST_F(ComponentAdaptersTest, ACancelledTemplateDialogClosesTheWindowWithoutAMessage) {
    Select("frmSample.frm");
    Script({Answer::CancelFile()});
    copyTool_->AfterClick();
    // The dialog is the only request on record, so the error raised by the cancel closed the
    // window without reaching the user as a message.
    EXPECT_EQ(toolkit->Requests(), std::vector<Request>{TemplateDialog()});
    const auto window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Form.Closed());
    ExpectPointerRestored();
}

TEST_F(ComponentAdaptersTest, ATemplateThatIsNoModuleIsReportedAndClosesTheWindow) {
    Select("frmSample.frm");
    // The extension fits the dialog's filter but the text is no module, so the refusal has to come
    // from the content of the file.
    WriteBytes(dir.File("notes.frm"), "Just some notes\r\n");
    Script({Answer::File(dir.File("notes.frm"))});
    copyTool_->AfterClick();
    EXPECT_EQ(
        toolkit->Requests(),
        (std::vector<Request>{
            TemplateDialog(),
            Reported("If you open a saved Form or Class,\rThen I can help you.", "Hey, Zelvo!")}));
    const auto window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Form.Closed());
    ExpectPointerRestored();
}

// The copy tool works on forms and classes: the sample's standard module, as the component or
// as the template, is reported as a file that is neither, and the window goes.
TEST_F(ComponentAdaptersTest, AStandardModuleOnEitherSideIsReportedAndClosesTheWindow) {
    // The first pair has the standard module as the component, the second as the template; the
    // other side is a valid class or form each time, so only one side can cause the report.
    const struct {
        const char* component;
        const char* chosen;
    } cases[] = {{"modStart.bas", "tmplCounter.cls"}, {"frmSample.frm", "modStart.bas"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " with the template " + c.chosen);
        windows_.clear();
        // Signed, because it is added to an iterator below to skip the requests of the previous
        // case.
        const auto earlier = static_cast<std::ptrdiff_t>(toolkit->Requests().size());
        Select(c.component);
        Script({Answer::File(dir.File(c.chosen))});
        copyTool_->AfterClick();
        // In both cases the dialog comes before the message: even an unsuitable component is
        // reported only once a template has been chosen.
        EXPECT_EQ(
            std::vector<Request>(toolkit->Requests().begin() + earlier, toolkit->Requests().end()),
            (std::vector<Request>{TemplateDialog(),
                                  Reported("If you open a saved Form or Class,\rThen I can "
                                           "help you.",
                                           "Hey, Zelvo!")}));
        const auto window = Window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->Form.Closed());
    }
}

// Without a component to work on, each adapter reports the environment's error, and the copy
// tool's half-opened window goes.
TEST_F(ComponentAdaptersTest, NoComponentToWorkOnIsReported) {
    // Has to equal the fatal title in modError.cpp character by character. Both errors fall to the
    // default branch of MessageOfError, which builds "Run-time Error :" with the description, then
    // the source line, and closes the window.
    const std::string fatal = "Fatal Error.  Application Teminating.";
    // The order of the cases matters: the second puts back the project that the first took away,
    // and as this test never calls Select, that project has no selected component.
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::string prompt;
    } cases[] = {
        {"no project open", [&] { application_->SetActiveProject(nullptr); },
         "Run-time Error :Object variable or With block variable not set\rSource :Zlv32"},
        {"no component selected", [&] { application_->SetActiveProject(project_); },
         "Run-time Error :Subscript out of range\rSource :Zlv32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        for (zelvo::MenuHandler* adapter :
             std::initializer_list<zelvo::MenuHandler*>{copyTool_.get(), generator_.get()}) {
            const auto asked = toolkit->Requests().size();
            // AfterClick is the edge towards the environment's menu: an error must end in a
            // message box there and not travel on to the caller.
            EXPECT_NO_THROW(adapter->AfterClick());
            ASSERT_EQ(toolkit->Requests().size(), asked + 1);
            EXPECT_EQ(toolkit->Requests().back(), Reported(c.prompt, fatal));
        }
        // Both adapters have been clicked by now, yet one window is expected, since only the copy
        // tool opens a frmCopy.
        const auto window = Window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->Form.Closed());
        windows_.clear();
        ExpectPointerRestored();
    }
}

TEST_F(ComponentAdaptersTest, TheComponentMembersRaiseBeforeAComponentWasFound) {
    // Each name serves twice: it labels the member called and forms the expected error source, as
    // in "Zelvo.clsPFInterface.CompDirty". No adapter is clicked in this test, so neither has
    // found a component.
    const struct {
        std::string member;
        std::function<void()> call;
    } cases[] = {
        {"clsVeltCopyInterface.CompFileName",
         [&] {
             copyTool_->CompFileName();
         }},
        {"clsVeltCopyInterface.CompDirty",
         [&] {
             copyTool_->CompDirty();
         }},
        {"clsVeltCopyInterface.SaveComponent",
         [&] {
             copyTool_->SaveComponent();
         }},
        {"clsVeltCopyInterface.ReloadComponent",
         [&] {
             copyTool_->ReloadComponent();
         }},
        {"clsPFInterface.CompFileName",
         [&] {
             generator_->CompFileName();
         }},
        {"clsPFInterface.CompDirty",
         [&] {
             generator_->CompDirty();
         }},
        {"clsPFInterface.SaveComponent",
         [&] {
             generator_->SaveComponent();
         }},
        {"clsPFInterface.ReloadComponent",
         [&] {
             generator_->ReloadComponent();
         }},
    };
    for (const auto& c : cases) {
        // The macro records a failure when nothing is raised, so a member that quietly did nothing
        // would not pass.
        EXPECT_ZELVO_ERROR(c.call(), err::ObjectNotSet, "Zelvo." + c.member);
    }
}

// After a click the window's call-backs reach the component that the click found.
TEST_F(ComponentAdaptersTest, TheComponentMembersSaveAndReloadTheComponentFound) {
    const auto component = Select("Customer.cls");
    // Cancelling is enough here: the copy tool finds its component before it asks for the
    // template, so the adapter keeps it although the window closes.
    Script({Answer::CancelFile()});
    copyTool_->AfterClick();
    generator_->AfterClick();
    const std::string file = dir.File("Customer.cls");
    const std::string original = ReadBytes(file);
    // Both adapters run the same steps through their common base type. The second round can start
    // from the original text because the first ends by reloading it.
    const struct {
        const char* name;
        zelvo::ComponentAdapter* adapter;
    } adapters[] = {{"copy tool", copyTool_.get()}, {"generator", generator_.get()}};
    for (const auto& a : adapters) {
        SCOPED_TRACE(a.name);
        EXPECT_EQ(a.adapter->CompFileName(), file);
        component->EditText(original + "' edited in the environment\r\n");
        EXPECT_TRUE(a.adapter->CompDirty());
        a.adapter->SaveComponent();
        EXPECT_FALSE(a.adapter->CompDirty());
        EXPECT_EQ(ReadBytes(file), original + "' edited in the environment\r\n");

        // The tool rewrites the file; the environment reads it again.
        WriteBytes(file, original);
        // SaveComponent has just cleared the mark; setting it again makes it visible that
        // ReloadComponent clears it too.
        component->MarkDirty(true);
        a.adapter->ReloadComponent();
        EXPECT_EQ(component->Text(), original);
        EXPECT_FALSE(a.adapter->CompDirty());
    }
}

} // namespace

namespace {

// The window's copies as the user makes them: the template entry shown first, dropped on "Copy
// to Module".
void DropFirstEntry(zelvo::frmCopy& window) {
    // Calls the drop handler directly, so what is copied is the entry the window shows at that
    // moment. The check catches a drop that copied nothing, which would make a later save prove
    // nothing.
    window.Frame2_DragDrop();
    EXPECT_TRUE(window.HasUnsavedChanges());
}

void DropEntry(zelvo::frmCopy& window, const std::string& entry) {
    // Choosing the entry takes both steps, the text and then the click handler, and both have to
    // come before the drop.
    window.cboSource.Text(entry);
    window.cboSource_Click();
    DropFirstEntry(window);
}

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// These lines serve both as entries to pick from the template's list and as the text looked for in
// the saved file, so they must match the declarations exactly.
const std::string LogEvent = "Public Sub LogEvent(ByVal szWhat As String)";
const std::string SaveClick = "Private Sub cmdSave_Click()";

TEST_F(ComponentAdaptersTest, SaveAfterTheComponentWasSavedElsewhereWritesItsPresentFile) {
    const auto component = Select("frmSample.frm");
    const std::string launched = dir.File("frmSample.frm");
    const std::string before = ReadBytes(launched);
    Script({Answer::File(dir.File("tmplButtons.frm"))});
    copyTool_->AfterClick();
    const auto window = Window();
    ASSERT_NE(window, nullptr);
    DropEntry(*window, LogEvent);

    // The environment saves the component under another name meanwhile.
    const std::string renamed = dir.File("frmRenamed.frm");
    std::int16_t flag = 0;
    // Moves the component to a new file behind the window's back: the window was opened on the old
    // name, while the component now answers the new one.
    component->SaveAs(renamed, flag);
    Script({Answer::Button(mb::Yes)});
    window->aniSave_Click();

    EXPECT_TRUE(window->Form.Closed());
    EXPECT_EQ(component->FileNames(0), renamed);
    EXPECT_TRUE(Holds(ReadBytes(renamed), LogEvent));
    // The copies went to the component's present file alone; the one the window was opened on
    // keeps its bytes.
    EXPECT_EQ(ReadBytes(launched), before);
    EXPECT_FALSE(component->IsDirty());
}

// A hand edit saved in the environment while the window is open is not written over without a
// question; read again, the window shows it and keeps it.
TEST_F(ComponentAdaptersTest, AHandEditSavedWhileTheWindowIsOpenIsNotLost) {
    const auto component = Select("frmAbout.frm");
    const std::string file = dir.File("frmAbout.frm");
    Script({Answer::File(dir.File("tmplCounter.cls"))});
    copyTool_->AfterClick();
    const auto window = Window();
    ASSERT_NE(window, nullptr);

    const std::string edited = component->Text() + "Public Sub ByHand()\r\nEnd Sub\r\n";
    component->EditText(edited);
    std::int16_t flag = 0;
    // Saving puts the hand edit on disk after the window has read the file, so the window's copy
    // of the text is now out of date. The flag is passed by reference and therefore needs a
    // variable.
    component->SaveAs(file, flag);
    DropFirstEntry(*window);
    const auto asked = toolkit->Requests().size();
    // Cancel is tried first because it has to leave everything as it was, the file, the open
    // window and the pending copy, for the second attempt to start from.
    Script({Answer::Button(mb::Cancel)});
    window->aniSave_Click();
    ASSERT_EQ(toolkit->Requests().size(), asked + 1);
    EXPECT_EQ(toolkit->Requests().back().Prompt,
              file + "\rhas been changed by something else since it was read.\rYes overwrites it "
                     "with these changes; No reads it again, and these changes are lost; Cancel "
                     "saves nothing.");
    EXPECT_EQ(ReadBytes(file), edited);
    EXPECT_FALSE(window->Form.Closed());

    // No gives up the pending copy and reads the file again. The same drop is then made on the
    // fresh text, and the save that follows needs no answer, since the file has not changed since
    // that reading.
    Script({Answer::Button(mb::No)});
    window->aniSave_Click();
    EXPECT_FALSE(window->HasUnsavedChanges());
    DropFirstEntry(*window);
    window->aniSave_Click();
    EXPECT_TRUE(window->Form.Closed());
    EXPECT_TRUE(Holds(ReadBytes(file), "Public Sub ByHand()"));
    // The file holds more than the hand edit, so the copy was written as well and not just the old
    // text kept.
    EXPECT_NE(ReadBytes(file), edited);
    // Saving also made the environment read the file again; otherwise its text would lack the
    // copy.
    EXPECT_EQ(component->Text(), ReadBytes(file));
    EXPECT_EQ(toolkit->AnswersLeft(), 0U);
}

// Two windows on one component: the second one's save does not lose the first one's copies.
TEST_F(ComponentAdaptersTest, TwoWindowsOnOneComponentKeepEachOthersCopies) {
    Select("frmSample.frm");
    const std::string file = dir.File("frmSample.frm");
    // One template answer for each of the two clicks. Window() is not used here, as it expects a
    // single window.
    Script({Answer::File(dir.File("tmplButtons.frm")), Answer::File(dir.File("tmplButtons.frm"))});
    copyTool_->AfterClick();
    copyTool_->AfterClick();
    ASSERT_EQ(windows_.size(), 2U);
    const auto first = windows_[0];
    const auto second = windows_[1];
    DropEntry(*first, LogEvent);
    DropEntry(*second, SaveClick);
    // This save meets no question, for nothing has written the file since the first window read
    // it. It is also what makes the second window's text out of date.
    first->aniSave_Click();
    ASSERT_TRUE(first->Form.Closed());
    ASSERT_TRUE(Holds(ReadBytes(file), LogEvent));

    // The second window reads the file again and copies its own once more.
    Script({Answer::Button(mb::No)});
    second->aniSave_Click();
    EXPECT_FALSE(second->Form.Closed());
    // Reading the file again discarded the second window's pending copy, so it has to be dropped
    // once more before saving.
    DropEntry(*second, SaveClick);
    second->aniSave_Click();
    EXPECT_TRUE(second->Form.Closed());
    const std::string saved = ReadBytes(file);
    EXPECT_TRUE(Holds(saved, LogEvent));
    EXPECT_TRUE(Holds(saved, SaveClick));
    EXPECT_EQ(toolkit->AnswersLeft(), 0U);
}

// Each window saves the component it was opened on: a later click that opened another
// component's window does not send the first window's copies to that component.
TEST_F(ComponentAdaptersTest, WindowsOnTwoComponentsEachSaveTheirOwn) {
    const std::string sample = dir.File("frmSample.frm");
    const std::string about = dir.File("frmAbout.frm");
    const std::string aboutBefore = ReadBytes(about);
    Script({Answer::File(dir.File("tmplButtons.frm")), Answer::File(dir.File("tmplButtons.frm"))});
    Select("frmSample.frm");
    copyTool_->AfterClick();
    Select("frmAbout.frm");
    // The same adapter object now stands on the second component; the first window still saves
    // correctly only because it holds the adapter as it was at its own click.
    copyTool_->AfterClick();
    ASSERT_EQ(windows_.size(), 2U);
    DropEntry(*windows_[0], LogEvent);
    windows_[0]->aniSave_Click();
    EXPECT_TRUE(windows_[0]->Form.Closed());
    EXPECT_TRUE(Holds(ReadBytes(sample), LogEvent));
    // The second window has saved nothing, so any change in this file would be a copy sent to the
    // wrong component.
    EXPECT_EQ(ReadBytes(about), aboutBefore);
    EXPECT_EQ(toolkit->AnswersLeft(), 0U);
}

} // namespace
