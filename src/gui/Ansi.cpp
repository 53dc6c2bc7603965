#include "gui/Ansi.h"

#include <QByteArray>
#include <cstddef>

#include "vbrt/CodePage.h"

namespace zelvo::gui {

QString FromAnsi(std::string_view text) {
    const std::string utf8 = vbrt::ActiveCodePage().ToUtf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToAnsi(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return vbrt::ActiveCodePage().FromUtf8(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

} // namespace zelvo::gui
