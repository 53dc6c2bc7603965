/*
 * Shows the code part of a module in an editor and steers it by two lists and a find box.
 * ShowModule splits the text, keeps the header and the code as shown, and fills the lists; Code
 * turns the editor's text back into bytes, and ModuleText puts the header before it. The procedure
 * list is worked out from the current code, and a choice in it becomes a byte offset that
 * GoToOffset turns into an editor line. page_ must be the active code page around every
 * conversion, which is why these methods open a scope first.
 */
#include "gui/CodeWindow.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/Ansi.h"
#include "gui/CodeHighlighter.h"
#include "vbrt/Text.h"

namespace zelvo::gui {

namespace {

const QString General = QStringLiteral("(General)");
const QString Declarations = QStringLiteral("(Declarations)");

// The editor shows line breaks; the module keeps CRLF line ends and every byte of its code page
// (a no-break space included, which the editor's plain text would turn into a blank). A line
// left as it was shown keeps the bytes it had in `shown`.
std::string CodeOf(const QPlainTextEdit& editor, std::string_view shown) {
    QString text = editor.document()->toRawText();
    // Raw text separates paragraphs with U+2029 and breaks within one with U+2028. Both become
    // CRLF, the separator at which ToAnsiKeepingLines splits the edited text into lines.
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return ToAnsiKeepingLines(text, shown);
}

// A procedure handles an object's event when it is named object_event.
bool IsEventOf(const std::string& procedure, const CodeObject& object) {
    return vbrt::StartsWithAnyCase(procedure, object.Name + "_");
}

} // namespace

CodeWindow::CodeWindow(QWidget* parent) : QWidget(parent) {
    objects_ = new QComboBox;
    objects_->setObjectName(QStringLiteral("codeObjects"));
    procedures_ = new QComboBox;
    procedures_->setObjectName(QStringLiteral("codeProcedures"));
    editor_ = new QPlainTextEdit;
    editor_->setObjectName(QStringLiteral("componentEditor"));
    editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    highlighter_ = new CodeHighlighter(editor_->document());
    find_ = new QLineEdit;
    find_->setObjectName(QStringLiteral("codeFind"));
    find_->setPlaceholderText(QStringLiteral("Find"));
    find_->hide();

    // The widgets are created without a parent; the layout set on this window adopts them, and the
    // window then deletes them.
    auto* lists = new QHBoxLayout;
    lists->addWidget(objects_, 1);
    lists->addWidget(procedures_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(lists);
    layout->addWidget(editor_, 1);
    layout->addWidget(find_);

    connect(objects_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) {
            FillProcedures();
        }
    });
    // activated comes from the user's choice alone, so refilling the list does not move the
    // cursor. The object list uses currentIndexChanged instead, which also fires while it is being
    // filled and so needs the filling_ test.
    connect(procedures_, &QComboBox::activated, this, &CodeWindow::GoToProcedure);
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        if (!filling_) {
            emit Edited();
        }
    });
    connect(find_, &QLineEdit::returnPressed, this, &CodeWindow::FindNext);
    editor_->installEventFilter(this);
    find_->installEventFilter(this);
}

void CodeWindow::ShowModule(std::string_view text, vbrt::CodePage page) {
    page_ = page;
    const vbrt::CodePageScope scope(page_);
    const ModuleParts parts = SplitModule(text);
    header_ = parts.Header;
    // Set before the lists are filled, since FillProcedures reads the code back through Code,
    // which compares the editor's lines with this text.
    shownCode_ = parts.Code;
    codeObjects_ = ObjectsOf(text);
    // Setting the text and adding the first object both emit signals. The flag keeps them from
    // reporting an edit by the user and from filling the procedures against a half-built list;
    // FillProcedures is called once afterwards.
    filling_ = true;
    editor_->setPlainText(FromAnsi(parts.Code));
    objects_->clear();
    // General takes index 0, so the object at list index N is codeObjects_[N - 1]. FillProcedures
    // and GoToProcedure both count on this.
    objects_->addItem(General);
    for (const CodeObject& object : codeObjects_) {
        objects_->addItem(FromAnsi(object.Name));
    }
    filling_ = false;
    FillProcedures();
}

