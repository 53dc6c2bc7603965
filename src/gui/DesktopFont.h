#pragma once

#include <QFont>
#include <QRawFont>

namespace zelvo::gui {

// The desktop's own font, "MS Sans Serif", from the free font made to its metrics: bitmap strikes
// of a few heights, which the windows and the pictures draw pixel for pixel. Its file is loaded
// once per process (the application object of a Qt GUI must exist); where it is missing, the
// machine's font of that name, or Qt's stand-in for it, is drawn instead.
namespace desktop_font {

// Whether the font's file could be loaded.
bool Loaded();
// The strike `pixels` high (one that the font has), for drawing it pixel for pixel.
QRawFont Strike(int pixels);
// The tool windows' font: 8.25 points at 96 dots per inch, the 13-pixel strike.
QFont WindowFont();

} // namespace desktop_font

} // namespace zelvo::gui
