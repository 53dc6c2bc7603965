#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A module's text as the host's code window works with it: the code apart from the header, the
// objects whose events the code can handle, and where each procedure stands. All text is the
// module's bytes.
namespace zelvo::gui {

// The header (the version line, Object lines, the form's or class's block and the attribute
// lines) kept as it is, and the code after it. A text that is no module is all code.
struct ModuleParts {
    std::string Header;
    std::string Code;
};
ModuleParts SplitModule(std::string_view text);

// An object of the Object list: the form (named "Form", or "MDIForm"), the class ("Class"), or a
// control by its name; a control array once, its events taking the Index first.
struct CodeObject {
    std::string Name;
    std::string Type;
    bool Indexed = false;
};
std::vector<CodeObject> ObjectsOf(std::string_view moduleText);

// An event of an object's kind and its parameter list, as the procedure's header declares it.
struct CodeEvent {
    std::string Name;
    std::string Parameters;
};
std::vector<CodeEvent> EventsOf(const CodeObject& object);

// A procedure of the code and the offset of its header's line in the code.
struct CodeProcedure {
    std::string Name;
    std::size_t Offset = 0;
};
// The procedures of a module's code (the header stands before it, as SplitModule parted them).
std::vector<CodeProcedure> ProceduresOf(std::string_view header, std::string_view code);

// The name of the event procedure of an object's event ("cmdOK_Click"), and its text, a private
// Sub with an empty body.
std::string EventProcedureName(const CodeObject& object, const CodeEvent& event);
std::string EventProcedureText(const CodeObject& object, const CodeEvent& event);

} // namespace zelvo::gui
