/*
 * Holds the copy window's fixed geometry in one compile-time table and answers questions about it.
 * Layout hands out the whole table, while PlacementOf picks one row by control name. Each row
 * gives a name, its container (empty for the window itself), then left, top, width and height
 * relative to that container. So aniSave at 75, 75 inside pctAniButton at 6000, 3000 lies at 6075,
 * 3075 in the window.
 */
#include <array>

#include "copytool/frmCopy.h"

namespace zelvo {

namespace {

// The window's layout in twips, each control inside its container.
constexpr std::array<frmCopy::Placement, 33> CopyLayout{{
    {"Frame1", "", 120, 60, 3600, 2820},
    {"optObject(0)", "Frame1", 120, 270, 1500, 255},
    {"optObject(1)", "Frame1", 1800, 270, 1500, 255},
    {"cboSource", "Frame1", 120, 600, 3360, 315},
    {"txtSource", "Frame1", 120, 990, 3360, 285},
    {"lstSource", "Frame1", 120, 1350, 3360, 1350},
    {"Frame2", "", 3840, 60, 3720, 1320},
    {"lstDestForm", "Frame2", 120, 270, 2520, 930},
    {"Shape1", "Frame2", 2760, 270, 840, 930},
    {"Shape2", "Frame2", 2760, 270, 840, 180},
    {"Shape3", "Frame2", 2840, 530, 300, 200},
    {"Shape4", "Frame2", 3220, 530, 300, 200},
    {"Shape5", "Frame2", 2840, 1090, 680, 0},
    {"lblModule", "Frame2", 2780, 800, 800, 255},
    {"Frame3", "", 3840, 1440, 3720, 1440},
    {"cboProcedure", "Frame3", 120, 270, 3480, 315},
    {"lstDest", "Frame3", 120, 660, 3480, 660},
    {"Frame4", "", 120, 2940, 5760, 1680},
    {"grdTags", "Frame4", 120, 270, 5520, 1290},
    {"pctAniButton", "", 6000, 3000, 1560, 480},
    {"aniShape2", "pctAniButton", 0, 0, 1560, 480},
    {"aniSave", "pctAniButton", 75, 75, 1410, 330},
    {"aniLine1", "pctAniButton", 15, 15, 1515, 0},
    {"aniLine2", "pctAniButton", 15, 15, 0, 435},
    {"aniLine3", "pctAniButton", 45, 45, 1455, 0},
    {"aniLine4", "pctAniButton", 45, 45, 0, 375},
    {"aniLine5", "pctAniButton", 15, 450, 1515, 0},
    {"aniLine6", "pctAniButton", 1530, 15, 0, 435},
    {"btnSaveAs", "", 6000, 3540, 1560, 375},
    {"btnCancel", "", 6000, 3975, 1560, 375},
    {"Label1", "", 6000, 4380, 1560, 240},
    {"lstSort", "", 0, 0, 0, 0},
    {"ComDlg", "", 0, 0, 0, 0},
}};

} // namespace

// The span looks straight into the constant table, so it stays valid for the whole run. A
// container's row stands before the rows of its contents.
std::span<const frmCopy::Placement> frmCopy::Layout() {
    return CopyLayout;
}

// Names must match the table's spelling, index included, as in "optObject(0)".
const frmCopy::Placement& frmCopy::PlacementOf(std::string_view name) {
    return PlacementIn(CopyLayout, name);
}

} // namespace zelvo
