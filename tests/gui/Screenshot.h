#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

namespace gui_testing {

// Saves what the widget shows as `name`.png in the screenshots folder of the build tree, for a
// person to look at; answers the file's path, empty when it could not be written.
inline QString SaveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = QStringLiteral(ZELVO_SCREENSHOTS);
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    return widget.grab().save(path) ? path : QString();
}

} // namespace gui_testing
