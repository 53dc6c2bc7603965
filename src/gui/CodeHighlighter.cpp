/*
 * Colours code line by line as Qt hands each text block to highlightBlock. That scan finds strings
 * and comments and passes the stretches between them to HighlightKeywords, which cuts them into
 * words and looks each up in a shared set. Nothing is carried from one block to the next, so a
 * line is coloured from its own text alone.
 */
#include "gui/CodeHighlighter.h"

#include <QSet>
#include <QStringList>

namespace zelvo::gui {

namespace {

// The language's reserved words that the code window coloured, in lower case.
const QSet<QString>& Keywords() {
    // Built on first use, then shared. The adjacent literals join before the split, so a piece
    // followed by another needs its closing blank: without it "friend" and "function" would become
    // one word.
    static const QSet<QString> keywords = [] {
        const QStringList words =
            QStringLiteral(
                "as boolean byref byte byval call case const currency date declare defint dim do "
                "double each else elseif end enum erase error exit explicit false for friend "
                "function "
                "get global gosub goto if implements in integer is let lib long loop me mod new "
                "next "
                "not nothing object on option optional or and xor paramarray preserve private "
                "property public redim resume return select set single static step string sub then "
                "to true type until variant wend while with withevents")
                .split(u' ');
        return QSet<QString>(words.begin(), words.end());
    }();
    return keywords;
}

bool IsWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

CodeHighlighter::CodeHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
    keyword_.setForeground(KeywordColour());
    comment_.setForeground(CommentColour());
    string_.setForeground(StringColour());
}

QColor CodeHighlighter::KeywordColour() {
    return {0x00, 0x00, 0x80};
}

QColor CodeHighlighter::CommentColour() {
    return {0x00, 0x80, 0x00};
}

QColor CodeHighlighter::StringColour() {
    return {0x80, 0x00, 0x00};
}

void CodeHighlighter::highlightBlock(const QString& text) {
    // One pass from the left: a string runs to its closing quote (a doubled quote stays inside),
    // a comment to the end of the line; keywords are looked for only in what lies between.
    qsizetype plain = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Rem counts only as a whole word, so Remove and x_rem are no comments. Near the line's
        // end mid returns fewer than three characters and the comparison fails first, which keeps
        // text[i + 3] within the line.
        const bool remark =
            text.mid(i, 3).compare(QStringLiteral("rem"), Qt::CaseInsensitive) == 0 &&
            (i == 0 || !IsWordCharacter(text[i - 1])) &&
            (i + 3 == text.size() || !IsWordCharacter(text[i + 3]));
        if (text[i] == u'\'' || remark) {
            HighlightKeywords(text, plain, i);
            setFormat(static_cast<int>(i), static_cast<int>(text.size() - i), comment_);
            return;
        }
        if (text[i] == u'"') {
            HighlightKeywords(text, plain, i);
            // A doubled quote needs no case of its own: in "a""b" the second quote closes one
            // string and the third opens the next at once, and both get the same colour.
            qsizetype end = i + 1;
            while (end < text.size() && text[end] != u'"') {
                ++end;
            }
            // Without a closing quote, end is the line's size and min keeps the length inside it.
            // plain then lies past the size, so the last keyword call has nothing to loop over.
            setFormat(static_cast<int>(i), static_cast<int>(std::min(end + 1, text.size()) - i),
                      string_);
            i = end;
            plain = end + 1;
        }
    }
    HighlightKeywords(text, plain, text.size());
}

void CodeHighlighter::HighlightKeywords(const QString& text, qsizetype from, qsizetype to) {
    qsizetype start = from;
    // Includes the position `to`, without reading it, so that a word touching the end is closed
    // too. In "Dim x" the blank at 3 closes "Dim", and i = 5 closes "x".
    for (qsizetype i = from; i <= to; ++i) {
        if (i < to && IsWordCharacter(text[i])) {
            continue;
        }
        if (i > start && Keywords().contains(text.mid(start, i - start).toLower())) {
            setFormat(static_cast<int>(start), static_cast<int>(i - start), keyword_);
        }
        start = i + 1;
    }
}

} // namespace zelvo::gui
