#include "gui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace zelvo::gui {

namespace {

constexpr double TwipsPerInch = 1440.0;

// Logical pixels are square, so the horizontal resolution serves both directions. A widget
// answers for the screen it is on; without one the primary screen does.
double LogicalDpi(const QWidget* on) {
    if (on != nullptr) {
        return on->logicalDpiX();
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
}

} // namespace

int TwipsToPixels(std::int32_t twips, const QWidget* on) {
    return static_cast<int>(std::lround(twips * LogicalDpi(on) / TwipsPerInch));
}

std::int32_t PixelsToTwips(int pixels, const QWidget* on) {
    return static_cast<std::int32_t>(std::lround(pixels * TwipsPerInch / LogicalDpi(on)));
}

} // namespace zelvo::gui
