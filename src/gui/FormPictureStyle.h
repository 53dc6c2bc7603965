#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <string_view>
#include <vector>

class QPainter;

namespace zelvo {
class clsControl;
}

// What every part of a form's picture shares: the scale, a control's properties read as the
// environment reads them, and the look of the 1990s desktop (its colours, 3D edges and captions).
namespace zelvo::gui::picture {

// Twips to pixels at 15 twips a pixel, times the picture's scale.
class Scale {
public:
    explicit Scale(double factor) : factor_(factor) {}

    // A place or a size of the form, in twips.
    int Pixels(double twips) const;
    // A size of the look itself (an edge, a check box) given in pixels at scale 1; at least 1.
    int Dots(int atScaleOne) const;
    // Pixels drawn at scale 1 magnified to the picture's scale, and the picture's pixels back at
    // scale 1 (rounded up, so that nothing drawn is lost).
    int Magnified(int atScaleOne) const;
    int Unmagnified(int pixels) const;

private:
    double factor_;
};

// Whether the control's block holds the property (the writer leaves out a default value).
bool Has(const clsControl& control, std::string_view name);
// The property's leading number; an unreadable one is 0, a missing one `missing`.
double Number(const clsControl& control, std::string_view name, double missing = 0);
// A text property without its quotes (doubled quotes made single); a text kept in the form's
// binary file, or anything unquoted, is no text the picture can show.
QString Text(const clsControl& control, std::string_view name);
// A colour property (0x00BBGGRR, or a system colour by its index); `missing` when absent or
// unknown.
QColor Colour(const clsControl& control, std::string_view name, const QColor& missing);

// The control's property group of that name ("BeginProperty Font", maybe with a class identifier
// after the name); nothing when it has none.
const clsControl* PropertyGroup(const clsControl& control, std::string_view name);
// The items of a list the control keeps as a property group of groups (its "Panels", each
// "Panel(1)", "Panel(2)" ...), in their order; none when it has no such group.
std::vector<const clsControl*> GroupItems(const clsControl& control, std::string_view name);

// The system colours of the desktop, by their index.
namespace system {
inline constexpr int Desktop = 1;
inline constexpr int ActiveCaption = 2;
inline constexpr int Menu = 4;
inline constexpr int Window = 5;
inline constexpr int MenuText = 7;
inline constexpr int WindowText = 8;
inline constexpr int CaptionText = 9;
inline constexpr int AppWorkspace = 12;
inline constexpr int ButtonFace = 15;
inline constexpr int ButtonShadow = 16;
inline constexpr int GrayText = 17;
inline constexpr int ButtonText = 18;
inline constexpr int ButtonHighlight = 20;
inline constexpr int DarkShadow = 21;
inline constexpr int Light = 22;
} // namespace system
QColor SystemColour(int index);

// The desktop's own font (menus, captions of windows) and a control's: its Font group, else the
// font it inherits from its container.
QFont SystemFont(const Scale& scale);
QFont FontOf(const clsControl& control, const QFont& inherited, const Scale& scale);

enum class Edge {
    Button, // a push button: white and black outside, grey inside at the bottom right
    Window, // a window's frame
    Sunken, // a text box, a list, a picture box
    Etched, // a frame's groove
};
// Draws the edge, two dots wide, inside `area`; answers the area within it.
QRect DrawEdge(QPainter& painter, const QRect& area, Edge edge, const Scale& scale);
// A bevel `width` dots wide inside the area, raised (lit at the top left) or inset; answers the
// area within it.
QRect DrawBevel(QPainter& painter, const QRect& area, bool raised, int width);
// A one-dot outline of the area's inside edge.
void DrawOutline(QPainter& painter, const QRect& area, const QColor& colour, int width);
// A raised button face: filled, its edge drawn; answers the area within the edge.
QRect DrawButtonFace(QPainter& painter, const QRect& area, const Scale& scale);

// A caption in the area: "&" marks the access key (underlined) unless `mnemonic` is false; a
// disabled caption is embossed grey.
struct CaptionStyle {
    int Flags = 0; // Qt's alignment and wrapping flags
    QColor Colour;
    bool Enabled = true;
    bool Mnemonic = true;
};
void DrawCaption(QPainter& painter, const QRect& area, const QString& text,
                 const CaptionStyle& style, const Scale& scale);

enum class Direction { Up, Down, Left, Right };
// The black triangle of a scroll or drop-down button, centred in the button.
void DrawArrow(QPainter& painter, const QRect& button, Direction direction);

} // namespace zelvo::gui::picture
