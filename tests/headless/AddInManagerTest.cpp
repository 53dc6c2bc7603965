// The Add-In Manager over a real settings file in a temporary settings folder, with add-ins of
// the test's own that put a submenu into the Add-Ins menu as a connection class does.
#include "headless/AddInManager.h"

#include "TestSupport.h"
#include "headless/HostApplication.h"
#include "headless/HostMenu.h"
#include "platform/Automation.h"
#include "vbrt/Error.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::VariablesScope;
using testing_support::WriteBytes;
using zelvo::headless::AddInManager;
using zelvo::headless::HostApplication;
namespace err = zelvo::vbrt::err;

// A connection class: its submenu, captioned with its name, stands in the Add-Ins menu while it
// is connected. It fails on request with invalid argument (5) and a source of its own.
class TestAddIn : public zelvo::AddIn {
public:
    explicit TestAddIn(std::string name) : name_(std::move(name)) {}
    bool failConnect = false;
    bool failDisconnect = false;

    void ConnectAddIn(std::shared_ptr<zelvo::Application> gIDEInst) override {
        // Raises before ide_ and menu_ are set, so a failed connection leaves no submenu behind.
        if (failConnect) {
            zelvo::vbrt::Raise(err::InvalidArgument, "Zelvo.TestAddIn.ConnectAddIn");
        }
        // After the move gIDEInst is empty, so the menu is reached through ide_. The new submenu
        // is kept in menu_ because DisconnectAddIn hands that same object to Remove.
        ide_ = std::move(gIDEInst);
        menu_ = ide_->AddInMenu()->AddMenu(name_);
    }
    void DisconnectAddIn() override {
        // The submenu goes before the error is raised, so even a failing disconnection takes it
        // out of the menu. The DisconnectAll test counts on that when it expects an empty menu.
        ide_->AddInMenu()->Remove(menu_);
        if (failDisconnect) {
            zelvo::vbrt::Raise(err::InvalidArgument, "Zelvo.TestAddIn.DisconnectAddIn");
        }
    }

private:
    std::string name_;
    std::shared_ptr<zelvo::Application> ide_;
    std::shared_ptr<zelvo::Menu> menu_;
};

// A public class that is no connection class.
class NotAnAddIn : public zelvo::AutomationObject {};

// Gives a test its own settings folder, host application and manager, with five registered
// classes: two that work, one that fails to connect, one that fails to disconnect and one that is
// no add-in. Other.Unknown, which the tests also name, is not registered.
class AddInManagerTest : public ::testing::Test {
protected:
    AddInManagerTest() {
        Register("Test.Menu", false, false);
        Register("Test.Second", false, false);
        Register("Test.FailsToConnect", true, false);
        Register("Test.FailsToDisconnect", false, true);
        registry_.Register("Test.NotAnAddIn", [] { return std::make_shared<NotAnAddIn>(); });
    }
    // Runs while the members still exist, so the add-ins can reach the application's menu. One
    // test ends with Test.FailsToDisconnect connected, so DisconnectAll must keep that add-in's
    // error to itself: an exception leaving a destructor ends the program.
    ~AddInManagerTest() override { manager_.DisconnectAll(); }

    void Register(const std::string& classId, bool failConnect, bool failDisconnect) {
        // Copies its values, since the registry calls the factory after Register has returned and
        // classId's reference may be gone by then. Another connection of the same class gets a new
        // object with the same two flags.
        registry_.Register(classId, [=] {
            auto addIn = std::make_shared<TestAddIn>(classId);
            addIn->failConnect = failConnect;
            addIn->failDisconnect = failDisconnect;
            return addIn;
        });
    }
    std::string SettingsFile() const { return dir_.File("VB.INI"); }
    // The captions of the Add-Ins menu's submenus, in order.
    std::vector<std::string> Menus() const {
        std::vector<std::string> captions;
        for (const auto& item : application_->HostAddInMenu()->Items()) {
            captions.push_back(item->Caption());
        }
        return captions;
    }

    // The order of these members matters: settingsFolder_ needs the path of dir_, and manager_
    // needs application_ and registry_. They are destroyed in reverse, so the manager goes first
    // and the folder last.
    TempDir dir_;
    VariablesScope settingsFolder_{"ZELVO_WINDIR", dir_.path().string()};
    zelvo::ClassRegistry registry_;
    std::shared_ptr<HostApplication> application_ = std::make_shared<HostApplication>();
    AddInManager manager_{application_, registry_};
};

using Names = std::vector<std::string>;

// The environment's own lines around the section, which every record keeps.
const std::string Before = "; the environment's\r\n[Options]\r\nFontSize=10\r\n\r\n";
// The section after this one repeats the key Test.Menu with "1". A search or a write that ran past
// the end of [Add-Ins32] would therefore show up in the comparisons.
const std::string After = "\r\n[Next]\r\nTest.Menu=1\r\n";

