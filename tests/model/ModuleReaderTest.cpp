// How the reader groups lines into the module's parts and what the writer gives back for them.
#include "ModuleTestSupport.h"
#include "model/clsControl.h"
#include "model/clsControlProperty.h"
#include "model/clsModule.h"
#include "model/clsModuleAttributes.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "vbrt/Error.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <string_view>

using module_test::Crlf;
using module_test::OpenText;
using module_test::ReadText;
using module_test::RoundTrip;
using testing_support::TempDir;

namespace {

// Serves as the front of both input and output in the table, so it is already in the writer's
// layout: three blanks of indent, the property name padded, three blanks after the equals sign.
// Any other spacing here would come back changed and fail the cases built on it. Its one attribute
// line is why those cases count attributes from 1.
const std::string ClassHeader =
    Crlf({"VERSION 1.0 CLASS", "BEGIN", "   MultiUse        =   -1  'True", "END",
          "Attribute VB_Name = \"Class1\""});
// The form counterpart, likewise spelled as the writer gives it back, with a single attribute
// after the control tree.
const std::string FormHeader =
    Crlf({"VERSION 4.00", "Begin VB.Form Form1", "   Caption         =   \"Form1\"", "End",
          "Attribute VB_Name = \"Form1\""});

// Filled by position in the table, so the order of the fields matters. {1, 2, 1, 0} means one
// attribute, two declarations, one procedure and no body statement.
struct Counts {
    std::int32_t attributes;
    // A statement continued with " _" counts once, while a blank or comment line before the first
    // procedure counts as one of its own.
    std::int32_t declarations;
    std::int32_t procedures;
    // Body only: neither the header nor the End line is counted, but blank and comment lines are.
    // "Sub A()", "", "  ' inside", "End Sub" gives 2. Not compared when no procedure is expected.
    std::int32_t statementsOfFirstProcedure;
};

// One text to read and what must come of it. The name is also the key for CaseNamed, so renaming a
// case can break a test further down, and only when it runs.
struct Case {
    const char* name;
    std::string input;
    Counts counts;
    // An entry "\r" in these lists becomes the bytes CR CR LF once Crlf has ended it. That is the
    // separator line the writer puts after a procedure, which is why outputs have it where the
    // inputs have none.
    std::string output;
    // Whether reading the output again gives it back unchanged.
    bool stable = true;
};

// Files that read as modules, with the model's sizes and the bytes written back.
const Case Cases[] = {
    {"class: header property, attributes, declaration, empty line, Sub",
     Crlf({"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True", "END",
           "Attribute VB_Name = \"C\"", "Attribute VB_Creatable = True",
           "Attribute VB_Exposed = True", "Option Explicit", "", "Public Sub Go()", "End Sub"}),
     {3, 2, 1, 0},
     Crlf({"VERSION 1.0 CLASS", "BEGIN", "   MultiUse        =   -1  'True", "END",
           "Attribute VB_Name = \"C\"", "Attribute VB_Creatable = True",
           "Attribute VB_Exposed = True", "Option Explicit", "", "Public Sub Go()", "End Sub",
           "\r"})},
    {"version line in lower case",
     Crlf({"version 1.0 class", "BEGIN", "END", "Attribute VB_Name = \"C\""}),
     {1, 0, 0, 0},
     Crlf({"VERSION 1.0 CLASS", "BEGIN", "END", "Attribute VB_Name = \"C\""})},
    {"only the class version line",
     Crlf({"VERSION 1.0 CLASS"}),
     {0, 0, 0, 0},
     Crlf({"VERSION 1.0 CLASS", "BEGIN", "END"})},
    // Blank and comment lines before the first procedure are declarations; blank lines between
    // procedures go, the separator line follows every procedure.
    {"blank lines and comments around procedures",
     ClassHeader + Crlf({"", "' about A", "Sub A()", "", "  ' inside", "End Sub", "", "", "  ",
                         "Sub B()", "End Sub", "", ""}),
     {1, 2, 2, 2},
     ClassHeader + Crlf({"", "' about A", "Sub A()", "", "  ' inside", "End Sub", "\r", "Sub B()",
                         "End Sub", "\r"})},
    {"headers with scope and Static; Private Declare Sub is none",
     ClassHeader + Crlf({"Private Declare Sub Sleep Lib \"kernel32\" (ByVal n As Long)",
                         "Public Static Function F()", "End Function", "Static Sub S()", "End Sub",
                         "private sub p()", "End Sub"}),
     {1, 1, 3, 0},
     ClassHeader + Crlf({"Private Declare Sub Sleep Lib \"kernel32\" (ByVal n As Long)",
                         "Public Static Function F()", "End Function", "\r", "Static Sub S()",
                         "End Sub", "\r", "private sub p()", "End Sub", "\r"})},
    // The environment ends a procedure at an End line whatever its indent; the End line comes
    // back unindented, by the procedure's kind, with its comment.
    {"an indented End line ends the procedure",
     ClassHeader + Crlf({"Sub A()", "  End Sub", "Sub B()", "End Sub"}),
     {1, 0, 2, 0},
     ClassHeader + Crlf({"Sub A()", "End Sub", "\r", "Sub B()", "End Sub", "\r"})},
    {"an End Function indented by a tab ends the function, not the Sub after it",
     ClassHeader +
         Crlf({"Function F()", "  F = 1", "\tEnd Function", "Private Sub Form_Load()", "End Sub"}),
     {1, 0, 2, 1},
     ClassHeader + Crlf({"Function F()", "  F = 1", "End Function", "\r", "Private Sub Form_Load()",
                         "End Sub", "\r"})},
    {"a comment after an End line stays, other text goes",
     ClassHeader + Crlf({"Function F()", "End Function   ' done  ", "Sub S()", "  end sub x = 1"}),
     {1, 0, 2, 0},
     ClassHeader +
         Crlf({"Function F()", "End Function   ' done", "\r", "Sub S()", "End Sub", "\r"})},
    {"a stray End line after the one that ended the procedure stays between procedures",
     ClassHeader + Crlf({"Sub A()", "End Sub", "  End Sub", "Sub B()", "End Sub", "End Sub"}),
     {1, 0, 2, 0},
     ClassHeader +
         Crlf({"Sub A()", "End Sub", "\r", "  End Sub", "Sub B()", "End Sub", "\r", "End Sub"})},
    {"a single last line after the attributes is a declaration",
     ClassHeader + Crlf({"Option Explicit"}),
     {1, 1, 0, 0},
     ClassHeader + Crlf({"Option Explicit"})},
    {"a last attribute line stays an attribute",
     Crlf({"VERSION 1.0 CLASS", "BEGIN", "END", "Attribute VB_Name = \"C\"",
           "Attribute VB_Exposed = True"}),
     {2, 0, 0, 0},
     Crlf({"VERSION 1.0 CLASS", "BEGIN", "END", "Attribute VB_Name = \"C\"",
           "Attribute VB_Exposed = True"})},
    {"a last line that is a header is kept as a declaration",
     ClassHeader + Crlf({"Option Explicit", "Sub Late()"}),
     {1, 2, 0, 0},
     ClassHeader + Crlf({"Option Explicit", "Sub Late()"})},
    {"a continued declaration on the file's last lines",
     ClassHeader + Crlf({"Private Const A = 1 + _", "    2"}),
     {1, 1, 0, 0},
     ClassHeader + Crlf({"Private Const A = 1 + _", "    2"})},
    {"a continued header and statement",
     ClassHeader + Crlf({"Function F(a As Long, _", "        b As Long) As Long", "  F = a + _",
                         "      b", "End Function"}),
     {1, 0, 1, 1},
     ClassHeader + Crlf({"Function F(a As Long, _", "        b As Long) As Long", "  F = a + _",
                         "      b", "End Function", "\r"})},
    // The file's last line after a header is the procedure's statement, not lost.
    {"a last line right after a header",
     ClassHeader + Crlf({"Sub A()", "  x = 1"}),
     {1, 0, 1, 1},
     ClassHeader + Crlf({"Sub A()", "  x = 1", "End Sub", "\r"})},
    {"a last body line without its End line",
     ClassHeader + Crlf({"Sub A()", "  x = 1", "  y = 2"}),
     {1, 0, 1, 2},
     ClassHeader + Crlf({"Sub A()", "  x = 1", "  y = 2", "End Sub", "\r"})},
    {"a header that is the file's last line after a procedure",
     ClassHeader + Crlf({"Sub A()", "End Sub", "Sub B()"}),
     {1, 0, 1, 0},
     ClassHeader + Crlf({"Sub A()", "End Sub", "\r", "Sub B()"})},
    // Lines between an End line and the next header stay in their place.
    {"#If lines and comments between procedures",
     ClassHeader + Crlf({"Sub A()", "End Sub", "", "#If Win32 Then", "' B's comment", "Sub B()",
                         "End Sub", "#End If", "", "' the end"}),
     {1, 0, 2, 0},
     ClassHeader + Crlf({"Sub A()", "End Sub", "\r", "#If Win32 Then", "' B's comment", "Sub B()",
                         "End Sub", "\r", "#End If", "' the end"})},
    // Its kind gives no End line, so the one read is kept; without one, no separator either,
    // which would come back as body lines.
    {"a procedure whose kind is unknown keeps the End line it was read with",
     ClassHeader + Crlf({"Property Value()", "  x = 1", "End Property"}),
     {1, 0, 1, 1},
     ClassHeader + Crlf({"Property Value()", "  x = 1", "End Property", "\r"})},
    {"a procedure whose kind is unknown and that has no End line gets no separator",
     ClassHeader + Crlf({"Property Value()", "  x = 1"}),
     {1, 0, 1, 1},
     ClassHeader + Crlf({"Property Value()", "  x = 1"})},
    {"a class header that the file ends in keeps its last line",
     Crlf({"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1"}),
     {0, 0, 0, 0},
     Crlf({"VERSION 1.0 CLASS", "BEGIN", "   MultiUse        =   -1", "END"})},
    // A form that ends with its control tree gets no made-up declaration.
    {"a form without attributes",
     Crlf({"VERSION 4.00", "Begin VB.Form Form1 ", "End"}),
     {0, 0, 0, 0},
     Crlf({"VERSION 4.00", "Begin VB.Form Form1", "End"})},
    {"a form's header lines and blank lines in its blocks",
     Crlf({"VERSION 4.00", "Begin VB.Form Form1 ", "   Caption = \"A\"", "",
           "   Begin VB.CommandButton cmdSend ", "         ", "      Caption         =   \"Send\"",
           "   End", "   Top=120", "End", "Attribute VB_Name = \"Form1\""}),
     {1, 0, 0, 0},
     Crlf({"VERSION 4.00", "Begin VB.Form Form1", "   Caption         =   \"A\"",
           "   Top             =   120", "   Begin VB.CommandButton cmdSend",
           "      Caption         =   \"Send\"", "   End", "End",
           "Attribute VB_Name = \"Form1\""})},
    // Children keep their file order whatever their kinds.
    {"menus and a control after them",
     Crlf({"VERSION 4.00", "Begin VB.Form Form1", "Begin VB.Menu mnuA", "End", "Begin VB.Menu mnuB",
           "Begin VB.Menu mnuB1", "End", "Begin VB.Menu mnuB2", "End", "End",
           "Begin VB.TextBox txtLast", "End", "End"}),
     {0, 0, 0, 0},
     Crlf({"VERSION 4.00", "Begin VB.Form Form1", "   Begin VB.Menu mnuA", "   End",
           "   Begin VB.Menu mnuB", "      Begin VB.Menu mnuB1", "      End",
           "      Begin VB.Menu mnuB2", "      End", "   End", "   Begin VB.TextBox txtLast",
           "   End", "End"})},
    {"a form attribute and procedure after the tree",
     FormHeader + Crlf({"Private Sub Form_Load()", "End Sub"}),
     {1, 0, 1, 0},
     FormHeader + Crlf({"Private Sub Form_Load()", "End Sub", "\r"})},
    // A standard module starts at its attributes; nothing is written before them.
    {"a standard module",
     Crlf({"Attribute VB_Name = \"modA\"", "Option Explicit", "", "Sub Main()", "  Go", "End Sub"}),
     {1, 2, 1, 1},
     Crlf({"Attribute VB_Name = \"modA\"", "Option Explicit", "", "Sub Main()", "  Go", "End Sub",
           "\r"})},
    {"a standard module's name line indented, in its own layout",
     Crlf({"  Attribute VB_Name =  \"modA\"", "Attribute VB_Exposed = False"}),
     {2, 0, 0, 0},
     Crlf({"Attribute VB_Name =  \"modA\"", "Attribute VB_Exposed = False"})},
    {"only the standard module's name line",
     Crlf({"Attribute VB_Name = \"modA\""}),
     {1, 0, 0, 0},
     Crlf({"Attribute VB_Name = \"modA\""})},
};

// Each case is read once to look at the model and again to look at the text, so a wrong size and a
// wrong output show up separately.
TEST(ModuleReaderTest, ReadsAndWritesEachLayout) {
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.name);
        zelvo::clsModule module;
        ReadText(module, c.input);
        // An ASSERT leaves the whole test, so the cases after a file that fails to read are not
        // run.
        ASSERT_TRUE(module.Initialized());
        EXPECT_EQ(module.Attributes->Count(), c.counts.attributes);
        EXPECT_EQ(module.Declarations->Count(), c.counts.declarations);
        EXPECT_EQ(module.Procedures->Count(), c.counts.procedures);
        // With no procedure there is no first one to dereference.
        if (c.counts.procedures > 0) {
            EXPECT_EQ(module.Procedure(1)->Statements->Count(),
                      c.counts.statementsOfFirstProcedure);
        }
        // RoundTrip reads into a module of its own, so nothing done to the module above can affect
        // the text.
        EXPECT_EQ(RoundTrip(c.input), c.output);
        if (c.stable) {
            // The written text must be a fixed point. If the separator line were read back as
            // content, for instance, each save would add lines to the file.
            EXPECT_EQ(RoundTrip(c.output), c.output) << "writing the output again changed it";
        }
    }
}

