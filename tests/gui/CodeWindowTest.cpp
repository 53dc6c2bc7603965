// The host's code window: the code apart from the header, the Object and Procedure lists that go
// to procedures and create event procedures, the colours of the code, and Find.
#include "gui/CodeWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <string>

#include "HostFixture.h"
#include "Screenshot.h"
#include "gui/CodeHighlighter.h"
#include "gui/HostWindow.h"
#include "gui/ModuleCode.h"

namespace {

using testing_support::ReadBytes;
using zelvo::gui::CodeHighlighter;
using zelvo::gui::CodeWindow;
using zelvo::gui::SplitModule;

// The tests lean on details of this header: the Index line makes txtQty a control array, whose
// event procedures take an Index parameter, while cmdOK has none. The order of the controls is
// also their order in the Object list.
const std::string FormHeader = "VERSION 4.00\r\n"
                               "Begin VB.Form frmOrder\r\n"
                               "   Caption         =   \"Order\"\r\n"
                               "   Begin VB.CommandButton cmdOK\r\n"
                               "      Caption         =   \"OK\"\r\n"
                               "   End\r\n"
                               "   Begin VB.TextBox txtQty\r\n"
                               "      Index           =   0\r\n"
                               "   End\r\n"
                               "End\r\n"
                               "Attribute VB_Name = \"frmOrder\"\r\n"
                               "Attribute VB_Creatable = False\r\n";
const std::string FormCode = "Option Explicit\r\n"
                             "Private Sub Form_Load()\r\n"
                             "    cmdOK.Caption = \"Go\" ' the caption\r\n"
                             "End Sub\r\n"
                             "Private Function Total() As Long\r\n"
                             "End Function\r\n";

// Each row names the two halves, joins them and expects the split at the same place, so no byte
// may be lost or moved across the border. Text without an Attribute line has an empty header.
TEST(ModuleCodeTest, TheHeaderEndsAfterTheLastAttributeLine) {
    const struct {
        const char* name;
        std::string header;
        std::string code;
    } cases[] = {
        {"AForm", FormHeader, FormCode},
        {"AFifthVersionFormWithObjectLines",
         "VERSION 5.00\r\nObject = \"{6B7E6392-850A-101B-AFC0-4210102A8DA7}#1.3#0\"; "
         "\"COMCTL32.OCX\"\r\nBegin VB.Form frmList\r\nEnd\r\nAttribute VB_Name = \"frmList\"\r\n",
         "Private Sub Form_Click()\r\nEnd Sub\r\n"},
        {"AClass",
         "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
         "Attribute VB_Name = \"clsOrder\"\r\nAttribute VB_Exposed = False\r\n",
         "Public Total As Long\r\n"},
        {"AStandardModule", "Attribute VB_Name = \"modMain\"\r\n", "Sub Main()\r\nEnd Sub\r\n"},
        {"AHeaderWithoutCode", FormHeader, ""},
        {"TextThatIsNoModuleIsAllCode", "", "just some words\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const zelvo::gui::ModuleParts parts = SplitModule(c.header + c.code);
        EXPECT_EQ(parts.Header, c.header);
        EXPECT_EQ(parts.Code, c.code);
    }
}

// Gives each test a code window that is already on the screen and holds the sample form.
class CodeWindowTest : public ::testing::Test {
protected:
    CodeWindowTest() {
        window.resize(520, 300);
        // A child widget counts as visible only while its window is shown, and the Find test asks
        // for exactly that.
        window.show();
        window.ShowModule(FormHeader + FormCode, zelvo::vbrt::DefaultCodePage());
    }

    // The lists are reached by their object names, so renaming them in the window breaks these
    // tests.
    QComboBox& Objects() { return *window.findChild<QComboBox*>("codeObjects"); }
    QComboBox& Procedures() { return *window.findChild<QComboBox*>("codeProcedures"); }
    QStringList Items(QComboBox& combo) {
        QStringList items;
        for (int i = 0; i < combo.count(); ++i) {
            items << combo.itemText(i);
        }
        return items;
    }
    // Chooses the object, then the procedure, as a user picks them from the lists.
    void Choose(const QString& object, const QString& procedure) {
        // The object goes first because choosing it refills the procedure list; an index looked up
        // earlier would belong to the former object's list.
        Objects().setCurrentIndex(Objects().findText(object));
        const int index = Procedures().findText(procedure);
        // findText gives -1 for an entry that is not listed. The assertion leaves only this
        // helper, so the calling test goes on to its own checks.
        ASSERT_GE(index, 0) << procedure.toStdString();
        Procedures().setCurrentIndex(index);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is
        // sent by hand.
        emit Procedures().activated(index);
    }
    QString CursorLine() { return window.Editor().textCursor().block().text(); }

    CodeWindow window;
};

TEST_F(CodeWindowTest, ShowsTheCodeOnlyAndGivesTheHeaderBackUntouched) {
    EXPECT_EQ(window.Editor().document()->firstBlock().text(), QStringLiteral("Option Explicit"));
    EXPECT_EQ(window.ModuleText(), FormHeader + FormCode);
    // The code ends with a line break, so the end of the document is an empty last line and the
    // typed text lands there alone.
    window.Editor().moveCursor(QTextCursor::End);
    QTest::keyClicks(&window.Editor(), QStringLiteral("' more"));
    EXPECT_EQ(window.ModuleText(), FormHeader + FormCode + "' more");
}

TEST_F(CodeWindowTest, TheListsHoldTheObjectsAndTheirProcedures) {
    // The form appears as "Form", not as frmOrder, since its event procedures are named Form_Load
    // and the like.
    EXPECT_EQ(Items(Objects()), QStringList({"(General)", "Form", "cmdOK", "txtQty"}));
    // General: the declarations and the procedures that handle no object's event.
    EXPECT_EQ(Items(Procedures()), QStringList({"(Declarations)", "Total"}));
    // Index 1 is Form and index 2 is cmdOK. Changing the index is enough to refill the procedures.
    Objects().setCurrentIndex(1);
    EXPECT_TRUE(Items(Procedures()).contains("Load"));
    // The sample has no Form_QueryUnload, so this entry can only come from the events a form has,
    // not from the code.
    EXPECT_TRUE(Items(Procedures()).contains("QueryUnload"));
    Objects().setCurrentIndex(2);
    EXPECT_TRUE(Items(Procedures()).contains("Click"));
    EXPECT_FALSE(Items(Procedures()).contains("Load"));
    gui_testing::SaveScreenshot(window, "code-window");
}

TEST_F(CodeWindowTest, ChoosingAProcedureGoesToItAndAMissingEventProcedureIsAdded) {
    Choose("Form", "Load");
    EXPECT_EQ(CursorLine(), QStringLiteral("Private Sub Form_Load()"));
    Choose("(General)", "Total");
    EXPECT_EQ(CursorLine(), QStringLiteral("Private Function Total() As Long"));
    Choose("(General)", "(Declarations)");
    EXPECT_EQ(CursorLine(), QStringLiteral("Option Explicit"));

    int edits = 0;
    // Connected after the three moves above, so the count covers only what follows, beginning with
    // the procedure that gets added.
    QObject::connect(&window, &CodeWindow::Edited, [&] { ++edits; });
    Choose("cmdOK", "Click");
    EXPECT_EQ(CursorLine(), QStringLiteral("Private Sub cmdOK_Click()"));
    // The new procedure goes after the last line of the code, with one empty line as its body.
    EXPECT_EQ(window.ModuleText(),
              FormHeader + FormCode + "Private Sub cmdOK_Click()\r\n\r\nEnd Sub\r\n");
    EXPECT_GT(edits, 0);
    // A control array's events take the Index first; one there already is gone to, not added.
    Choose("txtQty", "KeyPress");
    EXPECT_EQ(CursorLine(),
              QStringLiteral("Private Sub txtQty_KeyPress(Index As Integer, KeyAscii As Integer)"));
    const std::string withBoth = window.ModuleText();
    Choose("cmdOK", "Click");
    EXPECT_EQ(CursorLine(), QStringLiteral("Private Sub cmdOK_Click()"));
    // The text is the same as before the second choice, so the existing procedure was found and no
    // second one written.
    EXPECT_EQ(window.ModuleText(), withBoth);
}

// The colour of the character at `column` of the code's line.
QColor ColourAt(const QPlainTextEdit& editor, int line, int column) {
    // A syntax highlighter keeps its colours in the block's layout, not in the document's own
    // character formats, so they are read from there.
    const QTextBlock block = editor.document()->findBlockByNumber(line);
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        // A range ends before start + length: one with start 20 and length 4 covers columns 20 to
        // 23.
        if (column >= range.start && column < range.start + range.length) {
            return range.format.foreground().color();
        }
    }
    // Uncoloured text gives an invalid QColor, which equals the QColor() that the "Name" row
    // expects.
    return {};
}

TEST_F(CodeWindowTest, KeywordsCommentsAndStringsAreColoured) {
    const struct {
        const char* name;
        int line;
        int column;
        QColor colour;
    } cases[] = {
        {"Keyword", 0, 0, CodeHighlighter::KeywordColour()},
        {"KeywordsInAHeader", 1, 8, CodeHighlighter::KeywordColour()},
        {"Name", 1, 12, QColor()},
        {"String", 2, 20, CodeHighlighter::StringColour()},
        {"Comment", 2, 26, CodeHighlighter::CommentColour()},
        {"KeywordInAComment", 2, 30, CodeHighlighter::CommentColour()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColourAt(window.Editor(), c.line, c.column), c.colour);
    }
}

TEST_F(CodeWindowTest, FindGoesToEachMatchInTurnAndOnFromTheTop) {
    auto& find = *window.findChild<QLineEdit*>("codeFind");
    EXPECT_FALSE(find.isVisible());
    window.Editor().setFocus();
    QTest::keyClick(&window.Editor(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(find.isVisible());
    // Typed in lower case although the code has "Sub", so the search must ignore case.
    QTest::keyClicks(&find, QStringLiteral("sub"));
    QTest::keyClick(&find, Qt::Key_Return);
    EXPECT_EQ(CursorLine(), QStringLiteral("Private Sub Form_Load()"));
    QTest::keyClick(&find, Qt::Key_Return);
    EXPECT_EQ(CursorLine(), QStringLiteral("End Sub"));
    QTest::keyClick(&find, Qt::Key_Return);
    // Only two lines match, so the third Return has to go on from the top and reach the first one
    // again.
    EXPECT_EQ(CursorLine(), QStringLiteral("Private Sub Form_Load()"));
    QTest::keyClick(&find, Qt::Key_Escape);
    EXPECT_FALSE(find.isVisible());
}

// Uses the host's fixture, which brings the sample project and the registry, instead of the lone
// window above.
class CodeWindowHostTest : public gui_testing::HostFixture {};

TEST_F(CodeWindowHostTest, AFormsCodeIsEditedAndSavedWithItsHeaderAsItWas) {
    zelvo::gui::HostWindow window(registry_);
    window.show();
    ASSERT_TRUE(window.OpenProject(ProjectFile()));
    Tree(window).setCurrentItem(ItemOf(Tree(window), QStringLiteral("frmSample")));
    // Read before anything is typed, so the comparison after saving covers the header's bytes as
    // well as the code's.
    const std::string before = ReadBytes(ProjectFile("frmSample.frm"));
    QPlainTextEdit& editor = Editor(window);
    EXPECT_EQ(editor.document()->firstBlock().text(), QStringLiteral("Option Explicit"));
    editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&editor, QStringLiteral("' typed"));
    gui_testing::SaveScreenshot(window, "host-window-code-window");
    Trigger(window, "actionSave");
    EXPECT_EQ(ReadBytes(ProjectFile("frmSample.frm")), before + "' typed");
}

} // namespace
