#pragma once

#include "ModuleGenerator.h"

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

// The commands measured as whole processes on a large generated form and class, the round trip
// first: it is the others' yardstick. "lint-into" lints a small template against the module as
// its destination, "lint-from" the module as a template against a small destination.
inline constexpr const char* ModuleCommands[] = {"roundtrip", "copy", "merge",     "tags",
                                                 "show",      "lint", "lint-into", "lint-from"};
inline constexpr ModuleKind CommandKinds[] = {ModuleKind::Form, ModuleKind::Class};
inline constexpr std::size_t CommandMegabytes = 64;

// "form", "class" or "controls", as the benchmarks' names and tables say.
std::string KindName(ModuleKind kind);

// The command line of one of them on the generated module of that kind and size: its round trip,
// a copy of a procedure from a small template into it, a merge into its first procedure, a
// look at it as a template or a module, or a lint of a small template into it or of it into a
// small module; outputs go into the scratch folder. The module file is not made here.
std::vector<std::string> CommandOnModule(const std::string& command, ModuleKind kind,
                                         std::size_t megabytes);

} // namespace bench
