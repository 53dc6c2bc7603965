#include <array>

#include "copytool/frmCopy.h"

namespace zelvo {

namespace {

// The window's layout in twips, each control inside its container. A line lies from its
// (Left, Top) to (Left + Width, Top + Height).
constexpr std::array<frmCopy::Placement, 33> CopyLayout{{
    {"Frame1", "", 120, 60, 3600, 2880},
    {"optObject(0)", "Frame1", 120, 270, 1500, 255},
    {"optObject(1)", "Frame1", 1800, 270, 1500, 255},
    {"cboSource", "Frame1", 120, 600, 3360, 315},
    {"txtSource", "Frame1", 120, 990, 3360, 285},
    {"lstSource", "Frame1", 120, 1350, 3360, 1425},
    {"Frame2", "", 3840, 60, 3840, 1440},
    {"lstDestForm", "Frame2", 120, 270, 2640, 1035},
    {"Shape1", "Frame2", 2880, 300, 840, 960},
    {"Shape2", "Frame2", 2880, 300, 840, 180},
    {"Shape3", "Frame2", 2960, 560, 300, 200},
    {"Shape4", "Frame2", 3340, 560, 300, 200},
    {"Shape5", "Frame2", 2960, 1120, 680, 0},
    {"lblModule", "Frame2", 2900, 840, 800, 255},
    {"Frame3", "", 3840, 1560, 3840, 1380},
    {"cboProcedure", "Frame3", 120, 270, 3600, 315},
    {"lstDest", "Frame3", 120, 660, 3600, 645},
    {"Frame4", "", 120, 3000, 5760, 1680},
    {"grdTags", "Frame4", 120, 270, 5520, 1305},
    {"pctAniButton", "", 6000, 3060, 1680, 480},
    {"aniShape2", "pctAniButton", 0, 0, 1680, 480},
    {"aniSave", "pctAniButton", 60, 60, 1560, 360},
    {"aniLine1", "pctAniButton", 30, 30, 1620, 0},
    {"aniLine2", "pctAniButton", 30, 30, 0, 420},
    {"aniLine3", "pctAniButton", 90, 90, 1500, 0},
    {"aniLine4", "pctAniButton", 90, 90, 0, 300},
    {"aniLine5", "pctAniButton", 30, 450, 1620, 0},
    {"aniLine6", "pctAniButton", 1650, 30, 0, 420},
    {"btnSaveAs", "", 6000, 3660, 1680, 420},
    {"btnCancel", "", 6000, 4200, 1680, 420},
    {"Label1", "", 6000, 4710, 1680, 255},
    {"lstSort", "", 0, 0, 0, 0},
    {"ComDlg", "", 0, 0, 0, 0},
}};

} // namespace

std::span<const frmCopy::Placement> frmCopy::Layout() { return CopyLayout; }

} // namespace zelvo
