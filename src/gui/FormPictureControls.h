#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>

#include "gui/FormPictureStyle.h"

class QPainter;

namespace zelvo {
class clsControl;
}

// How each kind of control looks on a form's picture: the standard controls as the desktop of the
// time drew them, a control invisible at run time as a small labelled icon, and any other as a
// box labelled with its name and type.
namespace zelvo::gui::picture {

// Where a control's children go: the point their Left and Top count from, and the area that
// clips them.
struct Inside {
    QPoint Origin;
    QRect Clip;
};

// Labels, images, shapes and lines are drawn on their container's surface, beneath every control
// that has a window of its own.
bool IsGraphical(const clsControl& control);

// Draws the control, placed from its container's origin, in its font; answers where its children
// go.
Inside DrawControl(QPainter& painter, const clsControl& control, QPoint origin, const QFont& font,
                   const Scale& scale);

} // namespace zelvo::gui::picture
