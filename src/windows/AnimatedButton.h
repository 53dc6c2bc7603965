#pragma once

#include "windows/CommandButton.h"
#include "windows/Shape.h"

namespace zelvo {

// The animated push button of a tool window, which draws its raised frame itself: the button,
// the lines along its light edges (1, 2), its focus lines (3, 4), its shadow edges (5, 6) and
// the rectangle around it, all of them controls of the window.
struct AnimatedButtonParts {
    CommandButton& Button;
    Line& Line1;
    Line& Line2;
    Line& Line3;
    Line& Line4;
    Line& Line5;
    Line& Line6;
    Shape& Frame;
};

// With the focus, the focus lines show and the shadow edges grow to 2 pixels.
void ShowFocus(const AnimatedButtonParts& parts, bool focused);
// Pressed, the frame turns grey and the light edges take the button face's colour; released,
// the frame takes the window background's and the light edges turn grey.
void PaintPressed(const AnimatedButtonParts& parts, bool pressed);
// A press sinks the button 10 twips right and down; the release brings it back.
void Press(const AnimatedButtonParts& parts);
void Release(const AnimatedButtonParts& parts);

} // namespace zelvo
