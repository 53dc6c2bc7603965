/*
 * Checks how a line of code is split into code, comment, label and public variables, and how it is
 * put together again. Parse fills the comment fields and, if asked to, a list of public variables;
 * Build then composes StatementText from the current text, the remembered comment and its
 * position. The collection tests run the same steps over several statements and check insertion,
 * removal and the stop at a failure. The last tests cover the break positions a statement can
 * carry, including copying a collection onto itself.
 */
#include "TestSupport.h"
#include "model/clsBreakPositions.h"
#include "model/clsParameterDefinitions.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using zelvo::clsBreakPositions;
using zelvo::clsStatement;
using zelvo::clsStatements;

// A statement's text and what Parse must find in it. The text itself has to come out unchanged.
struct ParseCase {
    const char* text;
    bool parsePublic;
    // Counts from 1, with 0 for no comment: "x = 1" and four blanks fill nine columns, so the
    // apostrophe is at 10. An apostrophe inside a string literal is passed over.
    std::int16_t commentPosition;
    const char* commentText;
    // A label has to start in the first column and be followed by a comment, with nothing but
    // blanks between: "Start: '5" is one, while a bare "Start:", an indented one or one followed
    // by a tab is not.
    bool isLabel;
    // The text after "Public", up to two blanks in a row or the comment. So "a As Integer, b  As
    // Long" ends after b, and a single blank before a comment stays at the end of the list.
    const char* publicList; // nullptr: no public variables
};

const std::vector<ParseCase> ParseCases = {
    // Comments.
    {"x = 1    ' hello", true, 10, " hello", false, nullptr},
    {"x = 1", true, 0, "", false, nullptr},
    {"'whole line", true, 1, "whole line", false, nullptr},
    {"s = \"it's\"", true, 0, "", false, nullptr},
    {"s = \"it's\" ' said", true, 12, " said", false, nullptr},
    {"s = \"a\" & \"b'c\" & \"d\"'e", true, 22, "e", false, nullptr},
    // An unclosed literal runs to the end: no comment, no declaration after it.
    {"s = \"open 'not a comment", true, 0, "", false, nullptr},
    {"s = \"open Public x", true, 0, "", false, nullptr},
    // Labels.
    {"Start: '5", true, 8, "5", true, nullptr},
    {"Start:'5", false, 7, "5", true, nullptr},
    {"Start:", true, 0, "", false, nullptr},
    {"  Start: '5", true, 10, "5", false, nullptr},
    {"Do: Loop: ' x", true, 11, " x", false, nullptr},
    {"Start:\t' tab is no blank", true, 8, " tab is no blank", false, nullptr},
    // Public variables.
    {"Public Total As Long", true, 0, "", false, "Total As Long"},
    {"public total", true, 0, "", false, "total"},
    {"    Public Total As Long", true, 0, "", false, "Total As Long"},
    {"Public Total As Long  ' sum", true, 23, " sum", false, "Total As Long"},
    {"Public Total As Long ' sum", true, 22, " sum", false, "Total As Long "},
    {"Public a As Integer, b  As Long", true, 0, "", false, "a As Integer, b"},
    {"Global x: Public y As Date", true, 0, "", false, "y As Date"},
    {"Public Const Pi = 3.14", true, 0, "", false, nullptr},
    {"Public Declare Function F Lib \"k\" ()", true, 0, "", false, nullptr},
    {"Public Type Point", true, 0, "", false, nullptr},
    {"Public Sub Main()", true, 0, "", false, nullptr},
    {"Public Function F()", true, 0, "", false, nullptr},
    {"Public Property Get P()", true, 0, "", false, nullptr},
    // A class's events, enumerations and event sources are kept as statements.
    {"Public Event Changed(ByVal Index As Long)", true, 0, "", false, nullptr},
    {"Public Enum Kinds ' of dialog", true, 19, " of dialog", false, nullptr},
    {"Public WithEvents mTimer As Timer", true, 0, "", false, nullptr},
    {"Private Total As Long", true, 0, "", false, nullptr},
    {"PublicTotal As Long", true, 0, "", false, nullptr},
    {"x = \" Public y\"", true, 0, "", false, nullptr},
    {"Dim a ' Public b", true, 7, " Public b", false, nullptr},
    // Without ParsePublic nothing is declared, labels are still found.
    {"Public Total As Long", false, 0, "", false, nullptr},
    {"    Public Total As Long  ' sum", false, 27, " sum", false, nullptr},
};

