#include "headless/HostSettings.h"

#include <string_view>

#include "vbrt/ProfileStrings.h"

namespace zelvo::headless {

namespace {

constexpr std::string_view Section = "Zelvo Desktop Host";
constexpr std::string_view KeepLayoutKey = "KeepLayout";

} // namespace

bool KeepsEachFilesLayout() {
    return vbrt::GetPrivateProfileString(Section, KeepLayoutKey, "0", 2, vbrt::SettingsFileName) ==
           "1";
}

void KeepEachFilesLayout(bool keep) {
    vbrt::WritePrivateProfileString(Section, KeepLayoutKey, keep ? "1" : "0",
                                    vbrt::SettingsFileName);
}

} // namespace zelvo::headless
