#include "vbrt/AnyCasePath.h"

#include "vbrt/Error.h"
#include "vbrt/Iconv.h"
#include "vbrt/Path.h"
#include "vbrt/Text.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace zelvo::vbrt {

namespace {

namespace fs = std::filesystem;

// Something is at the path, a dangling link included: it names an entry, whatever it points at.
bool IsThere(const std::string& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

// The entry of that name in the folder ("" the working folder, "/" the root).
std::string Child(const std::string& folder, std::string_view name) {
    if (folder.empty() || folder == "/") {
        return folder + std::string(name);
    }
    return JoinPath(folder, name);
}

// The entries of the folder whose names match `name` without regard to letter case, sorted; a
// folder that cannot be listed holds none.
std::vector<std::string> EntriesMatching(const std::string& folder, std::string_view name) {
    std::vector<std::string> matches;
    std::error_code error;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (EqualsAnyCaseUtf8(entry, name)) {
            matches.push_back(Child(folder, entry));
        }
    }
    std::sort(matches.begin(), matches.end());
    return matches;
}

} // namespace

AnyCasePath MatchAnyCase(std::string_view path) {
    const std::string asGiven(path);
    if (path.empty() || IsThere(asGiven)) {
        return {asGiven, {}};
    }
    // From the root of an absolute path, else from the working folder.
    std::string found = path.front() == '/' ? "/" : "";
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty()) {
            continue;
        }
        // "." and ".." are no names to match; an entry of the exact name is the one meant.
        if (const std::string exact = Child(found, part);
            part == "." || part == ".." || IsThere(exact)) {
            found = exact;
            continue;
        }
        std::vector<std::string> matches = EntriesMatching(found, part);
        if (matches.size() != 1) {
            return {asGiven, matches.size() > 1 ? std::move(matches) : std::vector<std::string>{}};
        }
        found = std::move(matches.front());
    }
    return {found, {}};
}

std::string ResolveAnyCase(std::string_view path) {
    AnyCasePath match = MatchAnyCase(path);
    if (!match.Rivals.empty()) {
        throw Refusal(AmbiguousPathMessage(path, match.Rivals), err::FileNotFound);
    }
    return std::move(match.Path);
}

std::string AmbiguousPathMessage(std::string_view path, const std::vector<std::string>& rivals) {
    std::string named;
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        named += i == 0 ? "" : (i + 1 == rivals.size() ? " and " : ", ");
        named += rivals[i];
    }
    return std::string(path) + ": " + named +
           " match it without regard to letter case; none of them is taken";
}

} // namespace zelvo::vbrt
