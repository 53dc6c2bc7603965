// The connection class on the headless environment: its submenu, the adapters behind the lines,
// and its public classes as the Add-In Manager creates them from the settings file.
#include "addin/clsAppMgr.h"

#include "ScriptedToolkitFixture.h"
#include "TestSupport.h"
#include "addin/clsPFInterface.h"
#include "addin/clsVeltCopyInterface.h"
#include "addin/modMain.h"
#include "headless/AddInManager.h"
#include "headless/HeadlessToolkit.h"
#include "headless/HostApplication.h"
#include "headless/HostMenu.h"
#include "headless/HostProject.h"
#include "vbrt/Error.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::ReadBytes;
using testing_support::VariablesScope;
using testing_support::WriteBytes;
using zelvo::headless::HostApplication;
using zelvo::headless::HostMenu;
using zelvo::headless::HostMenuLine;
using zelvo::headless::Request;
namespace err = zelvo::vbrt::err;

// A project of one saved form, selected, and the toolkit that records what a click asks.
class clsAppMgrTest : public testing_support::ScriptedToolkitFixture {
protected:
    // The base fixture's dir is ready and application_ already holds its object when this body
    // runs. Both files must exist before HostProject is given the path of the project. Select(0)
    // picks frmOne, the one component, so that a clicked line has a selected form to work on.
    clsAppMgrTest() {
        WriteBytes(dir.File("One.vbp"), "Form=frmOne.frm\r\nName=\"One\"\r\n");
        WriteBytes(dir.File("frmOne.frm"), "VERSION 4.00\r\nBegin VB.Form frmOne\r\nEnd\r\n"
                                           "Attribute VB_Name = \"frmOne\"\r\n");
        auto project = std::make_shared<zelvo::headless::HostProject>(dir.File("One.vbp"));
        project->Select(0);
        application_->SetActiveProject(project);
    }

    // The captions of the Add-Ins menu's items, and of the items of each submenu in brackets.
    static std::vector<std::string> MenuCaptions(const HostMenu& menu) {
        std::vector<std::string> captions;
        const auto items = menu.Items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            captions.push_back(items[i]->Caption());
            // The index is the item's place in Items(), which SubmenuAt shares. An item without a
            // submenu ends the recursion here.
            if (const auto submenu = menu.SubmenuAt(i)) {
                for (const auto& caption : MenuCaptions(*submenu)) {
                    // Each level of recursion adds its own pair of brackets, so a line two menus
                    // down would read "[[x]]". That keeps the depth visible in the flat list that
                    // the tests compare.
                    captions.push_back("[" + caption + "]");
                }
            }
        }
        return captions;
    }
    std::vector<std::string> AddInMenu() const {
        return MenuCaptions(*application_->HostAddInMenu());
    }
    // Goes through the first item of the Add-Ins menu and follows its submenu unchecked, so call
    // it only while the add-in is connected. After DisconnectAddIn the menu is empty and has no
    // submenu to follow.
    std::shared_ptr<HostMenuLine> Line(std::size_t index) const {
        return application_->HostAddInMenu()->SubmenuAt(0)->LineAt(index);
    }

    std::shared_ptr<HostApplication> application_ = std::make_shared<HostApplication>();
};

using Captions = std::vector<std::string>;

TEST_F(clsAppMgrTest, ConnectAddInBuildsTheSubmenuWhoseLinesCallTheirAdapters) {
    const auto manager = std::make_shared<zelvo::clsAppMgr>();
    manager->ConnectAddIn(application_);
    EXPECT_EQ(manager->gIDE, application_);
    EXPECT_EQ(AddInMenu(), (Captions{"&Zelvos...", "[&Plinth Form Designer]", "[&Rivu-Vado]"}));

    // The generator's adapter opens the generator on the selected form, which is no class.
    Line(0)->Click();
    // Requests() adds up over the whole test: the first click's box is entry 0 and the second
    // click's dialog entry 1. The ASSERT stops the test before an index past the end is read.
    ASSERT_EQ(toolkit->Requests().size(), 1U);
    EXPECT_EQ(toolkit->Requests()[0].Asked, Request::Kind::Message);
    EXPECT_EQ(toolkit->Requests()[0].Prompt, "If you open a Class Module,\rThen I can help you.");

    // The copy tool's adapter opens its window, which asks for the template (cancelled).
    Line(1)->Click();
    ASSERT_EQ(toolkit->Requests().size(), 2U);
    EXPECT_EQ(toolkit->Requests()[1].Asked, Request::Kind::Open);
    EXPECT_EQ(toolkit->Requests()[1].Title, "Open a Source Form or Class");

    // Both lines are fetched while the menu still has them, since Line() finds nothing to follow
    // after the disconnect. The shared pointers keep the line objects alive, so they can still be
    // clicked once they have left the menu.
    const auto plinth = Line(0);
    const auto rivuVado = Line(1);
    manager->DisconnectAddIn();
    EXPECT_TRUE(AddInMenu().empty());
    plinth->Click();
    rivuVado->Click();
    EXPECT_EQ(toolkit->Requests().size(), 2U) << "a line taken away calls nothing";
}

