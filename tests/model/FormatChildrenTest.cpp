/*
 * Checks where clsControl::FormatChildren puts a container's children and how it resizes that
 * container, both for rows (first argument false) and for columns (true). Tests read a form from a
 * fixture, take the form itself or a container found by name, run the layout and read Left, Top,
 * Width and Height back as property text. The layout changes the tree in place, so the tables of
 * cases read the form again for each entry. Children that must stay put are recognised by values
 * such as 11 and 22, which no placement here produces.
 */
#include "TestSupport.h"
#include "model/clsControl.h"
#include "model/clsControlProperty.h"
#include "model/clsModule.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using zelvo::clsControl;

// The control tree of a fixture form, read by the module reader.
std::shared_ptr<clsControl> ReadForm(const std::string& name) {
    // The module ends with this function; the returned shared pointer keeps the control tree alive
    // after it. A failed read is reported but does not stop the test.
    zelvo::clsModule module;
    module.OpenFile(testing_support::DataPath("layout/" + name));
    EXPECT_TRUE(module.Initialized()) << name;
    return module.Control;
}

// Children are numbered from 1 and the first match wins, so controls that share a name have to be
// fetched by index, as the duplicate name test does.
std::shared_ptr<clsControl> Child(const clsControl& parent, const std::string& name) {
    for (std::int16_t i = 1; i <= parent.ControlCount(); ++i) {
        if (parent.Control(i)->ControlName == name) {
            return parent.Control(i);
        }
    }
    // ADD_FAILURE records the failure and carries on. Callers dereference the result at once, so
    // they get an empty control instead of a null pointer.
    ADD_FAILURE() << "no child " << name;
    return std::make_shared<clsControl>();
}

// Positions are compared as text, just as the properties hold them: "75" would not match "75.0",
// and "227.5" must keep its fraction.
struct Place {
    std::string name;
    std::string left;
    std::string top;
};

// Looks children up by name, so the order of the list is free and children left out of it are not
// checked.
void ExpectPlaces(const clsControl& container, const std::vector<Place>& places) {
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        const auto child = Child(container, place.name);
        EXPECT_EQ(child->PropertyValue("Left"), place.left);
        EXPECT_EQ(child->PropertyValue("Top"), place.top);
    }
}

// Lists the children in tree order, property groups and menus included, which shows where label
// copies were inserted.
std::vector<std::string> ChildNames(const clsControl& control) {
    std::vector<std::string> names;
    for (std::int16_t i = 1; i <= control.ControlCount(); ++i) {
        names.push_back(control.Control(i)->ControlName);
    }
    return names;
}

// A caption label as the form generator gives a value control one.
void GiveLabel(clsControl& control, const std::string& width) {
    // The label belongs to the control and is filled in place. It is no child of the container
    // until FormatChildren adds a copy, found under "lbl" plus the control's name, such as
    // lbltxtA.
    const auto& label = control.Label();
    label->ControlType = "VB.Label";
    label->ControlName = "lbl" + control.ControlName;
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"Caption", "\"" + control.ControlName + "\""},
             {"Left", "1"},
             {"Top", "1"},
             {"Height", "195"},
             {"Width", width}}) {
        auto property = label->AddControlProperty();
        property->PropertyName = name;
        property->PropertyValue = value;
    }
}

// One row layout: the three switches passed on after the alignment, then the expected places and
// the container's size. The same container may appear with different switches, so a difference in
// the result comes from the switches alone.
struct FlowCase {
    const char* container;
    bool bCanShrink;
    bool bOrderBySize;
    std::optional<double> vOffset;
    std::vector<Place> places;
    const char* width; // the container's afterwards
    const char* height;
};

