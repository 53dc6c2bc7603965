#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QTextDocument;

namespace zelvo::gui {

// The code window's colours, as the environment had them: keywords dark blue, comments (from an
// apostrophe or Rem outside a string to the line's end) green, strings dark red.
class CodeHighlighter final : public QSyntaxHighlighter {
public:
    explicit CodeHighlighter(QTextDocument* document);

    static QColor KeywordColour();
    static QColor CommentColour();
    static QColor StringColour();

protected:
    void highlightBlock(const QString& text) override;

private:
    void HighlightKeywords(const QString& text, qsizetype from, qsizetype to);

    QTextCharFormat keyword_;
    QTextCharFormat comment_;
    QTextCharFormat string_;
};

} // namespace zelvo::gui