bool CodeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Find)) {
        find_->show();
        find_->setFocus();
        // Selects the last search text, so that typing replaces it while Enter repeats it.
        find_->selectAll();
        return true;
    }
    if (watched == find_ && key->key() == Qt::Key_Escape) {
        find_->hide();
        editor_->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

std::string CodeWindow::ModuleText() const {
    return header_ + Code();
}

std::string CodeWindow::Code() const {
    const vbrt::CodePageScope scope(page_);
    return CodeOf(*editor_, shownCode_);
}

void CodeWindow::FillProcedures() {
    const vbrt::CodePageScope scope(page_);
    const QSignalBlocker quiet(procedures_);
    procedures_->clear();
    const int chosen = objects_->currentIndex();
    // Covers General at 0 and also -1, the index of a list without a choice.
    if (chosen <= 0) {
        procedures_->addItem(Declarations);
        for (const CodeProcedure& procedure : ProceduresOf(header_, Code())) {
            // Tested against all objects, not just the chosen one, because General has none of its
            // own to compare with. A name found twice, as with Property Get and Property Let, is
            // listed once.
            const bool handlesAnEvent =
                std::any_of(codeObjects_.begin(), codeObjects_.end(),
                            [&](const CodeObject& o) { return IsEventOf(procedure.Name, o); });
            if (!handlesAnEvent && procedures_->findText(FromAnsi(procedure.Name)) < 0) {
                procedures_->addItem(FromAnsi(procedure.Name));
            }
        }
        return;
    }
    for (const CodeEvent& event : EventsOf(codeObjects_[static_cast<std::size_t>(chosen - 1)])) {
        procedures_->addItem(FromAnsi(event.Name));
    }
}

void CodeWindow::GoToProcedure(int index) {
    const vbrt::CodePageScope scope(page_);
    const int chosen = objects_->currentIndex();
    const std::string item = ToAnsi(procedures_->itemText(index));
    if (chosen <= 0 && index == 0) {
        GoToOffset(0);
        return;
    }
    // For General the list entry is the procedure's name and created stays empty. For an object
    // the entry is only the event's name, so the full name is built from both, along with the text
    // to insert if no such procedure exists.
    std::string name = item;
    std::string created;
    if (chosen > 0) {
        const CodeObject& object = codeObjects_[static_cast<std::size_t>(chosen - 1)];
        const std::vector<CodeEvent> events = EventsOf(object);
        const auto event = std::find_if(events.begin(), events.end(),
                                        [&](const CodeEvent& e) { return e.Name == item; });
        if (event == events.end()) {
            return;
        }
        name = EventProcedureName(object, *event);
        created = EventProcedureText(object, *event);
    }
    // Read from the editor anew, since offsets taken when the list was filled would be out of date
    // after typing.
    const std::vector<CodeProcedure> procedures = ProceduresOf(header_, Code());
    const auto found = std::find_if(procedures.begin(), procedures.end(), [&](const auto& p) {
        return vbrt::EqualsAnyCase(p.Name, name);
    });
    if (found != procedures.end()) {
        GoToOffset(found->Offset);
        return;
    }
    // A general procedure renamed or deleted since the list was filled is no longer found, and
    // there is no text to create it from.
    if (created.empty()) {
        return;
    }
    // A new event procedure goes at the end of the code, on a line of its own.
    QString added = FromAnsi(created);
    added.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const std::string code = Code();
    if (!code.empty() && !code.ends_with('\n')) {
        // A last line without a break would otherwise run into the new procedure's first line.
        added.prepend(u'\n');
    }
    QTextCursor end(editor_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(added);
    // The new text is the last part of the code, so its start is the total less its own length.
    // With "A" before and 20 bytes created, the code is 1 + 2 + 20 = 23 bytes and the offset 3,
    // just after the added CRLF. This holds because both sizes count bytes with CRLF line ends.
    GoToOffset(Code().size() - created.size());
}

void CodeWindow::GoToOffset(std::size_t offset) {
    // The editor counts characters of lines joined by one break; the code counts bytes and CRLF.
    const std::string code = Code();
    const std::string before = code.substr(0, std::min(offset, code.size()));
    // Each CRLF holds one line feed, so the count before the offset is the zero-based number of
    // the editor's block: offset 3 in "A\r\nSub" gives block 1. The cursor goes to the start of
    // that line.
    const auto line = static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    QTextCursor cursor(editor_->document()->findBlockByNumber(line));
    editor_->setTextCursor(cursor);
    editor_->centerCursor();
    editor_->setFocus();
}

void CodeWindow::FindNext() {
    const QString wanted = find_->text();
    if (wanted.isEmpty()) {
        return;
    }
    // A hit is selected and the next search starts behind it, so repeated Enter walks through the
    // matches. If the second search fails too, the cursor stays at the top.
    if (!editor_->find(wanted)) {
        // Past the end, the search goes on from the top, as the environment's did.
        QTextCursor top = editor_->textCursor();
        top.movePosition(QTextCursor::Start);
        editor_->setTextCursor(top);
        editor_->find(wanted);
    }
}

} // namespace zelvo::gui
