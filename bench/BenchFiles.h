#pragma once

#include "ModuleGenerator.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace bench {

// A generated module of `megabytes` MB as a file of the benchmark's own temporary folder, made
// on first use unless it is there already, and removed when the program ends.
const std::string& ModuleFile(ModuleKind kind, std::size_t megabytes);

// Where that file is, whether or not it has been made yet.
std::string ModulePath(ModuleKind kind, std::size_t megabytes);

// Another path in that folder, for outputs and templates.
std::string ScratchPath(const std::string& name);

// Stores bytes as a file of that folder and gives its path.
std::string WriteScratch(const std::string& name, const std::string& bytes);

// The whole file, read with plain open, read and close.
std::string ReadBare(const std::string& path);

// Writes bytes over the file with plain open, write and close, as a program that takes no care
// of a crash does: no temporary file, no fsync, no rename.
void WriteBare(const std::string& path, std::string_view bytes);

inline constexpr std::size_t MB = 1024 * 1024;

} // namespace bench
