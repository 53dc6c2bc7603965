/*
 * Splits, joins and converts file names held as code-page bytes, and finds folders of the program
 * and its user. FolderOf, FileNameOf, ExtensionOf and StemOf rest on one backward search that
 * passes over trail bytes, and they return views into the caller's text, which must outlive them.
 * SystemPath gives the form that system calls take, and SystemFolderOf cuts that form at "/"
 * alone.
 */
#include "vbrt/Path.h"

#include "vbrt/CodePage.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace zelvo::vbrt {

namespace {

constexpr std::string_view Separators = "\\/";

// The last separator of the path; a backslash that is the trail byte of a double-byte
// character (95 5C) is part of that character.
std::size_t LastSeparator(std::string_view path) {
    const CodePage page = ActiveCodePage();
    // At offset 0 the search has to end: at - 1 would wrap round to npos and search the whole path
    // again.
    for (auto at = path.find_last_of(Separators); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : path.find_last_of(Separators, at - 1)) {
        if (page.StartsCharacter(path, at)) {
            return at;
        }
    }
    return std::string_view::npos;
}

} // namespace

bool IsPathSeparator(char c) {
    return Separators.find(c) != std::string_view::npos;
}

// Both "a" and "/a" give an empty folder, so a caller that must tell them apart looks at the first
// character.
std::string_view FolderOf(std::string_view path) {
    const auto separator = LastSeparator(path);
    return separator == std::string_view::npos ? std::string_view() : path.substr(0, separator);
}

std::string_view FileNameOf(std::string_view path) {
    const auto separator = LastSeparator(path);
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string_view ExtensionOf(std::string_view path) {
    const auto name = FileNameOf(path);
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

// For "lib/a.b.cls" the name is "a.b.cls", the extension ".cls" and the stem "a.b"; for ".cls" the
// stem is empty.
std::string_view StemOf(std::string_view path) {
    const auto name = FileNameOf(path);
    return name.substr(0, name.size() - ExtensionOf(name).size());
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) {
        return std::string(name);
    }
    std::string joined;
    joined.reserve(folder.size() + 1 + name.size());
    return joined.append(folder).append(1, '/').append(name);
}

std::string SystemPath(std::string_view path) {
    std::string system(path);
    const CodePage page = ActiveCodePage();
    // Goes by character, so that the 5C of 95 5C stays where the active code page reads the pair
    // as one character.
    for (std::size_t i = 0; i < system.size(); i += page.CharacterLength(system, i)) {
        if (system[i] == '\\') {
            system[i] = '/';
        }
    }
    return system;
}

std::string SystemFolderOf(std::string_view systemPath) {
    const auto slash = systemPath.rfind('/');
    if (slash == std::string_view::npos) {
        return ".";
    }
    return slash == 0 ? "/" : std::string(systemPath.substr(0, slash));
}

std::string ProgramFolder() {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::string(".") : program.parent_path().string();
}

std::string UserFolder(const char* variable, std::string_view underHome) {
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') {
        return value;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        // The entry belongs to the C library; JoinPath copies the folder's text out of it.
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    return home != nullptr && home[0] != '\0' ? JoinPath(home, underHome) : std::string();
}

} // namespace zelvo::vbrt
