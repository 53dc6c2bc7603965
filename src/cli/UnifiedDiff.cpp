#include "cli/UnifiedDiff.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "cli/DistinctLines.h"
#include "cli/LineEdits.h"
#include "vbrt/TextFile.h"

namespace zelvo::cli {

namespace {

using Edit = LineEdit<std::uint32_t>;

constexpr std::size_t ContextLines = 3;

// Whether `text` starts with `line` as a whole line, its line end where the line's is.
bool StartsWithLine(std::string_view text, std::string_view line) {
    return text.starts_with(line) &&
           PatchLineLength(text.substr(0, line.size() + 1)) == line.size();
}

// The lines of both texts as numbers: those of `before` one per distinct line, and every line of
// `after` that `before` does not hold the same number, one no line of `before` has. The script
// only ever compares lines of different texts, and counts the lines of one text by the lines the
// other holds, so it is the one the lines' bytes give. The lines both start with are kept before
// anything else is looked at: they need no number of their own, and are not looked up. The lines
// of `after` are numbered as they are written, and never held.
class NumberedLines final : public BlockLines {
public:
    explicit NumberedLines(std::string_view before)
        : BlockLines(PatchLineLength), before_(before) {}

    // Whether the text written is `before`, once it is all written.
    bool Same() {
        Finish();
        return !distinct_ && start_ == before_.size();
    }
    // Passes `visit` the numbers of the lines of `before` and of the text written, in as few
    // bytes a number as they need.
    template <class Visit> void WithNumbers(Visit&& visit) {
        Distinct();
        std::visit(
            [&]<class Number>(HeldLines<Number>& after) {
                HeldLines<Number> numbers;
                for (std::size_t i = 0; i < kept_; ++i) {
                    numbers.Add(0);
                }
                ForEachLine(before_.substr(start_), PatchLineLength,
                            [&](std::string_view line) { numbers.Add(NumberOf<Number>(line)); });
                visit(numbers, after);
            },
            after_);
    }

private:
    void TakeLine(std::string_view line) override {
        if (!distinct_ && StartsWithLine(before_.substr(start_), line)) {
            start_ += line.size();
            ++kept_;
            return;
        }
        Distinct();
        std::visit(
            [&]<class Number>(HeldLines<Number>& after) { after.Add(NumberOf<Number>(line)); },
            after_);
    }
    // A line `before` does not hold has the number after those of its lines.
    template <class Number> Number NumberOf(std::string_view line) const {
        const std::uint32_t number = distinct_->Find(line);
        return static_cast<Number>(number == DistinctLines::None ? distinct_->Count() : number);
    }
    // The table of the lines of `before` after those both texts start with, made once they end.
    void Distinct() {
        if (!distinct_) {
            distinct_.emplace(before_.substr(start_), PatchLineLength);
            after_ = NarrowestHolder<HeldLines>(std::size_t{distinct_->Count()} + 1);
            std::visit(
                [this](auto& after) {
                    for (std::size_t i = 0; i < kept_; ++i) {
                        after.Add(0);
                    }
                },
                after_);
        }
    }

