/*
 * Checks the in-memory host that an add-in sees: its Add-Ins menu, the click handlers connected to
 * menu lines, the active project and the layout used for saves. An add-in builds submenus and
 * lines through the general menu interfaces, and the tests then look at the result and click lines
 * through the host's own classes. Connecting a handler gives an id issued by the application, and
 * that id is what later disconnects it. Refused calls raise numbered errors and leave the menus
 * and the remaining handlers as they were.
 */
#include "headless/HostApplication.h"

#include "TestSupport.h"
#include "headless/HostMenu.h"
#include "headless/HostMenuLine.h"
#include "headless/HostProject.h"
#include "headless/HostSettings.h"
#include "vbrt/Error.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using zelvo::MenuHandler;
using zelvo::headless::HostApplication;
using zelvo::headless::HostMenu;
using zelvo::headless::HostMenuLine;
namespace err = zelvo::vbrt::err;

// Writes its name into the shared log on each click, then runs an optional extra step.
class RecordingHandler : public MenuHandler {
public:
    // The log is held by reference, so it must outlive every click that can reach this handler.
    RecordingHandler(std::string name, std::vector<std::string>& log)
        : name_(std::move(name)), log_(log) {}
    void AfterClick() override {
        log_.push_back(name_);
        // The name is logged before the extra step runs, so the log shows the call even if that
        // step changes the connections. An empty function is skipped, since calling one would
        // throw.
        if (then) {
            then();
        }
    }
    std::function<void()> then;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// The add-in's submenu: "&Zelvos..." holding its two lines.
struct ZelvosMenu {
    // The order of these members matters: they are initialized from top to bottom, the submenu
    // from the application and the lines from the submenu.
    HostApplication app;
    std::shared_ptr<zelvo::Menu> submenu = app.AddInMenu()->AddMenu("&Zelvos...");
    std::shared_ptr<zelvo::MenuLine> plinth = submenu->Add("&Plinth Form Designer");
    std::shared_ptr<zelvo::MenuLine> rivuVado = submenu->Add("&Rivu-Vado");
    std::vector<std::string> log;

    std::shared_ptr<RecordingHandler> Handler(const std::string& name) {
        return std::make_shared<RecordingHandler>(name, log);
    }
    // The cast reaches the host's Click through a pointer to the general line interface; the lines
    // used here come from the host's own menus.
    static void Click(const std::shared_ptr<zelvo::MenuLine>& line) {
        std::dynamic_pointer_cast<HostMenuLine>(line)->Click();
    }
};

// Looks at the same menu from both sides: the items must be the very objects that the add-in got
// back when it added them.
TEST(HostApplication, BuildsTheSubmenuWithItsLinesInOrder) {
    ZelvosMenu m;
    const auto addIns = m.app.HostAddInMenu();
    EXPECT_EQ(addIns, m.app.AddInMenu());
    EXPECT_EQ(addIns->Caption(), "Add-Ins");
    ASSERT_EQ(addIns->Items().size(), 1U);
    EXPECT_EQ(addIns->Items()[0], m.submenu);
    EXPECT_EQ(addIns->Kind(0), HostMenu::ItemKind::Submenu);
    // Asking for an existing item as the wrong kind gives null, while an index past the end
    // raises. With two lines the valid indexes are 0 and 1, so 2 is the first that is refused.
    EXPECT_EQ(addIns->LineAt(0), nullptr);

    const auto zelvos = addIns->SubmenuAt(0);
    ASSERT_NE(zelvos, nullptr);
    EXPECT_EQ(zelvos->Caption(), "&Zelvos...");
    const auto items = zelvos->Items();
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0], m.plinth);
    EXPECT_EQ(items[1], m.rivuVado);
    EXPECT_EQ(items[0]->Caption(), "&Plinth Form Designer");
    EXPECT_EQ(items[1]->Caption(), "&Rivu-Vado");
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(zelvos->Kind(i), HostMenu::ItemKind::Line);
        EXPECT_EQ(zelvos->SubmenuAt(i), nullptr);
        EXPECT_EQ(zelvos->LineAt(i), items[i]);
    }
    EXPECT_ZELVO_ERROR(zelvos->Kind(2), err::SubscriptOutOfRange, "Zlv32");
    EXPECT_ZELVO_ERROR(zelvos->LineAt(2), err::SubscriptOutOfRange, "Zlv32");
}

