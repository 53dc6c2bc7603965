#pragma once

#include <cstdint>

// The platform's codes of the keys a window's key events pass, and of the shift keys held with
// them (added together).
namespace zelvo::key {

inline constexpr std::int16_t Space = 32;
inline constexpr std::int16_t F1 = 112;
inline constexpr std::int16_t F2 = 113;

inline constexpr std::int16_t ShiftMask = 1;
inline constexpr std::int16_t CtrlMask = 2;
inline constexpr std::int16_t AltMask = 4;

} // namespace zelvo::key
