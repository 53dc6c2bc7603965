#pragma once

#include <string>
#include <string_view>

// File names as the environment writes them and this platform opens them. The environment's
// backslash is this platform's folder separator: both "\" and "/" separate folders in a name
// the system holds (a module's FileName, a project's component line), and a joined name uses "/".
namespace zelvo::vbrt {

bool IsPathSeparator(char c);
// The text before the last separator; empty when there is none.
std::string_view FolderOf(std::string_view path);
// The text after the last separator.
std::string_view FileNameOf(std::string_view path);
// The file name's extension from its last ".", the dot included ("" without one); and the file
// name without it.
std::string_view ExtensionOf(std::string_view path);
std::string_view StemOf(std::string_view path);
// folder + "/" + name; the name alone when the folder is empty.
std::string JoinPath(std::string_view folder, std::string_view name);
// With every "\" turned into "/": the name as this platform's file system reads it.
std::string SystemPath(std::string_view path);

// The folder in which the file system looks for a file, for the system calls that work on it:
// the text before the last "/" ("." for a bare name, "/" for a file at the root). A backslash
// here is part of a name, as the file system reads it.
std::string SystemFolderOf(std::string_view systemPath);

// The folder of the running program's executable ("." when the system does not tell).
std::string ProgramFolder();

// A folder of the user's, as the base directories of the desktop name them: the value of the
// environment variable `variable` when it is an absolute path, else `underHome` in the home
// folder ($HOME, else the user's entry); empty when there is no home folder either.
std::string UserFolder(const char* variable, std::string_view underHome);

} // namespace zelvo::vbrt
