#pragma once

#include <QString>
#include <string>
#include <string_view>

// Module text is bytes of the active code page; only the widgets show UTF-8. These convert at the
// widget boundary, and nowhere else.
namespace zelvo::gui {

QString FromAnsi(std::string_view text);
// A character the code page lacks is refused, never written as "?" (CodePage::FromUtf8).
std::string ToAnsi(const QString& text);
// The same for a text edited from `before` as FromAnsi showed it: a line the user left as it was
// shown keeps the bytes it had, for a code page does not always give the same bytes back (a
// combining mark, the duplicate codes of a double-byte page).
std::string ToAnsiKeepingLines(const QString& text, std::string_view before);

} // namespace zelvo::gui
