/*
 * Turns a control's properties into the colours, caption style and alignment that its drawing
 * needs, and works out the rectangles for centred content and for children.
 */
#include "gui/FormPicturePart.h"

#include "model/clsControl.h"

namespace zelvo::gui::picture {

bool Enabled(const clsControl& control) {
    // -1 stands for True, so a control that does not give Enabled counts as enabled.
    return Number(control, "Enabled", -1) != 0;
}

QColor BackColour(const Part& part, int missing) {
    return Colour(part.Control, "BackColor", SystemColour(missing));
}

CaptionStyle StyleOf(const Part& part, int flags, int foreColour, bool mnemonic) {
    return {flags, Colour(part.Control, "ForeColor", SystemColour(foreColour)),
            Enabled(part.Control), mnemonic};
}

int AlignmentOf(const clsControl& control) {
    switch (static_cast<int>(Number(control, "Alignment"))) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

QRect Centred(const QRect& in, const QSize& size) {
    QRect centred(QPoint(), size);
    // A size 4 wide in an area from 0 to 9 lands on 3 to 6; a size larger than the area sticks out
    // on both sides.
    centred.moveCenter(in.center());
    return centred;
}

Inside Within(const QRect& area) {
    return {area.topLeft(), area};
}

} // namespace zelvo::gui::picture
