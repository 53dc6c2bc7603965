/*
 * Copies and merges VB procedures and declarations from a template class into a destination class
 * through clsTemplate, then compares the changed destination module with expected lines or bytes.
 * Most tests open a template and a destination from files, run InsertProcedure or
 * InsertStatements, and read the result back from DestModule through small helpers. A merge
 * changes the destination held by the engine, so table-driven tests reopen both files or build a
 * new engine for each row. The later tests cover copies that are tried only, names already taken,
 * and failures, where the destination text is taken before the call and must be unchanged after
 * it.
 */
#include "TemplateTestSupport.h"
#include "model/clsModule.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "template/clsTemplate.h"
#include "template/clsTemplateTags.h"
#include "vbrt/Error.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testing_support::DestText;
using testing_support::ModuleBytes;
using testing_support::OpenBoth;
using testing_support::ReadBytes;
using testing_support::ReplaceOnce;
using testing_support::TempDir;
using testing_support::TemplatePath;
using testing_support::VariablesScope;
using testing_support::WriteBytes;
using zelvo::clsTemplate;

// Takes the first procedure whose declaration line equals the given text exactly, letter case
// included. When none matches, ADD_FAILURE records the failure without stopping the test, and the
// empty list returned then goes into the caller's comparison.
std::vector<std::string> Body(clsTemplate& engine, const std::string& declaration) {
    std::vector<std::string> lines;
    for (const auto& procedure : *engine.DestModule()->Procedures) {
        if (procedure->DeclarationText == declaration) {
            for (const auto& statement : *procedure->Statements) {
                lines.push_back(statement->StatementText);
            }
            return lines;
        }
    }
    ADD_FAILURE() << "no destination procedure " << declaration;
    return lines;
}

// Blank lines of the section come back as empty strings, which is why expected lists below can end
// in "".
std::vector<std::string> Declarations(clsTemplate& engine) {
    std::vector<std::string> lines;
    for (const auto& statement : *engine.DestModule()->Declarations) {
        lines.push_back(statement->StatementText);
    }
    return lines;
}

std::vector<std::string> ProcedureDeclarations(clsTemplate& engine) {
    std::vector<std::string> lines;
    for (const auto& procedure : *engine.DestModule()->Procedures) {
        lines.push_back(procedure->DeclarationText);
    }
    return lines;
}

// A destination written from the fixture class with one line changed.
struct DestFile {
    TempDir dir;
    // Declared after dir because its initialiser calls dir.File, and members are initialised in
    // the order of their declaration. The constructor body writes the file once both are ready.
    std::string path = dir.File("Dest.cls");
    explicit DestFile(const std::string& bytes) { WriteBytes(path, bytes); }
};

// Reads the file again on each call, so a caller can alter the returned text without touching the
// fixture on disk.
std::string FixtureDest() {
    return ReadBytes(TemplatePath("Dest.cls"));
}

class Merge : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object and runs this before each TEST_F, so no test sees the
    // merges of another. A test that needs another template calls OpenFile afterwards and keeps
    // this destination.
    void SetUp() override { OpenBoth(engine, TemplatePath("Merge.cls"), TemplatePath("Dest.cls")); }
    clsTemplate engine;
};

// ---- the merge rules, one source procedure into one destination procedure ----

struct MergeCase {
    // One merge to try: source and dest are the full declaration lines that InsertStatements looks
    // up, and body is the whole expected body of dest, not just the lines added to it.
    const char* name;
    std::string source;
    std::string dest;
    std::vector<std::string> body;
};

