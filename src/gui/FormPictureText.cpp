/*
 * Measures, wraps and draws captions by one of two routes that DrawnFromStrike chooses: the
 * desktop's bitmap strike or Qt's own text drawing. The strike route does its layout in unscaled
 * pixels and magnifies only at the end, and TextMetrics and DrawText share Strike and LinesOf, so
 * measured sizes agree with what is drawn. Fonts should come from PictureFont, since the strike is
 * looked up by the font's pixel size. DrawText takes font and colour from the painter, so both
 * must be set before the call.
 */
#include "gui/FormPictureText.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "gui/Ansi.h"
#include "gui/DesktopFont.h"
#include "platform/PeriodFont.h"

namespace zelvo::gui::picture {

namespace {

constexpr double TwipsPerPoint = 20.0;
// Upper limit for fonts that Qt draws; a strike is chosen by StrikeFor without this limit.
constexpr double MaxPoints = 200.0;
const QString Ellipsis = QStringLiteral("...");

bool IsDesktopFamily(const QString& family) {
    return family.compare(FromAnsi(PeriodFont::Family), Qt::CaseInsensitive) == 0;
}

// A caption's text without its access-key marks ("&&" is one "&"), and the position of the
// character that shows the key (-1: none).
struct Plain {
    QString Text;
    // An index into Text, with the marks already gone, not into the original caption.
    qsizetype Key = -1;
};

// Only the first marked character becomes the key, and a lone "&" at the very end stays as text.
// "&Save && E&xit" gives "Save & Exit" with Key 0: the later mark before "x" is dropped without
// moving the key.
Plain WithoutMnemonic(const QString& caption) {
    Plain plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != u'&' && plain.Key < 0) {
                plain.Key = plain.Text.size();
            }
        }
        plain.Text += caption[i];
    }
    return plain;
}

// One strike and how the font asks it to be drawn.
class Strike {
public:
    Strike(QRawFont raw, bool bold) : raw_(std::move(raw)), bold_(bold) {}
    // Needs a font sized in pixels; QFont::pixelSize() is -1 for one sized in points.
    explicit Strike(const QFont& font)
        : Strike(desktop_font::Strike(font.pixelSize()), font.bold()) {}

    // The pen position before each character and after the last.
    std::vector<int> Positions(const QString& text) const {
        const QList<quint32> glyphs = raw_.glyphIndexesForString(text);
        const QList<QPointF> advances = raw_.advancesForGlyphIndexes(glyphs);
        // Starting with 0 gives one entry more than there are glyphs, so an empty text has width 0
        // and back() is valid. Each advance is rounded before it is added, which keeps every glyph
        // on a whole pixel: bold advances of 6 and 5 give 0, 7, 13.
        std::vector<int> positions{0};
        for (const QPointF& advance : advances) {
            positions.push_back(positions.back() + static_cast<int>(std::lround(advance.x())) +
                                (bold_ ? 1 : 0));
        }
        return positions;
    }
    int Width(const QString& text) const { return Positions(text).back(); }
    int Height() const { return static_cast<int>(std::lround(raw_.ascent() + raw_.descent())); }
    int Ascent() const { return static_cast<int>(std::lround(raw_.ascent())); }

    void Draw(QPainter& painter, QPoint baseline, const QString& text) const {
        const std::vector<int> positions = Positions(text);
        QGlyphRun run;
        run.setRawFont(raw_);
        run.setGlyphIndexes(raw_.glyphIndexesForString(text));
        QList<QPointF> points;
        // The last position is the end of the text and belongs to no glyph, so it is left out.
        for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
            points.append(QPointF(positions[i], 0));
        }
        run.setPositions(points);
        painter.drawGlyphRun(baseline, run);
        // The second pass fills the extra pixel that Positions added to each advance.
        if (bold_) {
            painter.drawGlyphRun(baseline + QPoint(1, 0), run);
        }
    }

private:
    QRawFont raw_;
    bool bold_;
};

// The lines of a text as the desktop broke them: at line ends, and with word wrapping at the
// last blank that lets a line fit (a word wider than the width stands alone).
QStringList LinesOf(const QString& text, const Strike& strike, int width, bool wrap) {
    // "\r\n" is joined first, otherwise the split would see two line ends and add an empty line.
    // An empty text still gives one empty line, so it takes up a line's height.
    QStringList lines;
    for (const QString& paragraph :
         QString(text).replace("\r\n", "\n").split(QRegularExpression("[\r\n]"))) {
        if (!wrap) {
            lines.append(paragraph);
            continue;
        }
        QString line;
        for (const QString& word : paragraph.split(u' ')) {
            // The blank at a break goes into neither line. With words 12 wide, blanks 4 and a
            // width of 30, "aa bb" takes 28 and stays together, while adding "cc" would take 44,
            // so "cc" starts the next line.
            const QString longer = line.isEmpty() ? word : line + u' ' + word;
            if (!line.isEmpty() && strike.Width(longer) > width) {
                lines.append(line);
                line = word;
            } else {
                line = longer;
            }
        }
        lines.append(line);
    }
    return lines;
}

