#include "cli/ModuleCheck.h"

#include "cli/DistinctLines.h"
#include "cli/LineEdits.h"
#include "model/clsModule.h"
#include "vbrt/TextFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zelvo::cli {

namespace {

// Whether the bytes written, as they come, are those of a text; none of them is held.
class TextComparison final : public vbrt::ByteSink {
public:
    explicit TextComparison(std::string_view text) : text_(text) {}
    void Write(std::string_view bytes) override {
        same_ = same_ && text_.substr(at_, bytes.size()) == bytes;
        at_ += same_ ? bytes.size() : 0;
    }
    bool Same() const { return same_ && at_ == text_.size(); }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    bool same_ = true;
};

// The lines of one text that the other holds too, each as the number of its distinct line (in
// as few bytes as the numbers need), and where they stand in their text. A line only one side
// holds is never kept, so the search can leave it out: a text whose every line end changed then
// costs next to nothing. The places are kept only where a line does not follow the one before.
template <class Number> class SharedLines {
public:
    void Add(std::uint32_t line, std::size_t at) {
        if (size_ == 0 || at != jumps_.back().At + (size_ - jumps_.back().Shared)) {
            jumps_.push_back({size_, at});
        }
        ++size_;
        Lines.Add(static_cast<Number>(line));
    }
    // Where the shared line `i` stands; asked in rising order.
    std::size_t At(std::size_t i) {
        while (next_ < jumps_.size() && jumps_[next_].Shared <= i) {
            ++next_;
        }
        const Jump& jump = jumps_[next_ - 1];
        return jump.At + (i - jump.Shared);
    }

    HeldLines<Number> Lines;

private:
    struct Jump {
        std::size_t Shared; // the first shared line of a run that follow each other in the text
        std::size_t At;
    };
    std::vector<Jump> jumps_;
    std::size_t next_ = 0;
    std::size_t size_ = 0;
};

// Between two lines kept as they were, a run of changes counts the greater of the lines it had
// and the lines it has.
template <class Number>
std::size_t ChangedLines(SharedLines<Number>& had, std::size_t hadLines, SharedLines<Number>& has,
                         std::size_t hasLines) {
    std::size_t changed = 0;
    std::size_t nextHad = 0, nextHas = 0;
    const auto count = [&](const LineEdit<Number>& edit) {
        if (edit.What != LineFate::Kept) {
            return;
        }
        const std::size_t i = had.At(edit.Before);
        const std::size_t j = has.At(edit.After);
        changed += std::max(i - nextHad, j - nextHas);
        nextHad = i + 1;
        nextHas = j + 1;
    };
    EditsBetween(had.Lines, has.Lines, count);
    return changed + std::max(hadLines - nextHad, hasLines - nextHas);
}

// Counts the lines a text written after `before` changes of it, taking the text in blocks as
// it is made: the text written is never held, only the lines of it that `before` holds too.
class ChangedLineCount final : public BlockLines {
public:
    explicit ChangedLineCount(std::string_view before)
        : BlockLines(ReaderLineLength), before_(before), numbers_(before, ReaderLineLength),
          heldAfter_(numbers_.Count()), has_(NarrowestHolder<SharedLines>(numbers_.Count())) {}

    std::size_t Count() {
        Finish();
        return std::visit(
            [this]<class Number>(SharedLines<Number>& has) {
                SharedLines<Number> had;
                std::size_t hadLines = 0;
                ForEachLine(before_, ReaderLineLength, [&](std::string_view line) {
                    const std::uint32_t number = numbers_.Find(line);
                    if (heldAfter_[number]) {
                        had.Add(number, hadLines);
                    }
                    ++hadLines;
                });
                return ChangedLines(had, hadLines, has, hasLines_);
            },
            has_);
    }

private:
    void TakeLine(std::string_view line) override {
        if (const std::uint32_t number = numbers_.Find(line); number != DistinctLines::None) {
            heldAfter_[number] = true;
            std::visit([&](auto& has) { has.Add(number, hasLines_); }, has_);
        }
        ++hasLines_;
    }

    std::string_view before_;
    // Which distinct lines of `before` the text written holds.
    DistinctLines numbers_;
    std::vector<bool> heldAfter_;
    NarrowestNumbers<SharedLines> has_;
    std::size_t hasLines_ = 0;
};

} // namespace

std::size_t CountChangedLines(std::string_view before, std::string_view after) {
    ChangedLineCount count(before);
    count.Write(after);
    return count.Count();
}

ModuleCheck CheckModule(const std::string& path, ModuleLayout layout) {
    // The text the module is read from is the one compared with what the writer gives back:
    // the file is held once, and what the writer gives is looked at as it comes, once to
    // compare it and, when it differs, once more to count its lines.
    auto source = vbrt::LineSource::OpenFile(path);
    const auto text = source.Text();
    const std::string_view bytes = *text;
    clsModule module;
    module.Read(source);
    if (!module.Initialized()) {
        return {ModuleCheck::Outcome::NotAModule};
    }
    TextComparison comparison(bytes);
    module.SaveText(comparison, layout);
    if (comparison.Same()) {
        return {ModuleCheck::Outcome::Unchanged};
    }
    ChangedLineCount count(bytes);
    module.SaveText(count, layout);
    return {ModuleCheck::Outcome::Layout, count.Count()};
}

} // namespace zelvo::cli
