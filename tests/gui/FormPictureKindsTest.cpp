// Controls of the time beyond the standard ones, each drawn as itself from its properties: a
// pixel of each picture tells its look. The whole looks are compared in FormPictureTest.
#include <QColor>
#include <QImage>
#include <gtest/gtest.h>
#include <string>

#include "gui/FormPicture.h"
#include "model/clsModule.h"
#include "vbrt/TextFile.h"

namespace {

const QColor White(0xFF, 0xFF, 0xFF);
const QColor Face(0xC0, 0xC0, 0xC0);
const QColor Shadow(0x80, 0x80, 0x80);
const QColor Navy(0x00, 0x00, 0x80);
const QColor Blue(0x00, 0x00, 0xFF);

// The control alone on a borderless form, at the corner, 100 by 50 pixels.
QImage Drawn(const std::string& type, const std::string& properties) {
    zelvo::clsModule form;
    zelvo::vbrt::LineSource lines("VERSION 4.00\nBegin VB.Form frmKind\nBorderStyle=0\n"
                                  "ClientWidth=1500\nClientHeight=750\nBegin " +
                                  type + " ctlShown\nLeft=0\nTop=0\nWidth=1500\nHeight=750\n" +
                                  properties + "End\nEnd\n");
    form.Read(lines);
    return zelvo::gui::DrawForm(form, 1).convertToFormat(QImage::Format_RGB32);
}

TEST(FormPictureKindsTest, EachKindIsDrawnFromItsProperties) {
    const struct {
        const char* name;
        const char* type;
        std::string properties;
        QPoint at;
        QColor expected;
    } cases[] = {
        // A grid's cells take its BackColor, its lines GridColor; past its cells, its background.
        {"GridCellInItsBackColor", "MSGrid.Grid", "BackColor=16777215\n", {70, 24}, White},
        {"GridFixedCellIsGrey", "MSGrid.Grid", "BackColor=16777215\n", {30, 8}, Face},
        {"GridLineInGridColor",
         "MSFlexGridLib.MSFlexGrid",
         "GridColor=&H00FF0000&\n",
         {65, 24},
         Blue},
        {"GridBackgroundPastTheCells",
         "MSFlexGridLib.MSFlexGrid",
         "Rows=1\nCols=1\n",
         {80, 40},
         Shadow},
        // A panel's outer bevel: raised unless BevelOuter says inset.
        {"PanelRaised", "Threed.SSPanel", "", {0, 0}, White},
        {"PanelInset", "Threed.SSPanel", "BevelOuter=1\n", {0, 0}, Shadow},
        {"PanelWithoutBevels",
         "Threed.SSPanel",
         "BevelOuter=0\nBackColor=&H00FF0000&\n",
         {0, 0},
         Blue},
        // A ribbon button stays pressed while its Value is True.
        {"RibbonUp", "Threed.SSRibbon", "", {0, 0}, White},
        {"RibbonPressed", "Threed.SSRibbon", "Value=-1\n", {0, 0}, Shadow},
        // A progress bar is filled as far as its Value.
        {"ProgressFilled", "ComctlLib.ProgressBar", "Value=100\n", {90, 25}, Navy},
        {"ProgressEmpty", "ComctlLib.ProgressBar", "Value=0\n", {50, 25}, Face},
        // Any other kind: a box in its BackColor.
        {"UnknownInItsBackColor", "Acme.Gauge", "BackColor=&H00FFFFFF&\n", {5, 5}, White},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage picture = Drawn(c.type, c.properties);
        picture.save(QStringLiteral(ZELVO_SCREENSHOTS "/kind-") + QString::fromLatin1(c.name) +
                     QStringLiteral(".png"));
        EXPECT_EQ(picture.pixelColor(c.at), c.expected);
    }
}

} // namespace
