#pragma once

#include "gui/FormPicturePart.h"

class QPainter;

// The 3D controls that came with the environment (Threed): those of their own look. Their button,
// frame, check box and option button are drawn as the standard ones.
namespace zelvo::gui::picture {

// A panel: an outer and an inner bevel (BevelOuter, BevelInner: 0 none, 1 inset, 2 raised) each
// BevelWidth wide, BorderWidth apart, and its caption placed by Alignment (0 to 8: left, right
// or centre, each at the top, middle or bottom).
Inside DrawPanel(QPainter& painter, const Part& part);
// A ribbon button: raised, or pressed in while its Value is True.
Inside DrawRibbon(QPainter& painter, const Part& part);

} // namespace zelvo::gui::picture
