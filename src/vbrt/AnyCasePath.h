#pragma once

#include <string>
#include <string_view>
#include <vector>

// Names written on the original platform, whose file system ignores letter case, found on one that
// does not: a project file names "FRMMAIN.FRM" where the disk holds "Frmmain.frm".
namespace zelvo::vbrt {

struct AnyCasePath {
    // The path itself when something is there; else the path whose every part, each folder and
    // the file name, is the one entry of its folder that matches the part without regard to
    // letter case; the path as given when some part matches nothing, or more than one entry.
    std::string Path;
    // The entries that match at the first part where more than one does, sorted; empty otherwise.
    std::vector<std::string> Rivals;
};

// Takes an exact entry wherever there is one, so a path that is there is never read as another.
AnyCasePath MatchAnyCase(std::string_view path);

// The path MatchAnyCase finds; when more than one entry matches a part, raises a Refusal (file
// not found, 53) that names the path and the entries that match it.
std::string ResolveAnyCase(std::string_view path);

// The message of that refusal: none of the rivals is taken for the path.
std::string AmbiguousPathMessage(std::string_view path, const std::vector<std::string>& rivals);

} // namespace zelvo::vbrt
