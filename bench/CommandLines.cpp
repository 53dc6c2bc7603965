/*
 * Turns a short command phrase into the argument list for one run of the program on a generated
 * module's path. Phrases that need a second file, a procedure or an output file have a branch of
 * their own; the rest are split into words at the end. Procedures are named through the
 * generator's own functions, so that the arguments match the text it writes.
 */
#include "CommandLines.h"

#include "BenchFiles.h"

#include <sstream>

namespace bench {

namespace {

// A form template with a few procedures, made once.
const std::string& SmallTemplate() {
    static const std::string path = WriteScratch("CommandTemplate.frm", GenerateControlTemplate(4));
    return path;
}

} // namespace

std::string KindName(ModuleKind kind) {
    switch (kind) {
    case ModuleKind::Form:
        return "form";
    case ModuleKind::Class:
        return "class";
    case ModuleKind::Declarations:
        return "declarations";
    case ModuleKind::LoneCrLines:
        return "crlines";
    case ModuleKind::Controls:
        break;
    }
    return "controls";
}

std::vector<std::string> CommandOnModule(const std::string& command, ModuleKind kind,
                                         std::size_t megabytes) {
    const auto module = ModulePath(kind, megabytes);
    const auto out = ScratchPath("Command.out");
    // The template numbers its procedures from 0, so this is the first of its four.
    const std::string copied = ProcedureDeclaration("cmdGo_Event0");
    if (command == "roundtrip") {
        return {command, module, "-o", out};
    }
    if (command == "copy") {
        return {command, SmallTemplate(), module, "--procedure", copied, "-o", out};
    }
    // The phrase holds the flag too, so the command word is written out here; the split at the end
    // would leave out the template.
    if (command == "copy --diff") {
        return {"copy", SmallTemplate(), module, "--procedure", copied, "--diff"};
    }
    if (command == "copy --declarations") {
        return {"copy", SmallTemplate(), module, "--declarations", "-o", out};
    }
    if (command == "merge") {
        return {command,
                SmallTemplate(),
                module,
                "--from",
                copied,
                "--into",
                FirstProcedureDeclaration(kind),
                "-o",
                out};
    }
    if (command == "lint-into") {
        return {"lint", SmallTemplate(), "--dest", module};
    }
    if (command == "lint-from") {
        return {"lint", module, "--dest", SmallTemplate()};
    }
    if (command == "copy-from") {
        return {"copy", module, SmallTemplate(), "--declarations", "-o", out};
    }
    // The module goes in straight after the first word: "show --json" becomes show, the module's
    // path, --json. An empty phrase gives an empty list.
    std::vector<std::string> line;
    std::istringstream words(command);
    for (std::string word; words >> word;) {
        line.push_back(word);
        if (line.size() == 1) {
            line.push_back(module);
        }
    }
    return line;
}

} // namespace bench
