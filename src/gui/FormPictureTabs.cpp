#include "gui/FormPictureTabs.h"

#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/FormPictureText.h"
#include "model/clsControl.h"

namespace zelvo::gui::picture {

namespace {

// In pixels at scale 1.
constexpr int TabStripTabHeight = 20;
constexpr int TabPadding = 6;
// The tabbed dialog's own default, in twips.
constexpr double DialogTabHeight = 520;

struct TabRow {
    QStringList Captions;
    int Current = 0;  // which tab is in front
    int PerRow = 1;   // tabs to a row
    int Height = 0;   // of one row of tabs
    bool Fill = true; // tabs share the width evenly, or each as wide as its caption
};

// One tab: its top and sides lit and shadowed; the tab in front stands two dots taller and opens
// into the page.
void DrawTab(QPainter& painter, QRect tab, const QString& caption, bool front, const Part& part) {
    const int dot = part.Zoom.Dots(1);
    if (!front) {
        tab.adjust(0, 2 * dot, 0, 0);
    }
    painter.fillRect(tab, BackColour(part, system::ButtonFace));
    painter.fillRect(QRect(tab.left(), tab.top() + dot, dot, tab.height() - dot),
                     SystemColour(system::ButtonHighlight));
    painter.fillRect(QRect(tab.left() + dot, tab.top(), tab.width() - 2 * dot, dot),
                     SystemColour(system::ButtonHighlight));
    painter.fillRect(QRect(tab.right() - dot + 1, tab.top() + dot, dot, tab.height() - dot),
                     SystemColour(system::DarkShadow));
    painter.fillRect(QRect(tab.right() - 2 * dot + 1, tab.top() + dot, dot, tab.height() - dot),
                     SystemColour(system::ButtonShadow));
    DrawCaption(painter, tab.adjusted(dot, dot, -2 * dot, 0), caption,
                StyleOf(part, Qt::AlignCenter | Qt::TextSingleLine, system::ButtonText), part.Zoom);
}

// Where each tab stands: rows of `perRow` from the top, the tabs sharing the width evenly or
// each as wide as its caption.
std::vector<QRect> TabAreas(const Part& part, const TabRow& row, int perRow) {
    const TextMetrics metrics(part.Font, part.Zoom);
    const int padding = part.Zoom.Dots(TabPadding);
    const QRect& area = part.Area;
    std::vector<QRect> tabs;
    int left = area.left();
    for (int i = 0; i < static_cast<int>(row.Captions.size()); ++i) {
        const int column = i % perRow;
        if (row.Fill || column == 0) {
            left = area.left() + (row.Fill ? column * area.width() / perRow : 0);
        }
        const int right = row.Fill ? area.left() + (column + 1) * area.width() / perRow
                                   : left + metrics.Width(row.Captions[i]) + 2 * padding;
        tabs.emplace_back(left, area.top() + (i / perRow) * row.Height, right - left, row.Height);
        left = right;
    }
    return tabs;
}

// The rows of tabs over a raised page, the tab in front drawn last, over the page's edge.
void DrawTabs(QPainter& painter, const Part& part, const TabRow& row) {
    const int count = static_cast<int>(row.Captions.size());
    const int perRow = std::clamp(row.PerRow, 1, std::max(1, count));
    const int rows = (count + perRow - 1) / perRow;
    const QRect page = part.Area.adjusted(0, std::min(part.Area.height(), rows * row.Height), 0, 0);
    painter.fillRect(page, BackColour(part, system::ButtonFace));
    DrawEdge(painter, page, Edge::Window, part.Zoom);
    const std::vector<QRect> tabs = TabAreas(part, row, perRow);
    for (int i = 0; i < count; ++i) {
        if (i != row.Current) {
            DrawTab(painter, tabs[static_cast<std::size_t>(i)], row.Captions[i], false, part);
        }
    }
    if (row.Current >= 0 && row.Current < count) {
        DrawTab(painter,
                tabs[static_cast<std::size_t>(row.Current)].adjusted(0, 0, 0, part.Zoom.Dots(2)),
                row.Captions[row.Current], true, part);
    }
}

} // namespace

Inside DrawTabbedDialog(QPainter& painter, const Part& part) {
    TabRow row;
    const int tabs = std::clamp(static_cast<int>(Number(part.Control, "Tabs", 3)), 1, 256);
    for (int i = 0; i < tabs; ++i) {
        const std::string name = "TabCaption(" + std::to_string(i) + ")";
        row.Captions.append(Has(part.Control, name) ? Text(part.Control, name)
                                                    : QStringLiteral("Tab %1").arg(i));
    }
    row.Current = static_cast<int>(Number(part.Control, "Tab"));
    row.PerRow = static_cast<int>(Number(part.Control, "TabsPerRow", 3));
    row.Height = part.Zoom.Pixels(Number(part.Control, "TabHeight", DialogTabHeight));
    DrawTabs(painter, part, row);
    return Within(part.Area);
}

Inside DrawTabStrip(QPainter& painter, const Part& part) {
    TabRow row;
    for (const clsControl* tab : GroupItems(part.Control, "Tabs")) {
        row.Captions.append(Text(*tab, "Caption"));
    }
    if (row.Captions.isEmpty()) {
        row.Captions.append(QString());
    }
    row.PerRow = static_cast<int>(row.Captions.size());
    row.Height = part.Zoom.Dots(TabStripTabHeight);
    row.Fill = false;
    DrawTabs(painter, part, row);
    return Within(part.Area);
}

} // namespace zelvo::gui::picture
