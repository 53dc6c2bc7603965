#pragma once

#include <QString>
#include <string>
#include <string_view>

// Module text is bytes of the active code page; only the widgets show UTF-8. These two convert at
// the widget boundary, and nowhere else.
namespace zelvo::gui {

QString FromAnsi(std::string_view text);
// A character the code page lacks is refused, never written as "?" (CodePage::FromUtf8).
std::string ToAnsi(const QString& text);

} // namespace zelvo::gui
