/*
 * Tests copying one control from a template form into a destination form through InsertControl:
 * where it lands, what it is named, which event code, Object lines and toolbox classes come with
 * it, and when the copy is refused. Most tests build a ControlCopy, which opens both forms and
 * attaches a project that records classes, then set tag values, call InsertControl by the template
 * control's name and inspect DestModule. Tag values have to be set before the call, since the copy
 * takes its name from them. The refusal tests compare the destination's text before and after, so
 * a copy undone halfway must leave no trace. Expected errors are checked by number and by source,
 * Zelvo.clsTemplate.InsertControl.
 */
#include "TemplateTestSupport.h"
#include "model/clsControl.h"
#include "model/clsModule.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "platform/Environment.h"
#include "template/clsTemplate.h"
#include "template/clsTemplateTags.h"
#include "vbrt/Error.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using testing_support::DataPath;
using testing_support::DestText;
using testing_support::ModuleBytes;
using testing_support::OpenBoth;
using testing_support::ReadBytes;
using testing_support::ReplaceOnce;
using testing_support::TempDir;
using testing_support::TemplatePath;
using testing_support::WriteBytes;
using zelvo::clsTemplate;

// A project that records the classes it is given and rejects those it is told to.
class RecordingProject : public zelvo::Project {
public:
    // Holds accepted classes only, in the order they were offered, because a rejected one raises
    // before it is recorded.
    std::vector<std::string> ProgIds;
    // The transparent comparator lets contains take the string_view progId without building a
    // string first.
    std::set<std::string, std::less<>> Rejected;

    // Raises instead of returning a null component, so a caller that asks for a selection gets an
    // error and not a pointer to check.
    std::shared_ptr<zelvo::Component> SelectedComponents(std::int16_t) const override {
        zelvo::vbrt::Raise(zelvo::vbrt::err::SubscriptOutOfRange);
    }
    void AddFile(std::string_view) override { zelvo::vbrt::Raise(zelvo::vbrt::err::CannotAddFile); }
    void AddToolboxProgID(std::string_view progId,
                          const std::optional<std::string>& fileName) override {
        // A non-fatal check: if a file name is passed, the test fails but the class is still
        // recorded, so later comparisons of ProgIds stay meaningful.
        EXPECT_FALSE(fileName) << "the engine omits the file";
        // Rejection is an exact match on the class name and comes before the append, so a test can
        // see which classes went through after one was refused.
        if (Rejected.contains(progId)) {
            zelvo::vbrt::Raise(zelvo::vbrt::err::InvalidArgument);
        }
        ProgIds.emplace_back(progId);
    }
};

// Lists direct children only, in form order; controls inside a frame or menu need a call of their
// own on that container. Control counts from 1 while the returned vector counts from 0, so
// names[2] is Control(3).
std::vector<std::string> ChildNames(const zelvo::clsControl& control) {
    std::vector<std::string> names;
    for (std::int16_t i = 1; i <= control.ControlCount(); ++i) {
        names.push_back(control.Control(i)->ControlName);
    }
    return names;
}

// An engine over the form template and a destination form written from frmMain.frm, changed
// by the caller.
struct ControlCopy {
    // Must stay the first member: destPath's initializer calls it, and members are destroyed in
    // reverse order, so the directory outlives the engine that opened a file in it.
    TempDir dir;
    std::string destPath = dir.File("frmMain.frm");
    clsTemplate engine;
    // Shared with the engine, so a test can read ProgIds after the copy, or fill Rejected before
    // it.
    std::shared_ptr<RecordingProject> project = std::make_shared<RecordingProject>();

    // Takes the destination as bytes, not as a path, so a test can edit the form's text in memory
    // and leave the file in the test data as it is. The template is opened from its own path.
    explicit ControlCopy(const std::string& destBytes = ReadBytes(TemplatePath("frmMain.frm")),
                         const std::string& templatePath = TemplatePath("frmTemplate.frm")) {
        // The file has to exist before OpenBoth reads it.
        WriteBytes(destPath, destBytes);
        OpenBoth(engine, templatePath, destPath);
        engine.gActiveProject = project;
    }
    // Only for tags that opening the template has already made: the result of Tag is used
    // unchecked, and Tag gives null for an unknown name. Tests that need a new tag call Add on the
    // tags instead.
    void Name(const std::string& tag, const std::string& value) {
        engine.Tags()->Tag(tag)->TagValue = value;
    }
};

