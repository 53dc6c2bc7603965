/*
 * Checks how a procedure's declaration line is taken apart, classified and written back, and how
 * the collection of procedures does this for its members. Most tests put text into
 * DeclarationText, call Parse and read the fields it fills; the Build tests then expect
 * DeclarationText to be composed anew from those fields. A procedure's own Parse leaves the
 * argument list as raw text, while the collection's Parse goes on into arguments and statements.
 * The remaining tests cover header and end lines, error numbers with the method that reports them,
 * and keyed access to the collection.
 */
#include "TestSupport.h"
#include "model/ProcedureKinds.h"
#include "model/clsParameterDefinitions.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatements.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using zelvo::clsProcedure;
using zelvo::clsProcedures;

// One declaration line and the fields a parse must leave behind. A row also states defaults, so a
// value the parser sets by mistake fails as clearly as one it does not set.
struct Declaration {
    const char* text;
    bool isPublic;
    bool isStatic;
    // 4 is a Sub, 5 a Function, 6, 7 and 8 are Property Get, Let and Set. 12 is left when the line
    // declares no procedure, as for "Dim x" or an empty text.
    std::int16_t kind;
    const char* name;
    // Uses the Visual Basic type codes: 3 Long, 4 Single, 5 Double, 6 Currency, 8 String, 12
    // Variant. 12 also stands where no type is declared, and 1024 means the type's name is in
    // userDefined.
    std::int16_t returnType;
    const char* userDefined;
    const char* arguments; // nullptr: no arguments
    // Counts from 1, with 0 for no comment. In "Public Function F() 'has many" the code takes 19
    // characters and the blank one more, so the apostrophe is at 21.
    std::int16_t commentPosition;
    const char* commentText;
    // False when the line has no complete argument list. "Sub X" has no parenthesis and yields no
    // name; "Private Sub Y(a, b" yields the name but neither arguments nor HasArguments.
    bool initialized;
};

// A type character is cut from the name only where a type is returned: "G&" becomes "G" with type
// 3, but "Sub S%()" keeps "S%". The name runs up to the parenthesis, so "H (a)" gives "H " with
// its blank.
const std::vector<Declaration> Declarations = {
    {"Sub Main()", true, false, 4, "Main", 12, "", nullptr, 0, "", true},
    {"  private static function F$(a)  'note", false, true, 5, "F", 8, "", "a", 34, "note", true},
    {"Public Function Area(ByVal w As Double, ByVal h As Double) As Double", true, false, 5, "Area",
     5, "", "ByVal w As Double, ByVal h As Double", 0, "", true},
    {"Public Sub Fill(a() As Integer)", true, false, 4, "Fill", 12, "", "a() As Integer", 0, "",
     true},
    {"Public Function F(a(), b()) As Long", true, false, 5, "F", 3, "", "a(), b()", 0, "", true},
    {"Public Function Make() As clsModule", true, false, 5, "Make", 1024, "clsModule", nullptr, 0,
     "", true},
    {"Public Function F() 'has many", true, false, 5, "F", 12, "", nullptr, 21, "has many", true},
    {"Function R() As Long ' returns", true, false, 5, "R", 3, "", nullptr, 22, " returns", true},
    {"Public Property Let Value(v As Integer)", true, false, 7, "Value", 12, "", "v As Integer", 0,
     "", true},
    {"Property Get P() as STRING", true, false, 6, "P", 8, "", nullptr, 0, "", true},
    {"Property Get Q(i As Integer) As Variant", true, false, 6, "Q", 12, "", "i As Integer", 0, "",
     true},
    {"PROPERTY SET S(o As Object)", true, false, 8, "S", 12, "", "o As Object", 0, "", true},
    {"Public Static Function Q!()", true, true, 5, "Q", 4, "", nullptr, 0, "", true},
    {"Function G&()", true, false, 5, "G", 3, "", nullptr, 0, "", true},
    {"Function C@(), D#()", true, false, 5, "C", 6, "", nullptr, 0, "", true},
    {"Sub S%()", true, false, 4, "S%", 12, "", nullptr, 0, "", true},
    {"Function H (a)", true, false, 5, "H ", 12, "", "a", 0, "", true},
    // A Friend procedure is not public.
    {"Friend Sub X()", false, false, 4, "X", 12, "", nullptr, 0, "", true},
    {"friend static function F() as Long", false, true, 5, "F", 3, "", nullptr, 0, "", true},
    // Apostrophes and parentheses inside a default value's string are no comment and no end of
    // the list.
    {"Public Sub Open(Optional Pattern As String = \"All (*.*)|*.*\") ' files", true, false, 4,
     "Open", 12, "", "Optional Pattern As String = \"All (*.*)|*.*\"", 63, " files", true},
    {"Function Q(Optional s As String = \"it's )\") As String", true, false, 5, "Q", 8, "",
     "Optional s As String = \"it's )\"", 0, "", true},
    // Declarations the parse does not complete keep what it reached.
    {"Dim x ' not one", true, false, 12, "", 12, "", nullptr, 7, " not one", false},
    {"Sub X", true, false, 4, "", 12, "", nullptr, 0, "", false},
    {"Private Sub Y(a, b", false, false, 4, "Y", 12, "", nullptr, 0, "", false},
    {"Sub Z ' (a)", true, false, 4, "", 12, "", nullptr, 7, " (a)", false},
    {"", true, false, 12, "", 12, "", nullptr, 0, "", false},
};

