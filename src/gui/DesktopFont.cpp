#include "gui/DesktopFont.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPointer>
#include <QString>

#include "gui/Ansi.h"
#include "platform/PeriodFont.h"

namespace zelvo::gui::desktop_font {

namespace {

// The window's font of the tool windows, in pixels: 8.25 points at 96 dots per inch.
constexpr int WindowFontPixels = 13;

// The font file's bytes, read once; empty when it cannot be read. Plain bytes, so that nothing
// of Qt's outlives the application object that made it.
const QByteArray& FontData() {
    static const QByteArray data = [] {
        QFile file(QString::fromUtf8(ZELVO_DESKTOP_FONT_FILE));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return data;
}

} // namespace

bool Loaded() {
    if (FontData().isEmpty()) {
        return false;
    }
    // Each application object has a font database of its own: a command that draws makes one
    // for as long as it draws.
    static QPointer<QCoreApplication> registeredWith;
    if (registeredWith != QCoreApplication::instance()) {
        QFontDatabase::addApplicationFontFromData(FontData());
        registeredWith = QCoreApplication::instance();
    }
    return true;
}

QRawFont Strike(int pixels) {
    return QRawFont(FontData(), pixels, QFont::PreferNoHinting);
}

QFont WindowFont() {
    Loaded();
    QFont font(FromAnsi(PeriodFont::Family));
    font.setPixelSize(WindowFontPixels);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace zelvo::gui::desktop_font
