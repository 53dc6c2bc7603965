/*
 * Keeps the host's choices as text under one section of the settings file, asking for them again
 * on each call and holding no copy of its own.
 */
#include "headless/HostSettings.h"

#include <string>
#include <string_view>

#include "vbrt/CodePageChoice.h"
#include "vbrt/ProfileStrings.h"

namespace zelvo::headless {

namespace {

constexpr std::string_view Section = "Zelvo Desktop Host";
constexpr std::string_view KeepLayoutKey = "KeepLayout";

// One key per project file: "Encoding " and the file's path.
std::string EncodingKey(std::string_view projectFile) {
    // The path goes in as given, so a relative and an absolute path to the same project make two
    // different keys.
    return "Encoding " + std::string(projectFile);
}

} // namespace

bool KeepsEachFilesLayout() {
    return vbrt::GetPrivateProfileString(Section, KeepLayoutKey, "0", 2, vbrt::SettingsFileName) ==
           "1";
}

void KeepEachFilesLayout(bool keep) {
    vbrt::WritePrivateProfileString(Section, KeepLayoutKey, keep ? "1" : "0",
                                    vbrt::SettingsFileName);
}

std::optional<vbrt::CodePage> ProjectEncoding(std::string_view projectFile) {
    return vbrt::CodePageNamed(vbrt::GetPrivateProfileString(Section, EncodingKey(projectFile), "",
                                                             8, vbrt::SettingsFileName));
}

void ProjectEncoding(std::string_view projectFile, std::optional<vbrt::CodePage> page) {
    // Page 1252 is stored as "1252", and no page as the word Automatic, so the key is written in
    // both cases.
    vbrt::WritePrivateProfileString(Section, EncodingKey(projectFile),
                                    page ? std::to_string(page->Number()) : "Automatic",
                                    vbrt::SettingsFileName);
}

} // namespace zelvo::headless
