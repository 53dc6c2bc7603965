#pragma once

#include <cstdint>

#include "windows/Window.h"

namespace zelvo {

// Sets a window's own mouse pointer (not the screen's) for as long as it lives and then puts the
// previous one back, on every way out of an operation, an error included.
class WindowPointerScope {
public:
    WindowPointerScope(Window& On, std::int16_t Pointer)
        : window_(On), previous_(On.MousePointer()) {
        On.MousePointer(Pointer);
    }
    WindowPointerScope(const WindowPointerScope&) = delete;
    WindowPointerScope& operator=(const WindowPointerScope&) = delete;
    // The previous pointer was a valid one, so putting it back cannot fail.
    ~WindowPointerScope() { window_.MousePointer(previous_); }

private:
    Window& window_;
    std::int16_t previous_;
};

} // namespace zelvo