TEST(FormatChildren, FlowsRows) {
    // The offset moves every row by the same amount: tops 25 and 375 become 200 and 550 with 175.
    // In fraOrder, cmdFirst and cmdSecond each take a step of 550 and cmdSmall one of 350,
    // whichever order they are placed in: 75, 425, 975 when ordered and 75, 625, 975 when not.
    const FlowCase cases[] = {
        // Two fit in the first row; the third opens a second one.
        {"fraFlow",
         false,
         false,
         std::nullopt,
         {{"cmdA", "75", "25"}, {"cmdB", "1025", "25"}, {"cmdC", "75", "375"}},
         "2275",
         "1200"},
        // Shrinking sets the widest row end and cuts the height to the content.
        {"fraFlow",
         true,
         false,
         std::nullopt,
         {{"cmdA", "75", "25"}, {"cmdB", "1025", "25"}, {"cmdC", "75", "375"}},
         "2000",
         "775"},
        // The height only ever shrinks.
        {"fraLow",
         true,
         false,
         std::nullopt,
         {{"cmdD", "75", "25"}, {"cmdE", "1025", "25"}, {"cmdF", "75", "375"}},
         "2000",
         "500"},
        // The offset is where the first row starts.
        {"fraFlow",
         false,
         false,
         175.0,
         {{"cmdA", "75", "200"}, {"cmdB", "1025", "200"}, {"cmdC", "75", "550"}},
         "2275",
         "1200"},
        // Too wide even for a fresh row: it stays, the next child uses that row.
        {"fraWide",
         false,
         false,
         std::nullopt,
         {{"cmdG", "75", "25"}, {"cmdHuge", "11", "22"}, {"cmdH", "75", "375"}},
         "2275",
         "1200"},
        // Filling a fresh row exactly counts as too wide; it opens a row of its own first.
        {"fraExact",
         false,
         false,
         std::nullopt,
         {{"cmdFill", "11", "22"}, {"cmdFit", "75", "50"}},
         "2275",
         "1200"},
        // Ordered by width; of equal widths the later child comes first.
        {"fraOrder",
         false,
         true,
         std::nullopt,
         {{"cmdSmall", "75", "25"}, {"cmdSecond", "425", "25"}, {"cmdFirst", "975", "25"}},
         "4275",
         "1200"},
        {"fraOrder",
         false,
         false,
         std::nullopt,
         {{"cmdFirst", "75", "25"}, {"cmdSmall", "625", "25"}, {"cmdSecond", "975", "25"}},
         "4275",
         "1200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.container) + (c.bCanShrink ? " shrink" : "") +
                     (c.bOrderBySize ? " ordered" : "") + (c.vOffset ? " offset" : ""));
        // Read again for each case, because the previous one has already moved the children and
        // may have shrunk the container.
        const auto form = ReadForm("flow.frm");
        const auto container = Child(*form, c.container);
        const auto count = container->ControlCount();
        container->FormatChildren(false, c.bCanShrink, c.bOrderBySize, c.vOffset);
        ExpectPlaces(*container, c.places);
        EXPECT_EQ(container->PropertyValue("Width"), c.width);
        EXPECT_EQ(container->PropertyValue("Height"), c.height);
        // No control here was given a label, so the layout must not add children.
        EXPECT_EQ(container->ControlCount(), count);
    }
}

// Shrinking and ordering are switched on so that a container wrongly taken as usable would show a
// changed size or a moved child. Both alignments have to leave it alone.
TEST(FormatChildren, ContainersWithoutRoomOrChildrenAreLeftAlone) {
    for (const bool bColAlign : {true, false}) {
        const auto form = ReadForm("unusable.frm");
        for (const char* name : {"fraNarrow", "fraLow", "picBare", "fraEmpty"}) {
            SCOPED_TRACE(name);
            const auto container = Child(*form, name);
            const auto count = container->ControlCount();
            const auto width = container->PropertyValue("Width");
            const auto height = container->PropertyValue("Height");
            container->FormatChildren(bColAlign, true, true);
            EXPECT_EQ(container->ControlCount(), count);
            EXPECT_EQ(container->PropertyValue("Width"), width);
            EXPECT_EQ(container->PropertyValue("Height"), height);
            // fraEmpty has no first child to ask for; for the others the first child's fixture
            // position must survive.
            if (count > 0) {
                EXPECT_EQ(container->Control(1)->PropertyValue("Left"), "11");
                EXPECT_EQ(container->Control(1)->PropertyValue("Top"), "22");
            }
        }
    }
}

TEST(FormatChildren, PropertyGroupsAndMenusTakeNoPartAndLabelCopiesPrecedeMenus) {
    const auto form = ReadForm("mixed.frm");
    // With a label 600 wide, the label starts at 75 and its control at 75 + 600 + 25 = 700.
    GiveLabel(*Child(*form, "txtA"), "600");
    form->FormatChildren(false, false, false, std::nullopt);
    // The label's width and a gap go in front of its control; the group takes no space.
    ExpectPlaces(*form, {{"txtA", "700", "25"}, {"txtB", "1650", "25"}, {"lbltxtA", "75", "25"}});
    EXPECT_EQ(ChildNames(*form),
              (std::vector<std::string>{"txtA", "Font", "txtB", "lbltxtA", "mnuFile"}));
    const auto font = form->Control(2);
    // A property that is absent reads as empty text, so the count is what proves that no Left or
    // Top was added to the group.
    EXPECT_EQ(font->ControlPropertyCount(), 3);
    EXPECT_EQ(font->PropertyValue("Left"), "");
    const auto menu = Child(*form, "mnuFile");
    EXPECT_EQ(menu->ControlPropertyCount(), 1);
    EXPECT_EQ(menu->ControlCount(), 1);
    // The copy in the tree is a copy: the label stays the control's own.
    const auto label = Child(*form, "txtA")->Label();
    EXPECT_NE(Child(*form, "lbltxtA"), label);
    // Compares the position on the control's own label, which started at 1: placing updates that
    // label as well as the copy in the tree.
    EXPECT_EQ(label->PropertyValue("Left"), "75");
}