TEST(ProcedureTest, ParseReadsDeclarationLines) {
    for (const Declaration& d : Declarations) {
        SCOPED_TRACE(d.text);
        // A fresh object for each row, so nothing from the row before can stand in for a value
        // this parse should have set.
        clsProcedure procedure;
        procedure.DeclarationText = d.text;
        procedure.Parse();
        EXPECT_EQ(procedure.IsPublic, d.isPublic);
        EXPECT_EQ(procedure.IsStatic, d.isStatic);
        EXPECT_EQ(procedure.ProcedureType, d.kind);
        EXPECT_EQ(procedure.ProcedureName, d.name);
        EXPECT_EQ(procedure.ReturnType, d.returnType);
        EXPECT_EQ(procedure.UserDefinedReturnName, d.userDefined);
        // HasArguments tells an empty list from a filled one; the list object itself exists in
        // both cases and then holds an empty text.
        EXPECT_EQ(procedure.HasArguments, d.arguments != nullptr);
        EXPECT_EQ(procedure.Arguments->DeclarationText, d.arguments ? d.arguments : "");
        EXPECT_FALSE(procedure.Arguments->Initialized()) << "arguments are left unparsed";
        EXPECT_EQ(procedure.CommentPosition, d.commentPosition);
        EXPECT_EQ(procedure.CommentText, d.commentText);
        EXPECT_EQ(procedure.Initialized(), d.initialized);
        // Parse only reads the declaration. Rewriting it is left to Build.
        EXPECT_EQ(procedure.DeclarationText, d.text);
    }
}