std::string MainForm() {
    return ReadBytes(TemplatePath("frmMain.frm"));
}

TEST(ControlMerge, ACopiedControlArrivesUnderItsTagsNameWithTheCodeThatNamesIt) {
    ControlCopy copy;
    copy.Name("Command1", "cmdOK");
    copy.engine.InsertControl("Command1");
    // Compares the whole text, so the place of the control, its properties, its renamed code and
    // the line ends are all covered by one expected file.
    EXPECT_EQ(DestText(copy.engine), ReadBytes(TemplatePath("frmMain.cmdOK.expected.frm")));
    EXPECT_EQ(copy.project->ProgIds, (std::vector<std::string>{"VB.CommandButton"}));
    // The loops run over the whole module, so the flag is required on the lines that were there
    // before as well as on those the copy brought.
    for (const auto& statement : *copy.engine.DestModule()->Declarations) {
        EXPECT_TRUE(statement->Committed);
    }
    for (const auto& procedure : *copy.engine.DestModule()->Procedures) {
        EXPECT_TRUE(procedure->Committed);
    }
    // The template control now knows the folder its copy points ".frx" references at.
    EXPECT_EQ(copy.engine.SourceModule()->Control->Control(2)->SourceDir,
              copy.engine.SourceModule()->Path());
}

// A picture reference names a resource file next to the template. The destination stands in
// another folder, so a bare file name copied as it is would no longer lead to that file; the copy
// has to carry the template's folder.
TEST(ControlMerge, ReferencesIntoTheTemplatesResourceFilePointAtTheTemplatesFolder) {
    ControlCopy copy;
    copy.engine.InsertControl("imgLogo");
    const auto form = copy.engine.DestModule()->Control;
    const auto names = ChildNames(*form);
    ASSERT_EQ(names[2], "imgLogo");
    const std::string picture = form->Control(3)->PropertyValue("Picture");
    const std::string folder = copy.engine.SourceModule()->Path();
    // An empty folder would reduce the prefix check below to a single quote mark, which proves
    // nothing.
    ASSERT_FALSE(folder.empty());
    // The value starts with a quote before the folder, hence one character more than the folder's
    // length.
    EXPECT_EQ(picture.substr(0, folder.size() + 1), "\"" + folder);
    // The closing quote comes after the file name and before the colon, so the offset stays
    // outside the quoted path and is unchanged by the copy.
    EXPECT_NE(picture.find("frmTemplate.frx\":0000"), std::string::npos) << picture;
}

// dest holds the form's bytes, control the template's name for the control, and children the
// direct children expected afterwards, in order.
struct PlacementCase {
    const char* name;
    std::string dest;
    std::string control;
    std::vector<std::string> children;
};