TEST(FormatChildren, ColumnsPutAControlBesideATallerOne) {
    struct Case {
        const char* container;
        std::vector<Place> places;
    };
    // Below a control the next one starts after its height and a gap of 25, so txtD lands at 25 +
    // 300 + 25 = 350. Without labels column 1 starts at 50.
    const Case cases[] = {
        // Heights 600 then 300: the second fits beside the first in column 2.
        {"fraTallFirst", {{"txtA", "50", "25"}, {"txtB", "3475", "25"}}},
        // Heights 300 then 600: the second goes below the first.
        {"fraShortFirst", {{"txtC", "50", "25"}, {"txtD", "50", "350"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.container);
        const auto form = ReadForm("columns.frm");
        const auto container = Child(*form, c.container);
        // Shrinking is asked for on purpose: the size checks below show that it has no effect on
        // columns.
        container->FormatChildren(true, true, false, std::nullopt);
        ExpectPlaces(*container, c.places);
        // Columns never resize the container.
        EXPECT_EQ(container->PropertyValue("Width"), "4275");
        EXPECT_EQ(container->PropertyValue("Height"), "3000");
    }
}

TEST(FormatChildren, ColumnLabelsEndJustBeforeTheirControls) {
    const auto form = ReadForm("columns.frm");
    const auto container = Child(*form, "fraLabels");
    // The widest label, 615, sets the indent of the controls: 50 + 615 = 665. Each label then ends
    // 25 before its own control, so lbltxtAge starts at 665 - 25 - 412.5 = 227.5 and lbltxtName at
    // 2775 - 25 - 615 = 2135.
    GiveLabel(*Child(*container, "txtName"), "615");
    GiveLabel(*Child(*container, "txtAge"), "412.5");
    container->FormatChildren(true, false, true, std::nullopt);
    // Placed narrowest first: txtAge in column 1 after the widest label, txtName beside it.
    ExpectPlaces(*container, {{"txtAge", "665", "25"},
                              {"txtName", "2775", "25"},
                              {"lbltxtAge", "227.5", "25"},
                              {"lbltxtName", "2135", "25"}});
    // Ordering affects placement but not the tree: the controls keep their sequence, while the
    // label copies are appended in the order they were placed, txtAge's first.
    EXPECT_EQ(ChildNames(*container),
              (std::vector<std::string>{"txtName", "txtAge", "lbltxtAge", "lbltxtName"}));
    EXPECT_EQ(Child(*container, "lbltxtAge")->PropertyValue("Caption"), "\"txtAge\"");
}

TEST(FormatChildren, DuplicateNamesFailBeforeAnythingMoves) {
    const auto form = ReadForm("array.frm");
    const auto container = Child(*form, "fraArray");
    // Ordering uses the names as keys, so two equal names raise the error while sorting. Shrinking
    // is on so that the unchanged Width proves that the container was not resized either.
    EXPECT_ZELVO_ERROR(container->FormatChildren(false, true, true), zelvo::vbrt::err::DuplicateKey,
                       "Zelvo.clsControl.FormatChildren");
    EXPECT_EQ(container->Control(1)->PropertyValue("Left"), "11");
    EXPECT_EQ(container->Control(2)->PropertyValue("Left"), "33");
    EXPECT_EQ(container->PropertyValue("Width"), "4275");
    // Without ordering the names are not keys.
    container->FormatChildren(false, false, false);
    EXPECT_EQ(container->Control(1)->PropertyValue("Left"), "75");
    EXPECT_EQ(container->Control(2)->PropertyValue("Left"), "1025");
}

TEST(FormatChildren, PositionsBeyondSixteenBitsOverflowAfterWhatWasPlaced) {
    const auto form = ReadForm("columns.frm");
    const auto container = Child(*form, "fraTall");
    EXPECT_ZELVO_ERROR(container->FormatChildren(true, false, false), zelvo::vbrt::err::Overflow,
                       "Zelvo.clsControl.FormatChildren");
    // Placement is not rolled back: txtE and txtF keep their new positions, while txtG, whose turn
    // raised the overflow, still has its fixture values.
    ExpectPlaces(*container, {{"txtE", "50", "25"}, {"txtF", "50", "20050"}, {"txtG", "11", "22"}});

    const auto flow = Child(*ReadForm("flow.frm"), "fraFlow");
    // The offset itself is the largest 16-bit value; adding the 25 above the first row gives
    // 32792, which no longer fits. The first child's Top is therefore not written.
    EXPECT_ZELVO_ERROR(flow->FormatChildren(false, false, false, 32767.0),
                       zelvo::vbrt::err::Overflow, "Zelvo.clsControl.FormatChildren");
    EXPECT_EQ(flow->Control(1)->PropertyValue("Top"), "999");
}

} // namespace
