// Real module files in the environment's own layout: read, compare the model, write, compare the
// bytes with the expected file, and read the output again.
#include "ModuleTestSupport.h"
#include "model/clsBreakPosition.h"
#include "model/clsBreakPositions.h"
#include "model/clsControl.h"
#include "model/clsControlProperty.h"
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

using module_test::RoundTrip;
using module_test::WithLineEnds;
using testing_support::DataPath;
using testing_support::ReadBytes;
using testing_support::TempDir;

namespace {

// The input and its expected output are stored separately because a written module need not have
// the same bytes as the file it was read from. Both names are resolved through DataPath.
struct Golden {
    const char* input;
    const char* expected;
};

class ModuleGoldenTest : public testing::TestWithParam<Golden> {};

TEST_P(ModuleGoldenTest, WritesTheExpectedBytes) {
    const auto input = ReadBytes(DataPath(GetParam().input));
    const auto expected = ReadBytes(DataPath(GetParam().expected));
    // Two empty files would compare as equal and prove nothing, so the test stops here unless both
    // fixtures hold bytes.
    ASSERT_FALSE(input.empty());
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(RoundTrip(input), expected);
}

// Most stored copies have Unix line ends; a lone CR ends a line too. The output is CRLF alike.
TEST_P(ModuleGoldenTest, ReadsEveryLineEndTheSame) {
    const auto input = ReadBytes(DataPath(GetParam().input));
    const auto expected = ReadBytes(DataPath(GetParam().expected));
    // Both variants are held to the one expected file, so a line end taken over from the input
    // into the output fails the comparison.
    for (const char* lineEnd : {"\n", "\r"}) {
        SCOPED_TRACE(lineEnd[0] == '\n' ? "LF" : "CR");
        EXPECT_EQ(RoundTrip(WithLineEnds(input, lineEnd)), expected);
    }
}

// The expected file has to be a fixed point of reading and writing: a module saved once must not
// drift when it is opened and saved again.
TEST_P(ModuleGoldenTest, WritingItsOwnOutputGivesTheSameBytes) {
    const auto expected = ReadBytes(DataPath(GetParam().expected));
    EXPECT_EQ(RoundTrip(expected), expected);
}

// Each pair runs through all three tests above, so a new fixture needs an expected file that also
// comes back unchanged when it is itself read and written.
INSTANTIATE_TEST_SUITE_P(Fixtures, ModuleGoldenTest,
                         testing::Values(Golden{"Contacts.frm", "Contacts.expected.frm"},
                                         Golden{"Account.cls", "Account.expected.cls"},
                                         Golden{"standard/modLedger.bas",
                                                "standard/modLedger.expected.bas"}));

// Lists direct children only, in index order. Indexes start at 1 and include the count itself.
// Controls nested deeper need a call on their own parent, as the menu check below does for
// mnuFileExit.
std::vector<std::string> ChildNames(const zelvo::clsControl& control) {
    std::vector<std::string> names;
    for (std::int16_t i = 1; i <= control.ControlCount(); ++i) {
        names.push_back(control.Control(i)->ControlName);
    }
    return names;
}

// Lists only the properties held by the control itself. Those inside a property group belong to
// the group's own child control and do not appear here.
std::vector<std::string> PropertyNames(const zelvo::clsControl& control) {
    std::vector<std::string> names;
    for (std::int16_t i = 1; i <= control.ControlPropertyCount(); ++i) {
        names.push_back(control.ControlProperty(i)->PropertyName);
    }
    return names;
}

TEST(ModuleFileTest, ReadsAFormIntoItsParts) {
    zelvo::clsModule module;
    module.OpenFile(DataPath("Contacts.frm"));
    // Going on without an initialized module would let the dereferences below fail in place of a
    // clear test failure.
    ASSERT_TRUE(module.Initialized());
    EXPECT_FALSE(module.IsClassModule);
    EXPECT_EQ(module.FileName, DataPath("Contacts.frm"));

    const auto& form = *module.Control;
    EXPECT_EQ(form.ControlType, "VB.Form");
    EXPECT_EQ(form.ControlName, "frmContacts");
    // Property lines after the Font group belong to the form all the same.
    EXPECT_EQ(PropertyNames(form), (std::vector<std::string>{"Caption", "ClientHeight", "Icon",
                                                             "LinkTopic", "AutoShowChildren"}));
    // Values are kept as raw file text: the quotes and the part after the colon stay here, and in
    // the next check so do the three blanks and the trailing comment.
    EXPECT_EQ(form.PropertyValue("Icon"), "\"Contacts.frx\":0000");
    EXPECT_EQ(form.PropertyValue("AutoShowChildren"), "0   'False");
    // Children, menus included, in file order.
    EXPECT_EQ(ChildNames(form),
              (std::vector<std::string>{"Font", "fraD\xE9tails", "cmdSend", "mnuFile", "mnuHelp"}));
    // A property group is stored as a child control with the type "#Property", so it takes up an
    // index. Font is child 1, which makes the frame child 2.
    EXPECT_EQ(form.Control(1)->ControlType, "#Property");
    EXPECT_EQ(form.Control(1)->ControlPropertyCount(), 7);

    const auto& frame = *form.Control(2);
    ASSERT_EQ(frame.ControlCount(), 2);
    const auto& second = *frame.Control(2);
    EXPECT_EQ(second.ControlName, "txtField");
    // Elements of a control array share one name, so the Index property is what identifies this
    // one.
    EXPECT_EQ(second.PropertyValue("Index"), "1");
    ASSERT_EQ(second.ControlCount(), 1);
    // The braced identifier after the group's name is part of ControlName, so a lookup by "Font"
    // alone would not equal this name.
    EXPECT_EQ(second.Control(1)->ControlName, "Font {0BE35203-8F91-11CE-9DE3-00AA004BB851}");
    // A quoted value that holds the word Begin is a property, not a block.
    EXPECT_EQ(frame.Control(1)->PropertyValue("Text"), "\"Begin here\"");

    // The blank line inside cmdSend's block adds no property.
    EXPECT_EQ(PropertyNames(*form.Control(3)), (std::vector<std::string>{"Caption", "Default"}));
    EXPECT_EQ(ChildNames(*form.Control(4)), (std::vector<std::string>{"mnuFileExit"}));

    ASSERT_EQ(module.Attributes->Count(), 3);
    EXPECT_EQ(module.Attributes->ModuleAttribute(1)->AttributeValue, "\"frmContacts\"");

    // Option Explicit, the comment, the continued Declare, mCount, the blank line.
    ASSERT_EQ(module.Declarations->Count(), 5);
    // Module-level Statement indexes the declarations. The continued Declare spans two lines in
    // the file but counts as one statement, so mCount is statement 4 and the blank line is 5.
    const auto declare = module.Statement(3);
    EXPECT_EQ(declare->StatementText,
              "Private Declare Function GetTickCount Lib \"kernel32\" () As Long");
    // The joined text above shows no trace of the continuation. The break is held apart from it,
    // so both are needed to write the statement over two lines again.
    ASSERT_EQ(declare->BreakPositions()->Count(), 1);
    EXPECT_EQ(declare->BreakPositions()->BreakPosition(1)->Spaces, 4);
    EXPECT_EQ(module.Statement(5)->StatementText, "");
    // One past the last index gives a null pointer, so callers can probe for the end; Procedure(7)
    // below behaves the same way.
    EXPECT_EQ(module.Statement(6), nullptr);

    ASSERT_EQ(module.Procedures->Count(), 6);
    const auto click = module.Procedure(1);
    EXPECT_EQ(click->DeclarationText, "Private Sub cmdSend_Click()");
    // Blank lines and comments inside a procedure are its statements.
    EXPECT_EQ(click->Statements->Count(), 5);
    EXPECT_EQ(click->Statement(4)->StatementText, "");
    EXPECT_EQ(module.Procedure(6)->DeclarationText,
              "Private Static Function Total%(a() As Integer)");
    EXPECT_EQ(module.Procedure(7), nullptr);
}

TEST(ModuleFileTest, ReadsAClassIntoItsParts) {
    zelvo::clsModule module;
    module.OpenFile(DataPath("Account.cls"));
    ASSERT_TRUE(module.Initialized());
    EXPECT_TRUE(module.IsClassModule);
    // A class header names no type, yet the root control still exists and holds the properties
    // written between BEGIN and END.
    EXPECT_EQ(module.Control->ControlType, "");
    EXPECT_EQ(module.Control->ControlCount(), 0);
    EXPECT_EQ(PropertyNames(*module.Control), (std::vector<std::string>{"MultiUse"}));
    EXPECT_EQ(module.Control->PropertyValue("MultiUse"), "-1  'True");
    EXPECT_EQ(module.Attributes->Count(), 3);
    // A member attribute after a declaration is a declaration statement.
    ASSERT_EQ(module.Declarations->Count(), 6);
    // An attribute line below the first declaration does not join the module's Attributes, which
    // is why that count stays at 3 while this line is counted among the 6 declarations.
    EXPECT_EQ(module.Statement(3)->StatementText,
              "Attribute Balance.VB_VarDescription = \"Current balance\"");

    ASSERT_EQ(module.Procedures->Count(), 3);
    const auto deposit = module.Procedure(3);
    EXPECT_EQ(deposit->DeclarationText, "Public Function Deposit(ByVal cAmount As Currency, "
                                        "Optional ByVal szNote As Variant) As Currency");
    ASSERT_EQ(deposit->BreakPositions->Count(), 1);
    EXPECT_EQ(deposit->BreakPositions->BreakPosition(1)->Spaces, 8);
    // An attribute line inside a procedure is an ordinary statement of it and takes index 1, ahead
    // of the code.
    EXPECT_EQ(module.Procedure(1)->Statement(1)->StatementText,
              "Attribute Rate.VB_Description = \"Interest rate\"");

    // Everything above is checked on the split text alone. Procedure kinds and variable scope are
    // checked only once Parse has run.
    module.Parse();
    // Listed in file order: the last entry, 5, belongs to the function Deposit. Procedures count
    // from 1 and the vector from 0, hence the i - 1 below.
    const std::vector<std::int16_t> kinds{6, 7, 5};
    for (std::int32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(module.Procedure(i)->ProcedureType, kinds[static_cast<std::size_t>(i - 1)]);
    }
    EXPECT_TRUE(module.Statement(2)->HasPublicVariables);
}

TEST(ModuleFileTest, ReadsAStandardModuleIntoItsParts) {
    zelvo::clsModule module;
    module.OpenFile(DataPath("standard/modLedger.bas"));
    ASSERT_TRUE(module.Initialized());
    EXPECT_TRUE(module.IsStandardModule);
    EXPECT_FALSE(module.IsClassModule);
    EXPECT_FALSE(module.IsFormModule());
    EXPECT_EQ(module.FileName, DataPath("standard/modLedger.bas"));
    // No header: the root control stays empty.
    EXPECT_EQ(module.Control->FileText(), "Begin  ");
    EXPECT_EQ(module.Control->ControlPropertyCount(), 0);
    EXPECT_EQ(module.Control->ControlCount(), 0);

    ASSERT_EQ(module.Attributes->Count(), 1);
    EXPECT_EQ(module.Attributes->ModuleAttribute(1)->AttributeName, "VB_Name");
    EXPECT_EQ(module.Attributes->ModuleAttribute(1)->AttributeValue, "\"modLedger\"");
    // Option Explicit, a blank line, the comment, the Declare, the constant, the variable, a blank.
    ASSERT_EQ(module.Declarations->Count(), 7);
    EXPECT_EQ(module.Statement(6)->StatementText, "Private m_nPosted As Integer");

    ASSERT_EQ(module.Procedures->Count(), 3);
    // Names and IsPublic are read after this call, while the counts above need no parsing.
    module.Parse();
    EXPECT_EQ(module.Procedure(1)->ProcedureName, "Posted");
    const auto post = module.Procedure(2);
    EXPECT_EQ(post->ProcedureName, "Post");
    EXPECT_TRUE(post->IsPublic);
    EXPECT_EQ(post->Statements->Count(), 2);
    EXPECT_EQ(module.Procedure(3)->ProcedureName, "Reset");
    EXPECT_FALSE(module.Procedure(3)->IsPublic);
}

// A module keeps being written as the kind it is now: a standard module made a class gets the
// class header, a class made a standard module loses it.
TEST(ModuleFileTest, AStandardModuleIsWrittenAsTheKindItIsMade) {
    const std::string code = module_test::Crlf({"Attribute VB_Name = \"modA\"", "Dim n"});
    // The kept layout has the original bytes at hand, so it could wrongly repeat the old header.
    // Both layouts must follow the kind flags instead.
    for (const auto layout : {zelvo::ModuleLayout::Described, zelvo::ModuleLayout::Kept}) {
        SCOPED_TRACE(layout == zelvo::ModuleLayout::Kept ? "kept" : "described");
        zelvo::clsModule module;
        module_test::ReadText(module, code);
        module.IsClassModule = true;
        EXPECT_EQ(module.SaveText(layout),
                  module_test::Crlf({"VERSION 1.0 CLASS", "BEGIN", "END"}) + code);

        // Reading into the same object also shows that nothing of the first text survives. The
        // MultiUse line must vanish with the header, leaving exactly the code.
        module_test::ReadText(
            module,
            module_test::Crlf({"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1", "END"}) + code);
        module.IsClassModule = false;
        module.IsStandardModule = true;
        EXPECT_EQ(module.SaveText(layout), code);
    }
}

// The tools open, change and save: a change reaches the file, everything else stays.
TEST(ModuleFileTest, SavesAChangedModelUnderTheFileNameOrANewOne) {
    TempDir dir;
    const auto path = dir.File("Account.cls");
    // SaveFile overwrites the file that was opened, so the test works on a copy and leaves the
    // shared fixture as it was.
    testing_support::WriteBytes(path, ReadBytes(DataPath("Account.cls")));
    zelvo::clsModule module;
    module.OpenFile(path);
    module.Declarations->Statement(1)->StatementText = "Option Compare Text";
    ASSERT_TRUE(module.SaveFile());
    auto expected = ReadBytes(DataPath("Account.expected.cls"));
    // 15 is the length of "Option Explicit", so exactly that statement is swapped and every other
    // byte of the expected file still counts.
    expected.replace(expected.find("Option Explicit"), 15, "Option Compare Text");
    EXPECT_EQ(ReadBytes(path), expected);

    const auto copy = dir.File("Copy.cls");
    ASSERT_TRUE(module.SaveFile(copy));
    // Saving under a new path also moves the module to it: a later SaveFile without an argument
    // would write to the copy.
    EXPECT_EQ(module.FileName, copy);
    EXPECT_EQ(ReadBytes(copy), expected);
}

} // namespace

namespace {

// A module larger than the blocks the writer hands to the file comes out whole and in order.
TEST(ModuleFileTest, ALargeModuleIsSavedWholeInBlocks) {
    std::string text = module_test::Crlf({"VERSION 1.0 CLASS", "BEGIN", "END"});
    // Grows the text to at least 3 MiB. The running number stands in each procedure's name and
    // body, so a lost, repeated or swapped block changes the bytes.
    for (int i = 0; text.size() < 3 * (std::size_t{1} << 20); ++i) {
        const auto n = std::to_string(i);
        text +=
            module_test::Crlf({"Public Sub P" + n + "(ByVal a As Long, _", "        b As String)",
                               "    Total = Total + a ' " + n, "End Sub", "\r"});
    }
    TempDir dir;
    zelvo::clsModule module;
    module_test::OpenText(module, dir, text, "Big.cls");
    ASSERT_TRUE(module.Initialized());
    ASSERT_TRUE(module.SaveFile(dir.File("Out.cls")));
    EXPECT_EQ(ReadBytes(dir.File("Out.cls")), text);
    // The text built in memory must match what went to the file, so the two ways of writing cannot
    // differ.
    EXPECT_EQ(module.SaveText(), text);
}

} // namespace
