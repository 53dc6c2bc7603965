/*
 * Holds the designer window's geometry as one constant table, whose rows give a control's name,
 * its container and then left, top, width and height. Positions count from the container:
 * lstSourceProp at 48, 200 inside Frame1 at 60, 132 stands 108 from the window's left and 332 from
 * its top. Layout hands out the whole table, PlacementOf one row by name.
 */
#include <array>

#include "formgen/frmDesigner.h"

namespace zelvo {

namespace {

// The window's layout in twips, each control inside its container.
constexpr std::array<frmDesigner::Placement, 28> DesignerLayout{{
    {"Frame1", "", 60, 132, 2616, 1452},
    {"lstSourceProp", "Frame1", 48, 200, 2508, 1176},
    {"Frame2", "", 3576, 132, 2616, 1452},
    {"lstSelectedProp", "Frame2", 48, 200, 2508, 1176},
    {"btnAddOne", "", 2856, 252, 540, 264},
    {"btnAddAll", "", 2856, 528, 540, 264},
    {"btnRemOne", "", 2856, 984, 540, 264},
    {"btnRemAll", "", 2856, 1248, 540, 264},
    {"Frame3", "", 60, 1836, 2616, 1452},
    {"lstSourceMeth", "Frame3", 48, 200, 2508, 1176},
    {"Frame4", "", 3576, 1836, 2616, 1452},
    {"lstSelectedMeth", "Frame4", 48, 200, 2508, 1176},
    {"btnAddOneMeth", "", 2856, 1956, 540, 264},
    {"btnAddAllMeth", "", 2856, 2220, 540, 264},
    {"btnRemOneMeth", "", 2856, 2664, 540, 264},
    {"btnRemAllMeth", "", 2856, 2940, 540, 264},
    {"pctAniButton", "", 900, 3516, 2220, 780},
    {"Shape2", "pctAniButton", 96, 120, 2028, 540},
    {"AniPushButton1", "pctAniButton", 168, 180, 1884, 420},
    {"Line1", "pctAniButton", 126, 150, 1968, 0},
    {"Line2", "pctAniButton", 126, 150, 0, 480},
    {"Line3", "pctAniButton", 156, 168, 1908, 0},
    {"Line4", "pctAniButton", 156, 168, 0, 444},
    {"Line5", "pctAniButton", 126, 630, 1968, 0},
    {"Line6", "pctAniButton", 2094, 150, 0, 480},
    {"Command1", "", 3384, 3624, 1632, 585},
    {"Label1", "", 2340, 4344, 1680, 204},
    {"ComDlg", "", 0, 0, 0, 0},
}};

} // namespace

// The span points at the constant table, which lasts as long as the program, so a caller may keep
// it.
std::span<const frmDesigner::Placement> frmDesigner::Layout() {
    return DesignerLayout;
}

// The name must be spelled as in the table.
const frmDesigner::Placement& frmDesigner::PlacementOf(std::string_view name) {
    return PlacementIn(DesignerLayout, name);
}

} // namespace zelvo
