// The kept layout gives back every part that did not change as the file had it, byte for byte,
// whatever layout the file was written in; what a change adds or rewrites is all that differs.
#include "ModuleTestSupport.h"
#include "model/clsControl.h"
#include "model/clsModule.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using module_test::Crlf;
using module_test::ReadText;
using module_test::WithLineEnds;
using zelvo::ModuleLayout;

namespace {

struct Case {
    const char* Name;
    std::string Bytes;
};

// A form as the environment writes it: a blank after each opening line, property lines after a
// group, one blank line between procedures.
const std::string EnvironmentForm = Crlf({
    "VERSION 4.00",
    "Begin VB.Form frmX ",
    "   Caption         =   \"X\"",
    "   BeginProperty Font ",
    "      name            =   \"MS Sans Serif\"",
    "   EndProperty",
    "   ClientHeight    =   3000",
    "   Begin VB.CommandButton cmdGo ",
    "      Caption         =   \"Go\"",
    "   End",
    "End",
    "Attribute VB_Name = \"frmX\"",
    "Option Explicit",
    "",
    "Private Sub Form_Load()",
    "    cmdGo.Caption = \"Go\"",
    "End Sub",
    "",
    "Private Sub cmdGo_Click()",
    "    Unload Me",
    "End Sub",
});

// A class header as the environment writes it.
const std::string EnvironmentClass = Crlf({
    "VERSION 1.0 CLASS",
    "BEGIN",
    "  MultiUse = -1  'True",
    "END",
    "Attribute VB_Name = \"clsX\"",
    "Attribute VB_Creatable = True",
    "Option Explicit",
    "",
    "Public Function Total(a As Integer) As Integer",
    "    Total = a",
    "End Function",
});

// A standard module as the environment writes it: no header, the name attribute first.
const std::string EnvironmentStandardModule = Crlf({
    "Attribute VB_Name = \"modX\"",
    "Option Explicit",
    "",
    "Public gnCount As Integer",
    "",
    "Public Sub Main()",
    "    gnCount = 0",
    "End Sub",
    "",
    "' Counts one",
    "Private Function Bump(ByVal n As Integer) As Integer",
    "    Bump = n + 1",
    "End Function",
});

const Case Layouts[] = {
    // The environment's own files.
    {"EnvironmentForm", EnvironmentForm},
    {"EnvironmentClass", EnvironmentClass},
    {"EnvironmentStandardModule", EnvironmentStandardModule},
    // Line ends other than CRLF, and none after the last line.
    {"UnixLineEnds", WithLineEnds(EnvironmentForm, "\n")},
    {"CarriageReturns", WithLineEnds(EnvironmentClass, "\r")},
    {"NoLastLineEnd", EnvironmentClass.substr(0, EnvironmentClass.size() - 2)},
    {"StandardModuleUnixLineEnds", WithLineEnds(EnvironmentStandardModule, "\n")},
    {"StandardModuleOfOneLineWithoutEnd", "  Attribute VB_Name = \"modX\""},
    {"NoLastLineEndUnix",
     WithLineEnds(EnvironmentForm, "\n").substr(0, WithLineEnds(EnvironmentForm, "\n").size() - 1)},
    // Blank lines inside the header blocks, which the reader drops.
    {"BlankLinesInBlocks",
     Crlf({"VERSION 4.00", "Begin VB.Form frmX", "", "   Caption = \"X\"", "   ",
           "   Begin VB.Label lbl", "   End", "", "End", "Attribute VB_Name = \"frmX\""})},
    {"BlankLinesInClassHeader",
     Crlf({"VERSION 1.0 CLASS", "BEGIN", "", "  MultiUse = -1", "", "END", "Sub A()", "End Sub"})},
    // Indented and commented End lines, a stray End line, and other text after the End words.
    {"IndentedEndLines", Crlf({"VERSION 1.0 CLASS", "BEGIN", "END", "Function F()", "  F = 1",
                               "  End Function", "Sub G()", "\tEnd Sub"})},
    {"CommentedEndLines", Crlf({"VERSION 1.0 CLASS", "BEGIN", "END", "Function F() ' header",
                                "End Function ' done  ", "End Sub", "Sub G()", "End Sub: x = 1"})},
    // Separators: none, several blank lines, blanks, comments between procedures, lines after
    // the last one.
    {"Separators",
     Crlf({"VERSION 1.0 CLASS", "BEGIN", "END", "Sub A()", "End Sub", "Sub B()", "End Sub", "", "",
           "  ", "' about C", "", "Sub C()", "End Sub", "", "' the end", ""})},
    // Continued lines, in the header and the body.
    {"ContinuedLines",
     Crlf({"VERSION 1.0 CLASS", "BEGIN", "END", "Dim a As _", "   Integer",
           "Public Sub A(x As Integer, _", "  y As Integer)", "  x = 1 + _", "     2", "End Sub"})},
    // A procedure that the file ends before its End line, and a form cut off in its tree.
    {"ProcedureCutOff", Crlf({"VERSION 1.0 CLASS", "BEGIN", "END", "Sub A()", "  x = 1"})},
    {"TreeCutOff",
     Crlf({"VERSION 4.00", "Begin VB.Form frmX ", "   Caption = \"X\"", "   Begin VB.Label lbl "})},
    {"ClassHeaderCutOff", Crlf({"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1"})},
    {"ClassOfOneLine", "VERSION 1.0 CLASS  x = 1\r\n"},
    {"BlankLinesEndTheTree",
     Crlf({"VERSION 4.00", "Begin VB.Form frmX", "   Begin VB.Label lbl", ""}) + "\r\r\n"},
    // Property names and values written otherwise than the writer pads them.
    {"UnpaddedProperties",
     Crlf({"VERSION 4.00", "Begin VB.Form frmX", "\tCaption=\"X\"", "  Left =   10 ' twips", "End",
           "Attribute VB_Name  =  \"frmX\""})},
};

class KeptLayoutTest : public testing::TestWithParam<Case> {};

std::string Kept(zelvo::clsModule& module) {
    return module.SaveText(ModuleLayout::Kept);
}

TEST_P(KeptLayoutTest, ComesBackByteForByte) {
    zelvo::clsModule module;
    ReadText(module, GetParam().Bytes);
    ASSERT_TRUE(module.Initialized());
    EXPECT_EQ(Kept(module), GetParam().Bytes);
}

// Procedures looked at are written from their objects: the same bytes.
TEST_P(KeptLayoutTest, ComesBackByteForByteOnceParsed) {
    zelvo::clsModule module;
    ReadText(module, GetParam().Bytes);
    module.Parse();
    EXPECT_EQ(Kept(module), GetParam().Bytes);
}

INSTANTIATE_TEST_SUITE_P(Layouts, KeptLayoutTest, testing::ValuesIn(Layouts),
                         [](const auto& param) { return std::string(param.param.Name); });

// The text with `added` inserted before the first occurrence of `before`.
std::string Inserted(const std::string& text, std::string_view before, std::string_view added) {
    std::string result = text;
    result.insert(text.find(before), added);
    return result;
}

// The text with the first occurrence of `from` replaced by `to`.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    return text.replace(text.find(from), from.size(), to);
}