// Compares the text of the names, not their pointers, and returns a reference into the table,
// which lives as long as the program.
const Case& CaseNamed(std::string_view name) {
    for (const auto& c : Cases) {
        if (c.name == name) {
            return c;
        }
    }
    // There is no case to refer to for an unknown name, so a mistyped one fails the calling test
    // with an exception.
    throw std::invalid_argument("no such case");
}

// The table compares only the text of this form; here the tree itself is checked, so that a menu
// hung under the wrong parent is noticed.
TEST(ModuleReaderTest, MenuOrderAndNesting) {
    zelvo::clsModule module;
    ReadText(module, CaseNamed("menus and a control after them").input);
    const auto& form = *module.Control;
    // Only direct children count: mnuB1 and mnuB2 belong to mnuB, which makes three here and not
    // five. Positions start at 1. The ASSERT keeps the lines below from dereferencing a child that
    // is not there.
    ASSERT_EQ(form.ControlCount(), 3);
    EXPECT_EQ(form.Control(1)->ControlName, "mnuA");
    EXPECT_EQ(form.Control(2)->ControlName, "mnuB");
    EXPECT_EQ(form.Control(3)->ControlName, "txtLast");
    // The submenus are reached through their parent, in file order.
    ASSERT_EQ(form.Control(2)->ControlCount(), 2);
    EXPECT_EQ(form.Control(2)->Control(1)->ControlName, "mnuB1");
    EXPECT_EQ(form.Control(2)->Control(2)->ControlName, "mnuB2");
}

