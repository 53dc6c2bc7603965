/*
 * Draws six common controls of a form picture: list view, tree view, toolbar, status bar, progress
 * bar and slider. Each drawing function gets its control, area, font and zoom in one Part, paints
 * the background and edge first, then the contents over them. Measures in design pixels go through
 * Zoom.Dots, those the form gives in twips through Zoom.Pixels. Nothing is kept between calls, and
 * each answers Within of its whole area, borders included. The table of kinds in
 * FormPictureControls.cpp holds these functions as pointers.
 */
#include "gui/FormPictureCommonControls.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "gui/FormPictureText.h"
#include "model/clsControl.h"

namespace zelvo::gui::picture {

namespace {

// In pixels at scale 1.
constexpr int HeaderHeight = 17;
constexpr int NodeIndent = 19;
constexpr int ToolbarGap = 8;
constexpr int ThumbLength = 11;
constexpr int TickLength = 3;
// In twips, where the form leaves them out.
constexpr double PanelWidth = 1440;
constexpr double ButtonWidth = 345;
constexpr double ButtonHeight = 330;
// Ticks closer than this many pixels are not drawn one by one.
constexpr int MaxTicks = 200;

// Where a value stands between Min and Max, from 0 to 1.
double Fraction(const clsControl& control, double defaultMax) {
    const double min = Number(control, "Min");
    const double max = Number(control, "Max", defaultMax);
    // A range that is empty or reversed answers 0, which also keeps the division from a zero
    // divisor. Min 0, Max 100 and Value 25 give 0.25; a Value outside the range is held to its
    // nearer end.
    return max > min ? std::clamp((Number(control, "Value") - min) / (max - min), 0.0, 1.0) : 0;
}

// The width of a listed item (Object.Width in newer forms), in twips.
double ItemWidth(const clsControl& item, double missing) {
    // Object.Width wins over Width, and `missing` counts only where the item has neither.
    return Number(item, "Object.Width", Number(item, "Width", missing));
}

void DrawLeftCaption(QPainter& painter, const QRect& area, const QString& caption,
                     const Part& part) {
    const int margin = part.Zoom.Dots(3);
    // The last argument of StyleOf is false because texts of items carry no mnemonics, unlike a
    // button's caption.
    DrawCaption(painter, area.adjusted(margin, 0, -margin, 0), caption,
                StyleOf(part, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        system::ButtonText, false),
                part.Zoom);
}

QRect DrawWhiteBox(QPainter& painter, const Part& part) {
    // The fill covers the whole area, so it must come before the edge, which is drawn over its
    // rim.
    painter.fillRect(part.Area, BackColour(part, system::Window));
    return DrawEdge(painter, part.Area, Edge::Sunken, part.Zoom);
}

} // namespace

Inside DrawListView(QPainter& painter, const Part& part) {
    const QRect inside = DrawWhiteBox(painter, part);
    constexpr int ReportView = 3;
    // Other views show just the empty box. Leaving here, before the save below, keeps save and
    // restore paired.
    if (Number(part.Control, "View") != ReportView) {
        return Within(part.Area);
    }
    painter.save();
    // Columns may be wider together than the list; the clip cuts them at its edge. Intersecting
    // keeps a clip already set on the painter, and the restore below lifts this one again for what
    // is drawn next.
    painter.setClipRect(inside, Qt::IntersectClip);
    int left = inside.left();
    const int height = part.Zoom.Dots(HeaderHeight);
    for (const clsControl* header : GroupItems(part.Control, "ColumnHeaders")) {
        const QRect button(left, inside.top(), part.Zoom.Pixels(ItemWidth(*header, PanelWidth)),
                           height);
        DrawLeftCaption(painter, DrawButtonFace(painter, button, part.Zoom), Text(*header, "Text"),
                        part);
        // QRect::right() is the last pixel inside, so the next column starts one further: a button
        // at 2 that is 96 wide ends at 97, and the next begins at 98.
        left = button.right() + 1;
    }
    // The header runs on as an empty button to the list's right edge.
    if (left <= inside.right()) {
        DrawButtonFace(painter, QRect(left, inside.top(), inside.right() - left + 1, height),
                       part.Zoom);
    }
    painter.restore();
    return Within(part.Area);
}

Inside DrawTreeView(QPainter& painter, const Part& part) {
    const QRect inside = DrawWhiteBox(painter, part);
    const int line = TextMetrics(part.Font, part.Zoom).LineHeight() + part.Zoom.Dots(3);
    const int indent = part.Zoom.Dots(NodeIndent);
    painter.save();
    painter.setClipRect(inside, Qt::IntersectClip);
    for (int level = 0; level < 3; ++level) {
        // Each node stands one line lower and one indent further right than the one before, as its
        // child. The node keeps the full inside width in spite of the shift; the clip cuts what
        // runs over.
        const QRect node(inside.left() + part.Zoom.Dots(3) + level * indent,
                         inside.top() + part.Zoom.Dots(2) + level * line, inside.width(), line);
        DrawCaption(painter, node, QStringLiteral("Sample Node"),
                    StyleOf(part, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                            system::WindowText, false),
                    part.Zoom);
    }
    painter.restore();
    return Within(part.Area);
}

Inside DrawToolbar(QPainter& painter, const Part& part) {
    painter.fillRect(part.Area, BackColour(part, system::ButtonFace));
    const QRect band = DrawBevel(painter, part.Area, true, part.Zoom.Dots(1));
    // One size serves all buttons, read from the toolbar and not from each button. The defaults
    // come to 23 by 22 pixels at scale 1.
    const QSize button(part.Zoom.Pixels(Number(part.Control, "ButtonWidth", ButtonWidth)),
                       part.Zoom.Pixels(Number(part.Control, "ButtonHeight", ButtonHeight)));
    int left = band.left() + part.Zoom.Dots(2);
    constexpr int Separator = 3;
    constexpr int Placeholder = 4;
    for (const clsControl* item : GroupItems(part.Control, "Buttons")) {
        const int style = static_cast<int>(Number(*item, "Style"));
        // Both kinds leave the same fixed gap; a width given for a placeholder is not read.
        if (style == Separator || style == Placeholder) {
            left += part.Zoom.Dots(ToolbarGap);
            continue;
        }
        const QRect face = DrawButtonFace(
            painter, QRect(QPoint(left, band.top() + part.Zoom.Dots(1)), button), part.Zoom);
        DrawCaption(painter, face, Text(*item, "Caption"),
                    StyleOf(part, Qt::AlignCenter | Qt::TextSingleLine, system::ButtonText),
                    part.Zoom);
        left += button.width();
    }
    return Within(part.Area);
}

Inside DrawStatusBar(QPainter& painter, const Part& part) {
    painter.fillRect(part.Area, BackColour(part, system::ButtonFace));
    const int dot = part.Zoom.Dots(1);
    const QRect band = part.Area.adjusted(0, 2 * dot, 0, 0);
    constexpr int Simple = 1;
    // In simple style the Panels group is not read at all.
    if (Number(part.Control, "Style") == Simple) {
        DrawLeftCaption(painter, DrawBevel(painter, band, false, dot),
                        Text(part.Control, "SimpleText"), part);
        return Within(part.Area);
    }
    int left = band.left();
    constexpr int NoBevel = 0;
    constexpr int RaisedBevel = 2;
    for (const clsControl* panel : GroupItems(part.Control, "Panels")) {
        const QRect area(left, band.top(), part.Zoom.Pixels(ItemWidth(*panel, PanelWidth)),
                         band.height());
        const int bevel = static_cast<int>(Number(*panel, "Bevel", 1));
        // A Bevel that is neither 0 nor 2 is drawn sunken, as is a panel that leaves it out.
        // Without a bevel the caption gets the panel's whole area.
        const QRect inside =
            bevel == NoBevel ? area : DrawBevel(painter, area, bevel == RaisedBevel, dot);
        DrawLeftCaption(painter, inside, Text(*panel, "Text"), part);
        left = area.right() + 1 + 2 * dot;
    }
    return Within(part.Area);
}

Inside DrawProgressBar(QPainter& painter, const Part& part) {
    painter.fillRect(part.Area, BackColour(part, system::ButtonFace));
    const QRect inside =
        DrawBevel(painter, part.Area, false, part.Zoom.Dots(1))
            .adjusted(part.Zoom.Dots(1), part.Zoom.Dots(1), -part.Zoom.Dots(1), -part.Zoom.Dots(1));
    const int filled = static_cast<int>(std::lround(Fraction(part.Control, 100) * inside.width()));
    // Blocks two thirds as wide as the bar is high, a dot apart.
    const int block = std::max(1, inside.height() * 2 / 3);
    const int gap = part.Zoom.Dots(2);
    // With blocks 8 wide, gaps of 2 and 25 pixels filled, blocks start at 0, 10 and 20, the last
    // trimmed to 5. A block is at least 1 wide, so x advances even in a very low bar.
    for (int x = 0; x < filled; x += block + gap) {
        painter.fillRect(
            QRect(inside.left() + x, inside.top(), std::min(block, filled - x), inside.height()),
            Colour(part.Control, "ForeColor", SystemColour(system::ActiveCaption)));
    }
    return Within(part.Area);
}

Inside DrawSlider(QPainter& painter, const Part& part) {
    painter.fillRect(part.Area, BackColour(part, system::ButtonFace));
    const bool vertical = Number(part.Control, "Orientation") != 0;
    // Lay the slider out lying down; a vertical one is the same turned.
    const QRect area = vertical ? part.Area.transposed() : part.Area;
    const int margin = part.Zoom.Dots(ThumbLength);
    const int channelTop = area.top() + part.Zoom.Dots(8);
    // Half a thumb stays free at each end of the channel, so that the thumb, centred on its value,
    // does not leave the area at Min or Max.
    const QRect channel(area.left() + margin / 2, channelTop, area.width() - margin,
                        part.Zoom.Dots(4));
    // The default Max of 10 must match the one read for the ticks below, or thumb and ticks would
    // use different scales.
    const double fraction = Fraction(part.Control, 10);
    // In an area 129 wide the channel starts at 5 and is 118 wide; halfway, the thumb starts at 5
    // + 59 - 5 = 59 and covers 59 to 69, the middle of the area.
    const int thumbLeft =
        channel.left() + static_cast<int>(std::lround(fraction * channel.width())) - margin / 2;
    const QRect thumb(thumbLeft, area.top() + part.Zoom.Dots(2), margin, part.Zoom.Dots(18));
    const double min = Number(part.Control, "Min");
    const double max = Number(part.Control, "Max", 10);
    const double frequency = Number(part.Control, "TickFrequency", 1);
    std::vector<int> ticks;
    // MaxTicks limits the number of steps: 0 to 1000 by 10 gets its ticks, by 1 it gets none. The
    // other two conditions keep the loop moving and the division below from a zero range.
    if (max > min && frequency > 0 && (max - min) / frequency <= MaxTicks) {
        // Steps count from Min, so Max has a tick only where a step lands on it: 0 to 10 by 3
        // gives 0, 3, 6 and 9.
        for (double value = min; value <= max; value += frequency) {
            ticks.push_back(channel.left() + static_cast<int>(std::lround(
                                                 (value - min) / (max - min) * channel.width())));
        }
    }
    // Swaps the offsets from the corner along with the sides: a rectangle 5 right and 8 down, 118
    // by 4, becomes 8 right and 5 down, 4 by 118. Min is thus at the top of a vertical slider.
    const auto turned = [&](const QRect& r) {
        return vertical ? QRect(part.Area.left() + (r.top() - area.top()),
                                part.Area.top() + (r.left() - area.left()), r.height(), r.width())
                        : r;
    };
    DrawBevel(painter, turned(channel), false, part.Zoom.Dots(1));
    const int tickTop = thumb.bottom() + part.Zoom.Dots(2);
    constexpr int NoTicks = 3;
    // Every other style puts its ticks in this one row, below the thumb or, turned, to its right.
    if (Number(part.Control, "TickStyle") != NoTicks) {
        for (const int x : ticks) {
            painter.fillRect(
                turned(QRect(x, tickTop, part.Zoom.Dots(1), part.Zoom.Dots(TickLength))),
                SystemColour(system::WindowText));
        }
    }
    // The thumb comes after the channel, which it has to cover.
    DrawButtonFace(painter, turned(thumb), part.Zoom);
    return Within(part.Area);
}

} // namespace zelvo::gui::picture
