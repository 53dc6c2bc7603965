#include "gui/DesktopFont.h"

#include <QFontDatabase>
#include <QString>
#include <map>

#include "gui/Ansi.h"
#include "platform/PeriodFont.h"

namespace zelvo::gui::desktop_font {

namespace {

// The window's font of the tool windows, in pixels: 8.25 points at 96 dots per inch.
constexpr int WindowFontPixels = 13;

QString FontFile() {
    return QString::fromUtf8(ZELVO_DESKTOP_FONT_FILE);
}

} // namespace

bool Loaded() {
    static const bool loaded = QFontDatabase::addApplicationFont(FontFile()) >= 0;
    return loaded;
}

const QRawFont& Strike(int pixels) {
    static std::map<int, QRawFont> strikes;
    auto found = strikes.find(pixels);
    if (found == strikes.end()) {
        found = strikes.emplace(pixels, QRawFont(FontFile(), pixels, QFont::PreferNoHinting)).first;
    }
    return found->second;
}

QFont WindowFont() {
    Loaded();
    QFont font(FromAnsi(PeriodFont::Family));
    font.setPixelSize(WindowFontPixels);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace zelvo::gui::desktop_font
