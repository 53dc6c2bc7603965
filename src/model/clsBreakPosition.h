#pragma once

#include <cstdint>

namespace zelvo {

// Where a logical line was joined: the position (from 1) in the joined text of the first
// character that came from the next physical line, and how many leading blanks that line had.
struct clsBreakPosition {
    std::int16_t Position = 0;
    std::int16_t Spaces = 0;
};

} // namespace zelvo