    std::string_view before_;
    std::size_t start_ = 0; // where the lines both start with end in `before`
    std::size_t kept_ = 0;  // and how many they are
    std::optional<DistinctLines> distinct_;
    NarrowestNumbers<HeldLines> after_;
};

// The lines of a text from a place on, taken in order as the hunks show them.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : rest_(text) {}
    std::string_view Line(std::size_t n) {
        for (; line_ < n; ++line_) {
            rest_.remove_prefix(PatchLineLength(rest_));
        }
        return rest_.substr(0, PatchLineLength(rest_));
    }

private:
    std::string_view rest_;
    std::size_t line_ = 0;
};

// A run of edits of one fate whose lines follow each other in the texts they come from.
struct Run {
    LineFate What;
    std::size_t Before; // the first line's place in each text (that of a text it is in)
    std::size_t After;
    std::size_t Lines;
};

// How many lines of each text a run of edits covers.
struct Extent {
    std::size_t Before = 0;
    std::size_t After = 0;
    void Cover(LineFate what) {
        Before += what != LineFate::Added ? 1 : 0;
        After += what != LineFate::Deleted ? 1 : 0;
    }
};

// The lines shown together under one "@@" line, and how many lines of each text come before.
struct Hunk {
    Extent Skipped;
    Extent Shown;
    std::vector<Run> Runs;
    void Add(const Edit& edit) {
        Shown.Cover(edit.What);
        if (!Runs.empty()) {
            auto& last = Runs.back();
            const bool follows =
                last.What == edit.What &&
                (edit.What == LineFate::Added || edit.Before == last.Before + last.Lines) &&
                (edit.What == LineFate::Deleted || edit.After == last.After + last.Lines);
            if (follows) {
                ++last.Lines;
                return;
            }
        }
        Runs.push_back({edit.What, edit.Before, edit.After, 1});
    }
};

// Gathers the hunks from the edits as they come: each change with the context around it;
// changes apart by no more than twice the context share a hunk, as diff -u joins them. Only the
// runs of the hunks are held, and the last lines kept, which may be context of the next change.
class HunkGatherer {
public:
    void Add(const Edit& edit) {
        if (edit.What != LineFate::Kept) {
            if (open_ && notShown_ <= ContextLines) {
                for (const auto& kept : kept_) {
                    hunks_.back().Add(kept);
                }
            } else {
                Open();
            }
            kept_.clear();
            notShown_ = 0;
            keptAfterChange_ = 0;
            hunks_.back().Add(edit);
        } else if (open_ && keptAfterChange_ < ContextLines) {
            ++keptAfterChange_;
            hunks_.back().Add(edit);
        } else {
            ++notShown_;
            kept_.push_back(edit);
            if (kept_.size() > ContextLines) {
                kept_.erase(kept_.begin());
            }
        }
        seen_.Cover(edit.What);
    }
    std::vector<Hunk> Take() { return std::move(hunks_); }

private:
    // A hunk that starts with the lines kept just before its first change.
    void Open() {
        Extent skipped = seen_;
        skipped.Before -= kept_.size();
        skipped.After -= kept_.size();
        hunks_.push_back({skipped, {}, {}});
        for (const auto& kept : kept_) {
            hunks_.back().Add(kept);
        }
        open_ = true;
    }

    std::vector<Hunk> hunks_;
    bool open_ = false;
    // Lines kept since the last change: those shown after it, then those not shown yet, of
    // which the last few are held.
    std::size_t keptAfterChange_ = 0;
    std::size_t notShown_ = 0;
    std::vector<Edit> kept_;
    Extent seen_;
};

// A hunk's range of one text after the `skipped` lines before it: "FIRST,COUNT", the count left
// out when it is 1, and the line before the range as FIRST when the range is empty.
std::string Range(std::size_t skipped, std::size_t lines) {
    if (lines == 1) {
        return std::to_string(skipped + 1);
    }
    return std::to_string(lines == 0 ? skipped : skipped + 1) + "," + std::to_string(lines);
}

// The diff's text, passed on to the stream in large blocks.
class DiffWriter {
public:
    explicit DiffWriter(std::ostream& out) : out_(out) {}
    void Append(std::string_view text) {
        block_ += text;
        if (block_.size() >= BlockSize) {
            Flush();
        }
    }
    void AppendLine(char mark, std::string_view line) {
        block_ += mark;
        Append(line);
        if (line.back() != '\n') {
            Append("\n\\ No newline at end of file\n");
        }
    }
    void Flush() {
        out_ << block_;
        block_.clear();
    }

private:
    static constexpr std::size_t BlockSize = std::size_t{1} << 20;
    std::ostream& out_;
    std::string block_;
};

char MarkOf(LineFate what) {
    return what == LineFate::Added ? '+' : what == LineFate::Deleted ? '-' : ' ';
}

// Prints the hunks as the text written comes once more: the lines of `before` whenever the
// hunks come to them, each added line as it is written.
class HunkPrinter final : public BlockLines {
public:
    HunkPrinter(const std::vector<Hunk>& hunks, std::string_view before, DiffWriter& diff)
        : BlockLines(PatchLineLength), hunks_(hunks), before_(before), diff_(diff) {}