// Handlers are connected in mixed order across two lines, so a click that ignored the line, or ran
// handlers out of order, would show in the log.
TEST(HostApplication, AClickCallsOnlyTheHandlersOfThatLineInTheOrderConnected) {
    ZelvosMenu m;
    const auto first = m.rivuVado->ConnectEvents(m.Handler("copy tool"));
    const auto second = m.plinth->ConnectEvents(m.Handler("form designer"));
    const auto third = m.plinth->ConnectEvents(m.Handler("form designer again"));
    EXPECT_EQ(first, 1);
    EXPECT_GT(second, first);
    EXPECT_GT(third, second);

    ZelvosMenu::Click(m.plinth);
    EXPECT_EQ(m.log, (std::vector<std::string>{"form designer", "form designer again"}));
    m.log.clear();
    // Two clicks give two entries: a handler stays connected after it has been called.
    ZelvosMenu::Click(m.rivuVado);
    ZelvosMenu::Click(m.rivuVado);
    EXPECT_EQ(m.log, (std::vector<std::string>{"copy tool", "copy tool"}));
}

// Ids count up from 1 across the lines of one application, so the second line gets 2, while
// another application starts again at 1.
TEST(HostApplication, IdsAreIssuedPerApplication) {
    ZelvosMenu one;
    ZelvosMenu two;
    EXPECT_EQ(one.plinth->ConnectEvents(one.Handler("a")), 1);
    EXPECT_EQ(one.rivuVado->ConnectEvents(one.Handler("b")), 2);
    EXPECT_EQ(two.rivuVado->ConnectEvents(two.Handler("c")), 1);
}

TEST(HostApplication, DisconnectEventsStopsTheCallsOfThatHandlerOnly) {
    ZelvosMenu m;
    auto gone = m.plinth->ConnectEvents(m.Handler("gone"));
    m.plinth->ConnectEvents(m.Handler("kept"));
    // A copy is taken first so that the check after the call can tell whether the caller's
    // variable was changed.
    const auto goneBefore = gone;
    m.app.DisconnectEvents(gone);
    EXPECT_EQ(gone, goneBefore) << "the id is left as it was";
    ZelvosMenu::Click(m.plinth);
    EXPECT_EQ(m.log, std::vector<std::string>{"kept"});
    // An id works once: after the disconnect it is unknown, and using it again is refused.
    EXPECT_ZELVO_ERROR(m.app.DisconnectEvents(gone), err::InvalidArgument, "Zlv32");
}

// The list of handlers may change while a click is running through it. A handler removed by an
// earlier one must be skipped, though it was connected when the click began.
TEST(HostApplication, AHandlerDisconnectedDuringAClickIsNotCalledByIt) {
    ZelvosMenu m;
    auto first = m.Handler("first");
    m.plinth->ConnectEvents(first);
    auto later = m.plinth->ConnectEvents(m.Handler("later"));
    // The step can be set after connecting because the line and the test share one handler object.
    // It captures the id by reference, which is sound as both live until the click is over.
    first->then = [&m, &later] {
        m.app.DisconnectEvents(later);
    };
    ZelvosMenu::Click(m.plinth);
    EXPECT_EQ(m.log, std::vector<std::string>{"first"});
}

// Removing one item leaves the others in place, and the removed submenu can still be used through
// the pointer the test holds.
TEST(HostApplication, RemoveTakesTheSubmenuOut) {
    ZelvosMenu m;
    const auto other = m.app.AddInMenu()->Add("Other");
    m.app.AddInMenu()->Remove(m.submenu);
    const auto items = m.app.HostAddInMenu()->Items();
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(items[0], other);
    // The submenu is out of the menu bar by now, yet its own lines can still be removed.
    m.submenu->Remove(m.plinth);
    EXPECT_EQ(std::dynamic_pointer_cast<HostMenu>(m.submenu)->Items(),
              std::vector<std::shared_ptr<zelvo::MenuItem>>{m.rivuVado});
}