// A line that starts a procedure for the reader, and the kind the parser then gives it: a
// header's first word announces it, the parser needs the whole keyword.
TEST(ProcedureKinds, HeadersAndTheKindsTheyDeclare) {
    namespace kind = zelvo::procedurekind;
    struct Case {
        const char* line;
        bool isHeader;
        // The kind expected from the parser and from OfDeclaration alike. It can be None although
        // isHeader is true, as for a Property line without Get, Let or Set.
        std::int16_t kind;
    };
    const Case cases[] = {
        {"Sub Main()", true, kind::Sub},
        {"  public static FUNCTION F()", true, kind::Function},
        {"Static Sub S()", true, kind::Sub},
        {"Private Property Set Font(f)", true, kind::PropertySet},
        // A "Property" without Get, Let or Set is a header of no kind.
        {"Public Property Value()", true, kind::None},
        {"Friend Sub Reset()", true, kind::Sub},
        {"  FRIEND Property Let Value(v)", true, kind::PropertyLet},
        // Declarations of a class's events, enumerations, types and interfaces are no headers.
        {"Public Event Changed(ByVal Index As Long)", false, kind::None},
        {"Private Enum Kinds", false, kind::None},
        {"Public Type Item", false, kind::None},
        {"Implements IDialog", false, kind::None},
        {"Private Declare Sub Beep Lib \"k\" ()", false, kind::None},
        {"Const Sub_Count = 2", false, kind::None},
        {"Subtotal = 1", false, kind::None},
        // Only the words before the kind's own blank decide it, and a comment among them.
        {"Private Static Property Get Value()", true, kind::PropertyGet},
        {"  Public Static Function F() ' Sub", true, kind::Function},
        {"Sub 'x", true, kind::Sub},
        {"Private 'Sub x", false, kind::None},
        {"Private Static Property Get'x", true, kind::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The header test looks at less than the parser does. "Private Static Property Get'x" is a
        // header because of "Property", yet it has no kind, since no blank follows "Get".
        EXPECT_EQ(kind::IsHeader(c.line), c.isHeader);
        clsProcedure procedure;
        procedure.DeclarationText = c.line;
        procedure.Parse();
        EXPECT_EQ(procedure.ProcedureType, c.kind);
        // The kind can be had from the text alone, without a clsProcedure; both ways must agree,
        // or a line would be read as one kind and closed as another.
        EXPECT_EQ(kind::OfDeclaration(c.line), c.kind);
        // Only None has no end line, so an empty result is the sign that there is nothing to
        // close.
        EXPECT_EQ(kind::EndLine(c.kind).empty(), c.kind == kind::None);
    }
}

// An end line has to begin with its End keyword, after blanks or tabs at most and in any letter
// case. "x = 1: End Sub" therefore does not count, and neither does "End If".
TEST(ProcedureKinds, EndLinesAndTheCommentsAfterThem) {
    namespace kind = zelvo::procedurekind;
    const struct {
        const char* line;
        bool isEnd;
        // Keeps the white space before the apostrophe and drops trailing blanks: "End Sub ' done
        // " gives " ' done". It is empty when other code follows the keyword, even if a comment
        // comes after that code.
        const char* comment;
    } cases[] = {
        {"end property", true, ""},
        {"  End Sub", true, ""},
        {"\t End Function", true, ""},
        {"End Sub ' done  ", true, " ' done"},
        {"  END FUNCTION\t'x", true, "\t'x"},
        {"End Sub: x = 1 ' not the End line's", true, ""},
        {"End If ' no procedure's", false, ""},
        {"' End Sub", false, ""},
        {"x = 1: End Sub", false, ""},
        {"eND sUB", true, ""},
        {"Exit Sub", false, ""},
        {" \t", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(kind::IsEndLine(c.line), c.isEnd);
        EXPECT_EQ(kind::CommentAfterEnd(c.line), c.comment);
    }
}

// The first text moves the fields away from their defaults: private, static, a named return type,
// an argument and a comment. What the second parse leaves can then only come from a reset.
TEST(ProcedureTest, ParseStartsFromAReset) {
    clsProcedure procedure;
    EXPECT_FALSE(procedure.Initialized());
    procedure.DeclarationText = "Private Static Function Make(a) As clsModule ' c";
    procedure.Parse();
    // Kept for comparison below, to tell a newly made list from the old one merely emptied.
    // Whoever still holds the old list does not see it change into the next declaration's.
    const auto arguments = procedure.Arguments;
    // Without parentheses this parse does not complete, so the values checked below are the
    // defaults and Initialized goes back to false.
    procedure.DeclarationText = "Sub X";
    procedure.Parse();
    EXPECT_TRUE(procedure.IsPublic);
    EXPECT_FALSE(procedure.IsStatic);
    EXPECT_EQ(procedure.ReturnType, 12);
    EXPECT_EQ(procedure.UserDefinedReturnName, "");
    EXPECT_FALSE(procedure.HasArguments);
    EXPECT_EQ(procedure.CommentPosition, 0);
    EXPECT_EQ(procedure.CommentText, "");
    EXPECT_NE(procedure.Arguments, arguments);
    EXPECT_FALSE(procedure.Initialized());
}

TEST(ProcedureTest, ACommentBeyondSixteenBitsOverflows) {
    clsProcedure procedure;
    // "Sub A()" has 7 characters and 32760 blanks follow, so the apostrophe is at 32768, one more
    // than a signed 16-bit position can hold. Parse reports error 6, overflow, instead of wrapping
    // to a negative column.
    procedure.DeclarationText = "Sub A()" + std::string(32760, ' ') + "' far";
    EXPECT_ZELVO_ERROR(procedure.Parse(), 6, "Zelvo.clsProcedure.Parse");
}

// Friend is a scope of its own: not public, and written back as it was declared.
TEST(ProcedureTest, FriendIsAScopeOfItsOwn) {
    clsProcedure procedure;
    procedure.DeclarationText = "Friend Function F() As Long";
    procedure.Parse();
    EXPECT_TRUE(procedure.IsFriend);
    EXPECT_FALSE(procedure.IsPublic);
    procedure.DeclarationText = "Public Function F() As Long";
    procedure.Parse();
    EXPECT_FALSE(procedure.IsFriend) << "every parse starts from a public procedure";
    EXPECT_TRUE(procedure.IsPublic);
}

TEST(ProcedureTest, BuildWritesTheDeclarationFromItsParts) {
    // Pairs a declaration with what Build makes of it. The scope is written out even if it was
    // left off, keywords get their usual capitals, and a type character becomes an "as" clause.
    // Arguments are copied as they stand because Parse left them unparsed, which is why "x As
    // Long" keeps its capital "As".
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Private Static Function Total%(x As Long)",
         "Private Static Function Total(x As Long) as Integer"},
        {"Sub Main()  ' the comment is not written", "Public Sub Main()"},
        {"public property let Value(v As Integer)", "Public Property Let Value(v As Integer)"},
        {"Property Get P() As Variant", "Public Property Get P() as Variant"},
        {"Property Set S(o As Object)", "Public Property Set S(o As Object)"},
        {"Function Make() As clsModule", "Public Function Make() as clsModule"},
        {"Function F(a, b) As Date", "Public Function F(a, b) as Date"},
        {"Function F() As Byte", "Public Function F() as Byte"},
        {"Function F() As Boolean", "Public Function F() as Boolean"},
        {"Function F() As Currency", "Public Function F() as Currency"},
        {"Function F() As Object", "Public Function F() as Object"},
        {"Function F#()", "Public Function F() as Double"},
        {"Function F!()", "Public Function F() as Single"},
        {"Function F$()", "Public Function F() as String"},
        {"Function F&()", "Public Function F() as Long"},
        {"Friend Sub X()", "Friend Sub X()"},
        {"Friend Static Property Get P() As Long", "Friend Static Property Get P() as Long"},
    };
    for (const auto& [text, built] : cases) {
        SCOPED_TRACE(text);
        clsProcedure procedure;
        procedure.DeclarationText = text;
        procedure.Parse();
        procedure.Build();
        EXPECT_EQ(procedure.DeclarationText, built);
    }
}

