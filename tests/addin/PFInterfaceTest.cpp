// The form generator's adapter over a copy of the sample project in a temporary folder, with the
// generator's real window, the add-in's template form and the headless toolkit answering from its
// script.
#include "addin/clsPFInterface.h"

#include "SampleProjectFixture.h"
#include "TestSupport.h"
#include "formgen/frmDesigner.h"
#include "headless/HeadlessToolkit.h"
#include "model/clsModule.h"
#include "platform/Toolkit.h"
#include "template/clsTemplate.h"
#include "windows/WindowPresenter.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using addin_test::Message;
using addin_test::SaveQuestion;
using testing_support::DataPath;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::VariablesScope;
using testing_support::WriteBytes;
using zelvo::frmDesigner;
using zelvo::headless::Answer;
using zelvo::headless::HeadlessToolkit;
using zelvo::headless::Request;
namespace mb = zelvo::mb;

const std::string AddInFolder = DataPath("../../share/zelvo");

// Builds the whole expected request, title and icon included, so one comparison covers all of it.
// A message under another title has to be built with Message directly.
Request Reported(const std::string& prompt) {
    return Message(prompt, "Hey, Zelvo!", mb::Exclamation);
}

// Copies the list in its order, so a test can compare all entries at once and a surplus or missing
// one shows up. An empty list gives an empty vector.
std::vector<std::string> Entries(const zelvo::ListBox& list) {
    std::vector<std::string> entries;
    for (std::int16_t i = 0; i < list.ListCount(); ++i) {
        entries.push_back(list.List(i));
    }
    return entries;
}

class PFInterfaceTest : public addin_test::SampleProjectFixture {
protected:
    // The generator needs its host application before the first click. The base fixture and the
    // member initializers have run by now, so both application_ and generator_ exist.
    PFInterfaceTest() { generator_->gVBIDE = application_; }

    // Clicks the menu line; answers the one window the click opened, closed or not.
    std::shared_ptr<frmDesigner> Click(const std::vector<Answer>& answers = {}) {
        // Drops the windows of earlier clicks, so the count below is about this click alone.
        windows_.clear();
        // The answers must be queued before AfterClick, which asks its questions during the call.
        // A queued answer that no question used up would show in AnswersLeft below.
        toolkit->QueueScript(answers);
        generator_->AfterClick();
        // The ASSERT macros can't be used in a function that returns a value, so a wrong count is
        // only recorded here. With no window the result is null, which is why callers check it
        // first.
        EXPECT_EQ(windows_.size(), 1U);
        EXPECT_EQ(toolkit->AnswersLeft(), 0U);
        // Holds for each click, including those that end in a message and a closed window.
        EXPECT_EQ(toolkit->MousePointer(), zelvo::pointer::Default);
        return windows_.empty() ? nullptr : windows_.front();
    }
    // What the click asked, after the requests of earlier clicks.
    std::vector<Request> AskedSince(std::size_t before) const {
        // The toolkit's list keeps growing, so callers note its size before the click. With 1
        // noted and 2 requests now, only the second is returned; the number must not exceed the
        // current size.
        const auto& all = toolkit->Requests();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }

    VariablesScope home_{"ZELVO_HOME", AddInFolder};
    // Shares ownership of the windows, so a test can still look into one after it has closed.
    std::vector<std::shared_ptr<frmDesigner>> windows_;
    // Takes each presented window and only records it. The lambda writes to windows_ through this,
    // so presenter_ must stay declared after windows_ and is then destroyed first.
    zelvo::PresenterScope<frmDesigner> presenter_{
        [this](const std::shared_ptr<frmDesigner>& window) {
            windows_.push_back(window);
        }};
    std::shared_ptr<zelvo::clsPFInterface> generator_ = std::make_shared<zelvo::clsPFInterface>();
};