    void End() {
        Finish();
        PrintUpToAddedLine();
    }

private:
    void TakeLine(std::string_view line) override {
        PrintUpToAddedLine();
        if (hunk_ < hunks_.size()) {
            const Run& run = hunks_[hunk_].Runs[run_];
            if (run.After + done_ == written_) {
                diff_.AppendLine('+', line);
                if (++done_ == run.Lines) {
                    ++run_;
                    done_ = 0;
                }
            }
        }
        ++written_;
    }
    // Prints the hunks on to the next added line, or to their end.
    void PrintUpToAddedLine() {
        while (hunk_ < hunks_.size()) {
            const Hunk& hunk = hunks_[hunk_];
            if (!headed_) {
                diff_.Append("@@ -" + Range(hunk.Skipped.Before, hunk.Shown.Before) + " +" +
                             Range(hunk.Skipped.After, hunk.Shown.After) + " @@\n");
                headed_ = true;
            }
            if (run_ == hunk.Runs.size()) {
                ++hunk_;
                run_ = 0;
                headed_ = false;
                continue;
            }
            const Run& run = hunk.Runs[run_];
            if (run.What == LineFate::Added) {
                return;
            }
            for (std::size_t i = run.Before; i < run.Before + run.Lines; ++i) {
                diff_.AppendLine(MarkOf(run.What), before_.Line(i));
            }
            ++run_;
        }
    }

    const std::vector<Hunk>& hunks_;
    LineCursor before_;
    DiffWriter& diff_;
    std::size_t hunk_ = 0;
    std::size_t run_ = 0;
    std::size_t done_ = 0; // lines of the run printed
    bool headed_ = false;
    std::size_t written_ = 0; // lines of the text written taken
};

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

void UnifiedDiff(std::ostream& out, std::string_view before, const WrittenText& after,
                 std::string_view beforeName, std::string_view afterName) {
    HunkGatherer gatherer;
    {
        NumberedLines lines(before);
        after(lines);
        if (lines.Same()) {
            return;
        }
        lines.WithNumbers(
            [&gatherer]<class Number>(HeldLines<Number>& had, HeldLines<Number>& has) {
                EditsBetween(had, has, [&gatherer](const LineEdit<Number>& edit) {
                    gatherer.Add({edit.Text, edit.What, edit.Before, edit.After});
                });
            });
    }
    // Found whole before any of it is written: a diff cut short by a failure is never printed.
    const std::vector<Hunk> hunks = gatherer.Take();
    DiffWriter diff(out);
    diff.Append("--- " + HeaderName(beforeName) + "\n+++ " + HeaderName(afterName) + "\n");
    HunkPrinter printer(hunks, before, diff);
    after(printer);
    printer.End();
    diff.Flush();
}

void DiffOfWrite(std::ostream& out, const std::string& path, const WrittenText& text,
                 const std::shared_ptr<const std::string>& read) {
    std::error_code failed;
    if (!std::filesystem::exists(path, failed) && !failed) {
        UnifiedDiff(out, {}, text, "/dev/null", "b/" + path);
        return;
    }
    if (read && vbrt::FileHolds(path, *read)) {
        UnifiedDiff(out, *read, text, "a/" + path, "b/" + path);
        return;
    }
    const std::string old = vbrt::ReadWholeFile(path);
    UnifiedDiff(out, old, text, "a/" + path, "b/" + path);
}

} // namespace zelvo::cli