TEST(StatementTest, ParseFindsCommentLabelAndPublicVariables) {
    for (const ParseCase& c : ParseCases) {
        // The same text appears with and without parsePublic, so the trace has to name the flag as
        // well.
        SCOPED_TRACE(std::string(c.text) + (c.parsePublic ? " (public)" : " (not public)"));
        clsStatement statement;
        statement.StatementText = c.text;
        statement.Parse(c.parsePublic);
        EXPECT_EQ(statement.StatementText, c.text);
        EXPECT_EQ(statement.CommentPosition, c.commentPosition);
        EXPECT_EQ(statement.CommentText, c.commentText);
        EXPECT_EQ(statement.IsLabel(), c.isLabel);
        EXPECT_EQ(statement.HasPublicVariables, c.publicList != nullptr);
        if (c.publicList) {
            EXPECT_EQ(statement.PublicVariables()->DeclarationText, c.publicList);
            // Unlike a procedure with its arguments, a statement parses the list it has found at
            // once.
            EXPECT_TRUE(statement.PublicVariables()->Initialized());
        } else {
            // Reading the list makes an empty one where Parse found none, so this is a count of 0
            // and not a null pointer.
            EXPECT_EQ(statement.PublicVariables()->ParameterDefinitionCount(), 0);
        }
    }
}

// Leaving the argument out means looking for public variables; a caller that parses a procedure's
// body has to pass false.
TEST(StatementTest, ParseOmittingParsePublicFindsPublicVariables) {
    clsStatement statement;
    statement.StatementText = "Public x As Integer, y$";
    statement.Parse();
    ASSERT_TRUE(statement.HasPublicVariables);
    EXPECT_EQ(statement.PublicVariables()->ParameterDefinitionCount(), 2);
}

TEST(StatementTest, ParseStartsFromAReset) {
    clsStatement statement;
    statement.StatementText = "Public Total As Long ' note";
    statement.Parse();
    // Held across the second parse, which must put a new list in place and leave this one as it
    // was. Code that kept the old list still reads the old declaration.
    const auto first = statement.PublicVariables();
    statement.StatementText = "x = 1";
    statement.Parse();
    EXPECT_FALSE(statement.HasPublicVariables);
    EXPECT_EQ(statement.CommentPosition, 0);
    EXPECT_EQ(statement.CommentText, "");
    EXPECT_NE(statement.PublicVariables(), first);
    EXPECT_EQ(statement.PublicVariables()->DeclarationText, "");
    EXPECT_EQ(first->DeclarationText, "Total As Long ");
}

// Looking whether the list is made makes nothing; a Parse that finds no list leaves none made.
TEST(StatementTest, MadePublicVariablesGivesOnlyAListThatWasMade) {
    clsStatement statement;
    // Has to come before any call of PublicVariables, since that call would make the list whose
    // absence is checked here.
    EXPECT_EQ(statement.MadePublicVariables(), nullptr);
    statement.StatementText = "Public Total As Long";
    statement.Parse();
    ASSERT_NE(statement.MadePublicVariables(), nullptr);
    EXPECT_EQ(statement.MadePublicVariables(), statement.PublicVariables().get());
    EXPECT_EQ(statement.MadePublicVariables()->DeclarationText, "Total As Long");
    statement.StatementText = "x = 1";
    statement.Parse();
    EXPECT_EQ(statement.MadePublicVariables(), nullptr);
    // This read makes an empty list, and from here on the look without making finds one.
    EXPECT_TRUE(statement.PublicVariables());
    EXPECT_NE(statement.MadePublicVariables(), nullptr);
}

