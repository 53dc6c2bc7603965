#pragma once

#include <QString>
#include <string>
#include <string_view>

// Module text is Windows-1252 bytes; only the widgets show UTF-8. These two convert at the
// widget boundary, and nowhere else.
namespace zelvo::gui {

QString FromAnsi(std::string_view text);
// A character the code page lacks becomes "?".
std::string ToAnsi(const QString& text);

} // namespace zelvo::gui
