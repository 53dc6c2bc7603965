/*
 * Checks a border width before storing it, so a refused one leaves the old width.
 */
#include "windows/Shape.h"

#include "windows/ControlErrors.h"

namespace zelvo {

void Shape::BorderWidth(std::int16_t width) {
    ctlerr::CheckRange(width, 1, MaxBorderWidth, ctlerr::InvalidPropertyValue);
    borderWidth_ = width;
}

} // namespace zelvo
