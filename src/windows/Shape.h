#pragma once

#include <cstdint>

#include "windows/Colors.h"

namespace zelvo {

// A drawn rectangle or line: the windows use both alike, for their visibility and border.
class Shape {
public:
    static constexpr std::int16_t MaxBorderWidth = 8192;

    bool Visible = true;
    std::int32_t BorderColor = color::WindowText;

    // In pixels, 1 to MaxBorderWidth; any other width raises invalid property value (380).
    std::int16_t BorderWidth() const { return borderWidth_; }
    void BorderWidth(std::int16_t width);

private:
    std::int16_t borderWidth_ = 1;
};

using Line = Shape;

} // namespace zelvo
