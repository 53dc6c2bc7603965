// The template checker on small templates in a temporary folder and on the fixtures of
// tests/data/lint: each finding with its line, and the copies tried against a destination.
#include "template/TemplateLint.h"

#include "TemplateTestSupport.h"
#include "template/clsTemplateTag.h"
#include "template/clsTemplateTags.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using testing_support::DataPath;
using testing_support::ModuleBytes;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;
using zelvo::lint::Finding;
using zelvo::lint::FindingKind;
using zelvo::lint::TemplateLint;

namespace zelvo::lint {

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Finding; moved into the unnamed namespace below, it would no longer be picked up for a failed
// comparison. It prints the four fields that the expectations spell out, so that a mismatch can be
// read directly against them. A finding without names ends in "names}".
void PrintTo(const Finding& finding, std::ostream* out) {
    *out << "{" << KindName(finding.Kind) << " line " << finding.Line << ": " << finding.Message
         << " names";
    for (const auto& name : finding.Names) {
        *out << " " << name;
    }
    *out << "}";
}

} // namespace zelvo::lint

namespace {

using Tags = std::vector<std::pair<std::string, std::string>>;

std::string LintFixture(const std::string& name) {
    return DataPath("lint/" + name);
}

// Sets values on tags that the checker's constructor has already made from the template; it adds
// none, so a misspelt name in a test fails here. The ASSERT needs a function returning void and
// leaves only this function: the calling test carries on, with the remaining tags still at their
// earlier values.
void GiveValues(TemplateLint& lint, const Tags& tags) {
    for (const auto& [name, value] : tags) {
        const auto tag = lint.Tags().Tag(name);
        ASSERT_TRUE(tag) << "no tag " << name;
        // The const above holds for the pointer only, so this writes to the tag inside the
        // checker's own collection, where Check and CheckAgainst then use it.
        tag->TagValue = value;
    }
}

// Runs one class template through the whole path: bytes to a file, the file to a checker, values
// to its tags, then the check. The folder is declared before the checker and so outlives it. The
// values have to be set between construction, which makes the tags, and Check, which judges the
// names they produce.
std::vector<Finding> CheckTemplate(const std::string& bytes, const Tags& tags) {
    TempDir dir;
    const auto path = dir.File("tmplCase.cls");
    WriteBytes(path, bytes);
    TemplateLint lint(path);
    GiveValues(lint, tags);
    return lint.Check();
}

// Lines 1 to 15 of every class template below: a continued declaration and a procedure with a
// continued header and body statement, so that each case's line is counted past continuation
// lines and the blank lines the reader drops between procedures.
std::string ClassTemplate(std::initializer_list<std::string_view> rest) {
    std::string bytes = ModuleBytes({
        "VERSION 1.0 CLASS",
        "BEGIN",
        "  MultiUse = -1  'True",
        "END",
        "Attribute VB_Name = \"tmplCase\"",
        "Option Explicit",
        "Private m_{{Field}} As Integer, _",
        "    m_szName As String",
        "Public Sub Start(ByVal nFrom As Integer, _",
        "                 ByVal nTo As Integer)",
        "    m_{{Field}} = nFrom + _",
        "        nTo",
    });
    bytes += ModuleBytes({"End Sub", "", ""});
    return bytes + ModuleBytes(rest);
}

// One row of the table below. `tags` may be empty, which leaves each tag at the value it got on
// opening. `expected` is the complete result: an extra finding, another order or a changed word in
// a message fails the row.
struct Case {
    const char* name;
    std::string bytes;
    Tags tags;
    std::vector<Finding> expected;
};

TEST(TemplateLint, FindsEachFaultOnItsLine) {
    // Lines are physical ones, with continuation lines counted singly. In the case with an open
    // tag in a body, Show starts on 16 and continues on 17, the sum takes 18 and 19, MsgBox stands
    // on 20 and its continuation with "{{Total" on 21, so 21 is expected, not the 20 where the
    // statement begins. In the Verb and Noun case the values join to "Do It" + "Now" = "Do ItNow",
    // and the space makes it a bad name. In the Action case the braces stand only in a comment,
    // yet the plain word in the header is replaced too.
    const std::vector<Case> cases = {
        {"a clean template, its tags valued",
         ClassTemplate({"Public Function {{Verb}}Now() As Integer", "    {{Verb}}Now = m_{{Field}}",
                        "End Function"}),
         {{"Verb", "Count"}, {"Field", "nTotal"}},
         {}},
        // Unclosed tags, where the engine's scan stops.
        {"in a declaration",
         ModuleBytes({"VERSION 1.0 CLASS", "BEGIN", "END", "Attribute VB_Name = \"tmplCase\"",
                      "Private m_nCount As Integer, _", "    m_nTotal As Integer",
                      "Private Const Title = \"{{Title}} {{Subtitle\""}),
         {},
         {{FindingKind::UnclosedTag, 7, "\"{{\" opens a tag that no \"}}\" closes", {}}}},
        {"on the continuation line of a body statement",
         ClassTemplate({"Public Sub Show(ByVal nFirst As Integer, _", "    ByVal nLast As Integer)",
                        "    nTotal = nFirst + _", "        nLast", "    MsgBox \"Total: \" & _",
                        "        \"{{Total\"", "End Sub"}),
         {},
         {{FindingKind::UnclosedTag, 21, "\"{{\" opens a tag that no \"}}\" closes", {}}}},
        // Names the tags make.
        {"braced tags' values that no name may hold",
         ClassTemplate({"Public Sub {{Verb}}{{Noun}}()", "End Sub"}),
         {{"Verb", "Do It"}, {"Noun", "Now"}},
         {{FindingKind::BadName,
           16,
           "procedure \"Public Sub {{Verb}}{{Noun}}()\" becomes \"Do ItNow\" (tags Verb=Do It, "
           "Noun=Now): it holds \" \", which is no letter, digit or \"_\"",
           {"Do ItNow"}}}},
        {"a tag's name replaced in a header by a reserved word",
         ClassTemplate({"Public Sub Action()", "    ' {{Action}}", "End Sub"}),
         {{"Action", "Select"}},
         {{FindingKind::BadName,
           16,
           "procedure \"Public Sub Action()\" becomes \"Select\" (tag Action=Select): it is a "
           "reserved word",
           {"Select"}}}},
        // Lines the reader takes as headers that make no procedure.
        {"a Property without Get, Let or Set",
         ClassTemplate({"Public Property Value() As Integer", "End Property"}),
         {},
         {{FindingKind::NotAProcedure,
           16,
           "\"Public Property Value() As Integer\" declares no procedure: no Sub, Function or "
           "Property Get, Let or Set begins it",
           {}}}},
        {"a header without its argument list",
         ClassTemplate({"Public Sub Reset", "End Sub"}),
         {},
         {{FindingKind::NotAProcedure,
           16,
           "\"Public Sub Reset\" declares no procedure: no \"(\" opens its argument list",
           {}}}},
        {"a header whose argument list is never closed",
         ClassTemplate({"Public Function Total(ByVal nFirst As Integer", "End Function"}),
         {},
         {{FindingKind::NotAProcedure,
           16,
           "\"Public Function Total(ByVal nFirst As Integer\" declares no procedure: no \")\" "
           "closes its argument list",
           {}}}},
        {"a declaration that its tag makes a header",
         ModuleBytes({"VERSION 1.0 CLASS", "BEGIN", "END", "Attribute VB_Name = \"tmplCase\"",
                      "Option Explicit", "{{Scope}} Sub Init()", "Dim nCount As Integer"}),
         {{"Scope", "Private"}},
         {{FindingKind::NotAProcedure,
           6,
           "\"{{Scope}} Sub Init()\" (as \"Private Sub Init()\") reads as a procedure header, but "
           "it is a line of the declarations section, not a procedure",
           {}}}},
        {"a header that ends the file",
         ModuleBytes({"VERSION 1.0 CLASS", "BEGIN", "END", "Attribute VB_Name = \"tmplCase\"",
                      "Option Explicit", "Public Sub Last()"}),
         {},
         {{FindingKind::NotAProcedure,
           6,
           "\"Public Sub Last()\" reads as a procedure header, but it is a line of the "
           "declarations section, not a procedure",
           {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the trace
        // above tells which row failed.
        EXPECT_EQ(CheckTemplate(c.bytes, c.tags), c.expected);
    }
}

TEST(TemplateLint, ControlNamedByItsTagOnItsOpeningLine) {
    // The property group and the blank line in the tree take lines of their own.
    const auto bytes = ModuleBytes({
        "VERSION 4.00",
        "Begin VB.Form tmplForm",
        "   BeginProperty Font",
        "      name = \"MS Sans Serif\"",
        "   EndProperty",
        "",
        "   Begin VB.Frame fraBox",
        "      Begin VB.Label lblInside",
        "      End",
        "   End",
        "   Begin VB.CommandButton Command1",
        "   End",
        "End",
        "Attribute VB_Name = \"tmplForm\"",
    });
    TempDir dir;
    const auto path = dir.File("tmplForm.frm");
    WriteBytes(path, bytes);
    TemplateLint lint(path);
    // The tag Command1 exists although the text holds no {{Command1}}. The tag of the form is left
    // at its own name and so adds no finding.
    GiveValues(lint, {{"Command1", "1st"}});
    // The parentheses around the vector are needed: the preprocessor does not treat braces as
    // grouping, so the commas inside them would split the macro's arguments.
    EXPECT_EQ(lint.Check(), (std::vector<Finding>{{FindingKind::BadName,
                                                   11,
                                                   "control Command1 becomes \"1st\": it does not "
                                                   "begin with a letter",
                                                   {"1st"}}}));
}

// tmplLint.frm against frmDest.frm: the label nested in DEST's frame, Form_Load, and cmdGo_Click,
// which the procedure and the control's code both bring.
TEST(TemplateLint, FindsWhatACopyIntoTheDestinationWouldRefuse) {
    const std::string dest = LintFixture("frmDest.frm");
    // Taken before the check and compared at the end, because CheckAgainst tries real copies and
    // must leave the destination file on disk as it was.
    const std::string before = ReadBytes(dest);
    TemplateLint lint(LintFixture("tmplLint.frm"));
    const std::vector<Finding> expected = {
        {FindingKind::Collision,
         13,
         "control lblTitle is refused: lblTitle is there already",
         {"lblTitle"}},
        {FindingKind::Collision,
         28,
         "procedure \"Private Sub Form_Load()\" is refused: Form_Load is there already",
         {"Form_Load"}},
        {FindingKind::Collision,
         32,
         "procedure \"Private Sub cmdGo_Click()\" is refused: cmdGo_Click is there already",
         {"cmdGo_Click"}},
        {FindingKind::Collision,
         32,
         "control cmdGo is refused: cmdGo_Click is there already",
         {"cmdGo_Click"}},
    };
    EXPECT_EQ(lint.CheckAgainst(dest), expected);
    EXPECT_EQ(ReadBytes(dest), before);
}

TEST(TemplateLint, TriesTheCopiesWithTheTagsValues) {
    TemplateLint lint(LintFixture("tmplLint.frm"));
    GiveValues(lint, {{"cmdGo", "cmdStart"}, {"lblTitle", "lblCaption"}});
    EXPECT_EQ(lint.CheckAgainst(LintFixture("frmDest.frm")),
              (std::vector<Finding>{{FindingKind::Collision,
                                     28,
                                     "procedure \"Private Sub Form_Load()\" is refused: Form_Load "
                                     "is there already",
                                     {"Form_Load"}}}));
}

TEST(TemplateLint, NamesEverythingAControlCollidesWithAtTheFirstOfTheirLines) {
    TempDir dir;
    const auto dest = dir.File("frmBusy.frm");
    WriteBytes(dest, ModuleBytes({"VERSION 4.00", "Begin VB.Form frmBusy",
                                  "   Begin VB.CommandButton cmdGo", "   End", "End",
                                  "Attribute VB_Name = \"frmBusy\"", "Private Sub cmdGo_Click()",
                                  "End Sub"}));
    TemplateLint lint(LintFixture("tmplLint.frm"));
    // The control meets two names but gives one finding, which lists both and takes the smaller
    // line, 3 of 3 and 7. The procedure copied by itself meets only its own name and is reported
    // separately on 7.
    const std::vector<Finding> expected = {
        {FindingKind::Collision,
         3,
         "control cmdGo is refused: cmdGo, cmdGo_Click are there already",
         {"cmdGo", "cmdGo_Click"}},
        {FindingKind::Collision,
         7,
         "procedure \"Private Sub cmdGo_Click()\" is refused: cmdGo_Click is there already",
         {"cmdGo_Click"}},
    };
    EXPECT_EQ(lint.CheckAgainst(dest), expected);
}

// Each copy starts from the destination as it is: copying cmdGo_Click alone would make the
// copy of cmdGo, which brings it too, collide.
TEST(TemplateLint, TriesEachCopyOnAFreshDestination) {
    TempDir dir;
    const auto dest = dir.File("frmEmpty.frm");
    WriteBytes(dest, ModuleBytes({"VERSION 4.00", "Begin VB.Form frmEmpty", "End",
                                  "Attribute VB_Name = \"frmEmpty\""}));
    TemplateLint lint(LintFixture("tmplLint.frm"));
    // An empty result proves that the copies do not build on one another: the destination has no
    // procedure and no control, so a collision could come only from an earlier copy left in it.
    EXPECT_EQ(lint.CheckAgainst(dest), std::vector<Finding>{});
}

// Every copy is tried on the destination as it was read: the declarations merged before and the
// first function copied before leave no line behind to move the second function's line.
TEST(TemplateLint, TakesEachCopyOutOfTheDestinationBeforeTheNext) {
    TempDir dir;
    const auto path = dir.File("tmplSums.cls");
    // No tag is written in braces here. The findings come from the built-in tag Sub, whose plain
    // name is replaced inside longer words as well: "n" + "Sub" + "total" holds it. The word
    // stands in the declarations and in both functions, so each of the three copies has one
    // replacement to report.
    WriteBytes(path,
               ModuleBytes({"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True", "END",
                            "Attribute VB_Name = \"tmplSums\"", "Private nSubtotal As Integer",
                            "Public Function First() As Integer", "    nSubtotal = 1",
                            "End Function", "Public Function Second() As Integer",
                            "    First = nSubtotal", "End Function"}));
    const auto dest = dir.File("clsBooks.cls");
    WriteBytes(dest, ModuleBytes({"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True", "END",
                                  "Attribute VB_Name = \"clsBooks\"", "Option Explicit",
                                  "Public Sub Open()", "    x = 0", "End Sub"}));
    TemplateLint lint(path);
    // Builds the expected finding for one copy. Sub takes the kind of the thing being copied, so
    // `becomes` differs: "Declarations" gives nDeclarationstotal and "Function" gives
    // nFunctiontotal. Names holds the word before and after, in that order.
    const auto inWord = [](std::int64_t line, const std::string& what, const std::string& becomes) {
        return Finding{FindingKind::InWord,
                       line,
                       what + " replaces Sub inside nSubtotal, which becomes " + becomes,
                       {"nSubtotal", becomes}};
    };
    // The destination has only nine lines, so 13 is counted in the text with the copied function
    // added. Both functions have their nSubtotal on the second of three lines, and both report 13
    // because each is placed in the same nine-line module. Had First stayed in, its lines would
    // have pushed Second further down.
    EXPECT_EQ(
        lint.CheckAgainst(dest),
        (std::vector<Finding>{
            inWord(6, "the declarations", "nDeclarationstotal"),
            inWord(13, "procedure \"Public Function First() As Integer\"", "nFunctiontotal"),
            inWord(13, "procedure \"Public Function Second() As Integer\"", "nFunctiontotal")}));
}

TEST(TemplateLint, AControlWhoseCodeCollidesWithItselfIsRefusedAtTheDestinationsFirstLine) {
    TempDir dir;
    const auto path = dir.File("tmplTwice.frm");
    // A Sub and a Function share the name Command1_Click. Each copied by itself fits into the
    // empty form, so neither procedure gives a finding; only the control, which brings both at
    // once, is refused.
    WriteBytes(path,
               ModuleBytes({"VERSION 4.00", "Begin VB.Form tmplTwice",
                            "   Begin VB.CommandButton Command1", "   End", "End",
                            "Attribute VB_Name = \"tmplTwice\"", "Private Sub Command1_Click()",
                            "End Sub", "Private Function Command1_Click()", "End Function"}));
    const auto dest = dir.File("frmEmpty.frm");
    WriteBytes(dest, ModuleBytes({"VERSION 4.00", "Begin VB.Form frmEmpty", "End",
                                  "Attribute VB_Name = \"frmEmpty\""}));
    TemplateLint lint(path);
    EXPECT_EQ(lint.CheckAgainst(dest),
              (std::vector<Finding>{{FindingKind::Collision,
                                     1,
                                     "control Command1 is refused: the code it brings collides "
                                     "with itself",
                                     {"Command1"}}}));
}

TEST(TemplateLint, ADestinationThatIsNoModuleIsAnError) {
    TempDir dir;
    const auto dest = dir.File("notes.txt");
    WriteBytes(dest, "hello\r\n");
    // Built outside the macro, so that the error expected below can come only from reading the
    // destination and not from opening the template. The error passes through CheckAgainst with
    // the number and source that the module reader gave it, and is not turned into a finding.
    TemplateLint lint(LintFixture("tmplLint.frm"));
    EXPECT_ZELVO_ERROR(lint.CheckAgainst(dest), zelvo::vbrt::err::NotAModule,
                       "Zelvo.clsModule.Read");
}

TEST(TemplateLint, AnEmptyTemplateIsAnError) {
    TempDir dir;
    const auto path = dir.File("empty.cls");
    WriteBytes(path, "");
    // The braces matter: as a statement of its own, TemplateLint(path) would declare a new
    // variable called path instead of building a checker from the file. The error carries the
    // checker's own source name, because clsTemplate by itself opens an empty file without
    // complaint.
    EXPECT_ZELVO_ERROR(TemplateLint{path}, zelvo::vbrt::err::UninitializedObject,
                       "Zelvo.TemplateLint");
}

} // namespace