TEST(KeptLayoutChangeTest, ANewProcedureIsSetOffByOneEmptyLineInTheFilesLineEnd) {
    const std::string unix = WithLineEnds(EnvironmentForm, "\n");
    zelvo::clsModule module;
    ReadText(module, unix);
    const auto added = module.Procedures->Add();
    added->DeclarationText = "Private Sub cmdStop_Click()";
    added->Statements->Add()->StatementText = "    End";
    EXPECT_EQ(Kept(module), unix + "\nPrivate Sub cmdStop_Click()\n    End\nEnd Sub\n");
}

// A new procedure gets one empty line on each side: before it, and after it when what follows
// does not begin with one.
TEST(KeptLayoutChangeTest, ANewProcedureIsSetOffFromWhatFollowsIt) {
    struct Insertion {
        const char* Name;
        std::string Text;
        std::optional<std::int64_t> Before;
        std::string Expected;
    };
    const std::string head = "Attribute VB_Name = \"modX\"\nOption Explicit\n";
    const std::string added = "\nSub Added()\nEnd Sub\n";
    const std::vector<Insertion> insertions = {
        {"BeforeOneRightAfterAnEndLine", head + "Sub A()\nEnd Sub\nSub B()\nEnd Sub\n", 2,
         head + "Sub A()\nEnd Sub\n" + added + "\nSub B()\nEnd Sub\n"},
        {"BeforeOneAfterAnEmptyLine", head + "Sub A()\nEnd Sub\n\nSub B()\nEnd Sub\n", 2,
         head + "Sub A()\nEnd Sub\n" + added + "\nSub B()\nEnd Sub\n"},
        {"BeforeOneAfterAComment", head + "Sub A()\nEnd Sub\n' B\nSub B()\nEnd Sub\n", 2,
         head + "Sub A()\nEnd Sub\n" + added + "\n' B\nSub B()\nEnd Sub\n"},
        {"BeforeTheFirst", head + "Sub A()\nEnd Sub\n", 1, head + added + "\nSub A()\nEnd Sub\n"},
        {"BeforeLinesThatEndTheFile", head + "Sub A()\nEnd Sub\n' end\n", std::nullopt,
         head + "Sub A()\nEnd Sub\n" + added + "\n' end\n"},
    };
    for (const auto& insertion : insertions) {
        SCOPED_TRACE(insertion.Name);
        zelvo::clsModule module;
        ReadText(module, insertion.Text);
        module.Procedures->Add(std::nullopt, insertion.Before)->DeclarationText = "Sub Added()";
        EXPECT_EQ(Kept(module), insertion.Expected);
    }
}

TEST(KeptLayoutChangeTest, ANewProcedureBeforeNoProcedureIsRefused) {
    zelvo::clsModule module;
    ReadText(module, EnvironmentForm);
    EXPECT_EQ(module.Procedures->Add(std::nullopt, 3), nullptr);
    EXPECT_EQ(Kept(module), EnvironmentForm);
}

