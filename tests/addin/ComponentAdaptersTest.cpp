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

// The request the tests expect when the copy tool asks for its template. CancelError is set, so a
// cancelled dialog comes back to the tool as an error, which it has to tell from a real failure.
Request TemplateDialog() {
    Request asked;
    asked.Asked = Request::Kind::Open;
    asked.Title = "Open a Source Form or Class";
    asked.Filter = "VB4 Files(*.cls;*.frm)|*.cls;*.frm";
    asked.CancelError = true;
    return asked;
}

// The message box ReportError is expected to show. The prompt holds both of its lines, joined by a
// carriage return without a line feed.
Request Reported(const std::string& prompt, const std::string& title) {
    return addin_test::Message(prompt, title, mb::Exclamation);
}

// A component the environment has never saved: named by its (empty) file name, and saved where
// the environment lets the user choose, here the path given.
class NewComponent : public HostComponent {
public:
    // The base gets an empty file name, which is what marks the component as never saved.
    explicit NewComponent(std::string chosen)
        : HostComponent(std::string()), chosen_(std::move(chosen)) {}
    void SaveAs(std::string_view fileName, std::int16_t& flag) override {
        // An empty name stands for the user's choice and is replaced by chosen_; a name that is
        // given goes through unchanged. The view into chosen_ stays valid during the call because
        // the component owns the string.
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
    std::shared_ptr<zelvo::Component> SelectedComponents(std::int16_t index) const override {
        // Index 0 is the one valid position; 1 or -1 raises as it would for a selection that holds
        // a single component.
        if (index != 0) {
            zelvo::vbrt::Raise(err::SubscriptOutOfRange);
        }
        return component_;
    }
    // These tests add no files, so an attempt to do so comes out as an error instead of passing
    // unnoticed.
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
    // Overriding this is enough to put the given project in front of an adapter, whatever project
    // the base class holds.
    std::shared_ptr<zelvo::Project> ActiveProject() const override { return project_; }

private:
    std::shared_ptr<zelvo::Project> project_;
};

class ComponentAdaptersTest : public addin_test::SampleProjectFixture {
protected:
    // Both adapters need the environment before their first AfterClick, since they find the active
    // project and its selected component through it.
    ComponentAdaptersTest() {
        copyTool_->gVBIDE = application_;
        generator_->gVBIDE = application_;
    }

    // Answers are used in the order given, so a script has to follow the order of the questions:
    // the save question first, then the template dialog.
    void Script(std::initializer_list<Answer> answers) {
        toolkit->QueueScript(std::vector<Answer>(answers));
    }
    // The one window opened, closed or not.
    std::shared_ptr<zelvo::frmCopy> Window() const {
        // EXPECT is used because ASSERT cannot return from a function that has a result. With no
        // window the answer is null, so callers assert on that before using it. A test that clicks
        // again clears windows_ first, or the count would be 2.
        EXPECT_EQ(windows_.size(), 1U);
        return windows_.empty() ? nullptr : windows_.front();
    }
    // The hourglass was shown and the normal pointer is back.
    void ExpectPointerRestored() const {
        // The assertion guards front(), which must not be called on an empty list. It leaves this
        // helper alone, not the calling test.
        ASSERT_FALSE(toolkit->PointersSet().empty());
        EXPECT_EQ(toolkit->PointersSet().front(), zelvo::pointer::Hourglass);
        EXPECT_EQ(toolkit->MousePointer(), zelvo::pointer::Default);
    }

    std::shared_ptr<zelvo::clsVeltCopyInterface> copyTool_ =
        std::make_shared<zelvo::clsVeltCopyInterface>();
    std::shared_ptr<zelvo::clsPFInterface> generator_ = std::make_shared<zelvo::clsPFInterface>();
    // Declared before presenter_, whose lambda pushes into it: members are destroyed in reverse
    // order, so the presenter is uninstalled while the vector still exists.
    std::vector<std::shared_ptr<zelvo::frmCopy>> windows_;
    // The host's presenter keeps each window the adapter shows.
    zelvo::PresenterScope<zelvo::frmCopy> presenter_{
        [this](const std::shared_ptr<zelvo::frmCopy>& window) {
            // Keeping the shared pointer lets a test inspect a window after the tool has closed it
            // and the adapter may have let go of it.
            windows_.push_back(window);
        }};
};

// The plain path: a component with a file and no pending edits leads straight to the template
// dialog, and opening the window alters neither the component nor its file.
TEST_F(ComponentAdaptersTest, ASavedUnchangedComponentOpensTheWindowWithoutAQuestion) {
    const auto component = Select("frmSample.frm");
    const std::string before = ReadBytes(dir.File("frmSample.frm"));
    Script({Answer::File(dir.File("tmplButtons.frm"))});
    copyTool_->AfterClick();

    EXPECT_EQ(toolkit->Requests(), std::vector<Request>{TemplateDialog()});
    const auto window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Form.Shown());
    EXPECT_EQ(window->Form.Caption, "Rivu Vado Zelvo [frmSample]");
    EXPECT_EQ(window->SourceFileName, dir.File("tmplButtons.frm"));
    EXPECT_EQ(window->DestFileName, dir.File("frmSample.frm"));
    // The window must call back the very adapter that was clicked, so the two are compared by
    // address.
    EXPECT_EQ(window->VBInterface.get(), static_cast<zelvo::ComponentAdapter*>(copyTool_.get()));
    EXPECT_EQ(window->gSourceTemplate->gActiveProject, project_);
    EXPECT_EQ(copyTool_->gActiveProject, project_);
    EXPECT_EQ(copyTool_->CompFileName(), dir.File("frmSample.frm"));
    EXPECT_FALSE(copyTool_->CompDirty());
    EXPECT_EQ(ReadBytes(dir.File("frmSample.frm")), before);
    EXPECT_FALSE(component->IsDirty());
    ExpectPointerRestored();
}

