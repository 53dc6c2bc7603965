/*
 * Exercises clsControl, a tree of controls with properties, and clsControlProperty, one "name =
 * value" line. The first tests pass single lines through FileText, which parses when given a line
 * and writes when called without one. The later ones build trees with AddControl, InsertControl
 * and CopyControl and check order, copies, ownership and errors. Positions start at 1, and
 * children are held by shared pointers, so a subtree can outlive its parent.
 */
#include "TestSupport.h"
#include "model/clsControl.h"
#include "model/clsControlProperty.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using zelvo::clsControl;
using zelvo::clsControlProperty;

// A child added the way the module reader adds one: first added, then filled from its line.
std::shared_ptr<clsControl> ReadChild(clsControl& parent, const std::string& line) {
    // The order matters: AddControl has to place the child while its type is still empty, and only
    // the line read next tells whether it is a menu.
    auto child = parent.AddControl();
    child->FileText(line);
    return child;
}

// Adds a property without looking for an existing one of that name, so a test can make duplicates.
void AddProperty(clsControl& control, const std::string& name, const std::string& value) {
    auto property = control.AddControlProperty();
    property->PropertyName = name;
    property->PropertyValue = value;
}

std::vector<std::string> ChildNames(const clsControl& control) {
    std::vector<std::string> names;
    // Positions run from 1 up to and including the count.
    for (std::int16_t i = 1; i <= control.ControlCount(); ++i) {
        names.push_back(control.Control(i)->ControlName);
    }
    return names;
}