// Files that are no module, or not one that goes on as its first line says.
TEST(ModuleReaderTest, FilesThatDoNotReadAsModules) {
    // The literal is cut in two because a \x escape takes in every hex digit that follows, and the
    // "E" would become part of it. The zero bytes inside mean that its length has to come from
    // sizeof, less the closing zero, and not from a search for the end. The version line at the
    // end shows that a good line further down does not rescue a bad first one.
    static constexpr char Garbage[] = "\x7F"
                                      "ELF\x02\x01\x01\0\0\0\0\xFF\xFE\r\nVERSION 4.00";
    struct Refusal {
        const char* name;
        std::string input;
        // When false, the read returns normally and only Initialized() tells that no module was
        // read.
        bool raises1003;
        // A first line that announces a form makes it a form module even when the rest fails.
        bool isClassModule;
    };
    // Two groups. An empty file, or a known first line followed by the wrong thing, is refused
    // quietly; a first line that starts no kind of module raises the error. "VERSION 4.00" alone
    // is quiet, "VERSION 6.00" is not.
    const Refusal refusals[] = {
        {"empty file", "", false, true},
        {"only the form version line", Crlf({"VERSION 4.00"}), false, false},
        {"form without Begin", Crlf({"VERSION 4.00", "Attribute VB_Name = \"F\""}), false, false},
        {"class without BEGIN", Crlf({"VERSION 1.0 CLASS", "Attribute VB_Name = \"C\""}), false,
         true},
        {"a version not read", Crlf({"VERSION 6.00", "Begin VB.Form Form1", "End"}), true, true},
        // Only the attribute that names the module starts a standard module.
        {"another attribute first", Crlf({"Attribute VB_Exposed = True", "Sub A()", "End Sub"}),
         true, true},
        {"a name attribute of another spelling", Crlf({"Attribute VB_NAME = \"m\""}), true, true},
        {"a name line without a value", Crlf({"Attribute VB_Name ="}), true, true},
        {"an empty first line", Crlf({"", "VERSION 4.00"}), true, true},
        {"only carriage returns", std::string(1000, '\r'), true, true},
        {"binary garbage", std::string(Garbage, sizeof Garbage - 1), true, true},
    };
    // From a file and from memory alike; only the error's source tells the two apart.
    for (const bool fromFile : {true, false}) {
        // A new folder and a new module for each case, so that no state is left over from the
        // refusal before.
        for (const auto& r : refusals) {
            SCOPED_TRACE(std::string(r.name) + (fromFile ? ", from a file" : ", from memory"));
            TempDir dir;
            zelvo::clsModule module;
            // The module is given traces of earlier use first. On a fresh one the checks below
            // could pass without the reader having reset anything.
            module.FileName = "Earlier.frm";
            // Starts as the opposite of the expected value, so the check passes only if the read
            // sets the flag.
            module.IsClassModule = !r.isClassModule;
            module.IsStandardModule = true;
            // One entry in the old list, so that a count of 0 afterwards means something.
            module.Declarations->Add();
            // Holds on to the old list, to tell a new list from the same one emptied.
            const auto oldDeclarations = module.Declarations;
            // Wrapped up so that the same call can stand inside the error macro and on its own.
            const auto read = [&] {
                if (fromFile) {
                    OpenText(module, dir, r.input);
                } else {
                    ReadText(module, r.input);
                }
            };
            if (r.raises1003) {
                // Opening a file reports OpenFile as the source and reading from memory reports
                // Read, so a caller can rely on the source naming the method it called.
                EXPECT_ZELVO_ERROR(read(), zelvo::vbrt::err::NotAModule,
                                   fromFile ? "Zelvo.clsModule.OpenFile" : "Zelvo.clsModule.Read");
            } else {
                // An error raised here would escape and fail the test, which is how the quiet
                // cases are shown to be quiet.
                read();
            }
            // From here on both kinds of refusal must leave the module in the same state.
            EXPECT_FALSE(module.Initialized());
            // The path that was tried, which ends in "Module.frm", must not replace the name of
            // the earlier file.
            EXPECT_EQ(module.FileName, "Earlier.frm");
            // The parts are replaced even when the read fails, so the earlier model is no longer
            // in the module afterwards.
            EXPECT_NE(module.Declarations, oldDeclarations);
            EXPECT_EQ(module.Declarations->Count(), 0);
            // Where no form is announced the flag goes back to true, the value a new module has.
            EXPECT_EQ(module.IsClassModule, r.isClassModule);
            // Was set to true above, so a refused text must also clear the mark of a standard
            // module.
            EXPECT_FALSE(module.IsStandardModule);
        }
    }
}

