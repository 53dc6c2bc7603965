#pragma once

#include "gui/FormPicturePart.h"

class QPainter;

namespace zelvo::gui::picture {

// The grid controls (MSGrid, MSFlexGrid) as they stand while designing: Rows by Cols cells, the
// first FixedRows and FixedCols grey, the others in BackColor, parted by grid lines (GridLines,
// GridColor), and the grid's own background where the cells end.
Inside DrawGrid(QPainter& painter, const Part& part);

} // namespace zelvo::gui::picture