TEST_F(clsAppMgrTest, DisconnectAddInWithoutAConnectionRaisesToTheEnvironment) {
    zelvo::clsAppMgr manager;
    // Nothing is connected yet, so the error is ObjectNotSet. The same manager connects normally
    // afterwards: the failed call leaves it usable.
    EXPECT_ZELVO_ERROR(manager.DisconnectAddIn(), err::ObjectNotSet,
                       "Zelvo.clsAppMgr.DisconnectAddIn");

    // Disconnected once, its connections are gone: the environment refuses their ids.
    manager.ConnectAddIn(application_);
    manager.DisconnectAddIn();
    // The number tells the two cases apart: ObjectNotSet before any connection, InvalidArgument
    // once a connection has ended.
    EXPECT_ZELVO_ERROR(manager.DisconnectAddIn(), err::InvalidArgument,
                       "Zelvo.clsAppMgr.DisconnectAddIn");
    EXPECT_TRUE(AddInMenu().empty());
}

TEST_F(clsAppMgrTest, ConnectAddInWithoutAnApplicationRaisesUnderItsName) {
    zelvo::clsAppMgr manager;
    EXPECT_ZELVO_ERROR(manager.ConnectAddIn(nullptr), err::ObjectNotSet,
                       "Zelvo.clsAppMgr.ConnectAddIn");
}

TEST(RegisterPublicClasses, EntersTheThreeClassesEachCreatingANewObject) {
    zelvo::ClassRegistry registry;
    zelvo::RegisterPublicClasses(registry);
    const auto first = registry.Create("Zlv32.clsAppMgr");
    // The cast gives null for an object of another class, so this one check covers both the
    // creation and the type.
    EXPECT_NE(std::dynamic_pointer_cast<zelvo::clsAppMgr>(first), nullptr);
    // The name is looked up in a different case. Since first is still held, a new object cannot
    // land on its address and compare equal by chance.
    EXPECT_NE(registry.Create("zlv32.CLSAPPMGR"), first);
    EXPECT_NE(std::dynamic_pointer_cast<zelvo::clsVeltCopyInterface>(
                  registry.Create("Zlv32.clsVeltCopyInterface")),
              nullptr);
    EXPECT_NE(
        std::dynamic_pointer_cast<zelvo::clsPFInterface>(registry.Create("Zlv32.clsPFInterface")),
        nullptr);
    // The part before the dot counts too: a registered class name under another prefix is unknown.
    EXPECT_FALSE(registry.Knows("Zlv16.clsAppMgr"));
}

// Main's entry, connected by the Add-In Manager and connected again at the next start.
TEST_F(clsAppMgrTest, TheManagerConnectsTheRegisteredClassAndRecordsIt) {
    // Has to be set before Main runs, so that the settings file is the VB.INI in the temporary
    // folder, the one read back below.
    const VariablesScope settings("ZELVO_WINDIR", dir.path().string());
    zelvo::ClassRegistry registry;
    zelvo::RegisterPublicClasses(registry);
    zelvo::Main();
    {
        // The block ends this manager before the next start is played. Only the registry and
        // VB.INI carry over to the second manager, which gets a new application with an empty
        // menu.
        zelvo::headless::AddInManager manager(application_, registry);
        ASSERT_EQ(manager.AddIns().size(), 1U);
        manager.Connect(manager.AddIns()[0].ClassId);
        EXPECT_EQ(ReadBytes(dir.File("VB.INI")), "[Add-Ins32]\r\nZlv32.clsAppMgr=1\r\n");
        EXPECT_EQ(AddInMenu().front(), "&Zelvos...");
        // Ending the session leaves the entry at 1, which is why ConnectRecorded finds the class
        // again below. Disconnect with a class id, at the end of the test, sets the entry to 0
        // instead.
        manager.DisconnectAll();
    }
    const auto next = std::make_shared<HostApplication>();
    zelvo::headless::AddInManager manager(next, registry);
    // The answer is empty although the menu checked next shows the class connected, so it is no
    // list of what was connected.
    EXPECT_TRUE(manager.ConnectRecorded().empty());
    EXPECT_EQ(MenuCaptions(*next->HostAddInMenu()),
              (Captions{"&Zelvos...", "[&Plinth Form Designer]", "[&Rivu-Vado]"}));
    manager.Disconnect("Zlv32.clsAppMgr");
    EXPECT_TRUE(MenuCaptions(*next->HostAddInMenu()).empty());
    EXPECT_EQ(ReadBytes(dir.File("VB.INI")), "[Add-Ins32]\r\nZlv32.clsAppMgr=0\r\n");
}

} // namespace
