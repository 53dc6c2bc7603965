#include "addin/modMain.h"

#include "vbrt/Bitness.h"
#include "vbrt/ProfileStrings.h"

#include <cstddef>
#include <string>
#include <utility>

namespace zelvo {

namespace {

constexpr const char* Missing = "NotFound";
constexpr std::size_t BufferSize = 256;

// Each step of Main runs whatever the one before did.
template <class Step> void Ignoring(Step&& step) noexcept {
    try {
        step();
    } catch (...) {
    }
}

} // namespace

MainResult Main() noexcept {
    // "NotFound" fits the string's own room: nothing here can fail.
    MainResult result;
    result.Found = Missing;
    Ignoring([&] {
        const auto& bitness = vbrt::Bitness();
        std::string value = vbrt::GetPrivateProfileString(bitness.SettingsSection, bitness.ClassKey,
                                                          Missing, BufferSize, SettingsFileName);
        // The value is the buffer's text before its first NUL.
        if (const auto nul = value.find('\0'); nul != std::string::npos) {
            value.resize(nul);
        }
        result.Found = std::move(value);
    });
    if (result.Found != Missing) {
        return result;
    }
    Ignoring([&] {
        const auto& bitness = vbrt::Bitness();
        vbrt::WritePrivateProfileString(bitness.SettingsSection, bitness.ClassKey, "0",
                                        SettingsFileName);
        result.Written = true;
    });
    return result;
}

} // namespace zelvo
