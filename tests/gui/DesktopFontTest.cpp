// The desktop's font measured three ways that must agree: the font file itself through FreeType,
// the picture of a form, and the generator's toolkit (the shipped table); and its strikes drawn
// in the tool windows.
#include "gui/DesktopFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <utility>

#include "Screenshot.h"
#include "gui/CopyViewWidgets.h"
#include "gui/FormPictureStyle.h"
#include "gui/FormPictureText.h"
#include "gui/QtToolkit.h"
#include "headless/HeadlessToolkit.h"
#include "platform/Toolkit.h"

namespace {

using zelvo::gui::picture::PictureFont;
using zelvo::gui::picture::Scale;
using zelvo::gui::picture::TextMetrics;

constexpr int TwipsPerPixel = 15;

// The advance widths of a caption's characters in one strike of the font file, added up.
class FontFile {
public:
    FontFile() {
        EXPECT_EQ(FT_Init_FreeType(&library_), 0);
        EXPECT_EQ(FT_New_Face(library_, ZELVO_DESKTOP_FONT_FILE, 0, &face_), 0);
    }
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
    ~FontFile() {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }

    int Advances(const std::string& caption, int strikePixels) const {
        for (int i = 0; i < face_->num_fixed_sizes; ++i) {
            if (face_->available_sizes[i].height == strikePixels) {
                EXPECT_EQ(FT_Select_Size(face_, i), 0);
            }
        }
        long width = 0;
        for (const char c : caption) {
            EXPECT_EQ(FT_Load_Char(face_, static_cast<unsigned char>(c), FT_LOAD_DEFAULT), 0);
            width += face_->glyph->advance.x >> 6;
        }
        return static_cast<int>(width);
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

TEST(DesktopFontTest, CaptionsMeasureInThePictureAndTheGeneratorAsTheFontFileGivesThem) {
    ASSERT_TRUE(zelvo::gui::desktop_font::Loaded());
    const FontFile file;
    const struct {
        const char* caption;
        double points;
        bool bold;
        int strike;
    } cases[] = {
        // The designer's help label, bold: a pixel more for each character.
        {"Press F1 for Help", 8.25, true, 13},
        {"Available Properties", 8.25, false, 13},
        {"Generate Form", 8.25, false, 13},
        {"szName", 8.25, false, 13},
        // Ten and twelve points take the larger strikes.
        {"Selected Methods", 10, false, 16},
        {"Cancel", 12, false, 20},
    };
    std::ostringstream shown;
    const zelvo::headless::HeadlessToolkit withoutScreen{shown};
    const zelvo::gui::QtToolkit desktop;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const int pixels = file.Advances(c.caption, c.strike) +
                           (c.bold ? static_cast<int>(std::strlen(c.caption)) : 0);
        for (const double scale : {1.0, 2.0, 3.0}) {
            const Scale zoom(scale);
            QFont font = PictureFont("MS Sans Serif", c.points, zoom);
            font.setBold(c.bold);
            EXPECT_EQ(font.pixelSize(), c.strike);
            EXPECT_EQ(TextMetrics(font, zoom).Width(QString::fromLatin1(c.caption)),
                      static_cast<int>(pixels * scale));
        }
        const zelvo::Font measured{"MS Sans Serif", c.points, c.bold};
        EXPECT_EQ(withoutScreen.TextWidth(c.caption, measured), pixels * TwipsPerPixel);
        EXPECT_EQ(desktop.TextWidth(c.caption, measured), pixels * TwipsPerPixel);
        EXPECT_EQ(withoutScreen.TextHeight(c.caption, measured), c.strike * TwipsPerPixel);
    }
}

// The columns of a picture that hold ink darker than the window's grey.
std::pair<int, int> InkColumns(const QImage& shown) {
    int left = shown.width();
    int right = -1;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixelColor(x, y).lightness() < 96) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

TEST(DesktopFontTest, AToolWindowsBoldItalicLabelIsTheStrikeOverstruckAndSlanted) {
    const FontFile file;
    const std::string caption = "Press F1 for Help";
    const int plain = file.Advances(caption, 13);
    const int bold = plain + static_cast<int>(caption.size());
    zelvo::gui::DesktopLabel label(nullptr);
    QFont font = zelvo::gui::desktop_font::WindowFont();
    font.setBold(true);
    font.setItalic(true);
    label.setFont(font);
    label.setText(QString::fromStdString(caption));
    label.resize(140, 13);
    const QImage shown = label.grab().toImage();
    gui_testing::SaveScreenshot(label, "desktop-label-bold-italic");
    const auto [left, right] = InkColumns(shown);
    // Wider than the plain strike by a pixel a character; the slant leans the capitals' tops
    // right by up to half the ascent.
    EXPECT_GE(right - left + 1, bold - 1);
    EXPECT_LE(right - left + 1, bold + 11 / 2);
}

} // namespace