TEST_F(AddInManagerTest, ListsTheKeysOfTheSectionWithTheirConnections) {
    WriteBytes(SettingsFile(),
               Before + "[Add-Ins32]\r\ntest.menu=0\r\nOther.Unknown=1\r\nTest.Second=0\r\n" +
                   After);
    manager_.Connect("TEST.MENU");
    // What a project's type library says it is, found by the class identifier's project.
    registry_.DescribeProject("TEST", "The Test Add-In");
    const auto entries = manager_.AddIns();
    ASSERT_EQ(entries.size(), 3U);
    const struct {
        const char* classId;
        bool connected;
        const char* description;
    } expected[] = {{"test.menu", true, "The Test Add-In"},
                    {"Other.Unknown", false, ""},
                    {"Test.Second", false, "The Test Add-In"}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].ClassId, expected[i].classId);
        EXPECT_EQ(entries[i].Connected, expected[i].connected);
        EXPECT_EQ(entries[i].Description, expected[i].description);
    }
    EXPECT_TRUE(manager_.IsConnected("Test.Menu"));
    EXPECT_FALSE(manager_.IsConnected("Test.Second"));
}

TEST_F(AddInManagerTest, ConnectRecordsOneAndDisconnectZeroAroundTheMenu) {
    WriteBytes(SettingsFile(), Before + "[Add-Ins32]\r\ntest.menu=0\r\nTest.Second=0\r\n" + After);
    // The key stays "test.menu" although the add-in is connected as "Test.Menu": the digit is
    // replaced in the existing line and no second key is added.
    const auto settings = [&](const char* menu, const char* second) {
        return Before + "[Add-Ins32]\r\ntest.menu=" + menu + "\r\nTest.Second=" + second + "\r\n" +
               After;
    };

    manager_.Connect("Test.Menu");
    manager_.Connect("Test.Second");
    EXPECT_EQ(Menus(), (Names{"Test.Menu", "Test.Second"}));
    EXPECT_EQ(ReadBytes(SettingsFile()), settings("1", "1"));

    // Connected already: nothing more happens.
    manager_.Connect("TEST.MENU");
    // A second connection would have added another "Test.Menu" here.
    EXPECT_EQ(Menus(), (Names{"Test.Menu", "Test.Second"}));

    manager_.Disconnect("test.MENU");
    EXPECT_FALSE(manager_.IsConnected("Test.Menu"));
    EXPECT_EQ(Menus(), Names{"Test.Second"});
    EXPECT_EQ(ReadBytes(SettingsFile()), settings("0", "1"));

    // Not connected: nothing happens, the record stays.
    WriteBytes(SettingsFile(), settings("1", "1"));
    // The file was just set to "1" by hand, so a disconnection that wrote its "0" without looking
    // at the live state would be seen.
    manager_.Disconnect("Test.Menu");
    EXPECT_EQ(ReadBytes(SettingsFile()), settings("1", "1"));
    EXPECT_EQ(Menus(), Names{"Test.Second"});
}

// Three ways to fail: a class that is not registered, an object that is no add-in (438), and an
// error from ConnectAddIn, which reaches the caller with its own number and source. A "1" is
// recorded after success alone, so the file keeps its bytes.
TEST_F(AddInManagerTest, AnAddInThatCannotBeConnectedStaysUnconnectedAndUnrecorded) {
    const std::string settings =
        "[Add-Ins32]\r\nOther.Unknown=0\r\nTest.NotAnAddIn=0\r\nTest.FailsToConnect=0\r\n";
    WriteBytes(SettingsFile(), settings);
    EXPECT_ZELVO_ERROR(manager_.Connect("Other.Unknown"), err::CannotCreateObject, "Zlv32");
    EXPECT_ZELVO_ERROR(manager_.Connect("Test.NotAnAddIn"), 438, "Zlv32");
    EXPECT_ZELVO_ERROR(manager_.Connect("Test.FailsToConnect"), err::InvalidArgument,
                       "Zelvo.TestAddIn.ConnectAddIn");
    for (const auto& entry : manager_.AddIns()) {
        EXPECT_FALSE(entry.Connected) << entry.ClassId;
    }
    EXPECT_EQ(ReadBytes(SettingsFile()), settings);
    EXPECT_TRUE(Menus().empty());
}