TEST_F(Merge, StatementsGoWhereTheTemplatesLayoutSays) {
    const std::vector<MergeCase> cases = {
        {"leading lines to the top, lines after a blank line to the end",
         "Public Sub BlankSplit()",
         "Public Sub Target()",
         {"    Dim a", "    x = 0", "    a = 1"}},
        {"a numbered label fills up with a blank line and places itself",
         "Public Sub Labelled()",
         "Public Sub Target()",
         {"    x = 0", "", "Here: '3", "    y = 2"}},
        {"a label numbered -1 goes to the end",
         "Public Sub AtEnd()",
         "Public Sub Target()",
         {"    x = 0", "Tail: '-1", "    z = 9"}},
        {"an unnumbered label goes in after the line that stood first",
         "Public Sub Unnumbered()",
         "Public Sub Target()",
         {"    Dim b", "    x = 0", "Next1: '", "    b = 2"}},
        {"a first blank line into an empty body leaves a blank line at the top",
         "Public Sub FirstBlank()",
         "Public Sub Hollow()",
         {"", "    s = 1"}},
        {"leading lines only, into an empty body",
         "Public Sub NoBlank()",
         "Public Sub Hollow()",
         {"    x = 1", "    y = 2"}},
        {"an empty template body changes nothing",
         "Public Sub Empty()",
         "Public Sub Target()",
         {"    x = 0"}},
        {"a continued statement arrives as one line",
         "Public Sub Continued()",
         "Public Sub Hollow()",
         {"    nTotal = nFirst + nSecond"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Several rows merge into the same procedure, so without reopening, the second row into
        // Target would start from the result of the first.
        OpenBoth(engine, TemplatePath("Merge.cls"), TemplatePath("Dest.cls"));
        engine.InsertStatements(c.source, c.dest);
        EXPECT_EQ(Body(engine, c.dest), c.body);
    }
}

// The label number is rounded half to even, as VB does it: 4.5 gives 4, where rounding half up
// would give 5.
TEST_F(Merge, ALabelFarDownFillsTheDestinationWithBlankLines) {
    TempDir dir;
    const auto source = dir.File("far.cls");
    WriteBytes(source,
               ModuleBytes({"VERSION 1.0 CLASS", "BEGIN", "END", "Attribute VB_Name = \"clsFar\"",
                            "Public Sub Far()", "Far: ' 4.5 rounds to 4", "End Sub"}));
    // Replaces the template alone; Target still comes from the destination opened in SetUp.
    engine.OpenFile(source);
    engine.InsertStatements("Public Sub Far()", "Public Sub Target()");
    EXPECT_EQ(Body(engine, "Public Sub Target()"),
              (std::vector<std::string>{"    x = 0", "", "", "Far: ' 4.5 rounds to 4"}));
}

// VB's Integer ends at 32767, and a label number beyond that raises Overflow. Without this limit
// the merge would try to add close to two thousand million blank lines to reach the label's place.
TEST_F(Merge, ALabelNumberPastTheSixteenBitRangeOverflowsInsteadOfFillingMemory) {
    TempDir dir;
    const auto source = dir.File("huge.cls");
    WriteBytes(source,
               ModuleBytes({"VERSION 1.0 CLASS", "BEGIN", "END", "Attribute VB_Name = \"clsHuge\"",
                            "Public Sub Huge()", "Far: '2000000000", "End Sub"}));
    engine.OpenFile(source);
    EXPECT_ZELVO_ERROR(engine.InsertStatements("Public Sub Huge()", "Public Sub Target()"),
                       zelvo::vbrt::err::Overflow, "Zelvo.clsTemplate.InsertStatements");
    // The error has to come before any filling: the body still has its one line.
    EXPECT_EQ(Body(engine, "Public Sub Target()"), (std::vector<std::string>{"    x = 0"}));
}

// During a merge the built-in Sub tag stands for the destination's kind of procedure, and it is
// replaced inside words too, so Subtotal becomes Functiontotal in a Function. A Property Get gives
// plain Property, without the Get. The merged line is a leading line of its template, so it goes
// above the line already in the body.
TEST_F(Merge, TheSubTagFollowsTheDestinationsKind) {
    const std::vector<MergeCase> cases = {
        {"into a Sub",
         "Public Sub Leave()",
         "Public Sub Hollow()",
         {"    If Subtotal = 0 Then Exit Sub"}},
        {"into a Function",
         "Public Sub Leave()",
         "Public Function Calc() As Integer",
         {"    If Functiontotal = 0 Then Exit Function", "    Calc = 0"}},
        {"into a property",
         "Public Sub Leave()",
         "Public Property Get Size() As Integer",
         {"    If Propertytotal = 0 Then Exit Property", "    Size = m_nSize"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenBoth(engine, TemplatePath("Merge.cls"), TemplatePath("Dest.cls"));
        engine.InsertStatements(c.source, c.dest);
        EXPECT_EQ(Body(engine, c.dest), c.body);
    }
}

// Given as the destination, "Declarations" names the section above the procedures instead of a
// procedure. The Sub tag then has that same word as its value, and the merged line goes above
// Option Explicit.
TEST_F(Merge, IntoTheDeclarationsEverySubBecomesDeclarations) {
    engine.InsertStatements("Public Sub Leave()", "Declarations");
    EXPECT_EQ(Declarations(engine),
              (std::vector<std::string>{"    If Declarationstotal = 0 Then Exit Declarations",
                                        "Option Explicit", ""}));
}

// The report of a built-in tag replaced inside a word holds whether the values before it leave
// most of the statement as it was or fill most of it.
TEST_F(Merge, ABuiltInTagInsideAWordIsNotedHoweverMuchOfTheStatementValuesFill) {
    TempDir dir;
    const auto source = dir.File("subject.cls");
    WriteBytes(source, ModuleBytes({"VERSION 1.0 CLASS", "BEGIN", "END",
                                    "Attribute VB_Name = \"clsSubject\"", "Public Sub Named()",
                                    "    ProcName sSubject", "End Sub"}));
    // Two functions that differ in the length of their names. ProcName takes the name of the
    // destination procedure, so the same template statement is changed a little by one and almost
    // wholly by the other.
    const auto dest = dir.File("dest.cls");
    WriteBytes(
        dest,
        ModuleBytes({"VERSION 1.0 CLASS", "BEGIN", "END", "Attribute VB_Name = \"clsDest\"",
                     "Public Function F()", "End Function",
                     "Public Function TheFunctionWhoseNameIsLongerThanAllOfTheRestOfTheStatement()",
                     "End Function"}));
    const std::vector<MergeCase> cases = {
        {"a short value", "Public Sub Named()", "Public Function F()", {"    F sFunctionject"}},
        {"a value filling most of the statement",
         "Public Sub Named()",
         "Public Function TheFunctionWhoseNameIsLongerThanAllOfTheRestOfTheStatement()",
         {"    TheFunctionWhoseNameIsLongerThanAllOfTheRestOfTheStatement sFunctionject"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenBoth(engine, source, dest);
        engine.InsertStatements(c.source, c.dest);
        EXPECT_EQ(Body(engine, c.dest), c.body);
        // An ASSERT, because calling back() on an empty list in the next step would be undefined
        // behaviour.
        ASSERT_FALSE(engine.InWordReplacements().empty());
        // The newest note belongs to this row. The Sub inside sSubject is replaced by Function,
        // which gives sFunctionject, and the note holds the whole word before and after.
        const auto& noted = engine.InWordReplacements().back();
        EXPECT_EQ(noted.Tag, "Sub");
        EXPECT_EQ(noted.Word, "sSubject");
        EXPECT_EQ(noted.Becomes, "sFunctionject");
    }
    // One note from each row: the list goes on growing through OpenBoth, and replacing ProcName, a
    // whole word, adds nothing to it.
    EXPECT_EQ(engine.InWordReplacements().size(), 2U);
}

// ---- copying procedures and the declarations section ----

TEST_F(Merge, CopyingTheDeclarationsMergesThemAndAddsNoProcedure) {
    // Var is a tag of the template itself, not a built-in one. Its value has to be set before the
    // copy, and it shows up as the nCount in m_nCount.
    engine.Tags()->Tag("Var")->TagValue = "nCount";
    // Taken before the copy and compared as a whole afterwards, so a procedure that was added,
    // lost, renamed or moved would show.
    const auto procedures = ProcedureDeclarations(engine);
    engine.InsertProcedure("Declarations");
    EXPECT_EQ(
        Declarations(engine),
        // The destination's Option Explicit stays the only one.
        (std::vector<std::string>{
            "Private m_nCount As Integer",
            "Private Declare Declarations Sleep Lib \"kernel32\" (ByVal nMilliseconds As Long)",
            "Option Explicit", ""}));
    EXPECT_EQ(ProcedureDeclarations(engine), procedures);
}

// A template line is left out when the destination has the same line outside any block, or when
// the template has already supplied it. Lines are compared without the blanks at their ends but
// with letter case. Comments, and lines inside #If, Type and Enum blocks, are copied even when the
// destination has them. What is added goes above the destination's own lines, in template order.
TEST(MergeDeclarations, ADeclarationTheDestinationHasIsNotAddedAgain) {
    using Lines = std::vector<std::string>;
    // Builds a class file with the usual header, the given declaration lines and no procedures,
    // using CRLF line ends throughout.
    const auto classOf = [](const std::string& name, const Lines& declarations) {
        std::string text = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                           "Attribute VB_Name = \"" +
                           name + "\"\r\n";
        for (const auto& line : declarations) {
            text += line + "\r\n";
        }
        return text;
    };
    const std::string declareA = "Private Declare Function Tick Lib \"a\" () As Long";
    // Long enough to need more than a byte for its length; the other differs in its last byte.
    const std::string longA = "Private Const LONG_A = \"" + std::string(300, 'a') + "\"";
    // Cuts off the last a and the closing quote, then puts b and a quote in their place. Both
    // constants have the same length and differ in the character before the quote, so comparing
    // lengths or beginnings would take them for duplicates.
    const std::string longB = longA.substr(0, longA.size() - 2) + "b\"";
    Lines many;
    for (int i = 0; i < 200; ++i) {
        many.push_back("Dim v" + std::to_string(i));
    }
    // The template has 201 lines, v0 to v199 and then v0 again. The merged list has v0 once, so a
    // line must still be recognised after 199 others have been seen.
    auto manyAndFirstAgain = many;
    manyAndFirstAgain.push_back(many.front());
    auto manyMerged = many;
    manyMerged.emplace_back("' Dest");
    // In the first row three of the four template lines are already in the destination, so only
    // Const MAX = 1 is added, and the destination's Private line keeps its trailing blanks. In the
    // conditional row Public x is added although the destination has it, because there it stands
    // in an #Else branch and may not be compiled.
    const struct {
        const char* name;
        Lines source;
        Lines dest;
        Lines merged;
    } cases[] = {
        {"option and variable lines, blanks at the ends aside",
         {"Option Explicit", "  Private m_n As Integer", "Const MAX = 1", "Global g As Long"},
         {"Option Explicit", "Private m_n As Integer  ", "Global g As Long"},
         {"Const MAX = 1", "Option Explicit", "Private m_n As Integer  ", "Global g As Long"}},
        {"letter case counts", {"dim a"}, {"Dim a"}, {"dim a", "Dim a"}},
        // The same declaration on both sides of #Else, in a block of the destination or of the
        // template: such lines are the block's.
        {"conditional blocks",
         {"#If Win32 Then", declareA, "#End If", "Public x As Integer"},
         {"#If Win32 Then", declareA, "#Else", "Public x As Integer", "#End If"},
         {"#If Win32 Then", declareA, "#End If", "Public x As Integer", "#If Win32 Then", declareA,
          "#Else", "Public x As Integer", "#End If"}},
        {"type and enum blocks",
         {"Private Type Point", "End Type", "Enum Kind", "End Enum"},
         {"Private Type Point", "End Type", "Enum Kind", "End Enum"},
         {"Private Type Point", "End Type", "Enum Kind", "End Enum", "Private Type Point",
          "End Type", "Enum Kind", "End Enum"}},
        {"comments and statements twice in the template",
         {"' Counters", "Dim a", "Dim a"},
         {"' Counters"},
         {"' Counters", "Dim a", "' Counters"}},
        {"long declarations", {longA, longB, longA}, {"' Dest"}, {longA, longB, "' Dest"}},
        {"many declarations, the first again after them",
         manyAndFirstAgain,
         {"' Dest"},
         manyMerged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto source = dir.File("Source.cls");
        const auto dest = dir.File("Dest.cls");
        WriteBytes(source, classOf("clsSource", c.source));
        WriteBytes(dest, classOf("clsDest", c.dest));
        clsTemplate engine;
        OpenBoth(engine, source, dest);
        engine.InsertProcedure("Declarations");
        EXPECT_EQ(Declarations(engine), c.merged);
    }
}

// A copy ends up like a merge into a body of one empty line: the lines before the template's first
// blank line go above it and the rest below. BlankSplit gets the empty line in the middle, while
// NoBlank has no blank line and gets it at the end.
TEST_F(Merge, ACopiedProcedureKeepsAnEmptyLineWhereTheTemplateHasItsFirstBlankLine) {
    engine.InsertProcedure("Public Sub BlankSplit()");
    EXPECT_EQ(Body(engine, "Public Sub BlankSplit()"),
              (std::vector<std::string>{"    Dim a", "", "    a = 1"}));
    engine.InsertProcedure("Public Sub NoBlank()");
    EXPECT_EQ(Body(engine, "Public Sub NoBlank()"),
              (std::vector<std::string>{"    x = 1", "    y = 2", ""}));
    EXPECT_EQ(ProcedureDeclarations(engine).back(), "Public Sub NoBlank()");
    // Procedures are numbered from one, as Procedure(Count()) in the next test shows. The 6
    // depends on how many procedures the fixture destination has, so adding one there means
    // changing it here.
    EXPECT_TRUE(engine.DestModule()->Procedures->Procedure(6)->Committed);
}

TEST_F(Merge, TheCommittedFlagMarksTheNewProcedure) {
    // The second argument becomes the Committed flag of the new procedure; left out, it counts as
    // true, as the test above shows.
    engine.InsertProcedure("Public Sub NoBlank()", false);
    const auto& procedures = *engine.DestModule()->Procedures;
    EXPECT_FALSE(procedures.Procedure(procedures.Count())->Committed);
}

// While the declaration line is made, ModuleName already has the destination's name but ProcName
// still has its own name as value. So {{ModuleName}}_Init becomes clsDest_Init, while
// {{ProcName}}_Init just loses its braces. In the body, ProcName is the finished name,
// clsDest_Init.
TEST_F(Merge, TheModuleNameReachesTheDeclarationLineAndTheOtherBuiltInsReachOnlyTheBody) {
    engine.InsertProcedure("Public Sub {{ModuleName}}_Init()");
    EXPECT_EQ(Body(engine, "Public Sub clsDest_Init()"),
              (std::vector<std::string>{"    Debug.Print \"clsDest_Init in clsDest\"", ""}));
    engine.InsertProcedure("Public Sub {{ProcName}}_Init()");
    EXPECT_EQ(ProcedureDeclarations(engine).back(), "Public Sub ProcName_Init()");
}

TEST_F(Merge, TheWholeModuleIsWrittenAsTheEnvironmentLaysItOut) {
    const std::string before = DestText(engine);
    engine.InsertProcedure("Public Sub BlankSplit()");
    // Comparing bytes shows that the old text stays untouched in front and pins the line ends,
    // including the \r\r\n that follows the line end of End Sub.
    EXPECT_EQ(DestText(engine),
              before +
                  "Public Sub BlankSplit()\r\n    Dim a\r\n\r\n    a = 1\r\nEnd Sub\r\n\r\r\n");
}

// Outside a merge each built-in tag has its own name as value, which means it replaces nothing. A
// value left over from a merge, such as Function for Sub, would get into later replacements.
TEST_F(Merge, BuiltInTagsHaveTheirOwnNamesAgainAfterAMerge) {
    engine.InsertProcedure("Public Sub {{ModuleName}}_Init()");
    engine.InsertStatements("Public Sub Leave()", "Public Function Calc() As Integer");
    for (const auto name : zelvo::BuiltInTagNames) {
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(engine.Tags()->Tag(std::string(name))->TagValue, name);
    }
}

TEST_F(Merge, DateAndTimeComeFromThePinnedClock) {
    {
        // The copy must run while this scope is alive, since the clock is read during the merge.
        // The text is checked after the scope has ended, because by then the date stands in the
        // body as plain text.
        const VariablesScope pinned("ZELVO_NOW", "2024-03-05T14:07:09");
        engine.InsertProcedure("Public Sub Stamp()");
    }
    EXPECT_EQ(Body(engine, "Public Sub Stamp()"),
              (std::vector<std::string>{"    szStamp = \"05-Mar-24 14:07:09\"", ""}));
}

TEST_F(Merge, APinnedClockThatIsNoDateFailsTheMerge) {
    // A word, a day February does not have, an hour past 23 and an hour without minutes: each must
    // be refused, not rounded or filled up.
    for (const char* wrong : {"yesterday", "2024-02-30", "2024-03-05T25:00", "2024-03-05T14"}) {
        SCOPED_TRACE(wrong);
        const VariablesScope pinned("ZELVO_NOW", wrong);
        EXPECT_ZELVO_ERROR(engine.InsertStatements("Public Sub Stamp()", "Public Sub Hollow()"),
                           zelvo::vbrt::err::TypeMismatch, "Zelvo.clsTemplate.InsertStatements");
    }
}

// ---- the duplicate rule ----

// A copy tried only for what it finds leaves the destination as it was when nothing of it would
// be looked at there; one holding a label, or replacing a built-in tag inside a word, is made as
// any copy, for its place and its words to be found.
TEST(TriedCopies, OnlyACopyWhosePlaceOrWordsMustBeFoundIsMade) {
    // The field made says whether an engine that only tries must still end with the same
    // destination text as one that really copies; where it is false, the text must stay as it was.
    struct TriedCase {
        const char* name;
        std::function<void(clsTemplate&)> copy;
        bool made;
    };
    const std::string into = "Public Function Calc() As Integer";
    const std::vector<TriedCase> cases = {
        {"a procedure", [](clsTemplate& e) { e.InsertProcedure("Public Sub NoBlank()"); }, false},
        {"a procedure with a label",
         [](clsTemplate& e) { e.InsertProcedure("Public Sub Labelled()"); }, true},
        {"the declarations", [](clsTemplate& e) { e.InsertProcedure("Declarations"); }, false},
        {"a merge", [&](clsTemplate& e) { e.InsertStatements("Public Sub NoBlank()", into); },
         false},
        {"a merge turning Subtotal into Functiontotal",
         [&](clsTemplate& e) { e.InsertStatements("Public Sub Leave()", into); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference: an ordinary engine makes the same copy, and its text and its number of
        // in-word notes are what the trying engine is measured against.
        clsTemplate made;
        OpenBoth(made, TemplatePath("Merge.cls"), TemplatePath("Dest.cls"));
        const std::string before = DestText(made);
        c.copy(made);
        clsTemplate tried;
        tried.TriesOnly = true;
        OpenBoth(tried, TemplatePath("Merge.cls"), TemplatePath("Dest.cls"));
        c.copy(tried);
        // A tried copy has just two permitted results, the full text of the real copy or the text
        // from before. Anything in between would be a copy left half done.
        EXPECT_EQ(DestText(tried), c.made ? DestText(made) : before);
        // The notes must agree even where no copy is made, since finding them is part of what a
        // trial is for. Merging Leave into Calc gives one in both engines, for Subtotal.
        EXPECT_EQ(tried.InWordReplacements().size(), made.InWordReplacements().size());
        for (const auto name : zelvo::BuiltInTagNames) {
            EXPECT_EQ(tried.Tags()->Tag(std::string(name))->TagValue, name);
        }
    }
}

// A copy tried only raises what the copy raises.
TEST(TriedCopies, RaiseAsTheCopyDoes) {
    clsTemplate tried;
    tried.TriesOnly = true;
    OpenBoth(tried, TemplatePath("Merge.cls"), TemplatePath("Dest.cls"));
    const VariablesScope pinned("ZELVO_NOW", "yesterday");
    // NoBlank uses no date, yet the wrong clock still fails it, so the clock is read whatever the
    // procedure contains. The error names InsertStatements although InsertProcedure was called,
    // because it is raised in the merge that the copy runs.
    EXPECT_ZELVO_ERROR(tried.InsertProcedure("Public Sub NoBlank()"),
                       zelvo::vbrt::err::TypeMismatch, "Zelvo.clsTemplate.InsertStatements");
    EXPECT_ZELVO_ERROR(tried.InsertProcedure("Declarations"), zelvo::vbrt::err::TypeMismatch,
                       "Zelvo.clsTemplate.InsertStatements");
}

struct DuplicateCase {
    const char* name;
    std::string existing; // replaces the destination's Property Get Size line
    bool refused;
};

// The procedure copied in is a Property Let named Size. A Property Get of that name may stand
// beside it, but another Let may not, even a Private one, nor may a Sub or Function. Names are
// compared with letter case, so a Sub named size does not clash.
TEST(MergeDuplicates, OnlyPropertyProceduresOfDifferentKindsShareAName) {
    const std::vector<DuplicateCase> cases = {
        {"a Property Get", "Public Property Get Size() As Integer", false},
        {"a Property Let", "Public Property Let Size(ByVal n As Integer)", true},
        {"a private Property Let", "Private Property Let Size(ByVal n As Integer)", true},
        {"a Sub", "Public Sub Size()", true},
        {"a Function", "Public Function Size() As Integer", true},
        {"a Sub in other letter case", "Public Sub size()", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes the fixture class with its Property Get Size line exchanged for this row's
        // declaration; the first row puts the same line back.
        DestFile dest(
            ReplaceOnce(FixtureDest(), "Public Property Get Size() As Integer", c.existing));
        clsTemplate engine;
        OpenBoth(engine, TemplatePath("Merge.cls"), dest.path);
        const std::string before = DestText(engine);
        const std::string declaration = "Public Property Let Size(ByVal nValue As Integer)";
        if (c.refused) {
            EXPECT_ZELVO_ERROR(engine.InsertProcedure(declaration), zelvo::vbrt::err::AlreadyThere,
                               "Zelvo.clsTemplate.InsertProcedure");
            // The refusal must come before anything is added: no empty procedure and no blank line
            // may stay behind.
            EXPECT_EQ(DestText(engine), before);
        } else {
            engine.InsertProcedure(declaration);
            EXPECT_EQ(ProcedureDeclarations(engine).back(), declaration);
        }
    }
}

// The first copy itself takes the name, so the second meets a duplicate that was not in the file
// when it was opened.
TEST_F(Merge, CopyingTheSameProcedureTwiceIsRefusedTheSecondTime) {
    engine.InsertProcedure("Public Sub NoBlank()");
    const std::string before = DestText(engine);
    EXPECT_ZELVO_ERROR(engine.InsertProcedure("Public Sub NoBlank()"),
                       zelvo::vbrt::err::AlreadyThere, "Zelvo.clsTemplate.InsertProcedure");
    EXPECT_EQ(DestText(engine), before);
}

// ---- failures ----

struct FailureCase {
    const char* name;
    std::string templateFile;
    std::string destBytes;
    // Chooses the operation: true calls InsertProcedure, which has no use for dest, so those rows
    // leave it empty; false calls InsertStatements with both declarations.
    bool viaProcedure;
    std::string source;
    std::string dest;
    std::int32_t number;
};

TEST(MergeFailures, RefusedMergesLeaveTheDestinationAsItWas) {
    // Without this line the destination opens but has no module name, and both operations then
    // fail with ObjectNotSet.
    const std::string noName =
        ReplaceOnce(FixtureDest(), "Attribute VB_Name = \"clsDest\"\r\n", "");
    TempDir dir;
    const auto emptyTemplate = dir.File("empty.cls");
    // An empty file opens without an error and gives an uninitialised module; the refusal comes
    // later, from the merge.
    WriteBytes(emptyTemplate, "");
    const auto merge = TemplatePath("Merge.cls");
    const std::vector<FailureCase> cases = {
        {"uninitialised destination", merge, "", true, "Public Sub NoBlank()", "",
         zelvo::vbrt::err::UninitializedObject},
        {"uninitialised destination", merge, "", false, "Public Sub NoBlank()",
         "Public Sub Target()", zelvo::vbrt::err::UninitializedObject},
        {"uninitialised template", emptyTemplate, FixtureDest(), true, "Public Sub NoBlank()", "",
         zelvo::vbrt::err::UninitializedObject},
        {"uninitialised template", emptyTemplate, FixtureDest(), false, "Declarations",
         "Declarations", zelvo::vbrt::err::UninitializedObject},
        {"no such source procedure", merge, FixtureDest(), true, "Public Sub Nowhere()", "",
         zelvo::vbrt::err::ObjectNotFound},
        {"declarations match letter case exactly", merge, FixtureDest(), true,
         "public sub NoBlank()", "", zelvo::vbrt::err::ObjectNotFound},
        {"no such source procedure", merge, FixtureDest(), false, "Public Sub Nowhere()",
         "Public Sub Target()", zelvo::vbrt::err::ObjectNotFound},
        {"no such destination procedure", merge, FixtureDest(), false, "Public Sub NoBlank()",
         "Public Sub Nowhere()", zelvo::vbrt::err::ObjectNotFound},
        {"\"declarations\" is no section name", merge, FixtureDest(), false, "Public Sub NoBlank()",
         "declarations", zelvo::vbrt::err::ObjectNotFound},
        {"destination without a VB_Name", merge, noName, true, "Public Sub NoBlank()", "",
         zelvo::vbrt::err::ObjectNotSet},
        {"destination without a VB_Name", merge, noName, false, "Public Sub NoBlank()",
         "Public Sub Target()", zelvo::vbrt::err::ObjectNotSet},
    };
    for (const auto& c : cases) {
        // Row names repeat for the two operations, so the trace adds the one that was called.
        SCOPED_TRACE(std::string(c.name) +
                     (c.viaProcedure ? " (InsertProcedure)" : " (InsertStatements)"));
        DestFile dest(c.destBytes);
        clsTemplate engine;
        OpenBoth(engine, c.templateFile, dest.path);
        const std::string before = DestText(engine);
        if (c.viaProcedure) {
            EXPECT_ZELVO_ERROR(engine.InsertProcedure(c.source), c.number,
                               "Zelvo.clsTemplate.InsertProcedure");
        } else {
            EXPECT_ZELVO_ERROR(engine.InsertStatements(c.source, c.dest), c.number,
                               "Zelvo.clsTemplate.InsertStatements");
        }
        EXPECT_EQ(DestText(engine), before);
    }
}

// An engine that has opened nothing raises the same error as one whose files were empty, and each
// operation names itself as the source.
TEST(MergeFailures, WithoutAnyModuleOpenedBothOperationsRefuse) {
    clsTemplate engine;
    EXPECT_ZELVO_ERROR(engine.InsertProcedure("Declarations"),
                       zelvo::vbrt::err::UninitializedObject, "Zelvo.clsTemplate.InsertProcedure");
    EXPECT_ZELVO_ERROR(engine.InsertStatements("Declarations", "Declarations"),
                       zelvo::vbrt::err::UninitializedObject, "Zelvo.clsTemplate.InsertStatements");
}

TEST(TemplateSave, SaveFileWritesTheTemplateModule) {
    TempDir dir;
    clsTemplate engine;
    engine.OpenFile(TemplatePath("NoTags.cls"));
    engine.SaveFile(dir.File("copy.cls"));
    EXPECT_EQ(ReadBytes(dir.File("copy.cls")), engine.SourceModule()->SaveText());
    // The error names clsModule and not clsTemplate: the failure to write comes up from the
    // module's own SaveFile.
    EXPECT_ZELVO_ERROR(engine.SaveFile(dir.File("no/such/folder/x.cls")),
                       zelvo::vbrt::err::PathNotFound, "Zelvo.clsModule.SaveFile");
}

} // namespace
