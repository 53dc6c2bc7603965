#pragma once

#include <QString>
#include <string>
#include <string_view>

// Module text is Windows-1252 bytes; only the widgets show UTF-8. These two convert at the
// widget boundary, and nowhere else.
namespace zelvo::gui {

QString FromAnsi(std::string_view text);
// A character the code page lacks is refused, never written as "?": raises a Refusal (invalid
// argument, 5) whose message names each such character once, by its code point, in the order of
// the text.
std::string ToAnsi(const QString& text);

} // namespace zelvo::gui
