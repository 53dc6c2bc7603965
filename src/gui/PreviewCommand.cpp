#include "gui/PreviewCommand.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QtGlobal>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "gui/FormPicture.h"
#include "model/clsModule.h"
#include "vbrt/Bitness.h"
#include "vbrt/Error.h"
#include "vbrt/FileLock.h"
#include "vbrt/TextFile.h"

namespace zelvo::gui {

namespace {

// A picture larger than this many times the form's size is of use to nobody.
constexpr double MaxScale = 8;

struct PreviewOptions {
    std::string Form;
    std::string Out;
    double Scale = 1;
};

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

int Preview(const PreviewOptions& options, cli::CommandContext& context) {
    cli::CheckOutputName(options.Out);
    const bool toStandardOutput = options.Out == "-";
    std::optional<vbrt::FileLock> lock;
    if (!toStandardOutput) {
        context.doing = "locking " + options.Out;
        lock.emplace(options.Out);
        cli::CheckOutputIsNoInput(*lock, options.Out, {{"the form", options.Form}});
    }
    clsModule form;
    context.doing = "reading the form " + options.Form;
    form.OpenFile(options.Form);
    context.doing = "drawing the form " + options.Form;
    const GuiApplicationScope application;
    const std::string png = PngOf(DrawForm(form, options.Scale));
    if (toStandardOutput) {
        context.doing = "writing standard output";
        context.streams.out << png << std::flush;
        return cli::ExitOk;
    }
    context.doing = "writing " + options.Out;
    vbrt::ReplaceFile(lock->Path(), png);
    context.streams.out << "Wrote " << options.Out << '\n';
    return cli::ExitOk;
}

} // namespace

void AddPreviewCommand(CLI::App& app, cli::CommandContext& context) {
    auto options = std::make_shared<PreviewOptions>();
    auto* command = app.add_subcommand(
        "preview", "Draw a form module's window with its controls, as the form designer shows "
                   "it, into a PNG file.");
    command->add_option("FORM", options->Form, "The form module (.frm)")->required();
    command->add_option("-o", options->Out, "The PNG file to write (\"-\": standard output)")
        ->required();
    command
        ->add_option("--scale", options->Scale,
                     "Pixels per 15 twips (default 1: the form's size on a screen of its time)")
        ->check(cli::Numbers(0, MaxScale));
    command->callback([options, &context] { context.exitCode = Preview(*options, context); });
}

} // namespace zelvo::gui
