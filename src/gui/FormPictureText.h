#pragma once

#include <QFont>
#include <QRawFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

#include "gui/FormPictureStyle.h"

class QPainter;

// Captions on a form's picture. The desktop's own font is drawn from its bitmap strikes, pixel
// for pixel and magnified by the picture's scale, as a magnified screen of the time showed it;
// bold is the strike overstruck one pixel to the right, each character a pixel wider, and italic
// its rows slanted a pixel to the right every second row up from the baseline, as the desktop made
// them of a bitmap font. Any other font is drawn by Qt at the scaled size.
namespace zelvo::gui::picture {

// The font of that family and size for the picture: for the desktop's font the strike nearest
// the size, unscaled; for any other the size in pixels at the picture's scale.
QFont PictureFont(const QString& family, double points, const Scale& scale);

// Sizes of captions in a picture's font, in the picture's pixels.
class TextMetrics {
public:
    TextMetrics(const QFont& font, const Scale& scale);

    // The width of one line; "&" marks an access key, as a caption shows it.
    int Width(const QString& caption) const;
    int LineHeight() const;
    // The caption, cut with "..." at its end to fit the width.
    QString Elided(const QString& caption, int width) const;
    // The size the caption's lines take: broken at their line ends, and with `wrapWidth` also
    // between words to fit that width; as wide as the widest line.
    QSize Extent(const QString& caption, std::optional<int> wrapWidth) const;

private:
    QFont font_;
    Scale scale_;
    QRawFont strike_; // valid when the font is drawn from its strike
};

// Whether the picture draws the font from its strikes: the desktop's font, with its file and its
// table at hand.
bool DrawnFromStrike(const QFont& font);

// Draws the text in the area with Qt's alignment and wrapping flags, in the pen's colour.
void DrawText(QPainter& painter, const QRect& area, int flags, const QString& text,
              const Scale& scale);

} // namespace zelvo::gui::picture
