/*
 * Paints a form's model into an image as the window it describes, with frame, caption bar, menu
 * bar, client area and nested controls. DrawForm checks its input, has LayOut work out every
 * rectangle of the window, and then paints from the frame inwards, so later parts cover earlier
 * ones. Two kinds of length meet here: Scale::Pixels converts the form's own measures, while
 * Scale::Dots enlarges sizes given in pixels at scale 1. Controls are painted by a recursion that
 * hands each container's origin, clip and font down to its children.
 */
#include "gui/FormPicture.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "gui/FormPictureControls.h"
#include "gui/FormPictureStyle.h"
#include "gui/FormPictureText.h"
#include "model/clsControl.h"
#include "model/clsModule.h"
#include "vbrt/CodePage.h"
#include "vbrt/Error.h"
#include "vbrt/Text.h"

namespace zelvo::gui {

namespace {

using picture::CaptionStyle;
using picture::Scale;
using picture::SystemColour;
namespace system = picture::system;

constexpr std::string_view Source = "Zelvo.FormPicture.DrawForm";

// A new form's client area, for a block that leaves its size out.
constexpr double DefaultClientWidth = 4680;
constexpr double DefaultClientHeight = 3195;
// A side of the picture beyond this is cut off, so a silly size in a form cannot exhaust memory.
constexpr int MaxSide = 8192;
// Pixels at scale 1.
constexpr int MenuLineHeight = 19;
// Added on both sides of a title's text.
constexpr int MenuTitlePadding = 6;

// The window's frame by its BorderStyle: 0 none, 1 fixed single, 2 sizable, 3 fixed dialog,
// 4 fixed tool window, 5 sizable tool window.
struct Chrome {
    // Border and CaptionHeight are already scaled to the picture's pixels. The default values
    // describe a window without any frame.
    int Border = 0;
    int CaptionHeight = 0;
    bool ToolWindow = false;
    bool Icon = false;
    bool Close = false;
    bool MinMax = false; // both buttons, either of them maybe greyed
    bool MinEnabled = false;
    bool MaxEnabled = false;
};

// Derives the frame from the form's properties. A form without a BorderStyle counts as sizable
// (2), and a value outside 1 to 5 gets no frame at all.
Chrome ChromeOf(const clsControl& window, const Scale& scale) {
    const int style = static_cast<int>(picture::Number(window, "BorderStyle", 2));
    Chrome chrome;
    if (style <= 0 || style > 5) {
        return chrome;
    }
    chrome.ToolWindow = style >= 4;
    chrome.Border = scale.Dots(style == 2 || style == 5 ? 4 : 3);
    // The flags are numbers, with -1 for True, and any value but 0 counts as set. Without a
    // control box and without a caption there is no caption bar, but the border set above stays.
    const bool controlBox = picture::Number(window, "ControlBox", -1) != 0;
    if (!controlBox && picture::Text(window, "Caption").isEmpty()) {
        return chrome;
    }
    chrome.CaptionHeight = scale.Dots(chrome.ToolWindow ? 13 : 18);
    chrome.Icon = controlBox && !chrome.ToolWindow && style != 3;
    chrome.Close = controlBox;
    // Only the resizable and the fixed single windows have the buttons unless told otherwise.
    const double buttons = style <= 2 ? -1 : 0;
    // A fixed dialog that sets just MinButton gets both buttons, with the maximize button greyed.
    // With neither enabled the pair is left out.
    chrome.MinEnabled = picture::Number(window, "MinButton", buttons) != 0;
    chrome.MaxEnabled = picture::Number(window, "MaxButton", buttons) != 0;
    chrome.MinMax = controlBox && !chrome.ToolWindow && (chrome.MinEnabled || chrome.MaxEnabled);
    return chrome;
}

struct MenuTitle {
    QString Caption;
    QRect Area;
    bool Enabled = true;
};

// The visible top-level menus side by side, in lines of the bar's width as the desktop wraps
// them; their areas count from the bar's corner.
std::vector<MenuTitle> LayOutMenus(const clsControl& window, int width, const QFont& font,
                                   const Scale& scale) {
    // The metrics must come from the font and scale that DrawMenuBar paints with, or the titles
    // would not fit their areas.
    const picture::TextMetrics metrics(font, scale);
    const int line = scale.Dots(MenuLineHeight);
    const int padding = scale.Dots(MenuTitlePadding);
    std::vector<MenuTitle> titles;
    QPoint at;
    // Controls are numbered from 1.
    for (std::int16_t i = 1; i <= window.ControlCount(); ++i) {
        const auto menu = window.Control(i);
        if (!IsMenu(*menu) || picture::Number(*menu, "Visible", -1) == 0) {
            continue;
        }
        const QString caption = picture::Text(*menu, "Caption");
        const int titleWidth = metrics.Width(caption) + 2 * padding;
        // A title wraps only when something already stands on its line, so one wider than the bar
        // keeps its line and does not leave an empty one above. At scale 1 and a width of 100,
        // titles of 60 and 50 do not fit together, and the second goes to (0, 19).
        if (at.x() > 0 && at.x() + titleWidth > width) {
            at = QPoint(0, at.y() + line);
        }
        titles.push_back({caption, QRect(at, QSize(titleWidth, line)),
                          picture::Number(*menu, "Enabled", -1) != 0});
        at.rx() += titleWidth;
    }
    return titles;
}

// Prefers the client size, then the outer size, and takes `missing` when the form has neither.
double ClientSize(const clsControl& window, std::string_view client, std::string_view outer,
                  double missing) {
    if (picture::Has(window, client)) {
        return picture::Number(window, client);
    }
    return picture::Number(window, outer, missing);
}

// Where each part of the window lies in the picture.
struct WindowLayout {
    // Rectangles count from the picture's top left corner, the menu titles' areas included once
    // LayOut has moved them.
    Chrome Frame;
    QSize Size;
    QRect CaptionBar;
    QRect MenuBar;
    std::vector<MenuTitle> Menus;
    QRect Client;
};

// Works from the client area outwards. The menus come before the heights because the client width
// decides how many lines they wrap into, and that sets how far down the client area starts.
WindowLayout LayOut(const clsControl& window, const QFont& menuFont, const Scale& scale) {
    WindowLayout layout;
    layout.Frame = ChromeOf(window, scale);
    const auto side = [&](std::string_view client, std::string_view outer, double missing) {
        // A negative size becomes 0, and a huge one stops at MaxSide.
        return std::clamp(scale.Pixels(ClientSize(window, client, outer, missing)), 0, MaxSide);
    };
    const int clientWidth = side("ClientWidth", "Width", DefaultClientWidth);
    const int clientHeight = side("ClientHeight", "Height", DefaultClientHeight);
    layout.Menus = LayOutMenus(window, clientWidth, menuFont, scale);
    // The last title stands on the lowest line. QRect::bottom() is the last row inside, hence the
    // 1: two lines of 19 end at row 37 and make a height of 38.
    const int menuHeight = layout.Menus.empty() ? 0 : layout.Menus.back().Area.bottom() + 1;
    const int border = layout.Frame.Border;
    const int caption = layout.Frame.CaptionHeight;
    // At least one pixel each way, since an image without area would be null. The upper limit
    // applies again with the frame added: a client width of 8192 with borders of 4 needs 8200 and
    // is cut back to 8192.
    layout.Size = QSize(std::clamp(clientWidth + 2 * border, 1, MaxSide),
                        std::clamp(2 * border + caption + menuHeight + clientHeight, 1, MaxSide));
    layout.CaptionBar = QRect(border, border, clientWidth, caption);
    layout.MenuBar = QRect(border, border + caption, clientWidth, menuHeight);
    layout.Client = QRect(border, border + caption + menuHeight, clientWidth, clientHeight);
    // From the menu bar's corner to the picture's.
    for (MenuTitle& title : layout.Menus) {
        title.Area.translate(layout.MenuBar.topLeft());
    }
    return layout;
}

// The icon of a form that has none of its own in view: a small window.
void DrawWindowIcon(QPainter& painter, const QRect& icon, const Scale& scale) {
    const int dot = scale.Dots(1);
    // At scale 1 a 16-pixel icon leaves a window 14 wide and 12 high. The outline is drawn last,
    // so it runs over the edges of the title band.
    const QRect window = icon.adjusted(dot, 2 * dot, -dot, -2 * dot);
    painter.fillRect(window, SystemColour(system::Window));
    painter.fillRect(QRect(window.topLeft(), QSize(window.width(), 3 * dot)),
                     SystemColour(system::Desktop));
    picture::DrawOutline(painter, window, SystemColour(system::WindowText), dot);
}

enum class Glyph { Minimize, Maximize, Close };

void DrawTitleButton(QPainter& painter, const QRect& area, Glyph glyph, bool enabled,
                     const Scale& scale) {
    const int dot = scale.Dots(1);
    // DrawButtonFace answers the area left for the mark, which is narrowed by one more dot here.
    const QRect mark = picture::DrawButtonFace(painter, area, scale).adjusted(dot, dot, -dot, -dot);
    const QColor ink = SystemColour(enabled ? system::ButtonText : system::GrayText);
    switch (glyph) {
    case Glyph::Minimize:
        // A bar two dots high that ends on the mark's bottom row.
        painter.fillRect(
            QRect(mark.left() + dot, mark.bottom() - 2 * dot + 1, mark.width() / 2 + dot, 2 * dot),
            ink);
        break;
    case Glyph::Maximize:
        picture::DrawOutline(painter, mark.adjusted(dot, 0, -dot, 0), ink, dot);
        // A second dot under the outline's top edge makes it look like a title bar.
        painter.fillRect(QRect(mark.left() + dot, mark.top() + dot, mark.width() - 2 * dot, dot),
                         ink);
        break;
    case Glyph::Close: {
        // Two strokes, each two dots wide.
        const int side = std::min(mark.width(), mark.height()) - dot;
        QRect cross(QPoint(), QSize(side, side));
        cross.moveCenter(mark.center());
        painter.setPen(QPen(ink, dot));
        // The second pass, one dot to the right, gives each stroke its second dot; the corners are
        // pulled in by a dot to leave room for it.
        for (const int offset : {0, dot}) {
            const QPoint shift(offset, 0);
            painter.drawLine(cross.topLeft() + shift, cross.bottomRight() - QPoint(dot, 0) + shift);
            painter.drawLine(cross.topRight() - QPoint(dot, 0) + shift, cross.bottomLeft() + shift);
        }
        break;
    }
    }
}

// Places the icon from the left and the buttons from the right, and gives the caption what remains
// between them.
void DrawCaptionBar(QPainter& painter, const WindowLayout& layout, const clsControl& window,
                    const Scale& scale) {
    const QRect& bar = layout.CaptionBar;
    const Chrome& chrome = layout.Frame;
    painter.fillRect(bar, SystemColour(system::ActiveCaption));
    const int gap = scale.Dots(2);
    int textLeft = bar.left() + gap;
    if (chrome.Icon) {
        const int side = scale.Dots(16);
        const QRect icon(bar.left() + gap, bar.top() + (bar.height() - side) / 2, side, side);
        DrawWindowIcon(painter, icon, scale);
        textLeft = icon.right() + 1 + gap;
    }
    const QSize button = chrome.ToolWindow ? QSize(scale.Dots(12), scale.Dots(10))
                                           : QSize(scale.Dots(16), scale.Dots(14));
    const int top = bar.top() + (bar.height() - button.height()) / 2;
    // The left edge of what the buttons have taken so far, moving left with each one. At scale 1
    // with the bar ending at 300, close starts at 282, maximize at 264 and minimize at 248, as no
    // gap parts the last two. The caption then ends at 246.
    int buttonsLeft = bar.right() + 1;
    if (chrome.Close) {
        buttonsLeft -= gap + button.width();
        DrawTitleButton(painter, QRect(QPoint(buttonsLeft, top), button), Glyph::Close, true,
                        scale);
    }
    if (chrome.MinMax) {
        buttonsLeft -= gap + button.width();
        DrawTitleButton(painter, QRect(QPoint(buttonsLeft, top), button), Glyph::Maximize,
                        chrome.MaxEnabled, scale);
        buttonsLeft -= button.width();
        DrawTitleButton(painter, QRect(QPoint(buttonsLeft, top), button), Glyph::Minimize,
                        chrome.MinEnabled, scale);
    }
    QFont font = picture::SystemFont(scale);
    // Set before the caption is measured, because bold text is wider and would otherwise be
    // shortened too late.
    font.setBold(true);
    painter.setFont(font);
    // On a narrow window the icon and buttons can meet; the width then stops at 0 instead of going
    // negative.
    const QRect text(textLeft, bar.top(), std::max(0, buttonsLeft - gap - textLeft), bar.height());
    const QString caption =
        picture::TextMetrics(font, scale).Elided(picture::Text(window, "Caption"), text.width());
    picture::DrawCaption(painter, text, caption,
                         {Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          SystemColour(system::CaptionText), true, false},
                         scale);
}

// Needs the font that LayOut measured with, since the titles' areas were sized for it.
void DrawMenuBar(QPainter& painter, const WindowLayout& layout, const QFont& font,
                 const Scale& scale) {
    painter.fillRect(layout.MenuBar, SystemColour(system::Menu));
    painter.setFont(font);
    for (const MenuTitle& title : layout.Menus) {
        picture::DrawCaption(painter, title.Area, title.Caption,
                             {Qt::AlignCenter | Qt::TextSingleLine, SystemColour(system::MenuText),
                              title.Enabled, true},
                             scale);
    }
}

// The container's children: first those drawn on its surface, then those with windows of their
// own over them, each clipped by every container it lies in.
void DrawChildren(QPainter& painter, const clsControl& container, const picture::Inside& inside,
                  const QFont& font, const Scale& scale) {
    // Two passes over the same controls; within a pass a later control covers an earlier one.
    for (const bool graphical : {true, false}) {
        for (std::int16_t i = 1; i <= container.ControlCount(); ++i) {
            const auto child = container.Control(i);
            // Property groups and menus sit in the same list as the controls but have no place in
            // the client area.
            if (IsPropertyGroup(*child) || IsMenu(*child) ||
                picture::IsGraphical(*child) != graphical) {
                continue;
            }
            const QFont childFont = picture::FontOf(*child, font, scale);
            painter.save();
            // Intersecting keeps the clip of the outer containers in force, and save and restore
            // undo it for the next sibling.
            painter.setClipRect(inside.Clip, Qt::IntersectClip);
            // Answers the child's own origin and clip, which its children are drawn by. They also
            // start from its font, so a font set on a frame reaches the controls in it that set
            // none.
            const picture::Inside within =
                picture::DrawControl(painter, *child, inside.Origin, childFont, scale);
            if (child->HasChildren()) {
                DrawChildren(painter, *child, within, childFont, scale);
            }
            painter.restore();
        }
    }
}

} // namespace

QImage DrawForm(const clsModule& form, double scale) {
    if (!form.IsFormModule() || !form.Initialized() || !form.Control) {
        vbrt::Raise(vbrt::err::NotAModule, Source);
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative scales;
    // isfinite refuses infinity.
    if (!(scale > 0) || !std::isfinite(scale)) {
        vbrt::Raise(vbrt::err::InvalidArgument, Source);
    }
    // Every caption and name of the picture is the form's own code page's text.
    const vbrt::CodePageScope captions(form.TextCodePage);
    const clsControl& window = *form.Control;
    const Scale zoom(scale);
    const QFont systemFont = picture::SystemFont(zoom);
    const WindowLayout layout = LayOut(window, systemFont, zoom);
    QImage image(layout.Size, QImage::Format_RGB32);
    // A QImage is null when its pixels could not be allocated, and nothing could be painted on it.
    if (image.isNull()) {
        vbrt::Raise(vbrt::err::OutOfMemory, Source);
    }
    // A new QImage's pixels are uninitialized, so the whole surface is filled before anything is
    // drawn.
    image.fill(SystemColour(system::ButtonFace));
    QPainter painter(&image);
    if (layout.Frame.Border > 0) {
        picture::DrawEdge(painter, QRect(QPoint(), layout.Size), picture::Edge::Window, zoom);
    }
    if (!layout.CaptionBar.isEmpty()) {
        DrawCaptionBar(painter, layout, window, zoom);
    }
    if (!layout.MenuBar.isEmpty()) {
        DrawMenuBar(painter, layout, systemFont, zoom);
    }
    // The fallback colour when the form sets no BackColor: an MDI window shows the workspace
    // colour, other forms the button face.
    const bool mdi = vbrt::EqualsAnyCase(window.ControlType, "VB.MDIForm");
    painter.fillRect(layout.Client, picture::Colour(window, "BackColor",
                                                    SystemColour(mdi ? system::AppWorkspace
                                                                     : system::ButtonFace)));
    // The client area is the outermost clip, so no control can paint over the frame or the menu
    // bar.
    DrawChildren(painter, window, {layout.Client.topLeft(), layout.Client},
                 picture::FontOf(window, systemFont, zoom), zoom);
    return image;
}

} // namespace zelvo::gui
