/*
 * Raises the error number its caller picks when a value lies outside inclusive bounds; with high
 * below low, every value is refused.
 */
#include "windows/ControlErrors.h"

#include "vbrt/Error.h"

namespace zelvo::ctlerr {

void CheckRange(std::int64_t value, std::int64_t low, std::int64_t high, std::int32_t number) {
    if (value < low || value > high) {
        vbrt::Raise(number);
    }
}

} // namespace zelvo::ctlerr