// A missing file in a folder that exists and a missing folder are different errors, and the source
// is the method the caller used.
TEST(ModuleReaderTest, FileErrorsNameOpenFileAndSaveFile) {
    TempDir dir;
    zelvo::clsModule module;
    EXPECT_ZELVO_ERROR(module.OpenFile(dir.File("missing.frm")), zelvo::vbrt::err::FileNotFound,
                       "Zelvo.clsModule.OpenFile");
    EXPECT_ZELVO_ERROR(module.OpenFile(dir.File("no/such/folder.frm")),
                       zelvo::vbrt::err::PathNotFound, "Zelvo.clsModule.OpenFile");
    // Saving does not create the folder; it fails with the same error as opening from there.
    EXPECT_ZELVO_ERROR(module.SaveFile(dir.File("no/such/folder.frm")),
                       zelvo::vbrt::err::PathNotFound, "Zelvo.clsModule.SaveFile");
}

// The state before anything is read, which callers may use without opening a file first.
TEST(ModuleReaderTest, ANewModule) {
    zelvo::clsModule module;
    EXPECT_EQ(module.ClassName(), "clsModule");
    EXPECT_FALSE(module.Initialized());
    EXPECT_TRUE(module.IsClassModule);
    EXPECT_EQ(module.FileName, "");
    // The parts exist from the start, so they can be filled in code. The ASSERT comes first
    // because the lookups below rely on them.
    ASSERT_TRUE(module.Attributes && module.Control && module.Declarations && module.Procedures);
    // A lookup that finds nothing gives null and raises no error, by position here and by name in
    // the next check.
    EXPECT_EQ(module.Statement(1), nullptr);
    EXPECT_EQ(module.Procedure("nothing"), nullptr);
    // The flag can also be set by hand, without a read; a module made in code has no other way
    // shown here to become initialized.
    module.Initialized(true);
    EXPECT_TRUE(module.Initialized());
}

