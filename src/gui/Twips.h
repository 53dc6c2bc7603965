#pragma once

#include <cstdint>

class QWidget;

// The windows' layout is in twips (1440 to the inch); the screen's logical resolution turns them
// into pixels.
namespace zelvo::gui {

int TwipsToPixels(std::int32_t twips, const QWidget* on);
std::int32_t PixelsToTwips(int pixels, const QWidget* on);

} // namespace zelvo::gui
