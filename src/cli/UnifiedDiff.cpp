#include "cli/UnifiedDiff.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/LineEdits.h"
#include "vbrt/TextFile.h"

namespace zelvo::cli {

namespace {

using Lines = std::vector<std::string_view>;
using Edit = LineEdit<std::string_view>;

constexpr std::size_t ContextLines = 3;

// Each line with its line end; a last line without one is kept as it is, so that the diff can
// tell it apart from the same line ended.
Lines SplitLines(std::string_view text) {
    Lines lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const auto length = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

bool IsCommon(const Edit& edit) {
    return edit.What == LineFate::Kept;
}

// The edits [Begin, End) shown together under one "@@" line.
struct Hunk {
    std::size_t Begin = 0;
    std::size_t End = 0;
};

// Each change with the context around it; changes apart by no more than twice the context share
// a hunk, as diff -u joins them.
std::vector<Hunk> HunksOf(const std::vector<Edit>& edits) {
    std::vector<Hunk> hunks;
    const std::size_t count = edits.size();
    std::size_t at = 0;
    for (;;) {
        while (at < count && IsCommon(edits[at])) {
            ++at;
        }
        if (at == count) {
            return hunks;
        }
        Hunk hunk{at - std::min(at, ContextLines), 0};
        for (;;) {
            while (at < count && !IsCommon(edits[at])) {
                ++at;
            }
            std::size_t next = at;
            while (next < count && IsCommon(edits[next])) {
                ++next;
            }
            if (next == count || next - at > 2 * ContextLines) {
                break;
            }
            at = next;
        }
        hunk.End = std::min(count, at + ContextLines);
        hunks.push_back(hunk);
    }
}

// How many lines of each text a run of edits covers.
struct Extent {
    std::size_t Before = 0;
    std::size_t After = 0;
    void Cover(const Edit& edit) {
        Before += edit.What != LineFate::Added ? 1 : 0;
        After += edit.What != LineFate::Deleted ? 1 : 0;
    }
};

// A hunk's range of one text after the `skipped` lines before it: "FIRST,COUNT", the count left
// out when it is 1, and the line before the range as FIRST when the range is empty.
std::string Range(std::size_t skipped, std::size_t lines) {
    if (lines == 1) {
        return std::to_string(skipped + 1);
    }
    return std::to_string(lines == 0 ? skipped : skipped + 1) + "," + std::to_string(lines);
}

void AppendLine(std::string& diff, const Edit& edit) {
    diff += edit.What == LineFate::Added ? '+' : edit.What == LineFate::Deleted ? '-' : ' ';
    diff += edit.Text;
    if (edit.Text.back() != '\n') {
        diff += "\n\\ No newline at end of file\n";
    }
}

// A name in a header as patch reads it whole, and nothing more: a name that holds a control
// character, a quote or a backslash is quoted as git quotes it (double quotes, C-style escapes, an
// octal escape for a control character without a letter of its own), so that a line end in it
// can start no header of its own; a name with a blank is ended with a tab, as diff -u ends it
// before the date, for patch takes a name up to its first blank otherwise.
std::string HeaderName(std::string_view name) {
    const auto quoted = [](unsigned char c) {
        return c < 0x20 || c == 0x7f || c == '"' || c == '\\';
    };
    if (std::none_of(name.begin(), name.end(), quoted)) {
        std::string shown(name);
        if (shown.find(' ') != std::string::npos) {
            shown += '\t';
        }
        return shown;
    }
    constexpr std::string_view Escaped = "\a\b\t\n\v\f\r\"\\";
    constexpr std::string_view Letters = "abtnvfr\"\\";
    std::string shown = "\"";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (!quoted(byte)) {
            shown += c;
        } else if (const auto letter = Escaped.find(c); letter != std::string_view::npos) {
            shown += '\\';
            shown += Letters[letter];
        } else {
            shown += '\\';
            for (const int shift : {6, 3, 0}) {
                shown += static_cast<char>('0' + ((byte >> shift) & 7));
            }
        }
    }
    return shown + '"';
}

} // namespace

std::string UnifiedDiff(std::string_view before, std::string_view after,
                        std::string_view beforeName, std::string_view afterName) {
    if (before == after) {
        return {};
    }
    const Lines beforeLines = SplitLines(before);
    const Lines afterLines = SplitLines(after);
    const std::vector<Edit> edits = EditsBetween(beforeLines, afterLines);
    std::string diff = "--- " + HeaderName(beforeName) + "\n+++ " + HeaderName(afterName) + "\n";
    Extent skipped;
    std::size_t at = 0;
    for (const Hunk& hunk : HunksOf(edits)) {
        for (; at < hunk.Begin; ++at) {
            skipped.Cover(edits[at]);
        }
        Extent shown;
        for (std::size_t i = hunk.Begin; i < hunk.End; ++i) {
            shown.Cover(edits[i]);
        }
        diff += "@@ -" + Range(skipped.Before, shown.Before) + " +" +
                Range(skipped.After, shown.After) + " @@\n";
        for (std::size_t i = hunk.Begin; i < hunk.End; ++i) {
            AppendLine(diff, edits[i]);
        }
    }
    return diff;
}

std::string DiffOfWrite(const std::string& path, std::string_view text) {
    std::error_code failed;
    if (!std::filesystem::exists(path, failed) && !failed) {
        return UnifiedDiff({}, text, "/dev/null", "b/" + path);
    }
    const std::string old = vbrt::ReadWholeFile(path);
    return UnifiedDiff(old, text, "a/" + path, "b/" + path);
}

} // namespace zelvo::cli
