#include "vbrt/ProfileStrings.h"

#include "vbrt/Error.h"
#include "vbrt/FileLock.h"
#include "vbrt/Path.h"
#include "vbrt/Text.h"
#include "vbrt/TextFile.h"
#include "vbrt/TextLines.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zelvo::vbrt {

namespace {

// The platform trims spaces and tabs around names and values.
bool IsWhite(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimWhite(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhite(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

// What a line of a profile file is.
struct ProfileLine {
    enum Kind { Other, Section, Key } kind = Other;
    std::string_view name;  // the section's or the key's name, trimmed
    std::string_view value; // a key's value, trimmed
};

ProfileLine Classify(std::string_view line) {
    const std::string_view text = TrimWhite(line);
    if (text.empty() || text.front() == ';') {
        return {};
    }
    if (text.front() == '[') {
        const auto close = text.find(']');
        return {
            ProfileLine::Section, TrimWhite(text.substr(1, close == npos ? npos : close - 1)), {}};
    }
    const auto equals = text.find('=');
    if (equals == npos) {
        return {};
    }
    return {ProfileLine::Key, TrimWhite(text.substr(0, equals)),
            TrimWhite(text.substr(equals + 1))};
}

// A value quoted whole, as in key="a b", is read without its quotes.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The text a buffer of `size` characters receives: room for the closing NUL is kept.
std::string Fit(std::string_view text, std::size_t size) {
    return size == 0 ? std::string() : std::string(text.substr(0, size - 1));
}

// A name without a folder, which lies in the settings folder.
bool IsBareName(std::string_view fileName) {
    return FolderOf(fileName).empty() && !fileName.starts_with('/') && !fileName.starts_with('\\');
}

// The settings file, read only when it is a regular file within SettingsFileLimit.
TextLines ReadProfile(const std::string& path) {
    return TextLines(ReadWholeFile(path, SettingsFileLimit));
}

// The key lines of the first section of that name, in the order of the file: a later section of
// the same name is not read.
std::vector<ProfileLine> SectionKeyLines(const TextLines& lines, std::string_view section) {
    std::vector<ProfileLine> keys;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        const ProfileLine parsed = Classify(lines.Line(i));
        if (parsed.kind == ProfileLine::Section) {
            if (inSection) {
                break;
            }
            inSection = EqualsAnyCase(parsed.name, TrimWhite(section));
        } else if (inSection && parsed.kind == ProfileLine::Key) {
            keys.push_back(parsed);
        }
    }
    return keys;
}

// The settings file a write changes: a file that is not there yet (nor its settings folder) is
// created; any other failure to read it leaves it alone.
TextLines ReadProfileToChange(const std::string& path) {
    try {
        return ReadProfile(path);
    } catch (const Error& e) {
        if (e.Number != err::FileNotFound && e.Number != err::PathNotFound) {
            throw;
        }
    }
    return TextLines({});
}

} // namespace

std::string SettingsFolder() {
    if (auto windir = Variable("ZELVO_WINDIR")) {
        return *windir;
    }
    return JoinPath(UserFolder("XDG_CONFIG_HOME", ".config"), "zelvo");
}

std::string ProfilePath(std::string_view fileName) {
    if (IsBareName(fileName)) {
        return JoinPath(SettingsFolder(), fileName);
    }
    return SystemPath(fileName);
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t size,
                                    std::string_view fileName) {
    const std::string fallback = Fit(TrimWhite(defaultValue), size);
    const auto lines = Swallow([&] { return std::optional(ReadProfile(ProfilePath(fileName))); });
    if (!lines) {
        return fallback;
    }
    for (const ProfileLine& parsed : SectionKeyLines(*lines, section)) {
        if (EqualsAnyCase(parsed.name, TrimWhite(key))) {
            return Fit(Unquote(parsed.value), size);
        }
    }
    return fallback;
}

std::vector<std::string> GetPrivateProfileSectionKeys(std::string_view section,
                                                      std::string_view fileName) {
    const auto lines = Swallow([&] { return std::optional(ReadProfile(ProfilePath(fileName))); });
    if (!lines) {
        return {};
    }
    std::vector<std::string> keys;
    for (const ProfileLine& parsed : SectionKeyLines(*lines, section)) {
        // A key written twice is the first one, as a read of its value finds it.
        const bool seen = std::any_of(keys.begin(), keys.end(), [&](const std::string& known) {
            return EqualsAnyCase(known, parsed.name);
        });
        if (!parsed.name.empty() && !seen) {
            keys.emplace_back(parsed.name);
        }
    }
    return keys;
}

bool WritePrivateProfileStringIf(
    std::string_view section, std::string_view key, std::string_view value,
    std::string_view fileName, const std::function<bool(std::optional<std::string_view>)>& wanted) {
    const std::string path = ProfilePath(fileName);
    if (IsBareName(fileName)) {
        // The settings folder is made on the first write; when it cannot be, the write below
        // fails with the platform's error.
        std::error_code ignored;
        std::filesystem::create_directories(SettingsFolder(), ignored);
    }
    // From the read to the write, so that a key another program writes meanwhile is neither
    // lost nor decided on unseen.
    const FileLock lock(path);
    TextLines lines = ReadProfileToChange(path);
    const std::string_view wantedSection = TrimWhite(section);
    const std::string_view wantedKey = TrimWhite(key);

    std::optional<std::size_t> sectionEnd; // after the last non-blank line of the section
    std::optional<std::size_t> keyLine;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.Count() && !keyLine; ++i) {
        const ProfileLine parsed = Classify(lines.Line(i));
        if (parsed.kind == ProfileLine::Section) {
            if (sectionEnd) {
                break;
            }
            inSection = EqualsAnyCase(parsed.name, wantedSection);
        } else if (inSection && parsed.kind == ProfileLine::Key &&
                   EqualsAnyCase(parsed.name, wantedKey)) {
            keyLine = i;
        }
        if (inSection && !TrimWhite(lines.Line(i)).empty()) {
            sectionEnd = i + 1;
        }
    }
    const ProfileLine found = keyLine ? Classify(lines.Line(*keyLine)) : ProfileLine{};
    if (!wanted(keyLine ? std::optional(Unquote(found.value)) : std::nullopt)) {
        return false;
    }
    if (keyLine) {
        lines.Replace(*keyLine, std::string(found.name) + "=" + std::string(value));
    } else {
        std::string entry = std::string(wantedKey) + "=" + std::string(value);
        if (sectionEnd) {
            lines.Insert(*sectionEnd, std::move(entry));
        } else {
            lines.Insert(lines.Count(), "[" + std::string(wantedSection) + "]");
            lines.Insert(lines.Count(), std::move(entry));
        }
    }
    ReplaceFile(path, lines.Text());
    return true;
}

void WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName) {
    WritePrivateProfileStringIf(section, key, value, fileName,
                                [](std::optional<std::string_view>) { return true; });
}

} // namespace zelvo::vbrt
