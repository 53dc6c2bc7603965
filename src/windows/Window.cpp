/*
 * Sets the window's pointer, checking the value before storing it, so a refused one leaves the old
 * pointer.
 */
#include "windows/Window.h"

#include "windows/ControlErrors.h"

namespace zelvo {

void Window::MousePointer(std::int16_t pointer) {
    constexpr std::int16_t Custom = 99;
    if (pointer != Custom) {
        ctlerr::CheckRange(pointer, 0, 15, ctlerr::InvalidPropertyValue);
    }
    mousePointer_ = pointer;
}

} // namespace zelvo