// The bound n is not a number, hence error 13, type mismatch. It reaches the caller under the name
// of the list's own method, not that of clsStatement.
TEST(StatementTest, ParseReportsFailuresOfTheVariableList) {
    clsStatement statement;
    statement.StatementText = "Public a(n) As Long";
    EXPECT_ZELVO_ERROR(statement.Parse(), 13, "Zelvo.clsParameterDefinitions.ParseArrayBounds");
}

TEST(StatementTest, ACommentBeyondSixteenBitsOverflows) {
    clsStatement statement;
    // Both sides of the 16-bit limit: after 32766 characters the apostrophe is at 32767, the
    // largest position that fits. One character more puts it at 32768 and raises error 6,
    // overflow.
    statement.StatementText = std::string(32766, 'x') + "' fits";
    statement.Parse();
    EXPECT_EQ(statement.CommentPosition, 32767);
    statement.StatementText = std::string(32767, 'x') + "' too far";
    EXPECT_ZELVO_ERROR(statement.Parse(), 6, "Zelvo.clsStatement.Parse");
}

// A statement that is parsed, perhaps given other code, and then built.
struct BuildCase {
    const char* name;
    const char* text;        // parsed first
    const char* changedText; // set after the parse; nullptr keeps the text
    const char* built;
};

// Code shorter than the columns before the comment is padded, so the comment keeps its column;
// otherwise one blank is put between. With the comment at 10, "x = 1" gets four blanks. An
// unchanged text counts with the blanks before its comment: they already fill the nine columns, so
// the apostrophe moves to 11.
TEST(StatementTest, BuildPutsTheCommentBack) {
    const std::vector<BuildCase> cases = {
        {"no comment, unchanged", "x = 1", nullptr, "x = 1"},
        {"comment, code unchanged: one blank more", "x = 1    ' hello", nullptr,
         "x = 1     ' hello"},
        {"no gap becomes one blank", "x = 1' hello", nullptr, "x = 1 ' hello"},
        {"shorter code keeps the column", "xyz = 12 ' c", "x = 1", "x = 1    ' c"},
        {"longer code leaves one blank", "x = 1 ' c", "x = 1234567", "x = 1234567 ' c"},
        {"code with its own comment replaced", "x = 1    ' old", "y = 2 'other", "y = 2    ' old"},
        {"apostrophe inside a literal is code", "x = 1          ' c", "s = \"'\"",
         "s = \"'\"        ' c"},
        {"empty text gets the comment one column on", "    ' c", "", "     ' c"},
        {"public list rebuilt, comment at its column", "Public a As Long, b%     ' c", nullptr,
         "Public a as Long, b as Integer ' c"},
        {"public list without comment", "Public a, b", nullptr,
         "Public a as Variant, b as Variant"},
        {"public list reaching beyond the comment", "Public a, b ' c", nullptr,
         "Public a as Variant, b  as Variant ' c"},
        {"public list ending just before the column", "Public a As Long   ' c", nullptr,
         "Public a as Long   ' c"},
    };
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        clsStatement statement;
        statement.StatementText = c.text;
        statement.Parse();
        // Build moves the comment in the text but does not update CommentPosition. After a build
        // that shifted the comment, the field still gives the old column until the next Parse.
        const auto position = statement.CommentPosition;
        // Set after Parse, so that the comment and its column still come from the first text. A
        // comment in the new text is dropped in favour of the remembered one.
        if (c.changedText) {
            statement.StatementText = c.changedText;
        }
        statement.Build();
        EXPECT_EQ(statement.StatementText, c.built);
        EXPECT_EQ(statement.CommentPosition, position);
    }
}

// Position 3 would normally mean two blanks before the apostrophe. An empty text gets three, which
// puts it in column 4. The fields are set by hand here, so Build does not depend on an earlier
// Parse.
TEST(StatementTest, BuildOfAnEmptyTextPutsTheApostropheOneColumnOn) {
    clsStatement statement;
    statement.CommentPosition = 3;
    statement.CommentText = "x";
    statement.Build();
    EXPECT_EQ(statement.StatementText, "   'x");
}

