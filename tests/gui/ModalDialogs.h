#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace gui_testing {

// Answers the next modal dialog of type D from inside its own event loop: `answer` looks at it and
// closes it (a button, a key, accept or reject). A modal widget of another type, or a dialog that
// the answer left open, is a failure and is closed, so a test never hangs on a dialog. Each call
// answers one dialog; queue them in the order they come up.
template <class D> void WhenModal(std::function<void(D&)> answer, int triesLeft = 50) {
    QTimer::singleShot(0, [answer = std::move(answer), triesLeft] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            // Not up yet: the dialog's loop has not started.
            if (triesLeft > 0) {
                WhenModal<D>(answer, triesLeft - 1);
            } else {
                ADD_FAILURE() << "no modal " << D::staticMetaObject.className() << " came up";
            }
            return;
        }
        if (auto* dialog = qobject_cast<D*>(modal.data())) {
            answer(*dialog);
        } else {
            ADD_FAILURE() << "a modal " << modal->metaObject()->className()
                          << " came up instead of " << D::staticMetaObject.className();
        }
        if (modal != nullptr && modal->isVisible() && modal == QApplication::activeModalWidget()) {
            ADD_FAILURE() << "the modal " << modal->metaObject()->className() << " was left open";
            if (auto* left = qobject_cast<QDialog*>(modal.data())) {
                left->reject();
            } else {
                modal->close();
            }
        }
    });
}

} // namespace gui_testing
