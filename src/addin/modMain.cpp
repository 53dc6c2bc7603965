#include "addin/modMain.h"

#include "vbrt/Bitness.h"
#include "vbrt/ProfileStrings.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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

// A value as Main reads it: what a buffer of BufferSize characters receives, before its first NUL.
std::string AsRead(std::string_view value) {
    return std::string(value.substr(0, std::min(BufferSize - 1, value.find('\0'))));
}

} // namespace

MainResult Main() noexcept {
    // "NotFound" fits the string's own room: nothing here can fail.
    MainResult result;
    result.Found = Missing;
    Ignoring([&] {
        const auto& bitness = vbrt::Bitness();
        result.Found = AsRead(vbrt::GetPrivateProfileString(
            bitness.SettingsSection, bitness.ClassKey, Missing, BufferSize, SettingsFileName));
    });
    if (result.Found != Missing) {
        return result;
    }
    Ignoring([&] {
        const auto& bitness = vbrt::Bitness();
        // Decided again as the locked file has it: a start of the other program, or of this
        // one, may have written the key since it was read.
        result.Written = vbrt::WritePrivateProfileStringIf(
            bitness.SettingsSection, bitness.ClassKey, "0", SettingsFileName,
            [&](std::optional<std::string_view> value) {
                result.Found = value ? AsRead(*value) : Missing;
                return result.Found == Missing;
            });
    });
    return result;
}

} // namespace zelvo