TEST(StatementTest, NewStatementHasEmptyReferencesMadeOnFirstRead) {
    clsStatement statement;
    EXPECT_TRUE(statement.Committed);
    EXPECT_FALSE(statement.HasBreaks());
    ASSERT_TRUE(statement.BreakPositions());
    EXPECT_EQ(statement.BreakPositions()->Count(), 0);
    // The second read must return the object made by the first; a new one each time would lose
    // whatever a caller had added.
    EXPECT_EQ(statement.BreakPositions(), statement.BreakPositions());
    ASSERT_TRUE(statement.PublicVariables());
    EXPECT_EQ(statement.PublicVariables(), statement.PublicVariables());

    auto breaks = std::make_shared<clsBreakPositions>();
    statement.BreakPositions(breaks);
    // Having a collection is not enough, it must contain a break. The statement shares the object
    // it was given, so the break added through the outside pointer below counts at once.
    EXPECT_FALSE(statement.HasBreaks());
    ASSERT_TRUE(breaks->Add());
    EXPECT_TRUE(statement.HasBreaks());
    EXPECT_EQ(statement.BreakPositions(), breaks);
}

// Collects the texts in order, so that one comparison shows position and content together.
std::vector<std::string> Texts(const clsStatements& statements) {
    std::vector<std::string> texts;
    for (const auto& statement : statements) {
        texts.push_back(statement->StatementText);
    }
    return texts;
}

clsStatements ThreeStatements() {
    clsStatements statements;
    for (const char* text : {"a", "b", "c"}) {
        statements.Add()->StatementText = text;
    }
    return statements;
}

