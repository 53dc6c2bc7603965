#pragma once

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "vbrt/Error.h"

// Asserts that `statement` raises the system's error with this number and source.
#define EXPECT_ZELVO_ERROR(statement, number, source)                                              \
    do {                                                                                           \
        try {                                                                                      \
            statement;                                                                             \
            ADD_FAILURE() << "expected error " << (number) << " from " #statement;                 \
        } catch (const zelvo::vbrt::Error& zelvoError) {                                           \
            EXPECT_EQ(zelvoError.Number, (number)) << "from " #statement;                          \
            EXPECT_EQ(zelvoError.Source, std::string(source)) << "from " #statement;               \
        }                                                                                          \
    } while (false)

namespace testing_support {

// A fixture file of tests/data.
inline std::string DataPath(const std::string& name) {
    return std::string(ZELVO_TEST_DATA) + "/" + name;
}

} // namespace testing_support

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zelvo-test-XXXXXX").string();
        // mkdtemp writes the unique name over the six X's in place, so the pattern has to be a
        // mutable string, and path_ is taken from it after the call.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        path_ = pattern;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ignored;
        // A destructor must not throw, so errors are dropped. The owner's rights come first, since
        // a folder without them could not be emptied; this covers the top folder alone, so a test
        // that locks a subfolder has to unlock it itself.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Binary mode keeps line endings as they are in the file. A file that cannot be opened reads as an
// empty string, not as an error.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in a folder, sorted.
inline std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    // Opening truncates, so earlier contents are gone; the folder must already exist.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A fixture file copied into a fresh folder under its own name, so that commands may rewrite it.
struct Destination {
    TempDir dir;
    std::string path;
    std::string original;
    explicit Destination(const std::string& fixture)
        : path(dir.File(std::filesystem::path(fixture).filename().string())),
          original(ReadBytes(fixture)) {
        WriteBytes(path, original);
    }
};

// Sets (or, with no value, removes) environment variables for a test, then puts back what was
// there.
class VariablesScope {
public:
    using Settings = std::vector<std::pair<std::string, std::optional<std::string>>>;

    explicit VariablesScope(const Settings& settings) {
        for (const auto& [name, value] : settings) {
            const char* before = std::getenv(name.c_str());
            // The text is copied before Put runs, because setenv may invalidate the pointer from
            // getenv. A variable that was not set is kept as nullopt, which removes it again at
            // the end.
            saved_.emplace_back(name, before != nullptr ? std::optional<std::string>(before)
                                                        : std::nullopt);
            Put(name, value);
        }
    }
    VariablesScope(std::string name, std::optional<std::string> value)
        : VariablesScope(Settings{{std::move(name), std::move(value)}}) {}
    VariablesScope(const VariablesScope&) = delete;
    VariablesScope& operator=(const VariablesScope&) = delete;
    ~VariablesScope() {
        // In reverse, so a name given twice ends as it was before the first.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            Put(it->first, it->second);
        }
    }

private:
    static void Put(const std::string& name, const std::optional<std::string>& value) {
        // An empty string still sets the variable; nullopt is what removes it.
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
    Settings saved_;
};

// How many times `what` stands in the text, overlapping ones included.
inline std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// The lines of a text with their line ends, split at CR, CRLF or a lone LF.
inline std::vector<std::string> LinesOf(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        std::size_t end = text.find_first_of("\r\n");
        end = end == std::string_view::npos ? text.size()
                                            : end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return lines;
}

// Whether `after` is `before` with lines put in, each ended with `lineEnd`; a last line that had
// no line end may have gained it.
inline testing::AssertionResult OnlyLinesAdded(const std::string& before, const std::string& after,
                                               std::string_view lineEnd) {
    const auto had = LinesOf(before);
    const auto has = LinesOf(after);
    std::size_t next = 0;
    for (std::size_t i = 0; i < has.size(); ++i) {
        const bool lastGainedItsEnd = next + 1 == had.size() && !before.ends_with('\n') &&
                                      !before.ends_with('\r') &&
                                      has[i] == had[next] + std::string(lineEnd);
        if (next < had.size() && (has[i] == had[next] || lastGainedItsEnd)) {
            ++next;
        } else if (!has[i].ends_with(lineEnd) || (lineEnd == "\r" && has[i].ends_with("\r\n"))) {
            return testing::AssertionFailure()
                   << "line " << i + 1
                   << " added with another line end: " << testing::PrintToString(has[i]);
        }
    }
    if (next < had.size()) {
        return testing::AssertionFailure()
               << "line lost or changed: " << testing::PrintToString(had[next]);
    }
    return testing::AssertionSuccess();
}

} // namespace testing_support