// Where a line or a block of lines starts in the room it has, by the alignment flags.
int AlignedStart(int flags, int room, int used, Qt::AlignmentFlag centre, Qt::AlignmentFlag end) {
    // The end flag wins over the centre flag, and with neither the text starts at 0. The result is
    // negative when the text is larger than the room: 60 in 50 starts at -5 centred, or at -10
    // aligned to the end.
    if ((flags & end) != 0) {
        return room - used;
    }
    return (flags & centre) != 0 ? (room - used) / 2 : 0;
}

// Italic: each row moved right a pixel for every second row above its line's baseline (left
// below it), rows outside the lines left as they are.
QImage Slanted(const QImage& upright, int firstTop, int lines, int lineHeight, int ascent) {
    QImage slanted(upright.size(), upright.format());
    slanted.fill(Qt::transparent);
    QPainter painter(&slanted);
    for (int y = 0; y < upright.height(); ++y) {
        const int line = (y - firstTop) / lineHeight;
        // The test against firstTop is needed because integer division rounds towards zero, which
        // would count rows just above the first line as part of it.
        const bool inLine = y >= firstTop && line < lines;
        // With an ascent of 11 the top row of a line moves 5 pixels right, and the baseline row
        // stays in place. So does the row below it, as -1 / 2 is 0, which leaves an underline
        // unmoved.
        const int shift = inLine ? (firstTop + line * lineHeight + ascent - y) / 2 : 0;
        painter.drawImage(QPoint(shift, y), upright, QRect(0, y, upright.width(), 1));
    }
    return slanted;
}

// The caption drawn at the strike's own pixels into an image of the area's size at scale 1.
QImage StrikeImage(const QSize& size, int flags, const QString& caption, const QFont& font,
                   const QColor& colour) {
    // An area without width or height would give a null image, which cannot be painted on. The
    // transparent fill clears the uninitialised pixels and lets the form show through around the
    // glyphs.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const Strike strike(font);
    const bool mnemonic = (flags & Qt::TextShowMnemonic) != 0;
    // Without the mnemonic flag each "&" is ordinary text and no key is underlined.
    const Plain plain = mnemonic ? WithoutMnemonic(caption) : Plain{caption, -1};
    const QStringList lines =
        LinesOf(plain.Text, strike, size.width(), (flags & Qt::TextWordWrap) != 0);
    const int lineHeight = strike.Height();
    const int firstTop =
        AlignedStart(flags, size.height(), static_cast<int>(lines.size()) * lineHeight,
                     Qt::AlignVCenter, Qt::AlignBottom);
    int top = firstTop;
    QPainter painter(&image);
    painter.setPen(colour);
    qsizetype keyLeft = plain.Key;
    for (const QString& line : lines) {
        const std::vector<int> positions = strike.Positions(line);
        const int left =
            AlignedStart(flags, size.width(), positions.back(), Qt::AlignHCenter, Qt::AlignRight);
        const QPoint baseline(left, top + strike.Ascent());
        strike.Draw(painter, baseline, line);
        // Draws a rule one pixel high from one pen position to another, so it also covers the
        // pixel that bold adds.
        const auto underline = [&](qsizetype from, qsizetype to, int y) {
            painter.fillRect(QRect(left + positions[static_cast<std::size_t>(from)], y,
                                   positions[static_cast<std::size_t>(to)] -
                                       positions[static_cast<std::size_t>(from)],
                                   1),
                             colour);
        };
        if (font.underline()) {
            underline(0, line.size(), baseline.y() + 1);
        }
        if (font.strikeOut()) {
            underline(0, line.size(), baseline.y() - strike.Ascent() / 3);
        }
        if (keyLeft >= 0 && keyLeft < line.size()) {
            underline(keyLeft, keyLeft + 1, baseline.y() + 1);
        }
        // Makes the key's index relative to the next line; the 1 stands for the blank or line end
        // between them. "Open &file" has its key at 5, and broken after "Open" that becomes 5 - (4
        // + 1) = 0, the "f". Once the key's line is past, the index is negative and nothing more
        // is underlined.
        keyLeft -= line.size() + 1;
        top += lineHeight;
    }
    // Painting must end before the image is read by Slanted or handed back. Slanting comes last so
    // that the rules lean with the text.
    painter.end();
    return font.italic() ? Slanted(image, firstTop, static_cast<int>(lines.size()), lineHeight,
                                   strike.Ascent())
                         : image;
}

} // namespace