TEST_F(PFInterfaceTest, AClassComponentOpensTheGeneratorOnItsMembers) {
    Select("Customer.cls");
    const std::string before = ReadBytes(dir.File("Customer.cls"));
    const auto window = Click();
    ASSERT_NE(window, nullptr);

    // An unchanged class component brings neither a save question nor a message.
    EXPECT_TRUE(toolkit->Requests().empty());
    EXPECT_TRUE(window->Form.Shown());
    EXPECT_FALSE(window->Form.Closed());
    EXPECT_EQ(window->Form.Caption, "Plinth Form Designer [clsCustomer]");
    EXPECT_EQ(Entries(window->lstSourceProp), std::vector<std::string>{"Name"});
    EXPECT_EQ(Entries(window->lstSourceMeth), std::vector<std::string>{});
    const auto name = window->ListedProperty("Name");
    ASSERT_NE(name, nullptr);
    // PFGenString is the name that InitForm puts into StrCName, so the property was matched to the
    // control for strings.
    EXPECT_EQ(name->ControlName, "PFGenString");
    // The cast gives the address of the generator's DesignerAdapter part, which is what the window
    // holds.
    EXPECT_EQ(window->VBInterface.get(), static_cast<zelvo::DesignerAdapter*>(generator_.get()));
    EXPECT_EQ(window->VBInterface->VBIDE(), application_);
    ASSERT_NE(window->Template, nullptr);
    EXPECT_EQ(window->Template->gActiveProject, project_);
    EXPECT_TRUE(window->Template->SourceModule()->Initialized());
    EXPECT_EQ(generator_->gActiveProject, project_);
    EXPECT_EQ(generator_->CompFileName(), dir.File("Customer.cls"));
    EXPECT_EQ(ReadBytes(dir.File("Customer.cls")), before);
    // Calling front() on an empty vector is undefined, so this must stop the test. The hourglass
    // has to be the first pointer set; Click has already checked that the last one is the default.
    ASSERT_FALSE(toolkit->PointersSet().empty());
    EXPECT_EQ(toolkit->PointersSet().front(), zelvo::pointer::Hourglass);
}

// The names the generated code and the template form share, as the window receives them.
TEST(PFInterfaceInitForm, NamesTheTemplateControlsThenOpensTheTemplateGiven) {
    std::ostringstream shown;
    // Set up before the window and after the stream it writes to, so the toolkit is in place for
    // the window's whole life.
    const zelvo::ToolkitScope scope{std::make_shared<HeadlessToolkit>(shown)};
    frmDesigner window;
    zelvo::clsPFInterface::InitForm(window, AddInFolder + "/pfzsrc.frm");
    const struct {
        const char* member;
        // Refers to the window's own field, so the loop reads what InitForm left there and not a
        // copy.
        const std::string& value;
        const char* expected;
    } names[] = {
        {"PropFrameName", window.PropFrameName, "pctProperty"},
        {"MethFrameName", window.MethFrameName, "pctMethods"},
        {"ClassNameTag", window.ClassNameTag, "clsName"},
        {"MethFrmCName", window.MethFrmCName, "frmMethod"},
        {"MethBtnCName", window.MethBtnCName, "btnMethod"},
        {"MethVsbCName", window.MethVsbCName, "vsbMethod"},
        {"PropSetBtnCName", window.PropSetBtnCName, "btnSetProp"},
        {"PropGetBtnCName", window.PropGetBtnCName, "btnGetProp"},
        {"PropVsbCName", window.PropVsbCName, "vsbProperty"},
        {"IntCName", window.IntCName, "PFGenNum"},
        {"LongCName", window.LongCName, "PFGenNum"},
        {"SglCName", window.SglCName, "PFGenNum"},
        {"DblCName", window.DblCName, "PFGenNum"},
        {"CurrCName", window.CurrCName, "PFGenNum"},
        {"StrCName", window.StrCName, "PFGenString"},
        {"DtCName", window.DtCName, "PFDt"},
        {"BoolCName", window.BoolCName, "PFBool"},
        {"ByteCName", window.ByteCName, "PFGenNum"},
        {"SourceObjectName", window.SourceObjectName, "gBase"},
    };
    for (const auto& n : names) {
        EXPECT_EQ(n.value, n.expected) << n.member;
    }
    EXPECT_EQ(window.Template->SourceModule()->FileName, AddInFolder + "/pfzsrc.frm");
}

TEST_F(PFInterfaceTest, AFormComponentIsReportedAndClosesTheGenerator) {
    Select("frmSample.frm");
    const auto window = Click();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(toolkit->Requests(),
              std::vector<Request>{Reported("If you open a Class Module,\rThen I can help you.")});
    EXPECT_TRUE(window->Form.Closed());
    // The window has let go of the generator, unlike a window that stays open, whose VBInterface
    // points to it.
    EXPECT_EQ(window->VBInterface, nullptr);
}

// The new form and its file are named after the class: a class whose name could not name them
// is reported, and the window goes before anything can be generated.
TEST_F(PFInterfaceTest, AClassWhoseNameCannotNameItsFormIsReportedAndClosesTheGenerator) {
    std::string text = ReadBytes(dir.File("Customer.cls"));
    // The quotes are part of the search, so only the quoted name matches. The 13 characters
    // replaced below are the 11 of clsCustomer and its two quotes.
    const auto name = text.find("\"clsCustomer\"");
    ASSERT_NE(name, std::string::npos);
    text.replace(name, 13, "\"/../../elsewhere/x\"");
    // Written before the component is selected. Used as a file name, the new class name would lead
    // out of the class's own folder.
    WriteBytes(dir.File("Customer.cls"), text);
    Select("Customer.cls");
    const auto window = Click();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(toolkit->Requests(),
              std::vector<Request>{Reported("If you open a Class Module,\rThen I can help you.")});
    EXPECT_TRUE(window->Form.Closed());
    EXPECT_EQ(window->VBInterface, nullptr);
}