TEST(ProcedureTest, BuildWritesNoTypeForCodesWithoutOne) {
    clsProcedure procedure;
    procedure.ProcedureName = "F";
    procedure.ProcedureType = 5;
    // A code with no type name to write. The declaration then ends at the parenthesis instead of
    // carrying an empty "as".
    procedure.ReturnType = 1;
    procedure.Build();
    EXPECT_EQ(procedure.DeclarationText, "Public Function F()");
    procedure.ReturnType = 1024;
    procedure.UserDefinedReturnName = "clsThing";
    // The flag decides, not the text: with HasArguments false the parentheses stay empty whatever
    // the list holds.
    procedure.HasArguments = false;
    procedure.Arguments->DeclarationText = "ignored";
    procedure.Build();
    EXPECT_EQ(procedure.DeclarationText, "Public Function F() as clsThing");
}

// Positions count from 1, and one outside the body gives null. A body that is itself null is a
// different matter and raises error 91, object not set.
TEST(ProcedureTest, StatementLooksUpTheBody) {
    clsProcedure procedure;
    EXPECT_EQ(procedure.ClassName(), "clsProcedure");
    procedure.Statements->Add()->StatementText = "x = 1";
    ASSERT_TRUE(procedure.Statement(1));
    EXPECT_EQ(procedure.Statement(1)->StatementText, "x = 1");
    EXPECT_FALSE(procedure.Statement(0));
    EXPECT_FALSE(procedure.Statement(2));
    procedure.Statements = nullptr;
    EXPECT_ZELVO_ERROR(procedure.Statement(1), 91, "Zelvo.clsProcedure.Statement");
}