TEST(HostApplication, RefusesWhatIsNotItsOwn) {
    ZelvosMenu m;
    ZelvosMenu foreign;
    const auto addIns = m.app.AddInMenu();
    struct Case {
        const char* what;
        std::shared_ptr<zelvo::MenuItem> item;
        std::int32_t number;
    };
    // Remove takes only direct children: a line one level down is refused like an item of another
    // application, and null has an error number of its own.
    const std::vector<Case> cases{
        {"a line of a submenu", m.plinth, err::InvalidArgument},
        {"another application's submenu", foreign.submenu, err::InvalidArgument},
        {"an empty item", nullptr, err::ObjectNotSet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_ZELVO_ERROR(addIns->Remove(c.item), c.number, "Zlv32");
    }
    addIns->Remove(m.submenu);
    // Once removed, the submenu is no longer a child, so a second removal is refused like that of
    // any outside item.
    EXPECT_ZELVO_ERROR(addIns->Remove(m.submenu), err::InvalidArgument, "Zlv32");
    EXPECT_EQ(m.app.HostAddInMenu()->Items().size(), 0U);
    // The refused removal of the foreign submenu must not have touched the application it belongs
    // to.
    ASSERT_EQ(foreign.app.HostAddInMenu()->Items().size(), 1U);
}

TEST(HostApplication, RefusesUnknownIdsAndEmptyHandlers) {
    ZelvosMenu m;
    m.plinth->ConnectEvents(m.Handler("kept"));
    // Only id 1 has been issued, so 2, the next in line, is as unknown as 99, and 0 and -1 lie
    // below the first id.
    for (std::int32_t id : {0, -1, 2, 99}) {
        SCOPED_TRACE(id);
        EXPECT_ZELVO_ERROR(m.app.DisconnectEvents(id), err::InvalidArgument, "Zlv32");
    }
    EXPECT_ZELVO_ERROR(m.rivuVado->ConnectEvents(nullptr), err::ObjectNotSet, "Zlv32");
    // The refused null handler used up no id, so this connection gets 2 and not 3.
    EXPECT_EQ(m.rivuVado->ConnectEvents(m.Handler("next")), 2) << "no id spent on the refusal";
    ZelvosMenu::Click(m.plinth);
    EXPECT_EQ(m.log, std::vector<std::string>{"kept"});
}

TEST(HostApplication, TheActiveProjectIsTheOneTheHostSet) {
    testing_support::TempDir dir;
    const auto vbp = dir.File("Sample.vbp");
    testing_support::WriteBytes(vbp, "Name=\"Sample\"\r\n");
    HostApplication app;
    EXPECT_EQ(app.ActiveProject(), nullptr);
    const auto project = std::make_shared<zelvo::headless::HostProject>(vbp);
    app.SetActiveProject(project);
    EXPECT_EQ(app.ActiveProject(), project);
    // The same project is reachable as the general interface and as the host's own type.
    EXPECT_EQ(app.ActiveHostProject(), project);
    // Setting null is allowed and puts the host back to having no active project.
    app.SetActiveProject(nullptr);
    EXPECT_EQ(app.ActiveProject(), nullptr);
}

// Saves of existing module files take the layout the host's setting names, in a section of the
// settings file of the host's own, as it stands at each save.
TEST(HostApplication, SavesTakeTheLayoutTheHostsSettingNames) {
    const testing_support::TempDir dir;
    // Points the settings folder at the temporary directory for the length of the test, so the
    // setting is written to a VB.INI there and not to the user's own.
    const testing_support::VariablesScope settings("ZELVO_WINDIR", dir.path().string());
    const HostApplication application;
    // No settings file has been written yet, so this is the default layout.
    EXPECT_EQ(application.SaveLayout(), zelvo::ModuleLayout::Described);
    zelvo::headless::KeepEachFilesLayout(true);
    // The application was built before the setting changed and is const, so the new value can only
    // come from looking it up at the call.
    EXPECT_EQ(application.SaveLayout(), zelvo::ModuleLayout::Kept);
    EXPECT_EQ(testing_support::ReadBytes(dir.File("VB.INI")),
              "[Zelvo Desktop Host]\r\nKeepLayout=1\r\n");
    // Switching back shows that a stored setting can be undone, not only that a missing one gives
    // the default.
    zelvo::headless::KeepEachFilesLayout(false);
    EXPECT_EQ(application.SaveLayout(), zelvo::ModuleLayout::Described);
}

} // namespace