// The template form comes from the add-in's folder: one that lacks a piece, or none at all, is
// reported when the generator opens, and the window goes.
TEST_F(PFInterfaceTest, ABrokenOrMissingTemplateFormIsReportedAndClosesTheGenerator) {
    std::string broken = ReadBytes(AddInFolder + "/pfzsrc.frm");
    const auto formLoad = broken.find("Private Sub Form_Load()");
    ASSERT_NE(formLoad, std::string::npos);
    // The 23 characters are exactly the text searched for. After the change the form has a
    // Form_Loaded procedure but no Form_Load, and everything else in it is intact.
    broken.replace(formLoad, 23, "Private Sub Form_Loaded()");
    const struct {
        const char* name;
        std::string templateBytes; // empty: no template form
        std::string reported;
        const char* title;
    } cases[] = {
        {"without Form_Load", broken,
         "Plinth Form source data has been corrupted.\rYou will need to reinstall.", "Hey, Zelvo!"},
        {"missing", "", "Run-time Error :File not found\rSource :Zelvo.clsModule.OpenFile",
         "Fatal Error.  Application Teminating."},
    };
    // One selection serves both rows, since only the template folder changes between them.
    Select("Customer.cls");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir home;
        // The folder itself exists in both rows; for the missing row it just holds no pfzsrc.frm.
        if (!c.templateBytes.empty()) {
            WriteBytes(home.File("pfzsrc.frm"), c.templateBytes);
        }
        // Overrides the fixture's ZELVO_HOME for this row. It is declared after home, so the
        // override ends before the temporary folder object is destroyed.
        const VariablesScope moved("ZELVO_HOME", home.path().string());
        // The toolkit still holds the first row's message when the second row runs, so only
        // requests from here on are compared.
        const auto asked = toolkit->Requests().size();
        const auto window = Click();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(AskedSince(asked),
                  std::vector<Request>{Message(c.reported, c.title, mb::Exclamation)});
        EXPECT_TRUE(window->Form.Closed());
        EXPECT_EQ(window->Template, nullptr);
    }
}

TEST_F(PFInterfaceTest, AChangedClassIsSavedOnYesAndListedAsSaved) {
    const auto component = Select("Customer.cls");
    ASSERT_NE(component, nullptr);
    const std::string edited = component->Text() + "\r\nPublic Sub Refresh()\r\nEnd Sub\r\n";
    // The edit is in the component only and the file still has the old text, which is what makes
    // the click ask about saving.
    component->EditText(edited);
    const auto window = Click({Answer::Button(mb::Yes)});
    ASSERT_NE(window, nullptr);

    EXPECT_EQ(toolkit->Requests(), std::vector<Request>{SaveQuestion});
    EXPECT_EQ(ReadBytes(dir.File("Customer.cls")), edited);
    EXPECT_FALSE(component->IsDirty());
    EXPECT_FALSE(window->Form.Closed());
    // The sample class has no methods on disk, so Refresh can be listed only if the class was read
    // with the edit in it.
    EXPECT_EQ(Entries(window->lstSourceMeth), std::vector<std::string>{"Refresh"});
}

TEST_F(PFInterfaceTest, AnythingButYesClosesTheGeneratorAndChangesNothing) {
    for (const std::int16_t answer : {mb::No, mb::Cancel}) {
        SCOPED_TRACE(answer);
        const auto component = Select("Customer.cls");
        ASSERT_NE(component, nullptr);
        const std::string before = ReadBytes(dir.File("Customer.cls"));
        // Marks the component as changed without touching its text, which is enough to bring up
        // the save question.
        component->MarkDirty(true);
        const auto asked = toolkit->Requests().size();
        const auto window = Click({Answer::Button(answer)});
        ASSERT_NE(window, nullptr);

        EXPECT_EQ(AskedSince(asked), std::vector<Request>{SaveQuestion});
        EXPECT_TRUE(window->Form.Closed());
        // The unchanged class would list Name here, so an empty list shows that the click stopped
        // at the question.
        EXPECT_EQ(window->lstSourceProp.ListCount(), 0) << "the class was not read";
        EXPECT_EQ(ReadBytes(dir.File("Customer.cls")), before);
        // Still marked as changed because nothing was saved; after Yes the mark is gone.
        EXPECT_TRUE(component->IsDirty());
    }
}

} // namespace
