#include "gui/QtToolkit.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "gui/Ansi.h"
#include "gui/FormPictureDialog.h"
#include "gui/HelpViewer.h"
#include "gui/Twips.h"
#include "platform/App.h"
#include "platform/HelpTopics.h"
#include "platform/PeriodFont.h"
#include "vbrt/Error.h"
#include "vbrt/Path.h"
#include "vbrt/Text.h"
#include "vbrt/TextFile.h"

namespace zelvo::gui {

namespace {

// The parts of a message box's style value.
constexpr std::int32_t ButtonsMask = 0x7;
constexpr std::int32_t IconMask = 0x70;
constexpr std::int32_t DefaultMask = 0x300;
// Turns the masked bits into a button's position from 0. A style of 0x124 holds 4 (Yes and No),
// 0x20 (the question icon) and 0x100; 0x100 / 0x100 = 1 makes the second button, No, the default.
constexpr std::int32_t DefaultStep = 0x100;

// Pairs the button Qt shows with the number the caller gets back for it.
struct ButtonChoice {
    QMessageBox::StandardButton Shown;
    std::int16_t Answer;
};

// The buttons of each style, in the order the platform shows them.
std::span<const ButtonChoice> ButtonsOf(std::int32_t style) {
    // The tables are static because the span returned only points at them.
    static constexpr ButtonChoice OK[] = {{QMessageBox::Ok, mb::OK}};
    static constexpr ButtonChoice OKCancel[] = {{QMessageBox::Ok, mb::OK},
                                                {QMessageBox::Cancel, mb::Cancel}};
    static constexpr ButtonChoice AbortRetryIgnore[] = {{QMessageBox::Abort, mb::Abort},
                                                        {QMessageBox::Retry, mb::Retry},
                                                        {QMessageBox::Ignore, mb::Ignore}};
    static constexpr ButtonChoice YesNoCancel[] = {
        {QMessageBox::Yes, mb::Yes}, {QMessageBox::No, mb::No}, {QMessageBox::Cancel, mb::Cancel}};
    static constexpr ButtonChoice YesNo[] = {{QMessageBox::Yes, mb::Yes},
                                             {QMessageBox::No, mb::No}};
    static constexpr ButtonChoice RetryCancel[] = {{QMessageBox::Retry, mb::Retry},
                                                   {QMessageBox::Cancel, mb::Cancel}};
    switch (style & ButtonsMask) {
    case 1:
        return OKCancel;
    case 2:
        return AbortRetryIgnore;
    case 3:
        return YesNoCancel;
    case 4:
        return YesNo;
    case 5:
        return RetryCancel;
    // Style 0 and the unassigned values 6 and 7 get a single OK button.
    default:
        return OK;
    }
}

QMessageBox::Icon IconOf(std::int32_t style) {
    // The icon bits form one number and are not separate flags: 48 is the warning, not 16 and 32
    // together. Values without a case, 0 included, show no icon.
    switch (style & IconMask) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The platform breaks a prompt's lines at CR, CRLF or LF.
QString WithLineBreaks(std::string_view text) {
    QString shown = FromAnsi(text);
    // CRLF has to go first: replacing CR before it would turn one CRLF into two line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QWidget* DialogParent() {
    // Null when no window of the application is active; the dialog then opens without a parent.
    return QApplication::activeWindow();
}

QString LocalPath(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// "*.*" is every file on the platform; Qt says "*". The platform matches names without regard to
// case, and legacy projects are full of "MAIN.FRM": each letter matches either case.
QString QtPattern(std::string_view pattern) {
    if (pattern == "*.*") {
        return QStringLiteral("*");
    }
    QString anyCase;
    for (const QChar c : FromAnsi(pattern)) {
        // Digits, dots and wildcards have no case and pass unchanged, so "*.frm" becomes
        // "*.[fF][rR][mM]".
        if (c.toLower() == c.toUpper()) {
            anyCase += c;
        } else {
            anyCase += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        }
    }
    return anyCase;
}

// A description usually shows its patterns in parentheses ("Forms (*.frm)"); Qt adds its own.
std::string_view WithoutShownPatterns(std::string_view description) {
    const std::string_view trimmed = vbrt::TrimTrailingBlanks(description);
    // Cuts from the last opening parenthesis, and only if the text ends in a closing one: "Forms
    // (*.frm)" becomes "Forms", while "Forms (old) files" stays whole. A description that is
    // nothing but "(*.frm)" comes out empty, which NameFilters handles.
    const std::size_t open = trimmed.rfind('(');
    if (open == std::string_view::npos || !vbrt::EndsWith(trimmed, ')')) {
        return trimmed;
    }
    return vbrt::TrimTrailingBlanks(trimmed.substr(0, open));
}

// "frm", ".frm" and "*.frm" all name the extension frm.
QString Suffix(std::string_view defaultExt) {
    // Takes what follows the last dot: in "*.frm" the dot is at 1, so the text from 2 on, "frm",
    // is left.
    const std::size_t dot = defaultExt.rfind('.');
    return FromAnsi(dot == std::string_view::npos ? defaultExt : defaultExt.substr(dot + 1));
}

QFont QtFont(const Font& font) {
    QFont shown(FromAnsi(font.Name));
    // The floating-point setter keeps fractional sizes such as 8.25.
    shown.setPointSizeF(font.Size);
    shown.setBold(font.Bold);
    return shown;
}

// The desktop's font measures by its shipped table, as the headless toolkit measures it, so that
// a generated form is laid out alike whatever fonts the machine has.
bool MeasuredByTable(const Font& font) {
    return PeriodFont::Names(font) && PeriodFont::Shipped() != nullptr;
}

// Empty lines are kept: "A" followed by CRLF gives two entries, so TextHeight makes room for the
// second.
QStringList LinesOf(std::string_view text) {
    return WithLineBreaks(text).split(QLatin1Char('\n'));
}

// The add-in's sample templates, among the places of a dialog that opens a file (the tools ask
// for a template first) and of no other. The dialog keeps its places from one time to the next,
// so they are taken out where they are not offered.
void PlaceSampleTemplates(QFileDialog& dialog, bool offered) {
    const QString templates = LocalPath(vbrt::JoinPath(App().Path(), SampleTemplatesFolder));
    const QUrl place = QUrl::fromLocalFile(templates);
    QList<QUrl> places = dialog.sidebarUrls();
    places.removeAll(place);
    if (offered && QFileInfo(templates).isDir()) {
        places << place;
    }
    dialog.setSidebarUrls(places);
}

} // namespace

QStringList NameFilters(std::string_view platformFilter) {
    QStringList filters;
    for (const FileFilter& filter : ParseFilter(platformFilter)) {
        QStringList patterns;
        for (const std::string& pattern : filter.Patterns) {
            patterns << QtPattern(pattern);
        }
        // The parts are put back together in Qt's form, so "Forms (*.frm)" with the pattern
        // "*.frm" yields "Forms (*.[fF][rR][mM])". Without a description the patterns take its
        // place.
        QString description = FromAnsi(WithoutShownPatterns(filter.Description));
        if (description.isEmpty()) {
            description = patterns.join(QLatin1Char(' '));
        }
        filters << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}

std::int16_t QtToolkit::MsgBox(std::string_view Prompt, std::int32_t Buttons,
                               std::string_view Title) {
    // Starts without buttons; they are added one by one below, so that answers keeps the order
    // that the default button's position refers to.
    QMessageBox box(IconOf(Buttons), FromAnsi(Title), WithLineBreaks(Prompt), QMessageBox::NoButton,
                    DialogParent());
    // Otherwise Qt could take a prompt that contains tags for rich text and not show it as
    // written.
    box.setTextFormat(Qt::PlainText);
    const std::span<const ButtonChoice> choices = ButtonsOf(Buttons);
    std::vector<std::pair<QAbstractButton*, std::int16_t>> answers;
    for (const ButtonChoice& choice : choices) {
        answers.emplace_back(box.addButton(choice.Shown), choice.Answer);
    }
    const auto defaultAt = static_cast<std::size_t>((Buttons & DefaultMask) / DefaultStep);
    // A position past the last button falls back to the last: an OK box with 0x200 asks for
    // position 2, and min(2, 0) picks OK. ButtonsOf returns at least one button, so size() - 1
    // cannot wrap around.
    box.setDefaultButton(
        qobject_cast<QPushButton*>(answers[std::min(defaultAt, answers.size() - 1)].first));
    // Qt makes a Cancel button the one that Escape presses.
    box.exec();
    for (const auto& [button, answer] : answers) {
        if (box.clickedButton() == button) {
            return answer;
        }
    }
    // Closed without a button, from outside the box.
    return box.button(QMessageBox::Cancel) != nullptr ? mb::Cancel : answers.front().second;
}

std::string QtToolkit::InputBox(std::string_view Prompt, std::string_view Title,
                                std::string_view Default) {
    QString typed = FromAnsi(Default);
    for (;;) {
        bool ok = false;
        typed = QInputDialog::getText(DialogParent(), FromAnsi(Title), WithLineBreaks(Prompt),
                                      QLineEdit::Normal, typed, &ok);
        if (!ok) {
            return {};
        }
        // Text the code page cannot hold is said so, and the box asks again with it.
        try {
            return ToAnsi(typed);
        } catch (const vbrt::Refusal& unheld) {
            MsgBox(unheld.what(), mb::Exclamation, Title);
        }
    }
}

void QtToolkit::SetMousePointer(std::int16_t Pointer) {
    Toolkit::SetMousePointer(Pointer);
    if (Pointer == pointer::Hourglass) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    // However many commands asked for the hourglass, the screen's pointer is one setting.
    while (QApplication::overrideCursor() != nullptr) {
        // Qt stacks override cursors: after two requests for the hourglass, a single restore would
        // leave the first one showing.
        QApplication::restoreOverrideCursor();
    }
}

std::int32_t QtToolkit::TextWidth(std::string_view Text, const Font& TextFont) const {
    if (MeasuredByTable(TextFont)) {
        return Toolkit::TextWidth(Text, TextFont);
    }
    const QFontMetrics metrics(QtFont(TextFont));
    int widest = 0;
    for (const QString& line : LinesOf(Text)) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // Measured for the primary screen: the text is not on any window yet.
    return PixelsToTwips(widest, nullptr);
}

std::int32_t QtToolkit::TextHeight(std::string_view Text, const Font& TextFont) const {
    if (MeasuredByTable(TextFont)) {
        return Toolkit::TextHeight(Text, TextFont);
    }
    const QFontMetrics metrics(QtFont(TextFont));
    return PixelsToTwips(static_cast<int>(LinesOf(Text).size()) * metrics.lineSpacing(), nullptr);
}

void QtToolkit::ShowHelp(std::string_view HelpFile, std::int32_t /*Context*/) {
    // The windows' help file stands for the add-in's topics; F1 opens the topic of the tool
    // window it was pressed in.
    if (const auto topics = HelpTopicsFolder(HelpFile);
        topics && QFileInfo(LocalPath(*topics)).isDir()) {
        QWidget* window = DialogParent();
        // The active window's object name selects the topic, so renaming a window also changes
        // which help it gets. Without an active window the name is empty.
        const std::string name = window != nullptr ? window->objectName().toStdString() : "";
        HelpViewer::Shown(window).ShowTopics(*topics, HelpTopicOfWindow(name));
        return;
    }
    const std::string file(HelpFile);
    // The optional keeps a file that could not be read apart from an empty one, which is still
    // shown as a page.
    const std::optional<std::string> read =
        vbrt::Swallow([&] { return std::optional<std::string>(vbrt::ReadWholeFile(file)); });
    if (!read) {
        QMessageBox::warning(
            DialogParent(), QStringLiteral("Help"),
            QStringLiteral("The help file %1 cannot be opened.").arg(LocalPath(file)));
        return;
    }
    HelpViewer::Shown(DialogParent()).ShowPage(FromAnsi(vbrt::FileNameOf(file)), FromAnsi(*read));
}

void QtToolkit::ShowFormPicture(const clsModule& Form) {
    // The dialog is a temporary that lives until exec returns, so Form has to stay valid only for
    // this call.
    FormPictureDialog(Form, DialogParent()).exec();
}

std::optional<std::string> QtToolkit::AskFileName(FileDialogKind Kind, const CommonDialog& Dialog) {
    QFileDialog dialog(DialogParent(), FromAnsi(Dialog.DialogTitle));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The any-case patterns are for matching; the user reads the filter's description.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const bool open = Kind == FileDialogKind::Open;
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!open && (Dialog.Flags & cdl::OFNOverwritePrompt) == 0) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    PlaceSampleTemplates(dialog, open);
    const QStringList filters = NameFilters(Dialog.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const auto index = static_cast<qsizetype>(std::max<std::int16_t>(Dialog.FilterIndex, 1));
        dialog.selectNameFilter(filters.value(index - 1, filters.front()));
    }
    if (!Dialog.InitDir.empty()) {
        dialog.setDirectory(LocalPath(vbrt::SystemPath(Dialog.InitDir)));
    }
    if (!Dialog.DefaultExt.empty()) {
        dialog.setDefaultSuffix(Suffix(Dialog.DefaultExt));
    }
    if (!Dialog.FileName.empty()) {
        dialog.selectFile(LocalPath(vbrt::SystemPath(Dialog.FileName)));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return LocalPath(dialog.selectedFiles().front());
}

} // namespace zelvo::gui
