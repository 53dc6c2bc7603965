#pragma once

#include "gui/FormPicturePart.h"

class QPainter;

// The common controls of the desktop (ComctlLib, MSComctlLib) as they stand while designing, from
// the lists they keep in the form (column headers, buttons, panels).
namespace zelvo::gui::picture {

// A white list; in report view (View 3) with its ColumnHeaders as buttons across its top.
Inside DrawListView(QPainter& painter, const Part& part);
// A white tree showing sample nodes, as the designer shows it.
Inside DrawTreeView(QPainter& painter, const Part& part);
// A raised band with the Buttons group's buttons side by side (a placeholder or separator a gap).
Inside DrawToolbar(QPainter& painter, const Part& part);
// A band of panels (the Panels group: Text, Width, Bevel), or one panel of SimpleText in
// simple style.
Inside DrawStatusBar(QPainter& painter, const Part& part);
// A sunken bar filled with blocks as far as Value goes from Min to Max.
Inside DrawProgressBar(QPainter& painter, const Part& part);
// A channel with a thumb at Value and tick marks every TickFrequency from Min to Max.
Inside DrawSlider(QPainter& painter, const Part& part);

} // namespace zelvo::gui::picture
