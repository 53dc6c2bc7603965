#pragma once

#include "gui/FormPicturePart.h"

class QPainter;

// Controls that show tabs above a raised page.
namespace zelvo::gui::picture {

// The tabbed dialog (TabDlg.SSTab): Tabs tabs, TabsPerRow to a row, TabCaption(n) on each, the
// current one (Tab) in front; only the current tab's controls show, as the others stand far to
// the left of it while designing.
Inside DrawTabbedDialog(QPainter& painter, const Part& part);
// The common controls' tab strip: the tabs its Tabs group lists (Tab(n) with its Caption), the
// first in front.
Inside DrawTabStrip(QPainter& painter, const Part& part);

} // namespace zelvo::gui::picture
