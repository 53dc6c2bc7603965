/*
 * Paints a grid control from its properties alone: its background first, then the border, then
 * empty cells from the top left corner of what the border leaves. The cell counts are clamped
 * before the loops use them, and the loops also stop at the edge of the inside, so a large grid
 * costs no more than the part that shows. The painter is clipped for the cells only and is
 * restored before the function answers.
 */
#include "gui/FormPictureGrid.h"

#include <QPainter>
#include <algorithm>

#include "model/clsControl.h"

namespace zelvo::gui::picture {

namespace {

// A new grid's cells, in twips.
constexpr double CellWidth = 960;
constexpr double CellHeight = 240;
// Rows or columns beyond these do not show on any form.
constexpr int MaxCells = 512;

int Count(const clsControl& grid, std::string_view name, double missing) {
    return std::clamp(static_cast<int>(Number(grid, name, missing)), 0, MaxCells);
}

} // namespace

Inside DrawGrid(QPainter& painter, const Part& part) {
    const clsControl& grid = part.Control;
    painter.fillRect(part.Area, Colour(grid, "BackColorBkg", SystemColour(system::ButtonShadow)));
    const QRect inside = Number(grid, "BorderStyle", 1) != 0
                             ? DrawEdge(painter, part.Area, Edge::Sunken, part.Zoom)
                             : part.Area;
    const int rows = Count(grid, "Rows", 2);
    const int cols = Count(grid, "Cols", 2);
    const int fixedRows = Count(grid, "FixedRows", 1);
    const int fixedCols = Count(grid, "FixedCols", 1);
    // At scale 1 a cell is 960 / 15 = 64 pixels wide and 240 / 15 = 16 high. The floor of 1 keeps
    // cells from vanishing at a very small scale.
    const int width = std::max(1, part.Zoom.Pixels(CellWidth));
    const int height = std::max(1, part.Zoom.Pixels(CellHeight));
    const QColor cell = BackColour(part, system::Window);
    const QColor fixed = Colour(grid, "BackColorFixed", SystemColour(system::ButtonFace));
    const bool lines = Number(grid, "GridLines", 1) != 0;
    const QColor line = Colour(grid, "GridColor", SystemColour(system::ButtonShadow));
    const int dot = part.Zoom.Dots(1);
    painter.save();
    // Narrows the clip the painter already has. The last row and column may reach past the inside
    // and would otherwise paint over the border.
    painter.setClipRect(inside, Qt::IntersectClip);
    for (int row = 0; row < rows && row * height < inside.height(); ++row) {
        for (int col = 0; col < cols && col * width < inside.width(); ++col) {
            const QRect area(inside.left() + col * width, inside.top() + row * height, width,
                             height);
            painter.fillRect(area, row < fixedRows || col < fixedCols ? fixed : cell);
            if (lines) {
                // The lines lie within the cell, on its right and bottom: a cell 64 wide starting
                // at 0 has its line at 63 when a dot is 1.
                painter.fillRect(QRect(area.right() - dot + 1, area.top(), dot, height), line);
                painter.fillRect(QRect(area.left(), area.bottom() - dot + 1, width, dot), line);
            }
        }
    }
    painter.restore();
    return Within(part.Area);
}

} // namespace zelvo::gui::picture