TEST(ProcedureTest, MissingPartsAreReportedNotDereferenced) {
    clsProcedure procedure;
    procedure.DeclarationText = "Sub A(x)";
    procedure.Parse();
    // The parse has set HasArguments, so Build needs the list it can no longer reach.
    procedure.Arguments = nullptr;
    EXPECT_ZELVO_ERROR(procedure.Build(), 91, "Zelvo.clsProcedure.Build");

    clsProcedures procedures;
    // The declaration of this procedure is empty, which is no error in itself; the collection
    // fails only on reaching the null body, and reports it under its own name.
    procedures.Add()->Statements = nullptr;
    EXPECT_ZELVO_ERROR(procedures.Parse(), 91, "Zelvo.clsProcedures.Parse");
    EXPECT_ZELVO_ERROR(procedures.Build(), 91, "Zelvo.clsProcedures.Build");
}

// Gives the declaration texts in the collection's order, not the bare procedure names, so one
// comparison checks both order and content.
std::vector<std::string> Names(const clsProcedures& procedures) {
    std::vector<std::string> names;
    for (const auto& procedure : procedures) {
        names.push_back(procedure->DeclarationText);
    }
    return names;
}

// The collection's Parse completes what a single procedure's Parse leaves open: the argument list
// is split, here into two definitions, and the body's statements are parsed.
TEST(ProceduresTest, ParseAndBuildWalkArgumentsAndStatements) {
    clsProcedures procedures;
    const auto first = procedures.Add();
    first->DeclarationText = "Function F(a%, b) ' c";
    first->Statements->Add()->StatementText = "Public x";
    first->Statements->Add()->StatementText = "Again: ' mark";
    procedures.Add()->DeclarationText = "Private Sub G()";
    procedures.Parse();
    EXPECT_TRUE(first->Initialized());
    EXPECT_TRUE(first->Arguments->Initialized());
    EXPECT_EQ(first->Arguments->ParameterDefinitionCount(), 2);
    // Statements of a body are parsed without looking for public variables, so "Public x" inside a
    // procedure declares nothing.
    EXPECT_FALSE(first->Statement(1)->HasPublicVariables);
    EXPECT_TRUE(first->Statement(2)->IsLabel());
    EXPECT_TRUE(procedures.Procedure(2)->Initialized());

    // With the arguments parsed, Build writes them out in full: "a%" becomes "a as Integer" and
    // the untyped b "as Variant". The comment of the declaration is lost, that of a statement is
    // kept.
    procedures.Build();
    EXPECT_EQ(Names(procedures),
              (std::vector<std::string>{"Public Function F(a as Integer, b as Variant) as Variant",
                                        "Private Sub G()"}));
    EXPECT_EQ(first->Statement(2)->StatementText, "Again:  ' mark");
}

