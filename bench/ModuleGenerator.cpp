/*
 * Builds Visual Basic forms and classes as text, line by line, until they reach a wanted size.
 * GenerateModule picks a builder, which writes a head, then repeats numbered blocks while the
 * ModuleText is shorter than asked, and takes the string out at the end. Blocks are written whole,
 * so a module has at least the size asked for and runs over by part of a block and its closing
 * lines. The text depends on the arguments alone, and the declaration functions must name
 * procedures exactly as the builders write them.
 */
#include "ModuleGenerator.h"

#include <string_view>

namespace bench {

namespace {

// Lines are written as the writer writes them: CRLF ends, three blanks per nesting level,
// property names padded to 16 characters, a lone CR line after each procedure.
class ModuleText {
public:
    // The extra eighth leaves room for the last block and the closing lines, which go past the
    // target, so that a large text need not be moved to a bigger buffer near its end.
    explicit ModuleText(std::size_t reserve) { text_.reserve(reserve + reserve / 8); }

    void Line(std::string_view line, std::size_t level = 0) {
        text_.append(3 * level, ' ');
        text_.append(line);
        text_.append("\r\n");
    }
    // "Caption" has 7 characters and gets 9 blanks before the equals sign. A name of 16 or more
    // gets none; without the test the unsigned subtraction would wrap to a huge count.
    void Property(std::string_view name, std::string_view value, std::size_t level) {
        text_.append(3 * level, ' ');
        text_.append(name);
        if (name.size() < 16) {
            text_.append(16 - name.size(), ' ');
        }
        text_.append("=   ");
        text_.append(value);
        text_.append("\r\n");
    }
    // An empty line ended with a CR alone.
    void LoneCr() { text_.push_back('\r'); }
    // Line adds its own CRLF to the CR passed here, so the bytes after the end line are CR, CR,
    // LF.
    void EndProcedure(std::string_view endLine) {
        Line(endLine);
        Line("\r");
    }
    std::size_t size() const { return text_.size(); }
    // Moves the text out, so this is the last call on the object.
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

std::string Numbered(std::string_view stem, std::size_t n) {
    return std::string(stem) + std::to_string(n);
}

// The remainders keep the numbers small however many buttons there are: index 45 gives Left 120 +
// 60 * 5 = 420 and Top 120 + 420 * 45 = 19020. TabIndex stays at 31999 or below, within a signed
// 16-bit number. Positions repeat, names do not as long as the caller numbers them.
void Button(ModuleText& out, const std::string& name, std::size_t index, std::size_t level) {
    out.Line("Begin VB.CommandButton " + name, level);
    out.Property("Caption", "\"&" + name + "\"", level + 1);
    out.Property("Height", "375", level + 1);
    out.Property("Left", std::to_string(120 + 60 * (index % 40)), level + 1);
    out.Property("TabIndex", std::to_string(index % 32000), level + 1);
    out.Property("Top", std::to_string(120 + 420 * (index % 50)), level + 1);
    out.Property("Width", "1215", level + 1);
    out.Line("End", level);
}

void Font(ModuleText& out, std::size_t level) {
    out.Line("BeginProperty Font", level);
    out.Property("name", "\"MS Sans Serif\"", level + 1);
    out.Property("charset", "0", level + 1);
    out.Property("weight", "400", level + 1);
    out.Property("size", "8.25", level + 1);
    out.Line("EndProperty", level);
}

// A frame that holds a smaller frame, which holds buttons and a text box with its own font.
void FrameGroup(ModuleText& out, std::size_t group, std::size_t level) {
    const auto frame = Numbered("fraGroup", group);
    out.Line("Begin VB.Frame " + frame, level);
    out.Property("Caption", "\"Group " + std::to_string(group) + "\"", level + 1);
    out.Property("Height", "2895", level + 1);
    out.Property("Width", "4575", level + 1);
    Font(out, level + 1);
    out.Line("Begin VB.Frame " + Numbered("fraInner", group), level + 1);
    out.Property("Height", "1935", level + 2);
    // Group g takes the button numbers 4g to 4g + 3, so group 2 holds cmdAction8 to cmdAction11.
    // No number is used twice in a form, and Form relies on this when it counts groups * 4
    // buttons.
    for (std::size_t b = 0; b < 4; ++b) {
        Button(out, Numbered("cmdAction", group * 4 + b), group * 4 + b, level + 2);
    }
    out.Line("Begin VB.TextBox " + Numbered("txtValue", group), level + 2);
    out.Property("Text", "\"" + std::string(24, 'x') + "\"", level + 3);
    Font(out, level + 3);
    out.Line("End", level + 2);
    out.Line("End", level + 1);
    out.Line("End", level);
}

// The levels are fixed, so this has to be called directly inside the form's block, before its
// closing End.
void Menus(ModuleText& out) {
    out.Line("Begin VB.Menu mnuFile", 1);
    out.Property("Caption", "\"&File\"", 2);
    for (std::size_t m = 0; m < 3; ++m) {
        out.Line("Begin VB.Menu " + Numbered("mnuFileItem", m), 2);
        out.Property("Caption", "\"Item " + std::to_string(m) + "\"", 3);
        out.Line("End", 2);
    }
    out.Line("End", 1);
}

// Declarations with a comment, a public list and a statement continued over three lines.
void Declarations(ModuleText& out) {
    out.Line("Option Explicit");
    out.Line("' Generated for the benchmarks.");
    out.Line("Public nCount As Integer, szName As String");
    out.Line("Private Const Greeting = \"Hello, \" & _");
    out.Line("    \"world \" & _");
    out.Line("  \"again\"");
    out.Line("");
}

// A procedure's header, continued after its first argument.
constexpr std::string_view HeaderStart = "Private Sub ";
// Ends in a blank, which must stand before the continuation mark that Procedure adds.
// ProcedureDeclaration joins the same pieces without a break, so a change here reaches both.
constexpr std::string_view FirstArgument = "(ByVal nIndex As Integer, ";
constexpr std::string_view LastArgument = "szText As String)";

// A procedure with a continued header, a comment, a continued statement and a loop.
void Procedure(ModuleText& out, const std::string& name, std::size_t n) {
    out.Line(std::string(HeaderStart) + name + std::string(FirstArgument) + "_");
    out.Line("        " + std::string(LastArgument));
    out.Line("    ' Handles " + name + ", number " + std::to_string(n) + ".");
    out.Line("    Dim nTotal As Long");
    // The remainder varies this line between procedures and keeps the number below 997: procedure
    // 1000 adds 3.
    out.Line("    nTotal = nIndex + " + std::to_string(n % 997) + " + _");
    out.Line("        Len(szText) * 2 + _");
    out.Line("        nCount");
    out.Line("    For nIndex = 1 To 10");
    out.Line("        szText = szText & Chr$(65 + nIndex) ' a letter");
    out.Line("    Next nIndex");
    out.Line("    If nTotal > 100 Then Exit Sub");
    out.Line("    MsgBox \"Total: \" & CStr(nTotal), vbOKOnly, \"" + name + "\"");
    out.EndProcedure("End Sub");
}

// Shared by ClassMembers and FirstProcedureDeclaration, so that the name looked for and the line
// written cannot drift apart.
std::string PropertyGetHeader(const std::string& name) {
    return "Public Property Get " + name + "() As Long";
}

// Writes a Get, a Let and a function for number n. The Get has to stay first, since
// FirstProcedureDeclaration gives its header as the first procedure of a class.
void ClassMembers(ModuleText& out, std::size_t n) {
    const auto name = Numbered("Value", n);
    out.Line(PropertyGetHeader(name));
    out.Line("    " + name + " = m_" + name + " ' the stored value");
    out.EndProcedure("End Property");
    out.Line("Public Property Let " + name + "(ByVal nNew As Long)");
    out.Line("    m_" + name + " = nNew");
    out.EndProcedure("End Property");
    out.Line("Public Function " + Numbered("Compute", n) + "(ByVal a As Long, _");
    out.Line("    ByVal b As Long, _");
    out.Line("    Optional c As Variant) As Double");
    out.Line("    Dim result As Double");
    out.Line("    result = a * b + _");
    out.Line("      " + std::to_string(n % 1000) + " / 3");
    out.Line("    If Not IsMissing(c) Then result = result + c");
    out.Line("    " + Numbered("Compute", n) + " = result");
    out.EndProcedure("End Function");
}

// A form's version line, its opening line and its caption.
void FormHead(ModuleText& out, const std::string& name, const std::string& caption) {
    out.Line("VERSION 4.00");
    out.Line("Begin VB.Form " + name);
    out.Property("Caption", "\"" + caption + "\"", 1);
}

// The generator's control tree stays within what one form can hold (16-bit counts); the rest of
// a large form is code.
constexpr std::size_t MaxFrameGroups = 2000;

std::string Form(std::size_t bytes) {
    ModuleText out(bytes);
    FormHead(out, "frmLarge", "Large form");
    out.Property("ClientHeight", "6000", 1);
    out.Property("ClientWidth", "8000", 1);
    Font(out, 1);
    std::size_t groups = 0;
    // Controls take up to a quarter of the form. At 64 MB that would be 16 MB, but a group is only
    // about 2 KB long, so the cap of 2000 groups ends the loop first, near 4 MB, and code fills
    // the rest.
    while (out.size() < bytes / 4 && groups < MaxFrameGroups) {
        FrameGroup(out, groups++, 1);
    }
    Menus(out);
    out.Line("End");
    out.Line("Attribute VB_Name = \"frmLarge\"");
    out.Line("Attribute VB_Creatable = False");
    Declarations(out);
    for (std::size_t n = 0; out.size() < bytes; ++n) {
        // Needs at least one group, or the remainder would divide by zero. A 2 KB form still gets
        // one: its opening lines take 307 bytes, less than the quarter of 512.
        const std::size_t button = n % (groups * 4);
        // Button numbers come round again, so n at the end keeps the names apart: with 8000
        // buttons, n = 8001 gives cmdAction1_Click8001.
        Procedure(out, Numbered("cmdAction", button) + "_Click" + std::to_string(n), n);
    }
    return out.Take();
}

// Pages keep every block's count of children within 16 bits.
constexpr std::size_t FrameGroupsPerPage = 1000;

std::string Controls(std::size_t bytes) {
    ModuleText out(bytes);
    FormHead(out, "frmControls", "Controls");
    Font(out, 1);
    std::size_t groups = 0;
    // Both loops test the size, so the last page may hold fewer groups. The group number runs on
    // across pages, the second page starting at fraGroup1000, which keeps control names unique in
    // the whole form.
    for (std::size_t page = 0; out.size() < bytes; ++page) {
        out.Line("Begin VB.Frame " + Numbered("fraPage", page), 1);
        out.Property("Height", "9000", 2);
        for (std::size_t g = 0; g < FrameGroupsPerPage && out.size() < bytes; ++g) {
            FrameGroup(out, groups++, 2);
        }
        out.Line("End", 1);
    }
    Menus(out);
    out.Line("End");
    out.Line("Attribute VB_Name = \"frmControls\"");
    return out.Take();
}

// Stops after the name attribute; what follows it differs between the classes, so the callers add
// it.
void ClassHead(ModuleText& out, std::string_view name) {
    out.Line("VERSION 1.0 CLASS");
    out.Line("BEGIN");
    out.Property("MultiUse", "-1  'True", 1);
    out.Line("END");
    out.Line("Attribute VB_Name = \"" + std::string(name) + "\"");
}

std::string Class(std::size_t bytes) {
    ModuleText out(bytes);
    ClassHead(out, "clsLarge");
    out.Line("Attribute VB_Creatable = True");
    out.Line("Attribute VB_Exposed = False");
    Declarations(out);
    for (std::size_t n = 0; out.size() < bytes; ++n) {
        ClassMembers(out, n);
    }
    return out.Take();
}

// A few kinds of declaration, the n-th of each.
void DeclarationGroup(ModuleText& out, std::size_t n) {
    // The number is part of each name declared at module level, so repeated groups do not clash.
    // The fields x and y can repeat because they belong to their own type.
    const auto number = std::to_string(n);
    out.Line("Private m_nValue" + number + " As Long ' the stored value " + number);
    out.Line("Public nCount" + number + " As Integer, szName" + number + " As String");
    out.Line("Private Const Greeting" + number + " = \"Hello, \" & _");
    out.Line("    \"world \" & _");
    out.Line("  \"again\"");
    out.Line("Private Type tPoint" + number);
    out.Line("    x As Long");
    out.Line("    y As Long");
    out.Line("End Type");
    out.Line("Dim aTable" + number + "(1 To 10) As Double");
    out.Line("");
    out.Line("Private Declare Function Api" + number + " Lib \"user32\" (ByVal h As Long) As Long");
}

std::string DeclarationsClass(std::size_t bytes) {
    ModuleText out(bytes);
    ClassHead(out, "clsDeclarations");
    out.Line("Option Explicit");
    for (std::size_t n = 0; out.size() < bytes; ++n) {
        DeclarationGroup(out, n);
    }
    // One set of members ends the class whatever its size, because FirstProcedureDeclaration
    // promises the Get of Value0 for this kind too.
    ClassMembers(out, 0);
    return out.Take();
}

std::string LoneCrClass(std::size_t bytes) {
    ModuleText out(bytes);
    ClassHead(out, "clsCrLines");
    out.Line("Option Explicit");
    // Grows by one byte a turn, so nearly all of a 64 MB module is empty lines, about 67 million
    // of them.
    while (out.size() < bytes) {
        out.LoneCr();
    }
    ClassMembers(out, 0);
    return out.Take();
}

} // namespace

// Without a default label a compiler can warn about a kind that was added but not handled.
// Controls leaves the switch for the last return, so that every path gives a string.
std::string GenerateModule(ModuleKind kind, std::size_t bytes) {
    switch (kind) {
    case ModuleKind::Form:
        return Form(bytes);
    case ModuleKind::Class:
        return Class(bytes);
    case ModuleKind::Declarations:
        return DeclarationsClass(bytes);
    case ModuleKind::LoneCrLines:
        return LoneCrClass(bytes);
    case ModuleKind::Controls:
        break;
    }
    return Controls(bytes);
}

// The header on one line, though Procedure writes it over two: cmdGo_Event0 gives "Private Sub
// cmdGo_Event0(ByVal nIndex As Integer, szText As String)".
std::string ProcedureDeclaration(const std::string& name) {
    return std::string(HeaderStart) + name + std::string(FirstArgument) + std::string(LastArgument);
}

// Has to follow what the builders write for n = 0. A Controls form has no procedures, so its
// answer is an empty string.
std::string FirstProcedureDeclaration(ModuleKind kind) {
    switch (kind) {
    case ModuleKind::Form:
        return ProcedureDeclaration(Numbered("cmdAction", 0) + "_Click0");
    case ModuleKind::Class:
    case ModuleKind::Declarations:
    case ModuleKind::LoneCrLines:
        return PropertyGetHeader(Numbered("Value", 0));
    case ModuleKind::Controls:
        break;
    }
    return {};
}

// Puts the buttons directly in the form, with no frames between, so the count asked for is the
// form's own count of children. The 200 bytes for each is only a first reservation; the string
// grows when more is needed.
std::string GenerateFlatForm(std::size_t controls) {
    ModuleText out(controls * 200);
    FormHead(out, "frmDest", "Destination");
    for (std::size_t c = 0; c < controls; ++c) {
        Button(out, Numbered("cmdDest", c), c, 1);
    }
    out.Line("End");
    out.Line("Attribute VB_Name = \"frmDest\"");
    out.Line("Option Explicit");
    return out.Take();
}

std::string GenerateControlTemplate(std::size_t events) {
    ModuleText out(events * 600);
    FormHead(out, "frmTemplate", "Template");
    Button(out, "cmdGo", 0, 1);
    out.Line("End");
    out.Line("Attribute VB_Name = \"frmTemplate\"");
    out.Line("Option Explicit");
    out.Line("Private nClicks As Integer ' counts cmdGo presses");
    // Events are numbered from 0, and CommandOnModule asks for cmdGo_Event0 by name, so a template
    // made for it needs at least one.
    for (std::size_t e = 0; e < events; ++e) {
        Procedure(out, "cmdGo_Event" + std::to_string(e), e);
    }
    return out.Take();
}

} // namespace bench
