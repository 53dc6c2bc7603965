#pragma once

#include <string_view>

namespace zelvo::vbrt {

// The names that carry the bitness of a deliverable. Each program links exactly one definition
// (src/vbrt/Bitness.cpp, compiled once per bitness).
struct BitnessNames {
    int Bits;
    std::string_view ProjectName;     // "Zlv32": the source of an error raised without one
    std::string_view ProgramName;     // "Zelvo32"
    std::string_view SettingsSection; // "Add-Ins32"
    std::string_view ClassKey;        // "Zlv32.clsAppMgr"
    std::string_view HelpFileSetting; // "Vchelp.hlp"
};

const BitnessNames& Bitness();

} // namespace zelvo::vbrt