// The declaration itself parses; its argument list then fails because the array bound n is not a
// number, error 13. The error keeps the name of the method that raised it, and the second
// procedure is not reached.
TEST(ProceduresTest, ParseStopsAtTheFirstFailure) {
    clsProcedures procedures;
    procedures.Add()->DeclarationText = "Sub A(v(n))";
    procedures.Add()->DeclarationText = "Sub B()";
    EXPECT_ZELVO_ERROR(procedures.Parse(), 13, "Zelvo.clsParameterDefinitions.ParseArrayBounds");
    EXPECT_FALSE(procedures.Procedure(2)->Initialized());
}

// Adds the procedures without keys, so that the tests below give the first ones themselves.
clsProcedures ThreeProcedures() {
    clsProcedures procedures;
    for (const char* text : {"Sub A()", "Sub B()", "Sub C()"}) {
        procedures.Add()->DeclarationText = text;
    }
    return procedures;
}

// A taken key makes Add return null and leaves the count as it was. Lookups that find nothing
// return null and removals that find nothing do nothing, so callers have to check the result.
TEST(ProceduresTest, KeyedAccessorsSwallowFailures) {
    clsProcedures procedures;
    const auto keyed = procedures.Add("main");
    ASSERT_TRUE(keyed);
    EXPECT_FALSE(procedures.Add("MAIN")) << "keys compare without regard to case";
    EXPECT_EQ(procedures.Count(), 1);
    EXPECT_EQ(procedures.Procedure("Main"), keyed);
    EXPECT_EQ(procedures.Procedure(1), keyed);
    EXPECT_FALSE(procedures.Procedure(0));
    EXPECT_FALSE(procedures.Procedure(2));
    EXPECT_FALSE(procedures.Procedure("other"));
    procedures.Remove(5);
    procedures.Remove("other");
    EXPECT_EQ(procedures.Count(), 1);
    procedures.Remove("MAIN");
    EXPECT_EQ(procedures.Count(), 0);
}

TEST(ProceduresTest, ChangeKeyMovesTheVeryObjectToTheEnd) {
    auto procedures = ThreeProcedures();
    // The procedure goes to the end under its new key, so positions shift: A moves from 1 to 3,
    // and B and C each move up by one. Positions held from before the call are stale.
    procedures.ChangeKey(procedures.Procedure(1), "first");
    EXPECT_EQ(Names(procedures), (std::vector<std::string>{"Sub B()", "Sub C()", "Sub A()"}));
    EXPECT_EQ(procedures.Procedure("FIRST"), procedures.Procedure(3));

    // The same key again on the same object is no collision.
    procedures.ChangeKey(procedures.Procedure(3), "First");
    EXPECT_EQ(Names(procedures), (std::vector<std::string>{"Sub B()", "Sub C()", "Sub A()"}));

    // Equal content is not the same object.
    auto lookalike = std::make_shared<clsProcedure>();
    lookalike->DeclarationText = "Sub B()";
    procedures.ChangeKey(lookalike, "b");
    procedures.ChangeKey(nullptr, "b");
    EXPECT_EQ(Names(procedures), (std::vector<std::string>{"Sub B()", "Sub C()", "Sub A()"}));
    EXPECT_FALSE(procedures.Procedure("b"));
}

// Error 457 reports a key already in use. The procedure must still be in its old place afterwards;
// taking it out first and then failing to add it again would lose it.
TEST(ProceduresTest, ChangeKeyToATakenKeyKeepsTheProcedure) {
    auto procedures = ThreeProcedures();
    procedures.ChangeKey(procedures.Procedure(3), "taken");
    const auto first = procedures.Procedure(1);
    EXPECT_ZELVO_ERROR(procedures.ChangeKey(first, "TAKEN"), 457, "Zelvo.clsProcedures.ChangeKey");
    EXPECT_EQ(procedures.Count(), 3);
    EXPECT_EQ(procedures.Procedure(1), first);
    EXPECT_EQ(procedures.Procedure("taken")->DeclarationText, "Sub C()");
}

} // namespace
