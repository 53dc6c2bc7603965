#pragma once

#include <cstdint>
#include <limits>

// Colours as the platform writes them: 0x00BBGGRR, or a system colour, which sets the top bit
// and names one of the system's colours by its index.
namespace zelvo::color {

constexpr std::int32_t System(std::int32_t index) {
    return std::numeric_limits<std::int32_t>::min() + index;
}

inline constexpr std::int32_t Black = 0x000000;
inline constexpr std::int32_t Grey = 0x808080;
inline constexpr std::int32_t LightGrey = 0xC0C0C0;
inline constexpr std::int32_t WindowBackground = System(5);
inline constexpr std::int32_t WindowText = System(8);
inline constexpr std::int32_t ButtonFace = System(15);

} // namespace zelvo::color
