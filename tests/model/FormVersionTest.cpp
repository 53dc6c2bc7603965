// Forms of the environment's fifth and sixth versions ("VERSION 5.00"): their Object lines,
// controls of any library, commented values and attribute lines, read and written back in their
// own version in both layouts.
#include "ModuleTestSupport.h"
#include "model/clsControl.h"
#include "model/clsModule.h"
#include "model/clsModuleAttribute.h"
#include "model/clsModuleAttributes.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using module_test::Crlf;
using module_test::ReadText;
using testing_support::DataPath;
using testing_support::ReadBytes;
using zelvo::ModuleLayout;

namespace {

const std::string Orders = "vb5/frmOrders.frm";
const std::string Target = "vb5/frmTarget.frm";
// A raw string, because the line itself holds quotes; it is compared whole, spacing included.
const std::string OrdersListView =
    R"(Object = "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0"; "MSCOMCTL.OCX")";
const std::string OrdersGrid =
    R"(Object = "{5E9E78A0-531B-11CF-91F6-C2863C385E30}#1.0#0"; "MSFLXGRD.OCX")";

// Takes the Text of each Object line in stored order and leaves the entry's other member out of
// the comparison.
std::vector<std::string> ObjectTexts(const zelvo::clsModule& module) {
    std::vector<std::string> texts;
    for (const auto& line : module.ObjectLines) {
        texts.push_back(line.Text);
    }
    return texts;
}

// Parse is not called here, so a caller can compare what is saved before and after it.
zelvo::clsModule Opened(const std::string& fixture) {
    zelvo::clsModule module;
    module.OpenFile(DataPath(fixture));
    return module;
}

TEST(FormVersionTest, ReadsTheFormOfALaterVersionWithItsLibrariesAndAttributes) {
    zelvo::clsModule module;
    module.OpenFile(DataPath(Orders));
    ASSERT_TRUE(module.Initialized());
    EXPECT_FALSE(module.IsClassModule);
    EXPECT_EQ(module.FormVersion, "5.00");
    EXPECT_EQ(ObjectTexts(module), (std::vector<std::string>{OrdersListView, OrdersGrid}));

    const zelvo::clsControl& form = *module.Control;
    EXPECT_EQ(form.ControlName, "frmOrders");
    // Property values keep the trailing comment and the exact spaces before it: two before 'None,
    // three before 'False below.
    EXPECT_EQ(form.PropertyValue("BorderStyle"), "0  'None");
    EXPECT_EQ(form.PropertyValue("ClipControls"), "0   'False");
    EXPECT_EQ(form.PropertyValue("Icon"), "\"frmOrders.frx\":0000");
    // The Font property group counts as a child too, so the four children are that group and three
    // controls, and the ListView is number 2. Children are numbered from 1.
    ASSERT_EQ(form.ControlCount(), 4);
    EXPECT_EQ(form.Control(1)->ControlName, "Font {0BE35203-8F91-11CE-9DE3-00AA004BB851}");
    EXPECT_TRUE(zelvo::IsPropertyGroup(*form.Control(1)));
    EXPECT_EQ(form.Control(2)->ControlType, "MSComctlLib.ListView");
    // Goes two levels below the ListView. The dot belongs to the property's name; it does not lead
    // to a further child.
    EXPECT_EQ(form.Control(2)->Control(1)->Control(1)->PropertyValue("Object.Width"), "2540");
    EXPECT_EQ(form.Control(3)->ControlType, "MSFlexGridLib.MSFlexGrid");
    EXPECT_EQ(form.Control(4)->PropertyValue("Picture"), "\"frmOrders.frx\":0442");

    std::vector<std::string> attributes;
    // Joining name and value checks both together with their order. String values keep their
    // quotes, while True and False stand bare.
    for (const auto& attribute : *module.Attributes) {
        attributes.push_back(attribute->AttributeName + "=" + attribute->AttributeValue);
    }
    EXPECT_EQ(attributes, (std::vector<std::string>{
                              "VB_Name=\"frmOrders\"", "VB_GlobalNameSpace=False",
                              "VB_Creatable=False", "VB_PredeclaredId=True", "VB_Exposed=False"}));

    // Every procedure, and the attribute lines of a procedure as its first statements.
    ASSERT_EQ(module.Procedures->Count(), 4);
    const auto title = module.Procedure(1);
    EXPECT_EQ(title->DeclarationText, "Public Property Get Title() As String");
    // The two attribute lines come first, so at least three statements means that something
    // follows them. The assertion also stops the test before the lookups below if they are
    // missing.
    ASSERT_GE(title->Statements->Count(), 3);
    EXPECT_EQ(title->Statements->Statement(1)->StatementText,
              "Attribute Title.VB_Description = \"The caption of the list\"");
    EXPECT_EQ(title->Statements->Statement(2)->StatementText, "Attribute Title.VB_UserMemId = 0");
    EXPECT_EQ(module.Procedure(4)->DeclarationText, "Private Sub Form_Load()");
}

class FormVersionFixtureTest : public testing::TestWithParam<std::string> {};

// Saves once before Parse and once after it, since parsing must not change what the kept layout
// writes.
TEST_P(FormVersionFixtureTest, TheKeptLayoutGivesBackEveryByte) {
    auto module = Opened(GetParam());
    EXPECT_EQ(module.SaveText(ModuleLayout::Kept), ReadBytes(DataPath(GetParam())));
    module.Parse();
    EXPECT_EQ(module.SaveText(ModuleLayout::Kept), ReadBytes(DataPath(GetParam())));
}

TEST_P(FormVersionFixtureTest, TheDescribedLayoutKeepsTheVersionAndIsStable) {
    auto module = Opened(GetParam());
    const std::string first = module.SaveText();
    // Compares just the text before the first "Begin", which is the version line and the Object
    // lines. The blocks after it may be laid out differently from the file.
    EXPECT_EQ(first.substr(0, first.find("Begin")),
              ReadBytes(DataPath(GetParam())).substr(0, first.find("Begin")));
    // Reading the output into a fresh module and saving it again must give the same text, so
    // repeated saves do not drift.
    zelvo::clsModule again;
    ReadText(again, first);
    EXPECT_EQ(again.FormVersion, "5.00");
    EXPECT_EQ(ObjectTexts(again), ObjectTexts(module));
    EXPECT_EQ(again.SaveText(), first);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FormVersionFixtureTest, testing::Values(Orders, Target),
                         [](const auto& param) {
                             // Test names in GoogleTest may not hold the slash and dot of a path,
                             // so each fixture gets a plain word. Another fixture needs its own
                             // branch here: it would otherwise be named "Target" as well, and
                             // names must be unique.
                             return param.param == Orders ? std::string("Orders")
                                                          : std::string("Target");
                         });

// What a change of the version or the Object lines writes, in the kept layout; all else stays.
TEST(FormVersionTest, ChangedVersionsAndObjectLinesAreWrittenAnew) {
    // The extra spaces around the Object line show whether it was written back as read. They
    // survive while the line is untouched, and are gone once its Text is replaced.
    const std::string read = Crlf({"VERSION 5.00", "  Object = \"{A}#1.0#0\"; \"A.OCX\"  ",
                                   "Begin VB.Form F", "End", "Attribute VB_Name = \"F\""});
    // Each change is a lambda without captures, so it converts to the plain function pointer. In
    // the adding case {a}#1.1#0 matches the held {A}#1.0#0 despite the different letter case and
    // version, so {B} alone is new.
    const struct {
        const char* name;
        void (*change)(zelvo::clsModule&);
        std::string expected;
    } cases[] = {
        {"nothing", [](zelvo::clsModule&) {}, read},
        {"a line added",
         [](zelvo::clsModule& module) {
             // Another version of a library held is none that the form lacks.
             module.AddObjectLines({{"Object = \"{B}#1.0#0\"; \"B.OCX\"", {}},
                                    {"OBJECT = \"{a}#1.1#0\"; \"a.ocx\"", {}}});
         },
         Crlf({"VERSION 5.00", "  Object = \"{A}#1.0#0\"; \"A.OCX\"  ",
               "Object = \"{B}#1.0#0\"; \"B.OCX\"", "Begin VB.Form F", "End",
               "Attribute VB_Name = \"F\""})},
        {"a line changed",
         [](zelvo::clsModule& module) { module.ObjectLines[0].Text = "Object = \"{C}#2.0#0\""; },
         Crlf({"VERSION 5.00", "Object = \"{C}#2.0#0\"", "Begin VB.Form F", "End",
               "Attribute VB_Name = \"F\""})},
        {"the earlier version, which has no Object lines",
         [](zelvo::clsModule& module) { module.FormVersion = "4.00"; },
         Crlf({"VERSION 4.00", "Begin VB.Form F", "End", "Attribute VB_Name = \"F\""})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zelvo::clsModule module;
        // Every case reads the text into a new module, so no change carries over to the next one.
        ReadText(module, read);
        ASSERT_TRUE(module.Initialized());
        c.change(module);
        EXPECT_EQ(module.SaveText(ModuleLayout::Kept), c.expected);
    }
}

// Object lines belong to the later version only, and stand between its version line and the
// form's block.
TEST(FormVersionTest, ObjectLinesOnlyWhereTheVersionHasThem) {
    // The number of Object lines is checked for refused files too: lines read before the fault
    // stay in the module. With a blank line before the block, the form is refused while its one
    // Object line is still counted.
    const struct {
        const char* name;
        std::string bytes;
        bool initialized;
        std::size_t objectLines;
    } cases[] = {
        {"any case", Crlf({"version 5.00", "object= \"{A}\"", "begin VB.Form F", "end"}), true, 1},
        {"none", Crlf({"VERSION 5.00", "Begin VB.Form F", "End"}), true, 0},
        {"in the earlier version",
         Crlf({"VERSION 4.00", "Object = \"{A}#1.0#0\"; \"A.OCX\"", "Begin VB.Form F", "End"}),
         false, 0},
        {"a blank line before the block",
         Crlf({"VERSION 5.00", "Object = \"{A}\"", "", "Begin VB.Form F", "End"}), false, 1},
        {"the file ends after them", Crlf({"VERSION 5.00", "Object = \"{A}\""}), false, 1},
        {"a word that only starts as Object",
         Crlf({"VERSION 5.00", "Objects = \"{A}\"", "Begin VB.Form F", "End"}), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zelvo::clsModule module;
        ReadText(module, c.bytes);
        EXPECT_EQ(module.Initialized(), c.initialized);
        EXPECT_EQ(module.ObjectLines.size(), c.objectLines);
        // A refused file has no form to write back. For the accepted ones the kept layout must
        // return the same bytes, including keywords in lower case.
        if (c.initialized) {
            EXPECT_EQ(module.SaveText(ModuleLayout::Kept), c.bytes);
        }
    }
}

// A form made in memory is of the earlier version, which every later one reads.
TEST(FormVersionTest, AFormMadeInMemoryIsOfTheEarlierVersion) {
    // FormVersion is not set before the first save, so the "VERSION 4.00" expected there comes
    // from the module's own default.
    zelvo::clsModule module;
    module.IsClassModule = false;
    module.Control->FileText("Begin VB.Form F");
    // This line is held from the start but left out of the first save, because version 4.00 has no
    // Object lines.
    module.ObjectLines.push_back({"Object = \"{A}\"", {}});
    EXPECT_EQ(module.SaveText(), Crlf({"VERSION 4.00", "Begin VB.Form F", "End"}));
    // Changing the version alone brings the line into the second save, which shows that the first
    // one left it in ObjectLines.
    module.FormVersion = "5.00";
    EXPECT_EQ(module.SaveText(),
              Crlf({"VERSION 5.00", "Object = \"{A}\"", "Begin VB.Form F", "End"}));
}

} // namespace
