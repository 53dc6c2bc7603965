#include "gui/FormPictureControls.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "gui/Ansi.h"
#include "gui/FormPictureCommonControls.h"
#include "gui/FormPictureGrid.h"
#include "gui/FormPicturePart.h"
#include "gui/FormPictureTabs.h"
#include "gui/FormPictureText.h"
#include "gui/FormPictureThreed.h"
#include "model/clsControl.h"
#include "vbrt/Text.h"

namespace zelvo::gui::picture {

namespace {

enum class Look {
    Frame,
    Label,
    TextBox,
    CommandButton,
    CheckBox,
    OptionButton,
    ListBox,
    ComboBox,
    HScrollBar,
    VScrollBar,
    PictureBox,
    Image,
    Shape,
    Line,
    Data,
    Timer,
    Custom,    // drawn by the kind's own function
    Invisible, // a control of another kind with no size: one that shows only while designing
    Unknown,
};

// A kind of control: its look, and its size where the block leaves it out (the writer omits a
// default value).
struct Kind {
    std::string_view Type;
    Look Shown;
    double Width;
    double Height;
    DrawFunction Draw = nullptr; // a Custom look's
};

constexpr std::array Kinds = {
    Kind{"VB.Frame", Look::Frame, 2415, 1215},
    Kind{"VB.Label", Look::Label, 1215, 255},
    Kind{"VB.TextBox", Look::TextBox, 1215, 285},
    Kind{"VB.CommandButton", Look::CommandButton, 1215, 375},
    Kind{"VB.CheckBox", Look::CheckBox, 1215, 255},
    Kind{"VB.OptionButton", Look::OptionButton, 1215, 255},
    Kind{"VB.ListBox", Look::ListBox, 1215, 840},
    Kind{"VB.FileListBox", Look::ListBox, 1215, 840},
    Kind{"VB.DirListBox", Look::ListBox, 1215, 840},
    Kind{"VB.ComboBox", Look::ComboBox, 1215, 315},
    Kind{"VB.DriveListBox", Look::ComboBox, 1215, 315},
    Kind{"VB.HScrollBar", Look::HScrollBar, 1215, 255},
    Kind{"VB.VScrollBar", Look::VScrollBar, 255, 1215},
    Kind{"VB.PictureBox", Look::PictureBox, 1215, 1215},
    Kind{"VB.Image", Look::Image, 1215, 1215},
    Kind{"VB.Shape", Look::Shape, 1215, 1215},
    Kind{"VB.Line", Look::Line, 0, 0},
    Kind{"VB.Data", Look::Data, 1215, 345},
    Kind{"VB.Timer", Look::Timer, 0, 0},
    // The 3D controls of the time.
    Kind{"Threed.SSCommand", Look::CommandButton, 1215, 375},
    Kind{"Threed.SSFrame", Look::Frame, 2415, 1215},
    Kind{"Threed.SSCheck", Look::CheckBox, 1215, 255},
    Kind{"Threed.SSOption", Look::OptionButton, 1215, 255},
    Kind{"Threed.SSPanel", Look::Custom, 1215, 375, DrawPanel},
    Kind{"Threed.SSRibbon", Look::Custom, 375, 375, DrawRibbon},
    // The grids and the tabbed dialog.
    Kind{"MSGrid.Grid", Look::Custom, 2415, 1215, DrawGrid},
    Kind{"MSFlexGridLib.MSFlexGrid", Look::Custom, 2415, 1215, DrawGrid},
    Kind{"TabDlg.SSTab", Look::Custom, 4815, 2415, DrawTabbedDialog},
    // The common controls, by the library names of both generations.
    Kind{"ComctlLib.ListView", Look::Custom, 2415, 1215, DrawListView},
    Kind{"MSComctlLib.ListView", Look::Custom, 2415, 1215, DrawListView},
    Kind{"ComctlLib.TreeView", Look::Custom, 2415, 1215, DrawTreeView},
    Kind{"MSComctlLib.TreeView", Look::Custom, 2415, 1215, DrawTreeView},
    Kind{"ComctlLib.TabStrip", Look::Custom, 2415, 1215, DrawTabStrip},
    Kind{"MSComctlLib.TabStrip", Look::Custom, 2415, 1215, DrawTabStrip},
    Kind{"ComctlLib.Toolbar", Look::Custom, 4680, 420, DrawToolbar},
    Kind{"MSComctlLib.Toolbar", Look::Custom, 4680, 420, DrawToolbar},
    Kind{"ComctlLib.StatusBar", Look::Custom, 4680, 315, DrawStatusBar},
    Kind{"MSComctlLib.StatusBar", Look::Custom, 4680, 315, DrawStatusBar},
    Kind{"ComctlLib.ProgressBar", Look::Custom, 1935, 255, DrawProgressBar},
    Kind{"MSComctlLib.ProgressBar", Look::Custom, 1935, 255, DrawProgressBar},
    Kind{"ComctlLib.Slider", Look::Custom, 1935, 630, DrawSlider},
    Kind{"MSComctlLib.Slider", Look::Custom, 1935, 630, DrawSlider},
};
constexpr Kind InvisibleKind{{}, Look::Invisible, 0, 0};
constexpr Kind UnknownKind{{}, Look::Unknown, 1215, 1215};

// An icon's side, in pixels at scale 1.
constexpr int IconSide = 28;

// A type not in the table is judged by its size. "MSComDlg.CommonDialog" with neither Width nor
// Height becomes an icon; with a Height alone it is a box, 1215 twips wide by default. The
// reference answered is to a constant of this file, so it stays valid.
const Kind& KindOf(const clsControl& control) {
    for (const Kind& kind : Kinds) {
        if (vbrt::EqualsAnyCase(control.ControlType, kind.Type)) {
            return kind;
        }
    }
    return Has(control, "Width") || Has(control, "Height") ? UnknownKind : InvisibleKind;
}

// A scroll bar: its two arrow buttons, the dotted track, and the thumb where the value puts it.
void DrawScrollBar(QPainter& painter, const QRect& area, bool vertical, double fraction,
                   const Scale& zoom) {
    painter.fillRect(area, SystemColour(system::ButtonFace));
    // The pattern brush paints only part of the pixels and leaves the others as they are, so the
    // plain fill before it supplies the second colour of the track.
    painter.fillRect(area, QBrush(SystemColour(system::ButtonHighlight), Qt::Dense4Pattern));
    const int length = vertical ? area.height() : area.width();
    const int thickness = vertical ? area.width() : area.height();
    // Square as long as two of them fit; on a shorter bar each arrow button takes half the length.
    const int button = std::min(thickness, length / 2);
    // Turns a distance along the bar into a rectangle on the right axis, so the rest of the
    // function serves both directions.
    const auto along = [&](int from, int size) {
        return vertical ? QRect(area.left(), area.top() + from, area.width(), size)
                        : QRect(area.left() + from, area.top(), size, area.height());
    };
    const QRect first = along(0, button);
    const QRect last = along(length - button, button);
    DrawArrow(painter, DrawButtonFace(painter, first, zoom),
              vertical ? Direction::Up : Direction::Left);
    DrawArrow(painter, DrawButtonFace(painter, last, zoom),
              vertical ? Direction::Down : Direction::Right);
    // The way the thumb can move: the length less two arrow buttons and the thumb, which is as
    // long as a button. A length of 100 and buttons of 16 leave 52, so a fraction of 0.5 puts the
    // thumb at 42. When the three do not fit, there is no thumb.
    const int travel = length - 3 * button;
    if (travel >= 0) {
        DrawButtonFace(painter,
                       along(button + static_cast<int>(std::lround(fraction * travel)), button),
                       zoom);
    }
}

double ScrollFraction(const clsControl& control) {
    const double min = Number(control, "Min");
    const double max = Number(control, "Max", 32767);
    // An empty range would divide by zero; the thumb then stays at the start.
    if (max == min) {
        return 0;
    }
    // A reversed range works too, as both differences change sign: Min 100, Max 0 and Value 25
    // give 0.75. The clamp holds a value outside the range at the nearer end.
    return std::clamp((Number(control, "Value") - min) / (max - min), 0.0, 1.0);
}

Inside DrawFrame(QPainter& painter, const Part& part) {
    const QString caption = Text(part.Control, "Caption");
    const QColor back = BackColour(part, system::ButtonFace);
    painter.fillRect(part.Area, back);
    const TextMetrics metrics(part.Font, part.Zoom);
    // The groove runs through the middle of the caption.
    const int grooveTop = caption.isEmpty() ? 0 : metrics.LineHeight() / 2;
    DrawEdge(painter, part.Area.adjusted(0, grooveTop, 0, 0), Edge::Etched, part.Zoom);
    if (!caption.isEmpty()) {
        const int indent = part.Zoom.Dots(8);
        const int gap = part.Zoom.Dots(2);
        const int width =
            std::min(metrics.Width(caption) + 2 * gap, part.Area.width() - 2 * indent);
        // The 3D frame places its caption by Alignment: left, right or centre.
        const int room = part.Area.width() - 2 * indent - width;
        const int alignment = AlignmentOf(part.Control);
        const int left = alignment == Qt::AlignRight     ? room
                         : alignment == Qt::AlignHCenter ? room / 2
                                                         : 0;
        const QRect label(part.Area.left() + indent + left, part.Area.top(), width,
                          metrics.LineHeight());
        painter.fillRect(label, back);
        DrawCaption(painter, label.adjusted(gap, 0, -gap, 0), caption,
                    StyleOf(part, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                            system::ButtonText),
                    part.Zoom);
    }
    // A frame's children count from its outer corner and show within its groove.
    const int edge = 2 * part.Zoom.Dots(1);
    return {part.Area.topLeft(), part.Area.adjusted(edge, edge, -edge, -edge)};
}

Inside DrawLabel(QPainter& painter, const Part& part) {
    // With BackStyle 0 nothing is filled, and what is already painted on the container shows
    // through.
    if (Number(part.Control, "BackStyle", 1) != 0) {
        painter.fillRect(part.Area, BackColour(part, system::ButtonFace));
    }
    QRect inside = part.Area;
    if (Number(part.Control, "BorderStyle") != 0) {
        // DrawEdge answers the area left inside the border, which the text then has to keep to.
        inside = DrawEdge(painter, part.Area, Edge::Sunken, part.Zoom);
    }
    DrawCaption(painter, inside, Text(part.Control, "Caption"),
                StyleOf(part, AlignmentOf(part.Control) | Qt::AlignTop | Qt::TextWordWrap,
                        system::ButtonText, Number(part.Control, "UseMnemonic", -1) != 0),
                part.Zoom);
    return Within(part.Area);
}

Inside DrawTextBox(QPainter& painter, const Part& part) {
    painter.fillRect(part.Area, BackColour(part, system::Window));
    QRect inside = part.Area;
    if (Number(part.Control, "BorderStyle", 1) != 0) {
        inside = DrawEdge(painter, part.Area, Edge::Sunken, part.Zoom);
    }
    const bool multiLine = Number(part.Control, "MultiLine") != 0;
    // Scroll bars: 1 horizontal, 2 vertical, 3 both; only a text of several lines has them.
    const int bars = multiLine ? static_cast<int>(Number(part.Control, "ScrollBars")) : 0;
    const int thickness = part.Zoom.Dots(16);
    // Starts as the whole inside and gives up a strip for each scroll bar.
    QRect text = inside;
    if ((bars & 2) != 0) {
        // Both strips are cut off before either bar is drawn, since each bar takes its length from
        // what is left of the text. With both bars, the square where they would meet stays free.
        text.setRight(inside.right() - thickness);
    }
    if ((bars & 1) != 0) {
        text.setBottom(inside.bottom() - thickness);
    }
    if ((bars & 2) != 0) {
        DrawScrollBar(painter, QRect(text.right() + 1, inside.top(), thickness, text.height()),
                      true, 0, part.Zoom);
    }
    if ((bars & 1) != 0) {
        DrawScrollBar(painter, QRect(inside.left(), text.bottom() + 1, text.width(), thickness),
                      false, 0, part.Zoom);
    }
    QString shown = Text(part.Control, "Text");
    const QString password = Text(part.Control, "PasswordChar");
    if (!password.isEmpty()) {
        // One mask character for each character of the text, so its length still shows: "abcd"
        // with "*" becomes "****".
        shown = QString(shown.size(), password.front());
    }
    // A text of one line ignores wrapping, however narrow the box is.
    const int flags = AlignmentOf(part.Control) | Qt::AlignTop |
                      (multiLine ? Qt::TextWordWrap : Qt::TextSingleLine);
    const int margin = part.Zoom.Dots(1);
    DrawCaption(painter, text.adjusted(margin, margin, -margin, 0), shown,
                StyleOf(part, flags, system::WindowText, false), part.Zoom);
    return Within(part.Area);
}

Inside DrawCommandButton(QPainter& painter, const Part& part) {
    QRect face = part.Area;
    // The default button has a black line around it.
    if (Number(part.Control, "Default") != 0) {
        const int dot = part.Zoom.Dots(1);
        // The line takes the outermost dot of the area, and the face shrinks by as much so that
        // its edge does not cover the line.
        DrawOutline(painter, part.Area, Qt::black, dot);
        face = part.Area.adjusted(dot, dot, -dot, -dot);
    }
    // The background goes first; the edge is painted over its rim and the caption into what
    // remains.
    painter.fillRect(face, BackColour(part, system::ButtonFace));
    const QRect inside = DrawEdge(painter, face, Edge::Button, part.Zoom);
    DrawCaption(painter, inside, Text(part.Control, "Caption"),
                StyleOf(part, Qt::AlignCenter | Qt::TextWordWrap, system::ButtonText), part.Zoom);
    return Within(part.Area);
}

// The box or circle of a check box or option button, at the left (or, aligned right, at the
// right) and centred in height; answers it, the caption's area beside it in `caption`.
QRect PlaceMark(const Part& part, int side, QRect& caption) {
    const bool right = Number(part.Control, "Alignment") == 1;
    const int top = part.Area.top() + (part.Area.height() - side) / 2;
    const int gap = part.Zoom.Dots(4);
    // QRect's right is the last column inside, hence the 1. In an area from 0 to 99, a mark of 13
    // aligned right covers 87 to 99, and with a gap of 4 the caption ends at 82.
    const QRect mark(right ? part.Area.right() - side + 1 : part.Area.left(), top, side, side);
    caption = right ? part.Area.adjusted(0, 0, -(side + gap), 0)
                    : part.Area.adjusted(side + gap, 0, 0, 0);
    return mark;
}

void DrawMarkCaption(QPainter& painter, const Part& part, const QRect& caption) {
    DrawCaption(
        painter, caption, Text(part.Control, "Caption"),
        StyleOf(part, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, system::ButtonText),
        part.Zoom);
}

Inside DrawCheckBox(QPainter& painter, const Part& part) {
    painter.fillRect(part.Area, BackColour(part, system::ButtonFace));
    QRect caption;
    const QRect box = PlaceMark(part, part.Zoom.Dots(13), caption);
    const QRect inside = DrawEdge(painter, box, Edge::Sunken, part.Zoom);
    // 1 checked (the 3D check box's True, -1, too), 2 greyed (checked, on the face colour).
    const int value = static_cast<int>(Number(part.Control, "Value"));
    painter.fillRect(inside, SystemColour(value == 2 ? system::ButtonFace : system::Window));
    if (value == 1 || value == 2 || value == -1) {
        // The check mark: seven columns three dots deep, down to the middle and up to the right.
        constexpr std::array<int, 7> Tops = {2, 3, 4, 3, 2, 1, 0};
        const int dot = part.Zoom.Dots(1);
        const QColor ink = SystemColour(value == 2 ? system::GrayText : system::WindowText);
        for (std::size_t column = 0; column < Tops.size(); ++column) {
            painter.fillRect(QRect(inside.left() + (1 + static_cast<int>(column)) * dot,
                                   inside.top() + (1 + Tops[column]) * dot, dot, 3 * dot),
                             ink);
        }
    }
    DrawMarkCaption(painter, part, caption);
    return Within(part.Area);
}

Inside DrawOptionButton(QPainter& painter, const Part& part) {
    painter.fillRect(part.Area, BackColour(part, system::ButtonFace));
    QRect caption;
    const QRect circle = PlaceMark(part, part.Zoom.Dots(12), caption);
    const int dot = part.Zoom.Dots(1);
    const QRect inner = circle.adjusted(dot, dot, -dot, -dot);
    // No pen for the disc: the rim is added as arcs afterwards, in two rings, the outer on the
    // circle and the inner one dot within it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(SystemColour(system::Window));
    painter.drawEllipse(inner);
    // Arcs in sixteenths of a degree, counter-clockwise from three o'clock: the upper left half
    // in shadow, the lower right lit, as the square edges are.
    constexpr int UpperLeft = 45 * 16;
    constexpr int LowerRight = 225 * 16;
    constexpr int Half = 180 * 16;
    const auto arc = [&](const QRect& on, int from, int colour) {
        painter.setPen(QPen(SystemColour(colour), dot));
        // An outline drawn with a pen reaches past the rectangle's right and bottom by about the
        // pen's width; taking off a dot there keeps it on the circle.
        painter.drawArc(on.adjusted(0, 0, -dot, -dot), from, Half);
    };
    arc(circle, UpperLeft, system::ButtonShadow);
    arc(circle, LowerRight, system::ButtonHighlight);
    arc(inner, UpperLeft, system::DarkShadow);
    arc(inner, LowerRight, system::Light);
    // True is -1.
    if (Number(part.Control, "Value") != 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(SystemColour(system::WindowText));
        painter.drawEllipse(Centred(circle, QSize(part.Zoom.Dots(4), part.Zoom.Dots(4))));
    }
    // Leaves no fill behind, since the painter's brush would otherwise apply to later closed
    // shapes as well.
    painter.setBrush(Qt::NoBrush);
    DrawMarkCaption(painter, part, caption);
    return Within(part.Area);
}

// While designing, a list shows its name as its one entry.
Inside DrawListBox(QPainter& painter, const Part& part) {
    painter.fillRect(part.Area, BackColour(part, system::Window));
    // The entry is laid out in the area within the border, with a margin only at the sides.
    const QRect inside = DrawEdge(painter, part.Area, Edge::Sunken, part.Zoom);
    const int margin = part.Zoom.Dots(2);
    DrawCaption(
        painter, inside.adjusted(margin, 0, -margin, 0), FromAnsi(part.Control.ControlName),
        StyleOf(part, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, system::WindowText, false),
        part.Zoom);
    return Within(part.Area);
}

// Style 0 a text with a drop-down button, 1 a text over its list, 2 a drop-down list, which
// shows its name while designing.
Inside DrawComboBox(QPainter& painter, const Part& part) {
    const int style = static_cast<int>(Number(part.Control, "Style"));
    QRect edit = part.Area;
    if (style == 1) {
        edit.setHeight(std::min(part.Area.height(), TextMetrics(part.Font, part.Zoom).LineHeight() +
                                                        part.Zoom.Dots(8)));
    }
    painter.fillRect(edit, BackColour(part, system::Window));
    QRect text = DrawEdge(painter, edit, Edge::Sunken, part.Zoom);
    if (style == 1) {
        const QRect list(part.Area.left(), edit.bottom() + 1, part.Area.width(),
                         part.Area.height() - edit.height());
        painter.fillRect(list, BackColour(part, system::Window));
        DrawEdge(painter, list, Edge::Sunken, part.Zoom);
    } else {
        const int width = std::min(part.Zoom.Dots(16), text.width());
        const QRect button(text.right() - width + 1, text.top(), width, text.height());
        DrawArrow(painter, DrawButtonFace(painter, button, part.Zoom), Direction::Down);
        text.setRight(button.left() - 1);
    }
    const QString shown = style == 2 || !Has(part.Control, "Text")
                              ? FromAnsi(part.Control.ControlName)
                              : Text(part.Control, "Text");
    const int margin = part.Zoom.Dots(2);
    DrawCaption(painter, text.adjusted(margin, 0, -margin, 0), shown,
                StyleOf(part, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        system::WindowText, false),
                part.Zoom);
    return Within(part.Area);
}

Inside DrawPictureBox(QPainter& painter, const Part& part) {
    painter.fillRect(part.Area, BackColour(part, system::ButtonFace));
    QRect inside = part.Area;
    if (Number(part.Control, "BorderStyle", 1) != 0) {
        // From here on the inside serves children as both origin and clip, so a border shifts them
        // and its absence does not.
        inside = DrawEdge(painter, part.Area, Edge::Sunken, part.Zoom);
    }
    // A picture box's children count from the inside of its border.
    return Within(inside);
}

// An image shows its picture, which lies in the form's binary file: the picture shows where it
// goes, a small landscape in a dotted outline.
Inside DrawImage(QPainter& painter, const Part& part) {
    const int dot = part.Zoom.Dots(1);
    if (Number(part.Control, "BorderStyle") != 0) {
        DrawOutline(painter, part.Area, SystemColour(system::WindowText), dot);
    } else {
        painter.setPen(QPen(SystemColour(system::ButtonShadow), dot, Qt::DotLine));
        // A rectangle drawn with a pen is one pen width larger than its size, so a dot is taken
        // off to keep the outline in the area.
        painter.drawRect(part.Area.adjusted(0, 0, -dot, -dot));
    }
    const QSize size(part.Zoom.Dots(16), part.Zoom.Dots(12));
    // The sign needs more than its own 16 by 12 dots; a smaller image shows its outline alone.
    if (part.Area.width() <= size.width() || part.Area.height() <= size.height()) {
        return Within(part.Area);
    }
    const QRect sign = Centred(part.Area, size);
    painter.fillRect(sign, SystemColour(system::Window));
    DrawOutline(painter, sign, SystemColour(system::ButtonShadow), dot);
    painter.setPen(Qt::NoPen);
    painter.setBrush(SystemColour(system::ButtonShadow));
    // The mountain: its base runs along the bottom of the sign and its peak rises half the sign's
    // height, above the middle.
    painter.drawPolygon(QPolygon({sign.bottomLeft(),
                                  sign.bottomLeft() + QPoint(size.width() / 2, -size.height() / 2),
                                  sign.bottomRight()}));
    painter.setBrush(QColor(0xFF, 0xFF, 0x00));
    const int sun = part.Zoom.Dots(3);
    // The sun, three dots across, starts six dots in from the right and three down from the top.
    painter.drawEllipse(QRect(sign.topRight() + QPoint(-2 * sun, sun), QSize(sun, sun)));
    painter.setBrush(Qt::NoBrush);
    return Within(part.Area);
}

// The pen of a shape's or a line's border: BorderStyle 0 transparent, 1 solid, 2 dash, 3 dot,
// 4 dash-dot, 5 dash-dot-dot, 6 solid inside; BorderWidth in pixels.
QPen BorderPen(const clsControl& control, const Scale& zoom) {
    // Indexed by BorderStyle, so the order of the entries is the meaning of the numbers.
    constexpr std::array<Qt::PenStyle, 7> Styles = {
        Qt::NoPen,       Qt::SolidLine,      Qt::DashLine, Qt::DotLine,
        Qt::DashDotLine, Qt::DashDotDotLine, Qt::SolidLine};
    // A value out of range goes to the nearest end, so 9 is drawn as 6; the index then always fits
    // the table.
    const auto style = static_cast<std::size_t>(
        std::clamp(Number(control, "BorderStyle", 1), 0.0, static_cast<double>(Styles.size() - 1)));
    // Held between 1 and 100 before scaling, so a width of 0 still draws a line.
    const int width =
        zoom.Dots(static_cast<int>(std::clamp(Number(control, "BorderWidth", 1), 1.0, 100.0)));
    QPen pen(Colour(control, "BorderColor", SystemColour(system::WindowText)), width,
             Styles.at(style));
    return pen;
}

// FillStyle 0 solid, 1 transparent, 2 horizontal lines, 3 vertical, 4 upward diagonal,
// 5 downward diagonal, 6 cross, 7 diagonal cross.
QBrush FillBrush(const clsControl& control) {
    // Indexed by FillStyle, clamped in the same way as the border's style; a missing value is 1,
    // which fills nothing.
    constexpr std::array<Qt::BrushStyle, 8> Styles = {
        Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
        Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    const auto style = static_cast<std::size_t>(
        std::clamp(Number(control, "FillStyle", 1), 0.0, static_cast<double>(Styles.size() - 1)));
    return {Colour(control, "FillColor", SystemColour(system::WindowText)), Styles.at(style)};
}

// Shape 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square; the
// square ones centred in the area.
Inside DrawShape(QPainter& painter, const Part& part) {
    const int shape = static_cast<int>(Number(part.Control, "Shape"));
    QRect area = part.Area;
    if (shape == 1 || shape == 3 || shape == 5) {
        const int side = std::min(area.width(), area.height());
        // The shorter side decides: an area of 60 by 30 holds a square of 30, starting about 15 in
        // from the left.
        area = Centred(area, QSize(side, side));
    }
    const QPen pen = BorderPen(part.Control, part.Zoom);
    // The border stays within the area.
    const double inset = pen.style() == Qt::NoPen ? 0.0 : pen.widthF() / 2;
    const QRectF outline = QRectF(area).adjusted(inset, inset, -inset, -inset);
    // Used twice below, with whatever pen and brush are set at the time, so background and fill
    // have exactly the same outline.
    const auto draw = [&] {
        if (shape == 2 || shape == 3) {
            painter.drawEllipse(outline);
        } else if (shape == 4 || shape == 5) {
            // A sixth of the shorter side: an outline of 60 by 30 gets corners with a radius of 5.
            const double radius = std::min(outline.width(), outline.height()) / 6;
            painter.drawRoundedRect(outline, radius, radius);
        } else {
            painter.drawRect(outline);
        }
    };
    painter.setPen(Qt::NoPen);
    // The background is a pass of its own because a hatched brush paints only its lines; an opaque
    // shape needs a colour between them. It is drawn without a pen, and the border comes with the
    // second pass.
    if (Number(part.Control, "BackStyle") != 0) {
        painter.setBrush(BackColour(part, system::Window));
        draw();
    }
    painter.setBrush(FillBrush(part.Control));
    painter.setPen(pen);
    draw();
    painter.setBrush(Qt::NoBrush);
    return Within(part.Area);
}

// The data control: buttons to the first and the previous record at the left, to the next and
// the last at the right, its caption between them.
Inside DrawData(QPainter& painter, const Part& part) {
    painter.fillRect(part.Area, BackColour(part, system::Window));
    // No more than a fifth of the width, so the four buttons leave at least a fifth between them:
    // a control 50 wide has buttons of 10.
    const int side = std::min(part.Zoom.Dots(15), part.Area.width() / 5);
    const int dot = part.Zoom.Dots(1);
    const auto button = [&](int left, Direction direction, bool toEnd) {
        const QRect inside = DrawButtonFace(
            painter, QRect(left, part.Area.top(), side, part.Area.height()), part.Zoom);
        DrawArrow(painter, inside, direction);
        if (toEnd) {
            // The bar of "first" and "last" stands before the arrow's tip.
            const int depth = std::max(2, std::min(inside.width(), inside.height()) / 4);
            // Mirrored about the centre. The left offset takes one dot more because x is the bar's
            // left edge and the bar is a dot wide: with a depth of 4 and a dot of 1 the bars stand
            // at -4 and +3.
            const int x = inside.center().x() +
                          (direction == Direction::Left ? -depth / 2 - 2 * dot : depth / 2 + dot);
            // Centred on the arrow's middle row: a depth of 4 gives 7 rows, three above it and
            // three below.
            painter.fillRect(QRect(x, inside.center().y() - depth + 1, dot, 2 * depth - 1),
                             Qt::black);
        }
    };
    button(part.Area.left(), Direction::Left, true);
    button(part.Area.left() + side, Direction::Left, false);
    // The right-hand buttons are counted back from the last column, so they end flush with the
    // area whatever the width.
    button(part.Area.right() - 2 * side + 1, Direction::Right, false);
    button(part.Area.right() - side + 1, Direction::Right, true);
    const QRect caption = part.Area.adjusted(2 * side + 2 * dot, 0, -(2 * side + 2 * dot), 0);
    DrawCaption(
        painter, caption, Text(part.Control, "Caption"),
        StyleOf(part, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, system::WindowText),
        part.Zoom);
    return Within(part.Area);
}

// A timer's clock face: a circle with its hands at three o'clock.
void DrawClock(QPainter& painter, const QRect& face, const Scale& zoom) {
    const int dot = zoom.Dots(1);
    // Two dots stay free on each side of the dial.
    const int side = std::min(face.width(), face.height()) - 2 * zoom.Dots(2);
    const QRect dial = Centred(face, QSize(side, side));
    painter.setPen(QPen(SystemColour(system::WindowText), dot));
    painter.setBrush(SystemColour(system::Window));
    painter.drawEllipse(dial);
    painter.setBrush(Qt::NoBrush);
    const QPoint centre = dial.center();
    // The long hand points straight up and stops short of the rim; the short one points right, a
    // third of the dial's width.
    painter.drawLine(centre, centre - QPoint(0, side / 2 - 2 * dot));
    painter.drawLine(centre, centre + QPoint(side / 3, 0));
}

// The capitals of the kind's own name ("CommonDialog" of "MSComDlg.CommonDialog"), two at most.
QString Initials(const clsControl& control) {
    const std::string_view type = control.ControlType;
    // Without a dot, rfind answers npos and adding 1 wraps round to 0, so the whole type counts as
    // the name.
    const std::string_view name = type.substr(type.rfind('.') + 1);
    QString initials;
    for (const char c : name) {
        if (c >= 'A' && c <= 'Z' && initials.size() < 2) {
            initials += QLatin1Char(c);
        }
    }
    // "CommonDialog" gives "CD"; a name without capitals gives its first character, and an empty
    // name an empty text.
    return initials.isEmpty() ? FromAnsi(name.substr(0, 1)) : initials;
}

// A control that shows only while designing: an icon with its name under it.
Inside DrawIcon(QPainter& painter, const Part& part, Look look) {
    const QRect& icon = part.Area;
    const QRect face = DrawButtonFace(painter, icon, part.Zoom);
    if (look == Look::Timer) {
        DrawClock(painter, face, part.Zoom);
    } else {
        QFont initials = SystemFont(part.Zoom);
        initials.setBold(true);
        painter.setFont(initials);
        DrawCaption(painter, face, Initials(part.Control),
                    {Qt::AlignCenter, SystemColour(system::ButtonText), true, false}, part.Zoom);
    }
    const QFont labelFont = SystemFont(part.Zoom);
    painter.setFont(labelFont);
    const TextMetrics metrics(labelFont, part.Zoom);
    const QString name = FromAnsi(part.Control.ControlName);
    const int width = std::max(icon.width(), metrics.Width(name));
    const QRect label(icon.center().x() - width / 2, icon.bottom() + 1 + part.Zoom.Dots(1), width,
                      metrics.LineHeight());
    DrawCaption(painter, label, name,
                {Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                 SystemColour(system::WindowText), true, false},
                part.Zoom);
    return Within(icon);
}

// Any other kind: a box in its BackColor with the control's name on one line, cut with "..."
// where it is too long, and left out where a line does not fit in height.
Inside DrawUnknown(QPainter& painter, const Part& part) {
    painter.fillRect(part.Area, BackColour(part, system::ButtonFace));
    const int dot = part.Zoom.Dots(1);
    DrawOutline(painter, part.Area, SystemColour(system::ButtonShadow), dot);
    const int margin = part.Zoom.Dots(3);
    const QRect room = part.Area.adjusted(margin, dot, -margin, -dot);
    const TextMetrics metrics(part.Font, part.Zoom);
    if (room.height() >= metrics.LineHeight()) {
        DrawCaption(painter, room, metrics.Elided(FromAnsi(part.Control.ControlName), room.width()),
                    StyleOf(part, Qt::AlignCenter | Qt::TextSingleLine, system::WindowText, false),
                    part.Zoom);
    }
    return Within(part.Area.adjusted(dot, dot, -dot, -dot));
}

// A line from (X1, Y1) to (X2, Y2) in its container.
Inside DrawLine(QPainter& painter, const clsControl& control, QPoint origin, const Scale& zoom) {
    // The ends are offsets from the container's origin, as a line has no corner or size of its own
    // to go by.
    const auto at = [&](std::string_view x, std::string_view y) {
        return origin + QPoint(zoom.Pixels(Number(control, x)), zoom.Pixels(Number(control, y)));
    };
    painter.setPen(BorderPen(control, zoom));
    painter.drawLine(at("X1", "Y1"), at("X2", "Y2"));
    // The empty clip says that a line has no room for children.
    return {origin, QRect()};
}

// An AutoSize label takes its caption's size: one line each, or with WordWrap its own width and
// the height of the wrapped lines; a border adds its edge on each side.
QSize AutoSized(const clsControl& label, QSize size, const QFont& font, const Scale& zoom) {
    const int edge = Number(label, "BorderStyle") != 0 ? 2 * zoom.Dots(2) : 0;
    const bool wrap = Number(label, "WordWrap") != 0;
    const QSize text = TextMetrics(font, zoom)
                           .Extent(Text(label, "Caption"),
                                   wrap ? std::optional<int>(size.width() - edge) : std::nullopt);
    return {wrap ? size.width() : text.width() + edge, text.height() + edge};
}

Inside DrawLook(QPainter& painter, const Part& part, const Kind& kind) {
    const Look look = kind.Shown;
    switch (look) {
    case Look::Frame:
        return DrawFrame(painter, part);
    case Look::Label:
        return DrawLabel(painter, part);
    case Look::TextBox:
        return DrawTextBox(painter, part);
    case Look::CommandButton:
        return DrawCommandButton(painter, part);
    case Look::CheckBox:
        return DrawCheckBox(painter, part);
    case Look::OptionButton:
        return DrawOptionButton(painter, part);
    case Look::ListBox:
        return DrawListBox(painter, part);
    case Look::ComboBox:
        return DrawComboBox(painter, part);
    case Look::HScrollBar:
    case Look::VScrollBar:
        DrawScrollBar(painter, part.Area, look == Look::VScrollBar, ScrollFraction(part.Control),
                      part.Zoom);
        return Within(part.Area);
    case Look::PictureBox:
        return DrawPictureBox(painter, part);
    case Look::Image:
        return DrawImage(painter, part);
    case Look::Shape:
        return DrawShape(painter, part);
    case Look::Data:
        return DrawData(painter, part);
    case Look::Timer:
    case Look::Invisible:
        return DrawIcon(painter, part, look);
    case Look::Custom:
        return kind.Draw(painter, part);
    case Look::Line: // drawn from its ends, which DrawControl reads before any area
    case Look::Unknown:
        break;
    }
    return DrawUnknown(painter, part);
}

} // namespace

// True for the kinds drawn on their container's surface. DrawChildren relies on it to paint them
// before the siblings that have windows of their own, so a change here changes what covers what.
bool IsGraphical(const clsControl& control) {
    const Look look = KindOf(control).Shown;
    return look == Look::Label || look == Look::Image || look == Look::Shape || look == Look::Line;
}

Inside DrawControl(QPainter& painter, const clsControl& control, QPoint origin, const QFont& font,
                   const Scale& scale) {
    const Kind& kind = KindOf(control);
    if (kind.Shown == Look::Line) {
        return DrawLine(painter, control, origin, scale);
    }
    const QPoint corner = origin + QPoint(scale.Pixels(Number(control, "Left")),
                                          scale.Pixels(Number(control, "Top")));
    const bool icon = kind.Shown == Look::Timer || kind.Shown == Look::Invisible;
    QSize size = icon ? QSize(scale.Dots(IconSide), scale.Dots(IconSide))
                      : QSize(scale.Pixels(Number(control, "Width", kind.Width)),
                              scale.Pixels(Number(control, "Height", kind.Height)));
    if (kind.Shown == Look::Label && Number(control, "AutoSize") != 0) {
        size = AutoSized(control, size, font, scale);
    }
    const QRect area(corner, size);
    // Nothing of a control without a size shows, nor of its children.
    if (area.isEmpty()) {
        return Within(area);
    }
    painter.setFont(font);
    return DrawLook(painter, Part{control, area, font, scale}, kind);
}

} // namespace zelvo::gui::picture
