#pragma once

#include <cstdint>

// The platform's MousePointer values that the system uses, for the screen and for a window.
namespace zelvo::pointer {
inline constexpr std::int16_t Default = 0;
inline constexpr std::int16_t Arrow = 1;
inline constexpr std::int16_t Hourglass = 11;
} // namespace zelvo::pointer