// PictureFont dereferences Shipped() on the strength of this test, so the null check must stay
// part of it.
bool DrawnFromStrike(const QFont& font) {
    return IsDesktopFamily(font.family()) && PeriodFont::Shipped() != nullptr &&
           desktop_font::Loaded();
}

QFont PictureFont(const QString& family, double points, const Scale& scale) {
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    // The desktop of the time drew its text without smoothing, a pixel on or off.
    font.setStyleStrategy(QFont::NoAntialias);
    if (DrawnFromStrike(font)) {
        // Left unscaled because DrawText magnifies the finished image; scaling here as well would
        // apply the scale twice.
        font.setPixelSize(PeriodFont::Shipped()->StrikeFor(points).Pixels);
        return font;
    }
    // For example, 8 points at scale 1.5 are 160 twips, or 16 pixels. The lower bound of 1 is
    // there because Qt refuses a pixel size of 0.
    font.setPixelSize(
        std::max(1, scale.Pixels(std::clamp(points, 1.0, MaxPoints) * TwipsPerPoint)));
    return font;
}

// A default QRawFont is invalid, and that is how the other methods know to measure with Qt
// instead.
TextMetrics::TextMetrics(const QFont& font, const Scale& scale)
    : font_(font), scale_(scale),
      strike_(DrawnFromStrike(font) ? desktop_font::Strike(font.pixelSize()) : QRawFont()) {}

int TextMetrics::Width(const QString& caption) const {
    if (strike_.isValid()) {
        return scale_.Magnified(Strike(strike_, font_.bold()).Width(WithoutMnemonic(caption).Text));
    }
    return QFontMetrics(font_).boundingRect(QRect(), Qt::TextShowMnemonic, caption).width();
}

int TextMetrics::LineHeight() const {
    return strike_.isValid() ? scale_.Magnified(Strike(strike_, font_.bold()).Height())
                             : QFontMetrics(font_).height();
}

QString TextMetrics::Elided(const QString& caption, int width) const {
    if (!strike_.isValid()) {
        return QFontMetrics(font_).elidedText(caption, Qt::ElideRight, width);
    }
    if (Width(caption) <= width) {
        return caption;
    }
    QString cut = caption;
    // Characters are cut from the raw caption, so access-key marks before the cut survive in the
    // result. If not even the dots fit, they are returned alone and exceed the width.
    while (!cut.isEmpty() && Width(cut + Ellipsis) > width) {
        cut.chop(1);
    }
    return cut + Ellipsis;
}

QSize TextMetrics::Extent(const QString& caption, std::optional<int> wrapWidth) const {
    if (!strike_.isValid()) {
        const int flags = Qt::TextShowMnemonic | (wrapWidth ? Qt::TextWordWrap : 0);
        const QRect room(0, 0, wrapWidth.value_or(0), 0);
        return QFontMetrics(font_).boundingRect(room, flags, caption).size();
    }
    const Strike strike(strike_, font_.bold());
    // The wrap width is brought back to scale 1 because the strike's widths are unscaled; the
    // lines then break where DrawText breaks them for the same width.
    const QStringList lines =
        LinesOf(WithoutMnemonic(caption).Text, strike, scale_.Unmagnified(wrapWidth.value_or(0)),
                wrapWidth.has_value());
    int widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, strike.Width(line));
    }
    return {scale_.Magnified(widest),
            scale_.Magnified(static_cast<int>(lines.size()) * strike.Height())};
}

void DrawText(QPainter& painter, const QRect& area, int flags, const QString& text,
              const Scale& scale) {
    if (!DrawnFromStrike(painter.font())) {
        painter.drawText(area, flags, text);
        return;
    }
    // Rounding up can make the magnified image larger than the area: 101 pixels at scale 2 become
    // 51, then 102. The clip below cuts off the excess, and intersecting keeps any clip the caller
    // had set.
    const QSize unscaled(scale.Unmagnified(area.width()), scale.Unmagnified(area.height()));
    const QImage image = StrikeImage(unscaled, flags, text, painter.font(), painter.pen().color());
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    // Smoothing would blur the enlarged pixels, which should stay hard-edged blocks.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(area.topLeft(),
                            QSize(scale.Magnified(image.width()), scale.Magnified(image.height()))),
                      image);
    painter.restore();
}

} // namespace zelvo::gui::picture
