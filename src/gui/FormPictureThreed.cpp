/*
 * Draws a bevelled panel and a ribbon button from the properties of their control. The panel is
 * built from the outside in, each step working in the rectangle the step before it left, so the
 * order of the calls decides where the inner bevel and the caption land.
 */
#include "gui/FormPictureThreed.h"

#include <QPainter>
#include <array>

#include "model/clsControl.h"

namespace zelvo::gui::picture {

namespace {

// The values are the numbers the bevel properties hold, so a property cast to int compares with
// them directly.
enum Bevel { None = 0, Inset = 1, Raised = 2 };

// Any number other than None and Raised is drawn as inset.
QRect DrawPanelBevel(QPainter& painter, const QRect& area, int bevel, int width) {
    return bevel == None ? area : DrawBevel(painter, area, bevel == Raised, width);
}

// Alignment 0 to 8: left, right and centre, each top, middle and bottom.
int PanelAlignment(const clsControl& panel) {
    constexpr std::array<int, 3> Across = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    constexpr std::array<int, 3> Down = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // The default 7 gives 7 / 3 = 2, centre, and 7 % 3 = 1, middle. Numbers outside the range are
    // centred both ways, which also keeps at() from throwing.
    const int alignment = static_cast<int>(Number(panel, "Alignment", 7));
    if (alignment < 0 || alignment > 8) {
        return Qt::AlignCenter;
    }
    return Across.at(static_cast<std::size_t>(alignment / 3)) |
           Down.at(static_cast<std::size_t>(alignment % 3));
}

} // namespace

Inside DrawPanel(QPainter& painter, const Part& part) {
    painter.fillRect(part.Area, BackColour(part, system::ButtonFace));
    // Dots answers at least 1, so a BevelWidth of 0 still gives a visible bevel.
    const int width = part.Zoom.Dots(static_cast<int>(Number(part.Control, "BevelWidth", 1)));
    const QRect outer = DrawPanelBevel(
        painter, part.Area, static_cast<int>(Number(part.Control, "BevelOuter", Raised)), width);
    const int border =
        part.Zoom.Magnified(static_cast<int>(Number(part.Control, "BorderWidth", 3)));
    const QRect inner =
        DrawPanelBevel(painter, outer.adjusted(border, border, -border, -border),
                       static_cast<int>(Number(part.Control, "BevelInner", None)), width);
    DrawCaption(painter, inner, Text(part.Control, "Caption"),
                StyleOf(part, PanelAlignment(part.Control) | Qt::TextWordWrap, system::ButtonText),
                part.Zoom);
    // Answers the area within the outer bevel; the border gap and the inner bevel lie inside it.
    return {part.Area.topLeft(), outer};
}

Inside DrawRibbon(QPainter& painter, const Part& part) {
    painter.fillRect(part.Area, BackColour(part, system::ButtonFace));
    // Any value but 0 counts as pressed, which covers True stored as -1; a missing Value reads as
    // 0 and leaves the button raised.
    const bool pressed = Number(part.Control, "Value") != 0;
    DrawEdge(painter, part.Area, pressed ? Edge::Sunken : Edge::Button, part.Zoom);
    return Within(part.Area);
}

} // namespace zelvo::gui::picture
