// The template form's checks as it is opened: each control, procedure and the declarations that
// generation needs, taken out in turn, makes the template corrupted (1006).
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "GenerateFixture.h"
#include "vbrt/Error.h"

namespace formgen_test {
namespace {

// The text without the part from `first` to the end of the next `last` after it.
std::string Cut(const std::string& text, const std::string& first, const std::string& last) {
    const std::size_t from = text.find(first);
    const std::size_t to = text.find(last, from);
    if (from == std::string::npos || to == std::string::npos) {
        ADD_FAILURE() << "the template holds no " << first;
        return text;
    }
    return text.substr(0, from) + text.substr(to + last.size());
}

struct Piece {
    const char* name;
    const char* first;
    const char* last;
};

constexpr const char* EndControl = "   End\r\n";
constexpr const char* EndSub = "End Sub\r\n";
constexpr const char* EndProperty = "End Property\r\n";

const Piece RequiredPieces[] = {
    // The containers, the samples and the buttons, direct children of the form.
    {"pctProperty", "   Begin VB.PictureBox pctProperty\r\n", EndControl},
    {"pctMethods", "   Begin VB.PictureBox pctMethods\r\n", EndControl},
    {"frmMethod", "   Begin VB.Frame frmMethod\r\n", EndControl},
    {"btnMethod", "   Begin VB.CommandButton btnMethod\r\n", EndControl},
    {"vsbMethod", "   Begin VB.VScrollBar vsbMethod\r\n", EndControl},
    {"btnSetProp", "   Begin VB.CommandButton btnSetProp\r\n", EndControl},
    {"btnGetProp", "   Begin VB.CommandButton btnGetProp\r\n", EndControl},
    {"vsbProperty", "   Begin VB.VScrollBar vsbProperty\r\n", EndControl},
    {"PFGenNum", "   Begin VB.TextBox PFGenNum\r\n", EndControl},
    {"PFGenString", "   Begin VB.TextBox PFGenString\r\n", EndControl},
    {"PFDt", "   Begin VB.TextBox PFDt\r\n", EndControl},
    {"PFBool", "   Begin VB.CheckBox PFBool\r\n", EndControl},
    // The buttons' click procedures.
    {"btnMethod_Click", "Private Sub btnMethod_Click()", EndSub},
    {"btnSetProp_Click", "Private Sub btnSetProp_Click()", EndSub},
    {"btnGetProp_Click", "Private Sub btnGetProp_Click()", EndSub},
    // The value controls' Val properties, each half of each pair.
    {"PFGenNumVal Get", "Public Property Get PFGenNumVal()", EndProperty},
    {"PFGenNumVal Let", "Public Property Let PFGenNumVal(", EndProperty},
    {"PFGenStringVal Get", "Public Property Get PFGenStringVal()", EndProperty},
    {"PFGenStringVal Let", "Public Property Let PFGenStringVal(", EndProperty},
    {"PFDtVal Get", "Public Property Get PFDtVal()", EndProperty},
    {"PFDtVal Let", "Public Property Let PFDtVal(", EndProperty},
    {"PFBoolVal Get", "Public Property Get PFBoolVal()", EndProperty},
    {"PFBoolVal Let", "Public Property Let PFBoolVal(", EndProperty},
    {"Form_Load", "Private Sub Form_Load()", EndSub},
    // Every statement of the declarations section.
    {"declarations", "Option Explicit\r\n", "{{clsName}}\r\n\r\n"},
};

class TemplateCheckTest : public GenerateTest {
protected:
    // Opens a template of that text, written into the test's folder.
    void OpenTemplate(const std::string& text) {
        const std::string path = dir.File("pfzsrc.frm");
        testing_support::WriteBytes(path, text);
        NameTemplateControls(*window);
        window->OpenSourceTemplate(path);
    }

    const std::string whole =
        testing_support::ReadBytes(testing_support::DataPath("formgen/genTemplate.frm"));
};

TEST_F(TemplateCheckTest, ATemplateWithoutAnyRequiredPieceIsCorrupted) {
    for (const Piece& piece : RequiredPieces) {
        SCOPED_TRACE(piece.name);
        window = std::make_shared<zelvo::frmDesigner>();
        EXPECT_ZELVO_ERROR(OpenTemplate(Cut(whole, piece.first, piece.last)),
                           zelvo::vbrt::err::TemplateFormCorrupted,
                           "Zelvo.frmDesigner.OpenSourceTemplate");
        EXPECT_EQ(window->Form.MousePointer(), zelvo::pointer::Default);
    }
}

TEST_F(TemplateCheckTest, TheWholeTemplateOpensWithNamesInAnyCase) {
    OpenTemplate(whole);
    EXPECT_EQ(window->Template->SourceModule()->Control->ControlName, "genTemplate");

    std::string shouted = whole;
    for (const char* name :
         {"Begin VB.PictureBox pctProperty", "Sub btnMethod_Click()", "Property Let PFBoolVal("}) {
        const std::size_t at = shouted.find(name);
        ASSERT_NE(at, std::string::npos) << name;
        for (std::size_t i = at; i < at + std::string(name).size(); ++i) {
            shouted[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(shouted[i])));
        }
    }
    window = std::make_shared<zelvo::frmDesigner>();
    OpenTemplate(shouted);
    EXPECT_EQ(window->Template->SourceModule()->Control->Control(1)->ControlName, "PCTPROPERTY");
}

} // namespace
} // namespace formgen_test