// The edit exists in the environment's memory alone until Yes saves it. Finding the added
// procedure in the window's list shows that the file was read after the save, not before it.
TEST_F(ComponentAdaptersTest, AChangedComponentIsSavedOnYesAndTheWindowWorksOnTheSavedFile) {
    const auto component = Select("frmSample.frm");
    const std::string edited =
        component->Text() + "\r\nPublic Sub AddedInTheEditor()\r\nEnd Sub\r\n";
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
    ASSERT_GT(destination.ListCount(), 0);
    // The appended procedure is the last entry, at ListCount() - 1, which is why the list is first
    // asserted not to be empty. The subtraction gives an int, hence the cast back.
    EXPECT_EQ(destination.List(static_cast<std::int16_t>(destination.ListCount() - 1)),
              "Public Sub AddedInTheEditor()");
    ExpectPointerRestored();
}

// No and Cancel are handled alike: the window closes before a template is asked for, and the
// component stays changed and unsaved.
TEST_F(ComponentAdaptersTest, AnythingButYesClosesTheWindowAndChangesNothing) {
    for (const std::int16_t answer : {mb::No, mb::Cancel}) {
        SCOPED_TRACE(answer);
        // Drops the window of the previous pass, since Window() expects exactly one.
        windows_.clear();
        const auto component = Select("frmSample.frm");
        const std::string before = ReadBytes(dir.File("frmSample.frm"));
        // Sets the flag without touching the text, so an unwanted save shows up as a cleared flag
        // even if the file's bytes come out the same.
        component->MarkDirty(true);
        // Requests() keeps growing over the whole test. The first pass goes from 0 to 1 and the
        // second from 1 to 2, so the check is for one more than before.
        const auto asked = toolkit->Requests().size();
        Script({Answer::Button(answer)});
        copyTool_->AfterClick();

        ASSERT_EQ(toolkit->Requests().size(), asked + 1) << "no template dialog";
        EXPECT_EQ(toolkit->Requests().back(), SaveQuestion);
        const auto window = Window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->Form.Closed());
        EXPECT_EQ(window->VBInterface, nullptr);
        EXPECT_EQ(ReadBytes(dir.File("frmSample.frm")), before);
        EXPECT_TRUE(component->IsDirty());
        ExpectPointerRestored();
    }
}

// The same component is clicked twice: No must leave no file behind, and Yes saves it under the
// chosen path, which the adapter and the window then both use.
TEST_F(ComponentAdaptersTest, ANeverSavedComponentIsAskedForAndWorkedOnUnderItsNewFileName) {
    // Unchanged, but with no file of its own: the question comes all the same.
    const std::string chosen = dir.File("frmNew.frm");
    const auto component = std::make_shared<NewComponent>(chosen);
    component->EditText("VERSION 4.00\r\nBegin VB.Form frmNew\r\nEnd\r\n"
                        "Attribute VB_Name = \"frmNew\"\r\n");
    // EditText leaves the component marked as changed. Clearing the mark makes the missing file
    // name the sole cause of the question.
    component->MarkDirty(false);
    // Replaces the environment for the copy tool alone; the generator keeps the one from the
    // constructor.
    copyTool_->gVBIDE = std::make_shared<ApplicationWith>(std::make_shared<SelectionOf>(component));

    Script({Answer::Button(mb::No)});
    copyTool_->AfterClick();
    EXPECT_EQ(toolkit->Requests(), std::vector<Request>{SaveQuestion});
    EXPECT_FALSE(std::filesystem::exists(chosen));

    windows_.clear();
    Script({Answer::Button(mb::Yes), Answer::File(dir.File("tmplButtons.frm"))});
    copyTool_->AfterClick();
    // The list still begins with the question answered No, so the second click accounts for the
    // last two of the three requests.
    EXPECT_EQ(toolkit->Requests(),
              (std::vector<Request>{SaveQuestion, SaveQuestion, TemplateDialog()}));
    EXPECT_TRUE(std::filesystem::exists(chosen));
    const auto window = Window();
    ASSERT_NE(window, nullptr);
    // The window's destination and caption come from the name found by saving, since the component
    // had none when the click began.
    EXPECT_EQ(window->DestFileName, chosen);
    EXPECT_EQ(window->Form.Caption, "Rivu Vado Zelvo [frmNew]");
    EXPECT_EQ(copyTool_->CompFileName(), chosen);
}

