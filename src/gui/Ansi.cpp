/*
 * Converts between the code page bytes of module text and the Unicode strings of the widgets,
 * going through UTF-8 both ways. FromAnsi and ToAnsi convert a whole text; ToAnsiKeepingLines
 * converts just the lines it cannot find in the earlier text. All of them use the code page active
 * at the time of the call, so text must go back under the page it was shown with.
 */
#include "gui/Ansi.h"

#include <QByteArray>
#include <cstddef>
#include <map>
#include <vector>

#include "vbrt/CodePage.h"
#include "vbrt/Text.h"
#include "vbrt/TextFile.h"

namespace zelvo::gui {

namespace {

constexpr std::string_view LineEnd = "\r\n";

std::string Utf8Of(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// Gives one piece more than there are separators: "a\r\n" yields "a" and "", and an empty text
// yields one empty line. Joining the pieces again therefore restores a final line end.
std::vector<std::string> SplitLines(const std::string& text, std::string_view end) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = text.find(end); at != std::string::npos; at = text.find(end, from)) {
        lines.push_back(text.substr(from, at - from));
        from = at + end.size();
    }
    lines.push_back(text.substr(from));
    return lines;
}

} // namespace

QString FromAnsi(std::string_view text) {
    const std::string utf8 = vbrt::AnsiToUtf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToAnsi(const QString& text) {
    return vbrt::ActiveCodePage().FromUtf8(Utf8Of(text));
}

std::string ToAnsiKeepingLines(const QString& text, std::string_view before) {
    const vbrt::CodePage page = vbrt::ActiveCodePage();
    // Each line of the text before, by the way it was shown.
    std::map<std::string, std::string> shown;
    vbrt::LineSource lines{std::string(before)};
    while (!lines.AtEnd()) {
        const std::string_view line = lines.ReadLine();
        shown.emplace(page.ToUtf8(line), std::string(line));
    }
    // The other lines convert together, so that one refusal names every character of them.
    const std::vector<std::string> edited = SplitLines(Utf8Of(text), LineEnd);
    std::string changed;
    for (const auto& line : edited) {
        if (!shown.contains(line)) {
            changed.append(line).append(1, '\n');
        }
    }
    // Holds the changed lines in their order, repeats included, then one empty piece that is not
    // read. With "a", "b" before and "a", "X" now, changed is "X\n" and next takes "X" for the
    // second line.
    const std::vector<std::string> converted = SplitLines(page.FromUtf8(changed), "\n");
    std::size_t next = 0;
    std::string bytes;
    for (std::size_t i = 0; i < edited.size(); ++i) {
        const auto kept = shown.find(edited[i]);
        bytes.append(kept != shown.end() ? kept->second : converted[next++]);
        if (i + 1 < edited.size()) {
            bytes.append(LineEnd);
        }
    }
    return bytes;
}

} // namespace zelvo::gui
