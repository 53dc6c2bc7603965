/*
 * Changes the look of a drawn button by setting properties of the window controls it consists of.
 * The parts are references, so the controls change even through a const AnimatedButtonParts.
 */
#include "windows/AnimatedButton.h"

#include <cstdint>

#include "windows/Colors.h"

namespace zelvo {

namespace {

// How far the button sinks while it is pressed.
constexpr std::int32_t PressOffset = 10;

// Moves relative to the current position and remembers no earlier one, so each Press needs exactly
// one Release: Left 100 becomes 110, then 100 again.
void MoveBy(CommandButton& button, std::int32_t offset) {
    button.Move(button.Left + offset, button.Top + offset);
}

} // namespace

void ShowFocus(const AnimatedButtonParts& parts, bool focused) {
    parts.Line3.Visible = focused;
    parts.Line4.Visible = focused;
    const std::int16_t width = focused ? 2 : 1;
    parts.Line5.BorderWidth(width);
    parts.Line6.BorderWidth(width);
}

void PaintPressed(const AnimatedButtonParts& parts, bool pressed) {
    parts.Frame.BorderColor = pressed ? color::Grey : color::WindowBackground;
    const std::int32_t edge = pressed ? color::ButtonFace : color::Grey;
    parts.Line1.BorderColor = edge;
    parts.Line2.BorderColor = edge;
}

void Press(const AnimatedButtonParts& parts) {
    PaintPressed(parts, true);
    MoveBy(parts.Button, PressOffset);
}

void Release(const AnimatedButtonParts& parts) {
    PaintPressed(parts, false);
    MoveBy(parts.Button, -PressOffset);
}

} // namespace zelvo
