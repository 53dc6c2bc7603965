#pragma once

#include <cstdint>
#include <string>

namespace zelvo {

// A command button, and the animated push button that draws itself as one. Place and size in
// twips.
struct CommandButton {
    std::string Caption;
    bool Enabled = true;
    bool Visible = true;
    // Enter presses the window's Default button, Escape its Cancel button.
    bool Default = false;
    bool Cancel = false;
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    void Move(std::int32_t left, std::int32_t top) {
        Left = left;
        Top = top;
    }
    void Move(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
        Move(left, top);
        Width = width;
        Height = height;
    }
};

} // namespace zelvo
