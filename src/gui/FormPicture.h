#pragma once

#include <QImage>

namespace zelvo {
class clsModule;
}

namespace zelvo::gui {

// The picture of a form module's window as the form designer shows it: the window's frame, its
// caption bar and menu bar, and its control tree at its own geometry (15 twips to a pixel at
// scale 1), each standard control drawn as the desktop of the time drew it. A class module, or a
// module that holds no form, raises 1003; a scale that is no positive number raises invalid
// argument (5). Needs the application object of a Qt GUI (QGuiApplication), for its fonts.
QImage DrawForm(const clsModule& form, double scale);

} // namespace zelvo::gui
