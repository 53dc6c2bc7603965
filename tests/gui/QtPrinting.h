#pragma once

#include <QString>
#include <ostream>

// Failures show Qt's texts as text. Of internal linkage, so that a test file with a printer of
// its own links beside these.
[[maybe_unused]] static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
