#include "gui/FormPng.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QtGlobal>
#include <cstdio>
#include <memory>
#include <string>

#include "gui/FormPicture.h"
#include "model/clsModule.h"
#include "vbrt/Bitness.h"
#include "vbrt/Error.h"

namespace zelvo::gui {

namespace {

// Qt's own notes while it draws (a runtime folder it found missing, a font it put in for another)
// are none of the command's messages; only its critical errors are shown.
void ShowOnlyCriticalQtMessages(QtMsgType type, const QMessageLogContext& /*where*/,
                                const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

// The picture's fonts need the application object of a Qt GUI, which a program running a command
// has not made; it may have no screen either, so the offscreen platform draws unless the user
// named another.
class GuiApplicationScope {
public:
    GuiApplicationScope() : previousHandler_(qInstallMessageHandler(ShowOnlyCriticalQtMessages)) {
        if (QCoreApplication::instance() != nullptr) {
            return;
        }
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        made_ = std::make_unique<QGuiApplication>(argc_, arguments_);
    }
    GuiApplicationScope(const GuiApplicationScope&) = delete;
    GuiApplicationScope& operator=(const GuiApplicationScope&) = delete;
    ~GuiApplicationScope() {
        made_.reset();
        qInstallMessageHandler(previousHandler_);
    }

private:
    QtMessageHandler previousHandler_;
    // Qt keeps the references to the arguments for the application's lifetime.
    std::string name_{vbrt::Bitness().ProgramName};
    char* arguments_[2] = {name_.data(), nullptr};
    int argc_ = 1;
    std::unique_ptr<QGuiApplication> made_;
};

std::string PngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        vbrt::Raise(vbrt::err::InternalError);
    }
    return bytes.toStdString();
}

} // namespace

std::string FormPng(const clsModule& form, double scale) {
    const GuiApplicationScope application;
    return PngOf(DrawForm(form, scale));
}

} // namespace zelvo::gui
