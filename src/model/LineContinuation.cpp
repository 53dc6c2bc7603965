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

clsBreakPosition& NewBreak(clsBreakPositions& breaks) {
    // The model counts a statement's physical lines in 16 bits, as it does its positions.
    if (breaks.Count() == std::numeric_limits<std::int16_t>::max()) {
        vbrt::Raise(vbrt::err::Overflow);
    }
    const auto added = breaks.Add();
    if (!added) {
        vbrt::Raise(vbrt::err::OutOfMemory);
    }
    return *added;
}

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
    return vbrt::Reraise("Zelvo.clsModule.CombineBreakLines", [&] {
        CombinedLine combined{{}, std::make_shared<clsBreakPositions>()};
        std::string& text = combined.Text;
        std::string_view line = firstLine;
        // The first physical line keeps its leading blanks; the others lose them to Spaces.
        std::string_view part = line;
        while (vbrt::EndsWith(line, Continuation)) {
            text.append(part.substr(0, part.size() - 1));
            auto& position = NewBreak(*combined.BreakPositions);
            position.Position = vbrt::ToInt16(static_cast<std::int64_t>(text.size()) + 1);
            if (source.AtEnd()) {
                return combined;
            }
            line = source.ReadLine();
            const std::size_t blanks = vbrt::CountLeadingBlanks(line);
            position.Spaces = vbrt::ToInt16(static_cast<std::int64_t>(blanks));
            part = line.substr(blanks);
        }
        text.append(part);
        return combined;
    });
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
