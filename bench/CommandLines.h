#pragma once

#include "ModuleGenerator.h"

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

// The commands measured as whole processes on a large generated module of each kind, the round
// trip first: it is the others' yardstick. Flags after a command's name follow the module;
// "lint-into" lints a small template against the module as its destination, "lint-from" the
// module as a template against a small destination, "copy-from" copies the module's
// declarations into a small destination. The shapes, a class of declarations and one
// of lone CR lines, have no round trip table of their own: their round trip's peak is measured
// with the commands'.
inline constexpr const char* ModuleCommands[] = {"roundtrip",
                                                 "copy",
                                                 "copy --declarations",
                                                 "merge",
                                                 "tags",
                                                 "show",
                                                 "show --json",
                                                 "show --rebuild",
                                                 "lint",
                                                 "lint-into",
                                                 "lint-from",
                                                 "copy-from",
                                                 "check",
                                                 "check --keep-layout",
                                                 "copy --diff"};
inline constexpr ModuleKind ShapeKinds[] = {ModuleKind::Declarations, ModuleKind::LoneCrLines};
inline constexpr ModuleKind CommandKinds[] = {ModuleKind::Form, ModuleKind::Class,
                                              ModuleKind::Declarations, ModuleKind::LoneCrLines};
inline constexpr std::size_t CommandMegabytes = 64;

// "form", "class", "controls", "declarations" or "crlines", as the benchmarks' names and tables
// say.
std::string KindName(ModuleKind kind);

// The command line of one of them on the generated module of that kind and size: its round trip,
// a copy of a procedure or of the declarations from a small template into it, a merge into its
// first procedure, a look at it as a template or a module, or a lint of a small template into
// it or of it into a small module, its check in either layout, or the diff the copy would make;
// outputs go into the scratch folder.
// The module file is not made here.
std::vector<std::string> CommandOnModule(const std::string& command, ModuleKind kind,
                                         std::size_t megabytes);

} // namespace bench
