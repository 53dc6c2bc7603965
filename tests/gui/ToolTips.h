#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QModelIndex>
#include <QString>
#include <QTest>
#include <QToolTip>

namespace gui_testing {

// The tooltip that resting the mouse on the view's entry shows, as Qt asks for it; "" for none.
// A tip still shown from before is let go first.
inline QString TipOf(QAbstractItemView& view, const QModelIndex& entry) {
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) {
        return QStringLiteral("(an earlier tip stays)");
    }
    const QPoint at = view.visualRect(entry).center();
    QHelpEvent rest(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &rest);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The tooltip's own window while it is shown; none when no tip is shown.
inline QWidget* ShownTip() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QStringLiteral("qtooltip_label") && top->isVisible()) {
            return top;
        }
    }
    return nullptr;
}

} // namespace gui_testing