// The place depends on the kind of control. In a form with lblName, fraBox and mnuFile, Command1
// becomes the third child, just before the first menu item, while mnuHelp becomes the fourth and
// Font the first.
TEST(ControlMerge, PlacementKeepsMenuItemsLastAndPropertyGroupsFirst) {
    // The edge case for placement: with no ordinary control to follow, "before the first menu
    // item" means position 1.
    const std::string menusOnly = ModuleBytes(
        {"VERSION 4.00", "Begin VB.Form frmMenus", "   Begin VB.Menu mnuFile", "   End",
         "   Begin VB.Menu mnuEdit", "   End", "End", "Attribute VB_Name = \"frmMenus\""});
    const std::vector<PlacementCase> cases = {
        {"a control goes before the form's menu items",
         MainForm(),
         "Command1",
         {"lblName", "fraBox", "Command1", "mnuFile"}},
        {"a menu item goes after everything",
         MainForm(),
         "mnuHelp",
         {"lblName", "fraBox", "mnuFile", "mnuHelp"}},
        {"a property group goes first",
         MainForm(),
         "Font",
         {"Font", "lblName", "fraBox", "mnuFile"}},
        {"a control into a form of menu items only goes first",
         menusOnly,
         "Command1",
         {"Command1", "mnuFile", "mnuEdit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ControlCopy copy(c.dest);
        copy.engine.InsertControl(c.control);
        EXPECT_EQ(ChildNames(*copy.engine.DestModule()->Control), c.children);
    }
}

// Two tags act together here: mnuHelp renames the control and its event procedure, and Title fills
// in the text of the message inside that procedure.
TEST(ControlMerge, AMenuItemBringsItsEventCode) {
    ControlCopy copy;
    copy.Name("mnuHelp", "mnuAbout");
    copy.Name("Title", "About");
    copy.engine.InsertControl("mnuHelp");
    const auto& procedures = *copy.engine.DestModule()->Procedures;
    // Procedures count from 1 and copied ones go at the end, so the index equal to Count is the
    // one just added.
    const auto added = procedures.Procedure(procedures.Count());
    EXPECT_EQ(added->DeclarationText, "Private Sub mnuAbout_Click()");
    // Fatal on a mismatch, because the next line reads the first statement.
    ASSERT_EQ(added->Statements->Count(), 2);
    EXPECT_EQ(added->Statements->Statement(1)->StatementText, "    MsgBox \"About\"");
}

TEST(ControlMerge, AControlWithoutATagKeepsItsNameAndBringsNoCode) {
    ControlCopy copy;
    const std::string before = DestText(copy.engine);
    copy.engine.InsertControl("fraOptions");
    const auto form = copy.engine.DestModule()->Control;
    EXPECT_EQ(ChildNames(*form),
              (std::vector<std::string>{"lblName", "fraBox", "fraOptions", "mnuFile"}));
    // The frame brings its contents with it: Text1 stays a child of the copied frame and does not
    // become a child of the form.
    EXPECT_EQ(ChildNames(*form->Control(3)), (std::vector<std::string>{"Text1"}));
    // These are the destination's own counts, two declarations and one procedure, so neither part
    // has grown.
    EXPECT_EQ(copy.engine.DestModule()->Declarations->Count(), 2);
    EXPECT_EQ(copy.engine.DestModule()->Procedures->Count(), 1);
    // Every class of the subtree goes to the toolbox.
    EXPECT_EQ(copy.project->ProgIds, (std::vector<std::string>{"VB.Frame", "VB.TextBox"}));
}

// Registering a class with the project is a side task of the copy: an error raised by the project
// is not passed on to the caller, and a null project is accepted.
TEST(ControlMerge, ClassesTheProjectRejectsOrNoProjectAtAllDoNotStopTheCopy) {
    ControlCopy rejecting;
    rejecting.project->Rejected = {"VB.Frame"};
    rejecting.engine.InsertControl("fraOptions");
    // VB.Frame is offered before VB.TextBox, so finding the text box here shows that the engine
    // went on to the next class after the rejection.
    EXPECT_EQ(rejecting.project->ProgIds, (std::vector<std::string>{"VB.TextBox"}));
    EXPECT_EQ(ChildNames(*rejecting.engine.DestModule()->Control)[2], "fraOptions");

    ControlCopy unconnected;
    unconnected.engine.gActiveProject.reset();
    unconnected.engine.InsertControl("imgLogo");
    EXPECT_EQ(ChildNames(*unconnected.engine.DestModule()->Control)[2], "imgLogo");
}

// The duplicate check compares names by exact letter case, so cmdok and cmdOK can stand in the
// same form.
TEST(ControlMerge, ALowerCaseNamesakeDoesNotBlockTheCopy) {
    ControlCopy copy(ReplaceOnce(MainForm(), "Begin VB.Label lblName", "Begin VB.Label cmdok"));
    copy.Name("Command1", "cmdOK");
    copy.engine.InsertControl("Command1");
    EXPECT_EQ(ChildNames(*copy.engine.DestModule()->Control),
              (std::vector<std::string>{"cmdok", "fraBox", "cmdOK", "mnuFile"}));
}

// ---- collisions: refused or undone, the destination's bytes unchanged ----

struct CollisionCase {
    // tags holds pairs of tag name and value, applied through Name before the copy; an empty list
    // leaves the control its template name.
    const char* name;
    std::string dest;
    std::string control;
    std::vector<std::pair<std::string, std::string>> tags;
};

// The cases reach the refusal at different depths: some names clash with a control nested in the
// destination or with the form itself, one clash is with a child of the copied frame, and the
// event procedure cases clash over code. Each must raise the same error and leave the same text.
TEST(ControlMergeCollisions, ACollidingCopyLeavesTheDestinationAsItWas) {
    const std::string clickThere =
        MainForm() + ModuleBytes({"Private Sub cmdOK_Click()", "End Sub"});
    // Command1 brings its Click procedure before its GotFocus procedure. With only GotFocus
    // present in the destination, the clash shows after Click has gone in, so both that procedure
    // and the control have to be removed.
    const std::string focusThere =
        MainForm() + ModuleBytes({"Private Sub cmdOK_GotFocus()", "    Beep", "End Sub"});
    const std::vector<CollisionCase> cases = {
        {"the name is used by a control inside a frame",
         ReplaceOnce(MainForm(), "cmdInner", "cmdOK"),
         "Command1",
         {{"Command1", "cmdOK"}}},
        {"the name is used by a menu item inside a menu",
         ReplaceOnce(MainForm(), "mnuExit", "cmdOK"),
         "Command1",
         {{"Command1", "cmdOK"}}},
        {"the name is the form's own", MainForm(), "Command1", {{"Command1", "frmMain"}}},
        {"a descendant's name is used",
         ReplaceOnce(MainForm(), "lblName", "Text1"),
         "fraOptions",
         {}},
        {"the first event procedure is there already",
         clickThere,
         "Command1",
         {{"Command1", "cmdOK"}}},
        {"the second event procedure is there: the first is taken out again",
         focusThere,
         "Command1",
         {{"Command1", "cmdOK"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ControlCopy copy(c.dest);
        for (const auto& [tag, value] : c.tags) {
            copy.Name(tag, value);
        }
        // Taken after the tags are set and right before the call, so a difference can come only
        // from InsertControl.
        const std::string before = DestText(copy.engine);
        EXPECT_ZELVO_ERROR(copy.engine.InsertControl(c.control), zelvo::vbrt::err::AlreadyThere,
                           "Zelvo.clsTemplate.InsertControl");
        EXPECT_EQ(DestText(copy.engine), before);
    }
}

// The first copy makes the name cmdOK taken, so the second meets the same check as a control that
// was in the form from the start.
TEST(ControlMergeCollisions, CopyingTheSameControlTwiceIsRefusedTheSecondTime) {
    ControlCopy copy;
    copy.Name("Command1", "cmdOK");
    copy.engine.InsertControl("Command1");
    const std::string once = DestText(copy.engine);
    EXPECT_ZELVO_ERROR(copy.engine.InsertControl("Command1"), zelvo::vbrt::err::AlreadyThere,
                       "Zelvo.clsTemplate.InsertControl");
    EXPECT_EQ(DestText(copy.engine), once);
    // With another name the same control goes in again, with its code.
    copy.Name("Command1", "cmdCancel");
    copy.engine.InsertControl("Command1");
    // The form starts with one procedure and each copy of Command1 brings two: 1 + 2 + 2 = 5.
    EXPECT_EQ(copy.engine.DestModule()->Procedures->Count(), 5);
}

TEST(ControlMergeCollisions, TheUndoTakesOutTheCopyItselfNotANamesakeThatWasThere) {
    // A later tag changes the name that the duplicate check tests (cmdOK becomes cmdOkay) but
    // not the name the copy takes (cmdOK, like the label that is there); the copy's procedure
    // cmdOkay_GotFocus then collides, and the undo must leave the label alone.
    const std::string dest =
        MainForm() + ModuleBytes({"Private Sub cmdOkay_GotFocus()", "End Sub"});
    // The renamed label stands first in the form, ahead of where the copy goes, so an undo that
    // searched for cmdOK by name would reach the label before the copy.
    ControlCopy copy(ReplaceOnce(dest, "Begin VB.Label lblName", "Begin VB.Label cmdOK"));
    copy.Name("Command1", "cmdOK");
    // Tag names are also replaced where they stand bare inside a longer word, so once Command1 has
    // become cmdOK, this tag turns it into cmdOkay in the copied code.
    copy.engine.Tags()->Add("OK")->TagValue = "Okay";
    const std::string before = DestText(copy.engine);
    EXPECT_ZELVO_ERROR(copy.engine.InsertControl("Command1"), zelvo::vbrt::err::AlreadyThere,
                       "Zelvo.clsTemplate.InsertControl");
    EXPECT_EQ(DestText(copy.engine), before);
}

// A form that holds a control under a name that is no name cannot be loaded: the copy gives each
// control its tag's value, so a value that is no name refuses the copy, inside containers too,
// and nothing is written, not even the toolbox's classes.
TEST(ControlMergeNames, ACopyUnderANameThatIsNoNameLeavesTheDestinationAsItWas) {
    struct NameCase {
        const char* name;
        std::string control;
        std::vector<std::pair<std::string, std::string>> tags;
    };
    // The limit is 40 characters, so 41 is the shortest name that is too long. In the last case
    // the frame's own new name is valid and only its child's is not, which shows that the names of
    // the whole subtree are checked.
    const NameCase cases[] = {
        {"a blank", "Command1", {{"Command1", "a b"}}},
        {"a reserved word", "Command1", {{"Command1", "End"}}},
        {"a tag left in braces", "Command1", {{"Command1", "{{Object}}"}}},
        {"longer than the environment allows", "Command1", {{"Command1", std::string(41, 'a')}}},
        {"a control inside the container",
         "fraOptions",
         {{"fraOptions", "fraChoices"}, {"Text1", "txt-Name"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ControlCopy copy;
        for (const auto& [tag, value] : c.tags) {
            // Some of these controls have no tag in the template. Tag gives null for them, so the
            // tag is added first; Name would fail on the null.
            auto& tags = *copy.engine.Tags();
            (tags.Tag(tag) ? tags.Tag(tag) : tags.Add(tag))->TagValue = value;
        }
        const std::string before = DestText(copy.engine);
        EXPECT_ZELVO_ERROR(copy.engine.InsertControl(c.control), zelvo::vbrt::err::NoControlName,
                           "Zelvo.clsTemplate.InsertControl");
        EXPECT_EQ(DestText(copy.engine), before);
        // Classes are registered only once the names have passed, since a class given to the
        // project would not be taken back by restoring the form's text.
        EXPECT_TRUE(copy.project->ProgIds.empty());
    }
}

TEST(ControlMergeNames, ANameOfTheLongestLengthIsCopied) {
    ControlCopy copy;
    // 3 + 37 = 40 characters, the longest name allowed and one less than the refused name of 41.
    const std::string name = "cmd" + std::string(37, '_');
    copy.Name("Command1", name);
    copy.engine.InsertControl("Command1");
    const auto names = ChildNames(*copy.engine.DestModule()->Control);
    EXPECT_NE(std::ranges::find(names, name), names.end());
}

// openDest tells whether the destination is loaded before the copy; control is a name that
// InsertControl must fail to find, except in the case where the destination itself is what is
// lacking.
struct RefusalCase {
    const char* name;
    bool openDest;
    std::string control;
};

// Lookup in the template covers the form's direct children and respects letter case. Text1 exists
// there, but inside fraOptions, so it can be copied only along with its frame.
TEST(ControlMergeCollisions, UnknownControlsAndUnopenedModulesAreRefused) {
    const std::vector<RefusalCase> cases = {
        {"the destination was never opened", false, "Command1"},
        {"no direct child of that name", true, "Nowhere"},
        {"a control inside a container is no direct child", true, "Text1"},
        {"names match letter case exactly", true, "command1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clsTemplate engine;
        // Opens the template alone, in place of OpenBoth, so that the destination can be left
        // unopened.
        engine.OpenFile(TemplatePath("frmTemplate.frm"));
        if (c.openDest) {
            engine.DestModule()->OpenFile(TemplatePath("frmMain.frm"));
        }
        const std::string before = DestText(engine);
        EXPECT_ZELVO_ERROR(engine.InsertControl(c.control), zelvo::vbrt::err::UninitializedObject,
                           "Zelvo.clsTemplate.InsertControl");
        EXPECT_EQ(DestText(engine), before);
    }
    // The reverse case: the destination is loaded and the template is not, which gives the same
    // error.
    clsTemplate unopened;
    unopened.DestModule()->OpenFile(TemplatePath("frmMain.frm"));
    EXPECT_ZELVO_ERROR(unopened.InsertControl("Command1"), zelvo::vbrt::err::UninitializedObject,
                       "Zelvo.clsTemplate.InsertControl");
}

// Exercises the copy at size: 100 event procedures, each with a body that names the control, go
// into a form that already has 2,000 controls, so the duplicate check and the renaming both run
// over long lists.
TEST(ControlMerge, AControlWithManyEventProceduresIntoALargeForm) {
    TempDir dir;
    std::vector<std::string> lines = {"VERSION 4.00", "Begin VB.Form frmBig",
                                      "   Begin VB.CommandButton cmdGo", "   End"};
    std::vector<std::string> procedures;
    // Each round adds a declaration, one statement and the End Sub line. The number appears in the
    // name and in the body, so the last procedure can be told apart below.
    for (int i = 0; i < 100; ++i) {
        procedures.push_back("Private Sub cmdGo_Event" + std::to_string(i) + "()");
        procedures.push_back("    cmdGo.Tag = " + std::to_string(i));
        procedures.push_back("End Sub");
    }
    // Closes the form block; the attribute and the procedures have to come after it.
    lines.push_back("End");
    lines.push_back("Attribute VB_Name = \"frmBig\"");
    lines.insert(lines.end(), procedures.begin(), procedures.end());
    std::string templateBytes;
    for (const auto& line : lines) {
        templateBytes += line + "\r\n";
    }
    WriteBytes(dir.File("big.frm"), templateBytes);

    std::string destBytes = "VERSION 4.00\r\nBegin VB.Form frmDest\r\n";
    for (int i = 0; i < 2000; ++i) {
        destBytes += "   Begin VB.Label lbl" + std::to_string(i) + "\r\n   End\r\n";
    }
    destBytes += "End\r\nAttribute VB_Name = \"frmDest\"\r\n";
    WriteBytes(dir.File("dest.frm"), destBytes);

    clsTemplate engine;
    OpenBoth(engine, dir.File("big.frm"), dir.File("dest.frm"));
    // The template holds no text in braces, so this tag comes from opening the form and not from a
    // marker in its text.
    engine.Tags()->Tag("cmdGo")->TagValue = "cmdRun";
    engine.InsertControl("cmdGo");
    const auto& dest = *engine.DestModule();
    EXPECT_EQ(dest.Control->ControlCount(), 2001);
    // The destination has no menu items, so the copy goes after the 2,000 labels.
    EXPECT_EQ(dest.Control->Control(2001)->ControlName, "cmdRun");
    ASSERT_EQ(dest.Procedures->Count(), 100);
    // The destination had no procedures, so number 100 is the last one copied, made with i = 99.
    // Its position shows that the template's order was kept.
    EXPECT_EQ(dest.Procedures->Procedure(100)->DeclarationText, "Private Sub cmdRun_Event99()");
    EXPECT_EQ(dest.Procedures->Procedure(100)->Statements->Statement(1)->StatementText,
              "    cmdRun.Tag = 99");
}

// Forms of the later version name the libraries of their controls in Object lines.
const std::string LaterSource = "vb5/frmOrders.frm";
// Compared as a whole line, so the copied text must match the template's exactly, quotes and
// spacing included.
const std::string ListViewLibrary =
    R"(Object = "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0"; "MSCOMCTL.OCX")";
const std::string GridLibrary =
    R"(Object = "{5E9E78A0-531B-11CF-91F6-C2863C385E30}#1.0#0"; "MSFLXGRD.OCX")";

std::string LaterTarget() {
    return ReadBytes(DataPath("vb5/frmTarget.frm"));
}

// Keeps the order of the lines, so comparisons also check that a new library goes after those
// already there.
std::vector<std::string> ObjectTexts(const zelvo::clsModule& module) {
    std::vector<std::string> texts;
    for (const auto& line : module.ObjectLines) {
        texts.push_back(line.Text);
    }
    return texts;
}

// An Object line is added only if the control's class comes from a library that the destination
// does not name yet, so a library shared by two controls is still listed once.
TEST(ControlMergeVersions, ACopyIntoALaterFormBringsTheObjectLinesItLacks) {
    const struct {
        const char* control;
        std::vector<std::string> objectLines;
    } cases[] = {
        // A library that no control of the destination is of.
        {"grdLines", {ListViewLibrary, GridLibrary}},
        // The destination's status bar is of the list view's library already.
        {"lvwOrders", {ListViewLibrary}},
        // The environment's own controls need no Object line.
        {"cmdClose", {ListViewLibrary}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        ControlCopy copy(LaterTarget(), DataPath(LaterSource));
        copy.engine.InsertControl(c.control);
        zelvo::clsModule& dest = *copy.engine.DestModule();
        EXPECT_EQ(dest.FormVersion, "5.00");
        EXPECT_EQ(ObjectTexts(dest), c.objectLines);
        EXPECT_EQ(ChildNames(*dest.Control), (std::vector<std::string>{"sbrState", c.control}));

        // The kept layout preserves the lines as they were read, which makes it possible to
        // require that the copy only added lines and changed none.
        const std::string kept = dest.SaveText(zelvo::ModuleLayout::Kept);
        EXPECT_TRUE(testing_support::OnlyLinesAdded(LaterTarget(), kept, "\r\n"));
        std::string header = "VERSION 5.00\r\n";
        for (const auto& line : c.objectLines) {
            header += line + "\r\n";
        }
        // Cuts the text before the first Begin, which must leave the version line and then the
        // Object lines, with nothing between or after them.
        EXPECT_EQ(kept.substr(0, kept.find("Begin ")), header);
    }
}

// The status bar takes the name grdLines, so the copy is refused. The grid's library was lacking
// in the destination, so a line added before the refusal and not removed would show here.
TEST(ControlMergeVersions, ACollidingCopyBringsNoObjectLine) {
    ControlCopy copy(ReplaceOnce(LaterTarget(), "StatusBar sbrState", "StatusBar grdLines"),
                     DataPath(LaterSource));
    EXPECT_ZELVO_ERROR(copy.engine.InsertControl("grdLines"), zelvo::vbrt::err::AlreadyThere,
                       "Zelvo.clsTemplate.InsertControl");
    EXPECT_EQ(ObjectTexts(*copy.engine.DestModule()), (std::vector<std::string>{ListViewLibrary}));
}

// A 4.00 form gets no Object lines, so the grid's class reaches the project through its toolbox
// registration alone.
TEST(ControlMergeVersions, ACopyIntoAnEarlierFormKeepsItsVersionAndRegistersTheClass) {
    ControlCopy copy(MainForm(), DataPath(LaterSource));
    copy.engine.InsertControl("grdLines");
    const zelvo::clsModule& dest = *copy.engine.DestModule();
    EXPECT_EQ(dest.FormVersion, "4.00");
    EXPECT_TRUE(dest.ObjectLines.empty());
    // The 35 characters are the version line with its line end, 14, and the Begin line up to the
    // form's name, 21. Nothing can have been written between the two.
    EXPECT_EQ(DestText(copy.engine).substr(0, 35), "VERSION 4.00\r\nBegin VB.Form frmMain");
    EXPECT_EQ(copy.project->ProgIds, (std::vector<std::string>{"MSFlexGridLib.MSFlexGrid"}));
}

} // namespace
