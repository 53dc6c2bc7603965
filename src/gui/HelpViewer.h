#pragma once

#include <QDialog>
#include <QString>
#include <string>

class QListWidget;
class QTextBrowser;

namespace zelvo {
struct HelpTopic;
}

namespace zelvo::gui {

// The help viewer: one window, modeless like the platform's help, so that the tool window stays
// usable beside it. The add-in's help shows as its list of topics beside the chosen topic's
// text; any other help file as one page.
class HelpViewer final : public QDialog {
public:
    // The viewer that is open, or a new one over `parent`.
    static HelpViewer& Shown(QWidget* parent);

    // Lists every topic beside the text of `topic`, each read from its file in `folder`.
    void ShowTopics(const std::string& folder, const HelpTopic& topic);
    // Shows `text` alone (rich text when it looks like it) under `title`, without the list.
    void ShowPage(const QString& title, const QString& text);

private:
    explicit HelpViewer(QWidget* parent);
    void ShowTopicAt(int row);
    void Present();

    QListWidget* topics_;
    QTextBrowser* text_;
    std::string folder_;
};

} // namespace zelvo::gui
