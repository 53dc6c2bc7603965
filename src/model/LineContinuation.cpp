#include "model/LineContinuation.h"

#include "vbrt/Error.h"
#include "vbrt/Numbers.h"
#include "vbrt/Text.h"
#include "vbrt/TextFile.h"

#include <algorithm>
#include <limits>

namespace zelvo {

namespace {

constexpr char Continuation = '_';

// The one walk over a continued line's physical lines, whatever is kept of it: `joined` gets
// each part of the text and each break (its position from 1 and the blanks it stands for).
template <class Joined>
void WalkBreakLines(std::string_view firstLine, vbrt::LineSource& source, Joined& joined) {
    vbrt::Reraise("Zelvo.clsModule.CombineBreakLines", [&] {
        std::string_view line = firstLine;
        // The first physical line keeps its leading blanks; the others lose them to Spaces.
        std::string_view part = line;
        std::size_t length = 0;
        std::int32_t breaks = 0;
        while (vbrt::EndsWith(line, Continuation)) {
            const auto kept = part.substr(0, part.size() - 1);
            joined.Append(kept);
            length += kept.size();
            // The model counts a statement's physical lines in 16 bits, as it does its positions.
            if (breaks == std::numeric_limits<std::int16_t>::max()) {
                vbrt::Raise(vbrt::err::Overflow);
            }
            ++breaks;
            const auto position = vbrt::ToInt16(static_cast<std::int64_t>(length) + 1);
            if (source.AtEnd()) {
                joined.Break(position, 0);
                return;
            }
            line = source.ReadLine();
            const std::size_t blanks = vbrt::CountLeadingBlanks(line);
            joined.Break(position, vbrt::ToInt16(static_cast<std::int64_t>(blanks)));
            part = line.substr(blanks);
        }
        joined.Append(part);
    });
}

class Combining {
public:
    explicit Combining(CombinedLine& combined) : combined_(combined) {}
    void Append(std::string_view part) { combined_.Text.append(part); }
    void Break(std::int16_t position, std::int16_t spaces) {
        const auto added = combined_.BreakPositions->Add();
        if (!added) {
            vbrt::Raise(vbrt::err::OutOfMemory);
        }
        added->Position = position;
        added->Spaces = spaces;
    }

private:
    CombinedLine& combined_;
};

// Whether SplitBreakLines gives back the physical lines as they stand: each part before a "_"
// ends in a blank (or is empty), so no break moves, and the last line ends the text.
class CheckingUnchanged {
public:
    void Append(std::string_view part) {
        last_ = part;
        open_ = false;
    }
    void Break(std::int16_t, std::int16_t) {
        unchanged_ = unchanged_ && (last_.empty() || last_.back() == vbrt::Blank);
        open_ = true;
    }
    // A break at the end of the file has no text after it, and the split writes an empty line
    // for that.
    bool Unchanged() const { return unchanged_ && !open_; }

private:
    std::string_view last_;
    bool unchanged_ = true;
    bool open_ = false;
};

class JoiningText : public CheckingUnchanged {
public:
    explicit JoiningText(std::string& text) : text_(text) {}
    void Append(std::string_view part) {
        CheckingUnchanged::Append(part);
        text_.append(part);
    }

private:
    std::string& text_;
};

// Where the physical line that starts at `start` ends (0-based, exclusive) for a break stored at
// `cut`: just after the nearest blank to the left when the character before `cut` is no longer
// one. A line with no blank of its own keeps the stored place, so lines that were apart in the
// file stay apart. A stored place outside the rest of the text is held inside it.
std::size_t LineEnd(std::string_view text, std::size_t start, std::int64_t cut) {
    const auto end = static_cast<std::size_t>(std::clamp<std::int64_t>(
        cut, static_cast<std::int64_t>(start), static_cast<std::int64_t>(text.size())));
    for (std::size_t c = end; c > start; --c) {
        if (text[c - 1] == vbrt::Blank) {
            return c;
        }
    }
    return end;
}

} // namespace

CombinedLine CombineBreakLines(std::string_view firstLine, vbrt::LineSource& source) {
    CombinedLine combined{{}, std::make_shared<clsBreakPositions>()};
    // Room made once for most: a continued line is seldom more than twice its first line long.
    combined.Text.reserve(2 * firstLine.size());
    Combining combining(combined);
    WalkBreakLines(firstLine, source, combining);
    return combined;
}

bool JoinBreakLines(std::string_view firstLine, vbrt::LineSource& source, std::string& text) {
    text.clear();
    JoiningText joining(text);
    WalkBreakLines(firstLine, source, joining);
    return joining.Unchanged();
}

bool PassBreakLines(std::string_view firstLine, vbrt::LineSource& source) {
    CheckingUnchanged checking;
    WalkBreakLines(firstLine, source, checking);
    return checking.Unchanged();
}

void SplitBreakLines(std::string_view text, clsBreakPositions& breaks, vbrt::LineSink& sink) {
    vbrt::Reraise("Zelvo.clsModule.SplitBreakLines", [&] {
        std::size_t start = 0;
        std::size_t indentation = 0;
        for (const auto& position : breaks) {
            const std::size_t end = LineEnd(text, start, std::int64_t{position->Position} - 1);
            // The statement keeps the place it was written with.
            position->Position = vbrt::ToInt16(static_cast<std::int64_t>(end) + 1);
            sink.Append(indentation, text.substr(start, end - start));
            sink.WriteLine("_");
            start = end;
            indentation = static_cast<std::size_t>(std::max<std::int16_t>(position->Spaces, 0));
        }
        sink.WriteIndented(indentation, text.substr(start));
    });
}

} // namespace zelvo
