#include "gui/HelpViewer.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QListWidget>
#include <QPointer>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "gui/Ansi.h"
#include "platform/HelpTopics.h"
#include "vbrt/Error.h"
#include "vbrt/TextFile.h"

namespace zelvo::gui {

namespace {

// The topics are plain text of 80 columns; the text pane leaves room for them.
constexpr int TextColumns = 82;
constexpr int TextLines = 40;
// Room for a pane's frame, scroll bar and the space around it, in pixels.
constexpr int PaneMargin = 24;

QString LocalPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

HelpViewer& HelpViewer::Shown(QWidget* parent) {
    // Over the outermost window, so that the help stays open when the tool window that asked for
    // it closes, and closes with the host. Closing it deletes it.
    while (parent != nullptr && parent->parentWidget() != nullptr) {
        parent = parent->parentWidget();
    }
    static QPointer<HelpViewer> viewer;
    if (viewer == nullptr) {
        viewer = new HelpViewer(parent);
    }
    return *viewer;
}

HelpViewer::HelpViewer(QWidget* parent)
    : QDialog(parent), topics_(new QListWidget), text_(new QTextBrowser) {
    setObjectName(QStringLiteral("helpViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    topics_->setObjectName(QStringLiteral("helpTopics"));
    text_->setObjectName(QStringLiteral("helpText"));
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (const HelpTopic& topic : HelpTopics()) {
        topics_->addItem(FromAnsi(topic.Title));
    }
    connect(topics_, &QListWidget::currentRowChanged, this, &HelpViewer::ShowTopicAt);

    auto* panes = new QSplitter;
    panes->addWidget(topics_);
    panes->addWidget(text_);
    panes->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panes);

    const QFontMetrics text(text_->font());
    const int listWidth = topics_->sizeHintForColumn(0) + 2 * topics_->frameWidth() + PaneMargin;
    const int textWidth = TextColumns * text.horizontalAdvance(QLatin1Char('M')) + PaneMargin;
    panes->setSizes({listWidth, textWidth});
    resize(listWidth + textWidth + 2 * PaneMargin, TextLines * text.lineSpacing());
}

void HelpViewer::ShowTopics(const std::string& folder, const HelpTopic& topic) {
    folder_ = folder;
    const auto topics = HelpTopics();
    const auto row =
        static_cast<int>(std::ranges::find(topics, topic.Name, &HelpTopic::Name) - topics.begin());
    {
        // The row may be current already; its text is read again all the same.
        const QSignalBlocker quiet(topics_);
        topics_->setCurrentRow(row);
    }
    topics_->show();
    ShowTopicAt(row);
    Present();
}

void HelpViewer::ShowPage(const QString& title, const QString& text) {
    topics_->hide();
    setWindowTitle(title);
    if (Qt::mightBeRichText(text)) {
        text_->setHtml(text);
    } else {
        text_->setPlainText(text);
    }
    Present();
}

void HelpViewer::ShowTopicAt(int row) {
    const auto topics = HelpTopics();
    if (row < 0 || static_cast<std::size_t>(row) >= topics.size()) {
        return;
    }
    const HelpTopic& topic = topics[static_cast<std::size_t>(row)];
    const std::string file = HelpTopicFile(folder_, topic);
    setWindowTitle(FromAnsi(topic.Title));
    const std::optional<std::string> read =
        vbrt::Swallow([&] { return std::optional<std::string>(vbrt::ReadWholeFile(file)); });
    text_->setPlainText(
        read ? FromAnsi(*read)
             : QStringLiteral("The help file %1 cannot be opened.").arg(LocalPath(file)));
}

void HelpViewer::Present() {
    show();
    raise();
}

} // namespace zelvo::gui