TEST(KeptLayoutChangeTest, AProcedureAfterALastLineWithoutEndGivesThatLineOne) {
    const std::string text = EnvironmentClass.substr(0, EnvironmentClass.size() - 2);
    zelvo::clsModule module;
    ReadText(module, text);
    module.Procedures->Add()->DeclarationText = "Sub More()";
    EXPECT_EQ(Kept(module), text + "\r\n\r\nSub More()\r\nEnd Sub\r\n");
}

TEST(KeptLayoutChangeTest, AStatementAddedChangesNothingButItsLine) {
    zelvo::clsModule module;
    ReadText(module, EnvironmentForm);
    const auto load = module.Procedure(1);
    load->Statements->Add(1)->StatementText = "    Me.Show";
    EXPECT_EQ(Kept(module), Inserted(EnvironmentForm, "    cmdGo.Caption", "    Me.Show\r\n"));
}

TEST(KeptLayoutChangeTest, AChangedStatementIsWrittenAnewInTheFilesLineEnd) {
    const std::string unix = WithLineEnds(EnvironmentForm, "\n");
    zelvo::clsModule module;
    ReadText(module, unix);
    module.Procedure(2)->Statement(1)->StatementText = "    End";
    EXPECT_EQ(Kept(module), Replaced(unix, "    Unload Me", "    End"));
}

TEST(KeptLayoutChangeTest, AControlAddedToAFormChangesNothingButItsLines) {
    zelvo::clsModule module;
    ReadText(module, EnvironmentForm);
    auto label = std::make_shared<zelvo::clsControl>();
    label->FileText("Begin VB.Label lblName ");
    label->AddControlProperty()->FileText("Caption = \"Name\"");
    module.Control->InsertControl(label, false, true);
    EXPECT_EQ(Kept(module),
              Inserted(EnvironmentForm, "End\r\nAttribute",
                       "   Begin VB.Label lblName\r\n      Caption         =   \"Name\"\r\n"
                       "   End\r\n"));
}

TEST(KeptLayoutChangeTest, AProcedureAddedToAStandardModuleChangesNothingButItsLines) {
    zelvo::clsModule module;
    ReadText(module, EnvironmentStandardModule);
    module.Procedure(1)->Statements->Add()->StatementText = "    Bump 1";
    module.Procedures->Add()->DeclarationText = "Public Sub Done()";
    EXPECT_EQ(Kept(module), Inserted(EnvironmentStandardModule, "End Sub", "    Bump 1\r\n") +
                                "\r\nPublic Sub Done()\r\nEnd Sub\r\n");
}

TEST(KeptLayoutChangeTest, AChangedPropertyIsTheOnlyLineWrittenAnew) {
    zelvo::clsModule module;
    ReadText(module, EnvironmentForm);
    module.Control->PropertyValue("ClientHeight", "4000");
    EXPECT_EQ(Kept(module), Replaced(EnvironmentForm, "3000", "4000"));
}

// The blank line before the next procedure is that procedure's, and stays.
TEST(KeptLayoutChangeTest, AProcedureRemovedTakesItsLinesWithIt) {
    zelvo::clsModule module;
    ReadText(module, EnvironmentForm);
    module.Procedures->Remove(1);
    std::string expected = EnvironmentForm;
    const auto from = expected.find("Private Sub Form_Load");
    expected.erase(from, expected.find("\r\nPrivate Sub cmdGo") - from);
    EXPECT_EQ(Kept(module), expected);
}

// An End line that no longer ends its procedure's kind is written as the kind ends it.
TEST(KeptLayoutChangeTest, AnEndLineFollowsAChangeOfKind) {
    zelvo::clsModule module;
    ReadText(module, EnvironmentClass);
    module.Procedure(1)->DeclarationText = "Public Sub Total(a As Integer)";
    EXPECT_EQ(Kept(module),
              Replaced(Replaced(EnvironmentClass, "Public Function Total(a As Integer) As Integer",
                                "Public Sub Total(a As Integer)"),
                       "End Function", "End Sub"));
}

// Below a header kept, an End line written anew still follows the header's kind.
TEST(KeptLayoutChangeTest, AChangedEndLineBelowAKeptHeaderFollowsItsKind) {
    zelvo::clsModule module;
    ReadText(module, EnvironmentClass);
    module.Procedure(1)->ClosingLine = "End Function ' total";
    EXPECT_EQ(Kept(module), Replaced(EnvironmentClass, "End Function", "End Function ' total"));
}

TEST(KeptLayoutChangeTest, TheDescribedLayoutStaysTheDefault) {
    const std::string unix = WithLineEnds(EnvironmentClass, "\n");
    zelvo::clsModule module;
    ReadText(module, unix);
    EXPECT_EQ(module.SaveText(), module.SaveText(ModuleLayout::Described));
    EXPECT_NE(module.SaveText(), unix);
}

} // namespace
