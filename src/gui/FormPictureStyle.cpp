/*
 * Reads a control's properties as numbers, texts, colours and fonts, and draws the edges, captions
 * and arrows that the pictures of controls are built from. An empty PropertyValue means that the
 * property is absent, and the readers then answer the caller's fallback or an empty text. Lengths
 * go through Scale, which turns twips, or dots at scale 1, into pixels of the picture. DrawEdge,
 * DrawBevel and DrawButtonFace answer the rectangle left inside what they drew, so a caller can
 * carry on within it.
 */
#include "gui/FormPictureStyle.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "gui/Ansi.h"
#include "gui/FormPictureText.h"
#include "model/clsControl.h"
#include "platform/PeriodFont.h"
#include "vbrt/Error.h"
#include "vbrt/Numbers.h"
#include "vbrt/Text.h"

namespace zelvo::gui::picture {

namespace {

// 1440 twips to the inch, at 96 pixels to the inch.
constexpr double TwipsPerPixel = 15.0;
// Far beyond any screen; keeps a silly number in a form from overflowing the conversion.
constexpr double PixelLimit = 1e7;

// The desktop's colours as it came out of the box (0xRRGGBB), by system colour index.
constexpr std::array<QRgb, 25> SystemColours = {
    0xC0C0C0, 0x008080, 0x000080, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000, 0x000000,
    0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0x000080, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080,
    0x000000, 0xC0C0C0, 0xFFFFFF, 0x000000, 0xDFDFDF, 0x000000, 0xFFFFE1};

// The system colours set the top bit of a colour value and name the colour in its low byte.
constexpr std::uint32_t SystemBit = 0x80000000;

constexpr double DefaultPoints = 8.25;
constexpr double BoldWeight = 600.0;

struct EdgeColours {
    int OuterTopLeft;
    int OuterBottomRight;
    int InnerTopLeft;
    int InnerBottomRight;
};

EdgeColours ColoursOf(Edge edge) {
    switch (edge) {
    case Edge::Button:
        return {system::ButtonHighlight, system::DarkShadow, system::ButtonFace,
                system::ButtonShadow};
    case Edge::Window:
        return {system::ButtonFace, system::DarkShadow, system::ButtonHighlight,
                system::ButtonShadow};
    // Edge::Sunken lands here. Edge::Etched does not, since DrawEdge draws it before asking for
    // colours.
    default:
        return {system::ButtonShadow, system::ButtonHighlight, system::DarkShadow, system::Light};
    }
}

// The 32 bits of a colour value. The writer gives them in hexadecimal ("&H00BBGGRR&"), read here
// as the bits they are: the environment's reading of "&H0000FFFF" as a number would make the
// yellow of that value -1, a system colour.
std::optional<std::uint32_t> ColourBits(std::string_view value) {
    const std::string_view text = vbrt::TrimBlanks(value);
    if (vbrt::StartsWithAnyCase(text, "&H")) {
        std::uint64_t bits = 0;
        const std::string_view digits = text.substr(2);
        const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), bits, 16);
        // Reading stops at the closing "&", which is no hexadecimal digit. The 64-bit target lets
        // a value of more than 32 bits be noticed and refused rather than cut short.
        if (read.ec != std::errc() || bits > 0xFFFFFFFF) {
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(bits);
    }
    const double number = vbrt::Swallow([&] { return vbrt::Val(text); }, 0.0);
    // An empty text must not pass as 0, which would be black instead of absent. The negated
    // comparison refuses a NaN too.
    if (text.empty() || !(std::abs(number) <= 0xFFFFFFFF)) {
        return std::nullopt;
    }
    // Going through a signed 64-bit integer keeps the bits of a negative decimal: -2147483633
    // becomes 0x8000000F, system colour 15.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(number) & 0xFFFFFFFF);
}

// One line of an edge: its top and left in one colour, its bottom and right in another.
void DrawBevelLine(QPainter& painter, const QRect& area, const QColor& topLeft,
                   const QColor& bottomRight, int width) {
    painter.fillRect(QRect(area.left(), area.top(), area.width(), width), topLeft);
    painter.fillRect(QRect(area.left(), area.top(), width, area.height()), topLeft);
    // Laid over the first colour, so the top right and bottom left corners take the second one.
    // QRect's bottom() is the last row inside the area, hence the + 1.
    painter.fillRect(QRect(area.left(), area.bottom() - width + 1, area.width(), width),
                     bottomRight);
    painter.fillRect(QRect(area.right() - width + 1, area.top(), width, area.height()),
                     bottomRight);
}

} // namespace

int Scale::Pixels(double twips) const {
    // Clamped while still a double, so that the rounded result fits an int. 240 twips at factor 2
    // give 32 pixels.
    const double pixels = std::clamp(twips * factor_ / TwipsPerPixel, -PixelLimit, PixelLimit);
    return static_cast<int>(std::lround(pixels));
}