// Cancelling is the user's decision, not a failure: the dialog is the one request recorded, with
// no message box after it, and the half-opened window still goes.
TEST_F(ComponentAdaptersTest, ACancelledTemplateDialogClosesTheWindowWithoutAMessage) {
    Select("frmSample.frm");
    Script({Answer::CancelFile()});
    copyTool_->AfterClick();
    EXPECT_EQ(toolkit->Requests(), std::vector<Request>{TemplateDialog()});
    const auto window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Form.Closed());
    ExpectPointerRestored();
}

TEST_F(ComponentAdaptersTest, ATemplateThatIsNoModuleIsReportedAndClosesTheWindow) {
    Select("frmSample.frm");
    // The extension passes the dialog's filter, but the text has no module header, so the file is
    // refused for its contents and not for its name.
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

// Without a component to work on, each adapter reports the environment's error, and the copy
// tool's half-opened window goes.
TEST_F(ComponentAdaptersTest, NoComponentToWorkOnIsReported) {
    // Compared exactly with FatalTitle in modError.cpp, so the two have to change together.
    const std::string fatal = "Fatal Error.  Application Teminating.";
    const struct {
        const char* name;
        // Run inside the loop, just before the clicks. The second case needs this, because the
        // first one leaves the environment without a project; it puts the project back but selects
        // nothing.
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
        // The two pointers have different types, so the list names their common base. Both
        // adapters therefore go through the same AfterClick call.
        for (zelvo::MenuHandler* adapter :
             std::initializer_list<zelvo::MenuHandler*>{copyTool_.get(), generator_.get()}) {
            const auto asked = toolkit->Requests().size();
            // The adapter has to handle the error itself by reporting it; nothing may reach the
            // host that called the menu handler.
            EXPECT_NO_THROW(adapter->AfterClick());
            ASSERT_EQ(toolkit->Requests().size(), asked + 1);
            EXPECT_EQ(toolkit->Requests().back(), Reported(c.prompt, fatal));
        }
        // One window for two clicks: presenter_ is installed for frmCopy, so a generator window
        // would not be kept here.
        const auto window = Window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->Form.Closed());
        windows_.clear();
        ExpectPointerRestored();
    }
}

// No click comes first, so neither adapter holds a component yet. The members are expected to
// raise with their own class and method as the source, not to answer an empty name or false.
TEST_F(ComponentAdaptersTest, TheComponentMembersRaiseBeforeAComponentWasFound) {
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
        // The expected source is built from the case's name, for example
        // Zelvo.clsPFInterface.CompDirty, so a case must be named exactly after the member it
        // calls.
        EXPECT_ZELVO_ERROR(c.call(), err::ObjectNotSet, "Zelvo." + c.member);
    }
}

// After a click the window's call-backs reach the component that the click found.
TEST_F(ComponentAdaptersTest, TheComponentMembersSaveAndReloadTheComponentFound) {
    const auto component = Select("Customer.cls");
    // One answer serves both clicks: the copy tool's dialog uses it, and the generator asks
    // nothing about an unchanged class. Cancelling closes the copy tool's window, yet its adapter
    // keeps the component that was found.
    Script({Answer::CancelFile()});
    copyTool_->AfterClick();
    generator_->AfterClick();
    const std::string file = dir.File("Customer.cls");
    const std::string original = ReadBytes(file);
    const struct {
        const char* name;
        // Both adapters are driven through this interface, which is also how the windows reach
        // them.
        zelvo::ComponentAdapter* adapter;
    } adapters[] = {{"copy tool", copyTool_.get()}, {"generator", generator_.get()}};
    for (const auto& a : adapters) {
        SCOPED_TRACE(a.name);
        EXPECT_EQ(a.adapter->CompFileName(), file);
        // Built from the original text and not from the current one, so the second pass does not
        // add the line twice.
        component->EditText(original + "' edited in the environment\r\n");
        EXPECT_TRUE(a.adapter->CompDirty());
        a.adapter->SaveComponent();
        EXPECT_FALSE(a.adapter->CompDirty());
        EXPECT_EQ(ReadBytes(file), original + "' edited in the environment\r\n");

        // The tool rewrites the file; the environment reads it again.
        WriteBytes(file, original);
        // Marked as changed on purpose: the reload has to replace the edited text and clear the
        // mark as well. It also leaves file and component at the original for the next adapter.
        component->MarkDirty(true);
        a.adapter->ReloadComponent();
        EXPECT_EQ(component->Text(), original);
        EXPECT_FALSE(a.adapter->CompDirty());
    }
}

} // namespace