TEST(StatementsTest, AddInsertsBeforeOrAfterAPosition) {
    struct Case {
        const char* name;
        // Positions count from 1. If before is given, after is not looked at, neither when it is
        // invalid nor as a way out when before is: before 4 with after 1 adds nothing to three
        // statements.
        std::optional<std::int64_t> before;
        std::optional<std::int64_t> after;
        std::vector<std::string> expected; // new statement is "n"
        bool added;
    };
    const std::vector<Case> cases = {
        {"at the end", std::nullopt, std::nullopt, {"a", "b", "c", "n"}, true},
        {"before 1", 1, std::nullopt, {"n", "a", "b", "c"}, true},
        {"before 3", 3, std::nullopt, {"a", "b", "n", "c"}, true},
        {"after Count", std::nullopt, 3, {"a", "b", "c", "n"}, true},
        {"after 1", std::nullopt, 1, {"a", "n", "b", "c"}, true},
        {"before wins over after", 2, 3, {"a", "n", "b", "c"}, true},
        {"before wins even when after is invalid", 1, 0, {"n", "a", "b", "c"}, true},
        {"after 0", std::nullopt, 0, {"a", "b", "c"}, false},
        {"after beyond Count", std::nullopt, 4, {"a", "b", "c"}, false},
        {"before 0", 0, std::nullopt, {"a", "b", "c"}, false},
        {"before beyond Count", 4, 1, {"a", "b", "c"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto statements = ThreeStatements();
        const auto added = statements.Add(c.before, c.after);
        EXPECT_EQ(static_cast<bool>(added), c.added);
        // Add returns null for a position outside the collection and leaves the collection as it
        // was. Otherwise the returned object is the one stored, so the text set here shows up in
        // the list.
        if (added) {
            added->StatementText = "n";
        }
        EXPECT_EQ(Texts(statements), c.expected);
        EXPECT_EQ(statements.Count(), static_cast<std::int32_t>(c.expected.size()));
    }
}

TEST(StatementsTest, RemoveAndStatementSwallowMissingPositions) {
    auto statements = ThreeStatements();
    EXPECT_FALSE(statements.Statement(0));
    EXPECT_FALSE(statements.Statement(4));
    // Removing a position that does not exist is ignored here, whereas clsBreakPositions raises an
    // error for it.
    statements.Remove(0);
    statements.Remove(4);
    EXPECT_EQ(statements.Count(), 3);
    // The statements behind the removed one move up, so "c" is found at 2 afterwards.
    statements.Remove(2);
    EXPECT_EQ(Texts(statements), (std::vector<std::string>{"a", "c"}));
    ASSERT_TRUE(statements.Statement(2));
    EXPECT_EQ(statements.Statement(2)->StatementText, "c");
}

TEST(StatementsTest, ParseAndBuildWalkEveryStatement) {
    clsStatements statements;
    statements.Add()->StatementText = "Public a, b ' c";
    statements.Add()->StatementText = "Label: ' mark";
    statements.Add()->StatementText = "Public x";
    // The flag is handed on to the statements: the public list stays unfound, but the label is
    // recognised all the same. The second parse below finds the lists without new texts being set.
    statements.Parse(false);
    EXPECT_FALSE(statements.Statement(1)->HasPublicVariables);
    EXPECT_TRUE(statements.Statement(2)->IsLabel());
    statements.Parse();
    EXPECT_TRUE(statements.Statement(1)->HasPublicVariables);
    EXPECT_TRUE(statements.Statement(3)->HasPublicVariables);
    // "Public a, b ' c" keeps the blank before its comment as part of the list, which is why two
    // blanks stand between b and "as Variant".
    statements.Build();
    EXPECT_EQ(Texts(statements),
              (std::vector<std::string>{"Public a as Variant, b  as Variant ' c", "Label:  ' mark",
                                        "Public x as Variant"}));
}

// The array bound z is not a number, so the first statement raises error 13. The second would have
// its comment at 3; the 0 shows that it was not parsed.
TEST(StatementsTest, ParseStopsAtTheFirstFailure) {
    clsStatements statements;
    statements.Add()->StatementText = "Public a(z)";
    statements.Add()->StatementText = "x ' y";
    EXPECT_ZELVO_ERROR(statements.Parse(), 13, "Zelvo.clsParameterDefinitions.ParseArrayBounds");
    EXPECT_EQ(statements.Statement(2)->CommentPosition, 0);
}

// Looking up a position outside the collection gives null, but removing one raises error 9,
// subscript out of range. After the first record is removed, the second one, with 13, is found at
// 1.
TEST(BreakPositionsTest, AddRemoveAndLookUp) {
    clsBreakPositions breaks;
    const auto first = breaks.Add();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Position, 0);
    EXPECT_EQ(first->Spaces, 0);
    first->Position = 9;
    breaks.Add()->Position = 13;
    EXPECT_EQ(breaks.Count(), 2);
    EXPECT_EQ(breaks.BreakPosition(1), first);
    EXPECT_FALSE(breaks.BreakPosition(0));
    EXPECT_FALSE(breaks.BreakPosition(3));
    EXPECT_ZELVO_ERROR(breaks.Remove(3), 9, "Zelvo.clsBreakPositions.Remove");
    EXPECT_ZELVO_ERROR(breaks.Remove(0), 9, "Zelvo.clsBreakPositions.Remove");
    breaks.Remove(1);
    ASSERT_EQ(breaks.Count(), 1);
    EXPECT_EQ(breaks.BreakPosition(1)->Position, 13);
}

TEST(BreakPositionsTest, CopyBPAppendsCopies) {
    clsBreakPositions target;
    target.Add()->Position = 1;
    target.Add()->Position = 2;
    clsBreakPositions source;
    // The source goes on where the target ends, so after copying, the record at i holds i. Spaces
    // is ten times that, to show that both fields are copied: the fourth record comes from the
    // source's second and holds 40.
    for (std::int16_t i = 3; i <= 5; ++i) {
        const auto position = source.Add();
        position->Position = i;
        position->Spaces = static_cast<std::int16_t>(i * 10);
    }
    target.CopyBP(source);
    ASSERT_EQ(target.Count(), 5);
    for (std::int16_t i = 1; i <= 5; ++i) {
        EXPECT_EQ(target.BreakPosition(i)->Position, i);
    }
    EXPECT_EQ(target.BreakPosition(4)->Spaces, 40);
    // Copies, not the same records.
    target.BreakPosition(3)->Position = 99;
    EXPECT_EQ(source.BreakPosition(1)->Position, 3);

    // Copying onto itself must stop after the five records present at the start, although the
    // collection grows meanwhile. The eighth is then a copy of the third and carries its 99.
    target.CopyBP(target);
    EXPECT_EQ(target.Count(), 10);
    EXPECT_EQ(target.BreakPosition(8)->Position, 99);
}

} // namespace