int Scale::Dots(int atScaleOne) const {
    // A line of 1 at factor 0.4 would round to 0 and vanish; here it stays one pixel wide.
    return std::max(1, Magnified(atScaleOne));
}

int Scale::Magnified(int atScaleOne) const {
    return static_cast<int>(std::lround(atScaleOne * factor_));
}

int Scale::Unmagnified(int pixels) const {
    // Rounded up so that the answer, magnified again, does not fall short of the pixels asked for:
    // 10 pixels at factor 1.5 give 7, not 6.
    return static_cast<int>(std::ceil(pixels / factor_));
}

// Controls are numbered from 1, and the first group of that name wins; null if there is none. The
// pointer is borrowed, so it must not outlive the child it points to.
const clsControl* PropertyGroup(const clsControl& control, std::string_view name) {
    for (std::int16_t i = 1; i <= control.ControlCount(); ++i) {
        const auto child = control.Control(i);
        if (!IsPropertyGroup(*child)) {
            continue;
        }
        const std::string_view group = child->ControlName;
        // Only the part before the first blank counts as the name. Without a blank, find answers
        // npos and the whole name is compared.
        if (vbrt::EqualsAnyCase(group.substr(0, group.find(vbrt::Blank)), name)) {
            return child.get();
        }
    }
    return nullptr;
}

// An absent group gives an empty list, just as a group without items does, so a caller can loop
// without a test. The pointers are borrowed, as in PropertyGroup.
std::vector<const clsControl*> GroupItems(const clsControl& control, std::string_view name) {
    std::vector<const clsControl*> items;
    if (const clsControl* group = PropertyGroup(control, name)) {
        for (std::int16_t i = 1; i <= group->ControlCount(); ++i) {
            if (const auto item = group->Control(i); IsPropertyGroup(*item)) {
                items.push_back(item.get());
            }
        }
    }
    return items;
}

bool Has(const clsControl& control, std::string_view name) {
    // A value is never empty in a block: even an empty text is written as its two quotes.
    return !control.PropertyValue(name).empty();
}

double Number(const clsControl& control, std::string_view name, double missing) {
    const std::string value = control.PropertyValue(name);
    if (value.empty()) {
        // Only an absent property gives `missing`; one that is there but cannot be read gives 0.
        return missing;
    }
    // A number too large for the environment is as unreadable as no number.
    return vbrt::Swallow([&] { return vbrt::Val(value); }, 0.0);
}

QString Text(const clsControl& control, std::string_view name) {
    const std::string value = control.PropertyValue(name);
    if (value.empty() || value.front() != '"') {
        return {};
    }
    std::string text;
    for (std::size_t i = 1; i < value.size(); ++i) {
        if (value[i] != '"') {
            text += value[i];
        } else if (i + 1 < value.size() && value[i + 1] == '"') {
            // A doubled quote stands for one, and the second is skipped: "Say ""Hi""" reads as Say
            // "Hi".
            text += '"';
            ++i;
        } else {
            // "Form1.frx":0000 names a place in the binary file, which the picture does not read.
            return i + 1 < value.size() && value[i + 1] == ':' ? QString() : FromAnsi(text);
        }
    }
    // Reached only when no closing quote was found; the text read so far is kept.
    return FromAnsi(text);
}