// Cuts the text before the last separator, "\" or "/" alike. Without a separator the path is
// empty, and so it is when the only one is the first character: "/Form1.frm" gives "" and not "/".
TEST(ModuleReaderTest, PathIsTheFolderOfTheFileName) {
    const struct {
        const char* fileName;
        const char* path;
    } cases[] = {
        {"C:\\Work\\Form1.frm", "C:\\Work"},    {"Form1.frm", ""},  {"", ""},
        {"work/forms/Form1.frm", "work/forms"}, {"/Form1.frm", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        zelvo::clsModule module;
        module.FileName = c.fileName;
        EXPECT_EQ(module.Path(), c.path);
    }
}

// Opening replaces the parts: references taken before belong to the old model.
TEST(ModuleReaderTest, OpenFileReplacesTheParts) {
    // The same module opens two files in turn, the second without a procedure, so anything left
    // from the first would show in the count.
    TempDir dir;
    zelvo::clsModule module;
    OpenText(module, dir, ClassHeader + Crlf({"Sub A()", "End Sub"}));
    // Taken between the two openings, the way a tool might keep a list while another file is
    // loaded.
    const auto before = module.Procedures;
    OpenText(module, dir, ClassHeader + Crlf({"Option Explicit"}));
    EXPECT_NE(module.Procedures, before);
    // The old list still holds Sub A: opening makes new lists and does not empty those that others
    // hold.
    EXPECT_EQ(before->Count(), 1);
    EXPECT_EQ(module.Procedures->Count(), 0);
}

// A tool that removes a procedure takes its leading comment lines with it; the next procedure
// does not inherit them.
TEST(ModuleReaderTest, LinesBeforeARemovedProcedureGoWithIt) {
    zelvo::clsModule module;
    // The comment stands after A's End line, so it is kept as a line leading up to B, not as part
    // of A.
    ReadText(module, ClassHeader + Crlf({"Sub A()", "End Sub", "' about B", "Sub B()", "End Sub",
                                         "Sub C()", "End Sub"}));
    // Positions start at 1, so this is B. Sub C moves up into its place and must not pick up "'
    // about B".
    module.Procedures->Remove(2);
    // The new procedure goes to the end of the list. It gets only a header; its End line is not
    // set here.
    const auto added = module.Procedures->Add();
    added->DeclarationText = "Sub D()";
    // Neither C nor D has B's comment in front of it. The "End Sub" of D comes from the writer,
    // which derives it from the kind of the header.
    EXPECT_EQ(module.SaveText(), ClassHeader + Crlf({"Sub A()", "End Sub", "\r", "Sub C()",
                                                     "End Sub", "\r", "Sub D()", "End Sub", "\r"}));
}

// One call on the module must reach both the declarations and the procedures, so each has a line
// whose text changes when it is built.
TEST(ModuleReaderTest, ParseAndBuildReachDeclarationsAndProcedures) {
    zelvo::clsModule module;
    ReadText(module, ClassHeader + Crlf({"Public Total As Long  ' sum",
                                         "Private Static Function Total%(x As Long)", "  Dim y",
                                         "End Function"}));
    // Has to come before the checks and before Build, which writes from what was parsed.
    module.Parse();
    // Statement counts through the module's declarations, so position 1 is the Public line and not
    // the Dim in the function.
    EXPECT_TRUE(module.Statement(1)->HasPublicVariables);
    EXPECT_EQ(module.Procedure(1)->ProcedureName, "Total");
    // The type comes from the "%" after the name, which is not part of ProcedureName; 2 is the
    // code for Integer.
    EXPECT_EQ(module.Procedure(1)->ReturnType, 2);
    // Rewrites the text from the parsed fields. "Total%(x As Long)" becomes "Total(x as Long) as
    // Integer": the type sign is spelled out and the keyword "as" comes out in lower case.
    module.Build();
    EXPECT_EQ(module.Procedure(1)->DeclarationText,
              "Private Static Function Total(x as Long) as Integer");
    // The trailing comment comes through with the two blanks before it.
    EXPECT_EQ(module.Statement(1)->StatementText, "Public Total as Long  ' sum");
}

} // namespace
