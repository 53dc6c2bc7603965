#pragma once

#include "model/ModuleLayout.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zelvo::cli {

// What writing a module file back in a layout would do to it, found without writing anything.
struct ModuleCheck {
    enum class Outcome {
        Unchanged,  // the writer gives back the file's bytes
        Layout,     // the writer lays the module out its own way
        NotAModule, // the file is empty or does not go on as its first line announces
    };
    Outcome Result = Outcome::Unchanged;
    // Layout: how many lines the writer replaces, adds or drops (at least 1).
    std::size_t LinesChanged = 0;
};

// Reads a regular file as a module and writes it back in memory; a module is never shared, so
// files may be checked on several threads at once. Raises what reading raises: the platform's
// file errors (75 for a folder, a device or a pipe, which is never waited on), 1003 for a first
// line that announces no module.
ModuleCheck CheckModule(const std::string& path, ModuleLayout layout = ModuleLayout::Described);

// The lines `after` changes of `before`. Lines end at CR, CRLF or a lone LF, as the reader reads
// them, and a line's end is part of it: a file with Unix line ends changes on every line. Between
// two lines kept as they were, a run of changes counts the greater of the lines it had and the
// lines it has, so a line replaced counts once.
std::size_t CountChangedLines(std::string_view before, std::string_view after);

} // namespace zelvo::cli