// Keywords are recognized in any case and written back as "Begin" or "BeginProperty", but the type
// keeps its spelling, as "vb.textbox" shows. A property group is stored as a control whose type is
// the marker "#Property", so it can sit among the children.
TEST(ControlOpeningLine, ReadsAndWritesBack) {
    struct Case {
        const char* line;
        const char* type;
        const char* name;
        const char* written;
    };
    const Case cases[] = {
        {"Begin VB.Label lblName", "VB.Label", "lblName", "Begin VB.Label lblName"},
        // The environment's trailing blank after the name and the indentation are not kept.
        {"Begin VB.Form Form1 ", "VB.Form", "Form1", "Begin VB.Form Form1"},
        {"      Begin MSGrid.Grid grdTags", "MSGrid.Grid", "grdTags", "Begin MSGrid.Grid grdTags"},
        {"begin vb.textbox Text1", "vb.textbox", "Text1", "Begin vb.textbox Text1"},
        {"   BeginProperty Font", "#Property", "Font", "BeginProperty Font"},
        // A group's class identifier stays with its name.
        {"      BeginProperty Font {0BE35203-8F91-11CE-9DE3-00AA004BB851} ", "#Property",
         "Font {0BE35203-8F91-11CE-9DE3-00AA004BB851}",
         "BeginProperty Font {0BE35203-8F91-11CE-9DE3-00AA004BB851}"},
        {"Begin VB.Label lbl\xc4rger", "VB.Label", "lbl\xc4rger", "Begin VB.Label lbl\xc4rger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        clsControl control;
        control.FileText(c.line);
        EXPECT_EQ(control.ControlType, c.type);
        EXPECT_EQ(control.ControlName, c.name);
        EXPECT_EQ(control.FileText(), c.written);
    }
}

TEST(ControlOpeningLine, OtherLinesChangeNothing) {
    for (const char* line : {"End", "EndProperty", "", "Caption = \"x\""}) {
        SCOPED_TRACE(line);
        clsControl control;
        // Filled beforehand, so that a line which wrongly clears or overwrites a field shows up in
        // the text written back.
        control.ControlType = "VB.Frame";
        control.ControlName = "fraKept";
        control.FileText(line);
        EXPECT_EQ(control.FileText(), "Begin VB.Frame fraKept");
    }
}

// A line with "Begin " is an opening line and must give both type and name. Without the blank it
// is treated like any other line and ignored, hence the separate branch for plain "Begin".
TEST(ControlOpeningLine, TypeWithoutNameIsRefused) {
    for (const char* line : {"Begin VB.Form", "   Begin ", "Begin"}) {
        SCOPED_TRACE(line);
        clsControl control;
        if (std::string(line) == "Begin") {
            // No "begin " at all: not an opening line, nothing changes.
            control.FileText(line);
            EXPECT_EQ(control.ControlType, "");
            continue;
        }
        EXPECT_ZELVO_ERROR(control.FileText(line), zelvo::vbrt::err::InvalidArgument,
                           "Zelvo.clsControl.FileText");
    }
}

// The name is padded with blanks to 16 characters, then come "=" and three blanks: "Top" gets 13
// blanks, and the 18 characters of ShowWhatsThisHelpX get none. Blanks around the name are trimmed
// but a tab is not; it stays part of the name and counts as one character of the 16.
TEST(ControlPropertyLine, ReadsAndWritesBack) {
    struct Case {
        const char* line;
        const char* name;
        const char* value;
        const char* written;
    };
    const std::string name18 = "ShowWhatsThisHelpX";
    const Case cases[] = {
        {"      Caption         =   \"Name:\"", "Caption", "\"Name:\"",
         "Caption         =   \"Name:\""},
        {"Top=120", "Top", "120", "Top             =   120"},
        // Names of 16 characters or more are not padded.
        {"ShowWhatsThisHelpX = 5", "ShowWhatsThisHelpX", "5", "ShowWhatsThisHelpX=   5"},
        {"AutoShowChildren=   0   'False", "AutoShowChildren", "0   'False",
         "AutoShowChildren=   0   'False"},
        // Only the first "=" splits; a resource reference keeps its offset.
        {"   Caption = \"a = b\"", "Caption", "\"a = b\"", "Caption         =   \"a = b\""},
        {"Picture = \"Form1.frx\":0000", "Picture", "\"Form1.frx\":0000",
         "Picture         =   \"Form1.frx\":0000"},
        {"\tTabIndex = 3", "\tTabIndex", "3", "\tTabIndex       =   3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        clsControlProperty property;
        property.FileText(c.line);
        EXPECT_EQ(property.PropertyName, c.name);
        EXPECT_EQ(property.PropertyValue, c.value);
        EXPECT_EQ(property.FileText(), c.written);
        // Told without making the text: the text written, and nothing a byte away from it.
        const std::string written = c.written;
        // FileTextIs must agree exactly with FileText(), so the written form serves as the one
        // text that matches.
        EXPECT_TRUE(property.FileTextIs(written));
        std::string tabbed = written;
        // Changes the byte just before "=". That is a padding blank, or the name's last letter
        // where the name fills all 16 places; either way the text differs from the written one by
        // one byte.
        tabbed[tabbed.find('=') - 1] = '\t';
        // Near misses: one byte more at the end, one less, one more in front, the changed byte,
        // two blanks after "=" where three belong, and an empty text.
        for (const std::string& other :
             {written + " ", written.substr(0, written.size() - 1), " " + written, tabbed,
              written.substr(0, written.find('=') + 1) + "  " + c.value, std::string()}) {
            EXPECT_FALSE(property.FileTextIs(other)) << other;
        }
    }
}

// The two fields are updated separately. "Height =" replaces the name but leaves the value "old",
// while a line without "=" touches neither field.
TEST(ControlPropertyLine, IncompleteLinesKeepFormerFields) {
    struct Case {
        const char* line;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"Height =", "Height", "old"}, // a name but no value: the value stays
        {"   Height   =    ", "Height", "old"},
        {"no equals sign", "Width", "old"},
        {"      ", "Width", "old"},
        {"", "Width", "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        clsControlProperty property;
        property.PropertyName = "Width";
        property.PropertyValue = "old";
        property.FileText(c.line);
        EXPECT_EQ(property.PropertyName, c.name);
        EXPECT_EQ(property.PropertyValue, c.value);
    }
}

// Reading and writing by name both stop at the first match, so the second Caption can be reached
// only by position.
TEST(Control, PropertyValueFindsTheFirstPropertyOfThatNameInAnyCase) {
    clsControl control;
    AddProperty(control, "Caption", "\"One\"");
    AddProperty(control, "CAPTION", "\"Two\"");
    EXPECT_EQ(control.PropertyValue("caption"), "\"One\"");
    control.PropertyValue("cApTiOn", "\"New\"");
    EXPECT_EQ(control.ControlProperty(1)->PropertyValue, "\"New\"");
    EXPECT_EQ(control.ControlProperty(2)->PropertyValue, "\"Two\"");

    // A missing property reads empty and is not added by a write.
    EXPECT_EQ(control.PropertyValue("Left"), "");
    control.PropertyValue("Left", "100");
    EXPECT_EQ(control.PropertyValue("Left"), "");
    EXPECT_EQ(control.ControlPropertyCount(), 2);
}

// A new child goes after the last child that is not a menu. With a menu followed by a text box the
// menu is not trailing, so the new child goes last, at position 3.
TEST(Control, AddControlPutsNewChildrenInFrontOfTrailingMenus) {
    struct Case {
        std::vector<const char*> types;
        std::int16_t position;
    };
    const Case cases[] = {
        {{}, 1},
        {{"VB.TextBox", "VB.Menu", "VB.Menu"}, 2},
        {{"VB.Menu", "VB.Menu"}, 1},
        {{"VB.Menu", "VB.TextBox"}, 3},
        {{"VB.TextBox", "#Property"}, 3},
        {{"vb.menu"}, 2}, // the menu type is compared exactly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.types.size());
        clsControl control;
        for (const char* type : c.types) {
            // Placed directly, so that the case's order is exactly what the list holds.
            auto child = std::make_shared<clsControl>();
            child->ControlType = type;
            // The flags ask for the very end of the list. AddControl would apply the rule under
            // test while the case is still being set up.
            control.InsertControl(child, false, true);
        }
        const auto added = control.AddControl();
        ASSERT_TRUE(added);
        // The pointer returned is the child in the list itself, so a caller can fill it in after
        // it has been placed.
        EXPECT_EQ(control.Control(c.position), added);
        EXPECT_EQ(control.ControlCount(), static_cast<std::int16_t>(c.types.size() + 1));
    }
}

// AddControl on its own would leave mnuEdit in front of mnuFile, because its type is not known
// when it is placed. The expected order comes out only if the child ends up behind the other menus
// once its line has made it a menu.
TEST(Control, ChildrenReadInOrderKeepTheirOrderMenusIncluded) {
    clsControl form;
    ReadChild(form, "Begin VB.TextBox Text1");
    auto file = ReadChild(form, "Begin VB.Menu mnuFile");
    ReadChild(*file, "Begin VB.Menu mnuOpen");
    ReadChild(*file, "Begin VB.Menu mnuSave");
    ReadChild(*file, "Begin VB.Menu mnuExit");
    ReadChild(form, "Begin VB.Menu mnuEdit");
    ReadChild(form, "Begin VB.Menu mnuHelp");
    EXPECT_EQ(ChildNames(form),
              (std::vector<std::string>{"Text1", "mnuFile", "mnuEdit", "mnuHelp"}));
    EXPECT_EQ(ChildNames(*file), (std::vector<std::string>{"mnuOpen", "mnuSave", "mnuExit"}));

    // A control added later still goes in front of the menus.
    ReadChild(form, "Begin VB.Label Label1");
    EXPECT_EQ(ChildNames(form),
              (std::vector<std::string>{"Text1", "Label1", "mnuFile", "mnuEdit", "mnuHelp"}));
}

// bFirst wins when both flags are set. With neither, the copy goes in front of the trailing menus,
// as with AddControl.
TEST(Control, InsertControlPlacesACopyByItsFlags) {
    struct Case {
        bool bFirst;
        bool bLast;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {true, false, {"New", "Text1", "mnuA", "mnuB"}},
        {false, true, {"Text1", "mnuA", "mnuB", "New"}},
        {true, true, {"New", "Text1", "mnuA", "mnuB"}},
        {false, false, {"Text1", "New", "mnuA", "mnuB"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bFirst) + std::to_string(c.bLast));
        clsControl form;
        ReadChild(form, "Begin VB.TextBox Text1");
        ReadChild(form, "Begin VB.Menu mnuA");
        ReadChild(form, "Begin VB.Menu mnuB");
        auto source = std::make_shared<clsControl>();
        source->FileText("Begin VB.CommandButton New");
        AddProperty(*source, "Caption", "\"Go\"");
        const auto copy = form.InsertControl(source, c.bFirst, c.bLast);
        EXPECT_EQ(ChildNames(form), c.names);
        // The caller's object never joins the tree. Changing it later therefore leaves the form
        // alone, and the returned pointer is the way to reach the inserted control.
        EXPECT_NE(copy, source);
        EXPECT_EQ(copy->PropertyValue("Caption"), "\"Go\"");
    }

    // An empty list has no trailing menus to look for; the copy simply becomes the first child.
    clsControl empty;
    auto source = std::make_shared<clsControl>();
    empty.InsertControl(source, false, false);
    EXPECT_EQ(empty.ControlCount(), 1);
    EXPECT_ZELVO_ERROR(empty.InsertControl(nullptr, false, false), zelvo::vbrt::err::ObjectNotSet,
                       "Zelvo.clsControl.InsertControl");
}

// Two Font groups are children by count but not in this sense; a single real control is enough to
// turn the answer around.
TEST(Control, HasChildrenCountsNoPropertyGroups) {
    clsControl control;
    EXPECT_FALSE(control.HasChildren());
    ReadChild(control, "BeginProperty Font");
    ReadChild(control, "BeginProperty Font");
    EXPECT_FALSE(control.HasChildren());
    ReadChild(control, "Begin VB.Menu mnuFile");
    EXPECT_TRUE(control.HasChildren());
}

// The directory goes in after the last quote before ".frx", which is found in any case. In "a"
// "Form1.frx" it therefore lands in the second quoted part and leaves the first one alone.
TEST(Control, CopyControlPointsResourceReferencesAtTheSourceDirectory) {
    struct Case {
        const char* dir;
        const char* value;
        const char* copied;
    };
    const Case cases[] = {
        {"tmpl", "\"Form1.frx\":0000", "\"tmpl/Form1.frx\":0000"},
        {"tmpl", "\"FORM1.FRX\":01A4", "\"tmpl/FORM1.FRX\":01A4"},
        {"my dir", "\"a\" \"Form1.frx\":0000", "\"a\" \"my dir/Form1.frx\":0000"},
        // Without a quote before the ".frx", or without one, the value is copied unchanged.
        {"tmpl", "Form1.frx:0000", "Form1.frx:0000"},
        {"tmpl", "\"Caption\"", "\"Caption\""},
        // A control with no source directory copies every value unchanged.
        {"", "\"Form1.frx\":0000", "\"Form1.frx\":0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        clsControl source;
        source.FileText("Begin VB.Image imgLogo");
        source.SourceDir = c.dir;
        AddProperty(source, "Picture", c.value);
        clsControl target;
        // The destination is the second argument and is the object called on here as well.
        target.CopyControl(source, target);
        EXPECT_EQ(target.PropertyValue("Picture"), c.copied);
        // The prefix belongs to the copy only; a source changed along with it would get the
        // directory twice on the next copy.
        EXPECT_EQ(source.PropertyValue("Picture"), c.value);
    }
}

TEST(Control, CopyControlCopiesTheSubtreeAfterWhatTheTargetHolds) {
    auto source = std::make_shared<clsControl>();
    source->FileText("Begin VB.Frame fraMain");
    // Set on the root alone. The picture box and the image below it have no directory of their
    // own, so their references can get "src" only from the root of the copy.
    source->SourceDir = "src";
    AddProperty(*source, "Caption", "\"Main\"");
    ReadChild(*source, "BeginProperty Font");
    auto picture = ReadChild(*source, "Begin VB.PictureBox picInner");
    AddProperty(*picture, "Picture", "\"Main.frx\":0010");
    auto image = ReadChild(*picture, "Begin VB.Image imgDeep");
    AddProperty(*image, "Picture", "\"Main.frx\":0020");
    ReadChild(*source, "Begin VB.Menu mnuA");
    ReadChild(*source, "Begin VB.Menu mnuB");
    // Gives the source a label, so that the empty label type expected below shows that labels are
    // not copied.
    source->Label()->ControlType = "VB.Label";

    // The target starts with a directory, a property, a control and a menu of its own. Type and
    // name are replaced by the copy, while the rest is kept and added to.
    clsControl target;
    target.SourceDir = "kept";
    AddProperty(target, "Tag", "\"old\"");
    ReadChild(target, "Begin VB.Label lblOld");
    ReadChild(target, "Begin VB.Menu mnuOld");
    target.CopyControl(*source, target);

    EXPECT_EQ(target.FileText(), "Begin VB.Frame fraMain");
    EXPECT_EQ(target.SourceDir, "kept");
    EXPECT_EQ(target.Label()->ControlType, "");
    EXPECT_EQ(target.ControlPropertyCount(), 2);
    EXPECT_EQ(target.ControlProperty(1)->PropertyValue, "\"old\"");
    EXPECT_EQ(target.ControlProperty(2)->PropertyValue, "\"Main\"");
    // Copied controls go in front of the target's menus; copied menus follow them in order.
    EXPECT_EQ(ChildNames(target),
              (std::vector<std::string>{"lblOld", "Font", "picInner", "mnuOld", "mnuA", "mnuB"}));
    // Every copied descendant reads its resource data from the source form's directory.
    const auto copiedPicture = target.Control(3);
    EXPECT_EQ(copiedPicture->PropertyValue("Picture"), "\"src/Main.frx\":0010");
    EXPECT_EQ(copiedPicture->Control(1)->PropertyValue("Picture"), "\"src/Main.frx\":0020");
    EXPECT_NE(copiedPicture, picture);
    // The references already carry "src/", so the copied control keeps no directory. Otherwise
    // copying it once more would put the prefix in a second time.
    EXPECT_EQ(copiedPicture->SourceDir, "");
}

// The target lies inside the source, so each child added to Frame1 also appears in the tree being
// copied. A walk over the live tree would keep meeting its own additions; the copy has to work
// from the children as they were at the start.
TEST(Control, CopyControlIntoItsOwnDescendantEnds) {
    auto form = std::make_shared<clsControl>();
    form->FileText("Begin VB.Form Form1");
    auto frame = ReadChild(*form, "Begin VB.Frame Frame1");
    ReadChild(*frame, "Begin VB.Label Label1");
    frame->CopyControl(*form, *frame);
    // The source as it was before the copy: Form1 holding Frame1 holding Label1.
    EXPECT_EQ(frame->ControlName, "Form1");
    // Label1 was there already; the copied Frame1 comes after it and holds just the Label1 it had
    // before the copy.
    EXPECT_EQ(ChildNames(*frame), (std::vector<std::string>{"Label1", "Frame1"}));
    EXPECT_EQ(ChildNames(*frame->Control(2)), (std::vector<std::string>{"Label1"}));
}

// With plain recursion each level of the chain would take a stack frame, both in copying and in
// the nested destructors of the shared pointers. A hundred thousand levels make such a version
// fail here.
TEST(Control, DeepTreesCopyAndTearDownWithoutRecursion) {
    constexpr int Depth = 100000;
    auto root = std::make_shared<clsControl>();
    root->FileText("Begin VB.Form Form1");
    auto at = root;
    for (int i = 0; i < Depth; ++i) {
        at = ReadChild(*at, "Begin VB.PictureBox Picture" + std::to_string(i));
    }
    AddProperty(*at, "Picture", "\"Form1.frx\":0000");
    root->SourceDir = "deep";
    // Lets go of the deepest control, so that root alone owns the chain and root.reset() takes all
    // of it down.
    at.reset();

    auto copy = std::make_shared<clsControl>();
    copy->CopyControl(*root, *copy);
    // The source goes before the copy is examined, so the walk below also shows that the copy does
    // not depend on it.
    root.reset();
    int depth = 0;
    std::shared_ptr<clsControl> walk = copy;
    while (walk->ControlCount() > 0) {
        walk = walk->Control(1);
        ++depth;
    }
    EXPECT_EQ(depth, Depth);
    // The names count from 0, so the control 100000 levels down is Picture99999. It also holds the
    // reference that must carry the directory set on the root.
    EXPECT_EQ(walk->ControlName, "Picture" + std::to_string(Depth - 1));
    EXPECT_EQ(walk->PropertyValue("Picture"), "\"deep/Form1.frx\":0000");
    // walk still points at the deepest control; releasing it first leaves the whole chain to the
    // next line.
    walk.reset();
    copy.reset(); // must not exhaust the stack
}

// A teardown that unhooks descendants one by one, instead of recursing, must not empty a control
// that somebody else still holds. Here the frame outlives its form and must still have its label.
TEST(Control, TearDownLeavesSubtreesOthersHoldAlive) {
    std::shared_ptr<clsControl> kept;
    {
        clsControl form;
        auto frame = ReadChild(form, "Begin VB.Frame Frame1");
        ReadChild(*frame, "Begin VB.Label Label1");
        kept = frame;
    }
    ASSERT_EQ(kept->ControlCount(), 1);
    EXPECT_EQ(kept->Control(1)->ControlName, "Label1");
}

// Reading the label creates it, and later reads must return the same object, or changes made
// through the first pointer would be lost. A label is kept apart from the children and does not
// add to ControlCount().
TEST(Control, LabelIsCreatedEmptyOnFirstReadAndKept) {
    clsControl control;
    const auto label = control.Label();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->ControlType, "");
    EXPECT_EQ(label->ControlName, "");
    EXPECT_EQ(label->ControlPropertyCount(), 0);
    EXPECT_EQ(control.Label(), label);

    auto other = std::make_shared<clsControl>();
    control.Label(other);
    EXPECT_EQ(control.Label(), other);
    EXPECT_EQ(control.ControlCount(), 0);
}

TEST(Control, PositionsThatDoNotExistFail) {
    clsControl control;
    ReadChild(control, "Begin VB.Label Label1");
    control.AddControlProperty();
    // With one child and one property, 2 is the first position past the end; 0 and -1 lie below
    // the first.
    for (std::int16_t bad : {std::int16_t{0}, std::int16_t{2}, std::int16_t{-1}}) {
        SCOPED_TRACE(bad);
        EXPECT_ZELVO_ERROR(control.Control(bad), zelvo::vbrt::err::SubscriptOutOfRange,
                           "Zelvo.clsControl.Control");
        EXPECT_ZELVO_ERROR(control.ControlProperty(bad), zelvo::vbrt::err::SubscriptOutOfRange,
                           "Zelvo.clsControl.ControlProperty");
        EXPECT_ZELVO_ERROR(control.RemoveControl(bad), zelvo::vbrt::err::SubscriptOutOfRange,
                           "Zelvo.clsControl.RemoveControl");
        EXPECT_ZELVO_ERROR(control.RemoveControlProperty(bad),
                           zelvo::vbrt::err::SubscriptOutOfRange,
                           "Zelvo.clsControl.RemoveControlProperty");
    }
    // Works only if the failed removals above took nothing away, because the single child and
    // property must still be there.
    control.RemoveControl(1);
    control.RemoveControlProperty(1);
    EXPECT_EQ(control.ControlCount(), 0);
    EXPECT_EQ(control.ControlPropertyCount(), 0);
}

TEST(Control, CountsBeyondSixteenBitsOverflow) {
    clsControl control;
    // One more than the largest 16-bit value, 32767. Adding has to go on working past that limit;
    // only asking for the count fails.
    for (int i = 0; i < 32768; ++i) {
        control.AddControl();
        control.AddControlProperty();
    }
    EXPECT_ZELVO_ERROR(control.ControlCount(), zelvo::vbrt::err::Overflow,
                       "Zelvo.clsControl.ControlCount");
    EXPECT_ZELVO_ERROR(control.ControlPropertyCount(), zelvo::vbrt::err::Overflow,
                       "Zelvo.clsControl.ControlPropertyCount");
    // Removal has to work even while the count cannot be told. It brings the list down to 32767,
    // the largest count that can be returned.
    control.RemoveControl(1);
    EXPECT_EQ(control.ControlCount(), 32767);
}

} // namespace
