/*
 * Supplies what a code window needs to know about a module's text: where the header stops and the
 * code begins, which objects can raise events, which events each has, which procedures are there,
 * and the stub for a new event procedure. Questions about a module's text are answered by parsing
 * that text afresh, so no state is kept between calls. Text that cannot be read raises no error
 * here but gives an empty header or an empty list. ObjectsOf yields the objects that EventsOf and
 * EventProcedureText take, and ProceduresOf takes the two parts that SplitModule returns.
 */
#include "gui/ModuleCode.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "model/clsControl.h"
#include "model/clsModule.h"
#include "model/clsModuleAttributes.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "vbrt/Error.h"
#include "vbrt/Text.h"
#include "vbrt/TextFile.h"

namespace zelvo::gui {

namespace {

// The Object list's name, and kind, of a class module's own object.
constexpr std::string_view ClassObject = "Class";

// The module read from its text; nothing when the text is no module.
std::unique_ptr<clsModule> Read(std::string_view text) {
    return vbrt::Swallow(
        [&] {
            auto module = std::make_unique<clsModule>();
            vbrt::LineSource lines{std::string(text)};
            module->Read(lines);
            return module;
        },
        std::unique_ptr<clsModule>());
}

// The offset just past the span. The start is widened first so that the sum is made in size_t.
std::size_t EndOf(const TextSpan& span) {
    return std::size_t{span.Start} + span.Length;
}

// Where the header ends: after the last of its lines that the reader kept a place for.
std::size_t HeaderEnd(const clsModule& module) {
    // The largest end wins, so the order of the three sources doesn't matter. With no span
    // recorded the result stays 0 and the whole text counts as code.
    std::size_t end = 0;
    if (module.Control) {
        end = std::max(end, EndOf(module.Control->ClosingSpan));
    }
    for (const FormObjectLine& line : module.ObjectLines) {
        end = std::max(end, EndOf(line.Span));
    }
    for (std::int32_t i = 1; i <= module.Attributes->Count(); ++i) {
        end = std::max(end, EndOf(module.Attributes->ModuleAttribute(i)->Span));
    }
    return end;
}

// Walks the container's controls depth first. A property group is skipped along with whatever it
// holds.
void AddControls(const clsControl& container, std::map<std::string, CodeObject>& objects) {
    for (std::int16_t i = 1; i <= container.ControlCount(); ++i) {
        const auto control = container.Control(i);
        if (IsPropertyGroup(*control)) {
            continue;
        }
        // Any value marks an array element, "0" included; only an empty one means a control that
        // stands alone.
        const bool indexed = !control->PropertyValue("Index").empty();
        // Keyed without regard to case, as the environment compares names.
        objects.try_emplace(vbrt::FoldCase(control->ControlName),
                            CodeObject{control->ControlName, control->ControlType, indexed});
        AddControls(*control, objects);
    }
}

// Events every control with a window of its own has.
const std::vector<CodeEvent>& ControlEvents() {
    // Built once and shared by reference; callers copy the list before adding to it.
    static const std::vector<CodeEvent> events = {
        {"Click", ""},
        {"DblClick", ""},
        {"DragDrop", "Source As Control, X As Single, Y As Single"},
        {"DragOver", "Source As Control, X As Single, Y As Single, State As Integer"},
        {"GotFocus", ""},
        {"KeyDown", "KeyCode As Integer, Shift As Integer"},
        {"KeyPress", "KeyAscii As Integer"},
        {"KeyUp", "KeyCode As Integer, Shift As Integer"},
        {"LostFocus", ""},
        {"MouseDown", "Button As Integer, Shift As Integer, X As Single, Y As Single"},
        {"MouseMove", "Button As Integer, Shift As Integer, X As Single, Y As Single"},
        {"MouseUp", "Button As Integer, Shift As Integer, X As Single, Y As Single"},
    };
    return events;
}

std::vector<CodeEvent> FormEvents() {
    std::vector<CodeEvent> events = ControlEvents();
    events.insert(events.end(), {{"Activate", ""},
                                 {"Deactivate", ""},
                                 {"Initialize", ""},
                                 {"Load", ""},
                                 {"Paint", ""},
                                 {"QueryUnload", "Cancel As Integer, UnloadMode As Integer"},
                                 {"Resize", ""},
                                 {"Terminate", ""},
                                 {"Unload", "Cancel As Integer"}});
    return events;
}

std::vector<CodeEvent> Sorted(std::vector<CodeEvent> events) {
    std::sort(events.begin(), events.end(),
              [](const CodeEvent& a, const CodeEvent& b) { return a.Name < b.Name; });
    return events;
}

// Type names match without regard to case.
bool IsOfType(const CodeObject& object, std::initializer_list<std::string_view> types) {
    return std::any_of(types.begin(), types.end(), [&](std::string_view type) {
        return vbrt::EqualsAnyCase(object.Type, type);
    });
}

} // namespace

ModuleParts SplitModule(std::string_view text) {
    const std::unique_ptr<clsModule> module = Read(text);
    // The minimum keeps substr within the text, which would otherwise throw std::out_of_range.
    // Header and code joined again always give the text unchanged.
    const std::size_t end = module ? std::min(HeaderEnd(*module), text.size()) : 0;
    return {std::string(text.substr(0, end)), std::string(text.substr(end))};
}

std::vector<CodeObject> ObjectsOf(std::string_view moduleText) {
    const std::unique_ptr<clsModule> module = Read(moduleText);
    if (!module || module->IsStandardModule) {
        return {};
    }
    if (!module->IsFormModule()) {
        return {{std::string(ClassObject), std::string(ClassObject), false}};
    }
    const bool mdi = vbrt::EqualsAnyCase(module->Control->ControlType, "VB.MDIForm");
    // The form goes first under a fixed name, not its own, so its procedures are named like
    // Form_Load.
    std::vector<CodeObject> objects = {{mdi ? "MDIForm" : "Form", module->Control->ControlType}};
    std::map<std::string, CodeObject> controls;
    AddControls(*module->Control, controls);
    // The map hands the controls over in order of their case-folded names.
    for (auto& [key, object] : controls) {
        objects.push_back(std::move(object));
    }
    return objects;
}

std::vector<CodeEvent> EventsOf(const CodeObject& object) {
    // An exact comparison is enough, since ObjectsOf writes this very constant as the type.
    if (object.Type == ClassObject) {
        return {{"Initialize", ""}, {"Terminate", ""}};
    }
    if (IsOfType(object, {"VB.Form", "VB.MDIForm"})) {
        return Sorted(FormEvents());
    }
    if (IsOfType(object, {"VB.Timer"})) {
        return {{"Timer", ""}};
    }
    if (IsOfType(object, {"VB.Menu"})) {
        return {{"Click", ""}};
    }
    // Any type not singled out above gets the common events.
    std::vector<CodeEvent> events = ControlEvents();
    if (IsOfType(object, {"VB.TextBox", "VB.ComboBox", "VB.HScrollBar", "VB.VScrollBar", "VB.Label",
                          "VB.PictureBox", "VB.DirListBox", "VB.DriveListBox"})) {
        events.push_back({"Change", ""});
    }
    return Sorted(std::move(events));
}

std::vector<CodeProcedure> ProceduresOf(std::string_view header, std::string_view code) {
    // The header is put back in front because the reader takes a whole module, so the spans found
    // count from the header's start.
    const std::string text = std::string(header) + std::string(code);
    const std::unique_ptr<clsModule> module = Read(text);
    std::vector<CodeProcedure> procedures;
    if (!module) {
        return procedures;
    }
    module->Procedures->Parse();
    for (std::int32_t i = 1; i <= module->Procedures->Count(); ++i) {
        const auto procedure = module->Procedures->Procedure(i);
        const std::size_t start = procedure->HeaderSpan.Start;
        // Offsets are made relative to the code: with a header of 500 characters, a procedure at
        // 620 is reported at 120. The test also keeps the unsigned subtraction from wrapping.
        if (start >= header.size()) {
            procedures.push_back({procedure->ProcedureName, start - header.size()});
        }
    }
    return procedures;
}

std::string EventProcedureName(const CodeObject& object, const CodeEvent& event) {
    return object.Name + "_" + event.Name;
}

std::string EventProcedureText(const CodeObject& object, const CodeEvent& event) {
    std::string parameters = event.Parameters;
    if (object.Indexed) {
        // An array's procedures take the element's index first: KeyPress gets "Index As Integer,
        // KeyAscii As Integer", while Click, with no parameters, gets "Index As Integer" and no
        // trailing comma.
        parameters = "Index As Integer" + (parameters.empty() ? "" : ", " + parameters);
    }
    return "Private Sub " + EventProcedureName(object, event) + "(" + parameters +
           ")\r\n\r\nEnd Sub\r\n";
}

} // namespace zelvo::gui