QColor Colour(const clsControl& control, std::string_view name, const QColor& missing) {
    const std::optional<std::uint32_t> bits = ColourBits(control.PropertyValue(name));
    if (!bits) {
        return missing;
    }
    const std::uint32_t value = *bits;
    // For &H8000000F& the top bit is set and the low byte is 15, which picks 0xC0C0C0 from the
    // table.
    if ((value & SystemBit) != 0) {
        const auto index = static_cast<int>(value & 0xFF);
        // SystemColour throws for an index outside the table, so a low byte of 25 or more must be
        // caught here.
        return index < static_cast<int>(SystemColours.size()) ? SystemColour(index) : missing;
    }
    // Stored as blue, green, red from the high byte down.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

QColor SystemColour(int index) {
    // QColor takes a QRgb as opaque whatever its top byte holds, so the table needs no alpha.
    return QColor(SystemColours.at(static_cast<std::size_t>(index)));
}

QFont SystemFont(const Scale& scale) {
    return PictureFont(FromAnsi(PeriodFont::Family), DefaultPoints, scale);
}

QFont FontOf(const clsControl& control, const QFont& inherited, const Scale& scale) {
    const clsControl* group = PropertyGroup(control, "Font");
    if (group == nullptr) {
        return inherited;
    }
    QString family = Text(*group, "Name");
    // A group without a name keeps the inherited family, but one without a size takes
    // DefaultPoints, not the inherited size.
    if (family.isEmpty()) {
        family = inherited.family();
    }
    QFont font = PictureFont(family, Number(*group, "Size", DefaultPoints), scale);
    // A weight of 700 is bold and one of 400 is not.
    font.setBold(Number(*group, "Weight") >= BoldWeight);
    font.setItalic(Number(*group, "Italic") != 0);
    font.setUnderline(Number(*group, "Underline") != 0);
    font.setStrikeOut(Number(*group, "Strikethrough") != 0);
    return font;
}

QRect DrawEdge(QPainter& painter, const QRect& area, Edge edge, const Scale& scale) {
    const int dot = scale.Dots(1);
    if (edge == Edge::Etched) {
        // A groove: the white line one dot in, the grey one over it.
        DrawOutline(painter, area.adjusted(dot, dot, 0, 0), SystemColour(system::ButtonHighlight),
                    dot);
        DrawOutline(painter, area.adjusted(0, 0, -dot, -dot), SystemColour(system::ButtonShadow),
                    dot);
        return area.adjusted(2 * dot, 2 * dot, -2 * dot, -2 * dot);
    }
    const EdgeColours colours = ColoursOf(edge);
    DrawBevelLine(painter, area, SystemColour(colours.OuterTopLeft),
                  SystemColour(colours.OuterBottomRight), dot);
    const QRect inner = area.adjusted(dot, dot, -dot, -dot);
    DrawBevelLine(painter, inner, SystemColour(colours.InnerTopLeft),
                  SystemColour(colours.InnerBottomRight), dot);
    // Two lines of one dot each are gone from every side, as with the groove above, so content
    // sits in the same place whichever edge is drawn.
    return inner.adjusted(dot, dot, -dot, -dot);
}

QRect DrawBevel(QPainter& painter, const QRect& area, bool raised, int width) {
    const QColor light = SystemColour(system::ButtonHighlight);
    const QColor shadow = SystemColour(system::ButtonShadow);
    // Swapping the two colours turns a raised bevel into a sunken one.
    DrawBevelLine(painter, area, raised ? light : shadow, raised ? shadow : light, width);
    return area.adjusted(width, width, -width, -width);
}

void DrawOutline(QPainter& painter, const QRect& area, const QColor& colour, int width) {
    DrawBevelLine(painter, area, colour, colour, width);
}

QRect DrawButtonFace(QPainter& painter, const QRect& area, const Scale& scale) {
    // The fill covers the whole area, so it has to come before the edge.
    painter.fillRect(area, SystemColour(system::ButtonFace));
    return DrawEdge(painter, area, Edge::Button, scale);
}

void DrawCaption(QPainter& painter, const QRect& area, const QString& text,
                 const CaptionStyle& style, const Scale& scale) {
    const int flags = style.Flags | (style.Mnemonic ? Qt::TextShowMnemonic : 0);
    if (!style.Enabled) {
        const int dot = scale.Dots(1);
        painter.setPen(SystemColour(system::ButtonHighlight));
        // The light copy goes down first, one dot right and below, so that the grey text over it
        // looks engraved. A disabled caption ignores the style's own colour.
        DrawText(painter, area.translated(dot, dot), flags, text, scale);
        painter.setPen(SystemColour(system::GrayText));
    } else {
        painter.setPen(style.Colour);
    }
    DrawText(painter, area, flags, text, scale);
}

void DrawArrow(QPainter& painter, const QRect& button, Direction direction) {
    // A triangle as many rows deep as a quarter of the button, its tip towards the direction.
    const int depth = std::max(2, std::min(button.width(), button.height()) / 4);
    const QPoint centre = button.center();
    const bool vertical = direction == Direction::Up || direction == Direction::Down;
    const int towards = direction == Direction::Down || direction == Direction::Right ? 1 : -1;
    QPolygon triangle;
    // Base corners first, then the tip. A button of 16 by 16 has depth 4: the base lies at -2 and
    // reaches 3 to either side, the tip lies at 1, so the rows are 7, 5, 3 and 1 pixels wide.
    for (const auto& [along, across] : {std::pair{-depth / 2, -(depth - 1)},
                                        {-depth / 2, depth - 1},
                                        {depth - depth / 2 - 1, 0}}) {
        // A `towards` of -1 mirrors the triangle for up and left; `vertical` decides which axis
        // `along` follows.
        const int a = along * towards;
        triangle << (vertical ? centre + QPoint(across, a) : centre + QPoint(a, across));
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawPolygon(triangle);
    // Shapes drawn later with this painter would otherwise be filled black. The pen stays black,
    // so the next drawing sets its own.
    painter.setBrush(Qt::NoBrush);
}

} // namespace zelvo::gui::picture