// The error reaches the caller only after the connection is dropped and "0" is written, so the
// add-in does not stay half connected. No settings file exists at the start; the manager creates
// it with the section and the key.
TEST_F(AddInManagerTest, AFailedDisconnectionStillLetsTheAddInGoAndRecordsZero) {
    manager_.Connect("Test.FailsToDisconnect");
    EXPECT_ZELVO_ERROR(manager_.Disconnect("Test.FailsToDisconnect"), err::InvalidArgument,
                       "Zelvo.TestAddIn.DisconnectAddIn");
    EXPECT_FALSE(manager_.IsConnected("Test.FailsToDisconnect"));
    EXPECT_EQ(ReadBytes(SettingsFile()), "[Add-Ins32]\r\nTest.FailsToDisconnect=0\r\n");
}

// Blanks around the key and the "1" do not count. A "0" or an empty value is not tried:
// Test.NotAnAddIn would otherwise add a third failure. One failure does not stop the add-ins that
// follow, and the "1" under [Next] is not read.
TEST_F(AddInManagerTest, ConnectRecordedConnectsOnlyTheOnesAndAnswersTheFailures) {
    // The lines after the first add-in's, which read the same after the connections.
    const std::string others = "Other.Unknown=1\r\n"
                               "Test.Menu=1\r\n"
                               "Test.FailsToConnect=1\r\n"
                               "Test.FailsToDisconnect=0\r\n"
                               "Test.NotAnAddIn=\r\n"
                               "[Next]\r\n"
                               "Test.FailsToDisconnect=1\r\n";
    WriteBytes(SettingsFile(), "[Add-Ins32]\r\nTest.Second = 1 \r\n" + others);
    const auto failures = manager_.ConnectRecorded();
    ASSERT_EQ(failures.size(), 2U);
    EXPECT_EQ(failures[0].Number, err::CannotCreateObject);
    EXPECT_EQ(failures[1].Number, err::InvalidArgument);
    EXPECT_EQ(failures[1].Source, "Zelvo.TestAddIn.ConnectAddIn");

    // The order is that of the file; Test.Menu was registered first.
    EXPECT_EQ(Menus(), (Names{"Test.Second", "Test.Menu"}));
    for (const char* unconnected :
         {"Other.Unknown", "Test.FailsToConnect", "Test.FailsToDisconnect", "Test.NotAnAddIn"}) {
        EXPECT_FALSE(manager_.IsConnected(unconnected)) << unconnected;
    }
    // The first add-in's line is written again without its blanks; the failed ones keep their
    // "1", to be tried again at the next start.
    EXPECT_EQ(ReadBytes(SettingsFile()), "[Add-Ins32]\r\nTest.Second=1\r\n" + others);
}

// Unlike Disconnect, this leaves the "1" in the file and does not pass on the error of
// Test.FailsToDisconnect.
TEST_F(AddInManagerTest, DisconnectAllLetsEveryAddInGoAndKeepsTheRecords) {
    WriteBytes(SettingsFile(), "[Add-Ins32]\r\nTest.Menu=1\r\nTest.FailsToDisconnect=1\r\n");
    EXPECT_TRUE(manager_.ConnectRecorded().empty());
    manager_.DisconnectAll();
    EXPECT_FALSE(manager_.IsConnected("Test.Menu"));
    EXPECT_FALSE(manager_.IsConnected("Test.FailsToDisconnect"));
    EXPECT_TRUE(Menus().empty());
    EXPECT_EQ(ReadBytes(SettingsFile()),
              "[Add-Ins32]\r\nTest.Menu=1\r\nTest.FailsToDisconnect=1\r\n");

    // At the next start they are connected again.
    EXPECT_TRUE(manager_.ConnectRecorded().empty());
    EXPECT_EQ(Menus(), (Names{"Test.Menu", "Test.FailsToDisconnect"}));
}

TEST_F(AddInManagerTest, SettingsThatCannotBeWrittenLeaveTheConnectionStanding) {
    // The settings folder's place is taken by a file: nothing can be read or written there.
    WriteBytes(dir_.File("windows"), "[Options]\r\n");
    // Covers the fixture's own setting until the test ends. VB.INI would now have to lie below a
    // plain file, so it can be neither opened nor created.
    const VariablesScope blocked("ZELVO_WINDIR", dir_.File("windows"));
    manager_.Connect("Test.Menu");
    EXPECT_TRUE(manager_.IsConnected("Test.Menu"));
    EXPECT_EQ(Menus(), Names{"Test.Menu"});
    // The list is made from the keys of the settings file, so it is empty although Test.Menu is
    // connected.
    EXPECT_TRUE(manager_.AddIns().empty());
    manager_.Disconnect("Test.Menu");
    EXPECT_FALSE(manager_.IsConnected("Test.Menu"));
    EXPECT_TRUE(Menus().empty());
    EXPECT_EQ(ReadBytes(dir_.File("windows")), "[Options]\r\n");
}

} // namespace
