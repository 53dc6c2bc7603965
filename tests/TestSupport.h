#pragma once

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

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
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        path_ = pattern;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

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
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
    Settings saved_;
};

} // namespace testing_support
