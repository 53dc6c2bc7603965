#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

#include "gui/FormPictureControls.h"
#include "gui/FormPictureStyle.h"

namespace zelvo {
class clsControl;
}

// What the drawings of every kind of control on a form's picture share.
namespace zelvo::gui::picture {

// What one drawing of a control works with.
struct Part {
    const clsControl& Control;
    QRect Area;
    const QFont& Font;
    const Scale& Zoom;
};

// Draws one kind of control; answers where its children go.
using DrawFunction = Inside (*)(QPainter& painter, const Part& part);

bool Enabled(const clsControl& control);
// The control's BackColor, else the system colour `missing`.
QColor BackColour(const Part& part, int missing);
// A caption's style: the flags, the control's ForeColor (else the system colour), enabled or not.
CaptionStyle StyleOf(const Part& part, int flags, int foreColour, bool mnemonic = true);
// Qt's horizontal alignment for the Alignment property: left, right, centre.
int AlignmentOf(const clsControl& control);
QRect Centred(const QRect& in, const QSize& size);
// Children placed from the area's corner and clipped by it.
Inside Within(const QRect& area);

} // namespace zelvo::gui::picture
