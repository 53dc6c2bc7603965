#pragma once

#include "model/clsBreakPositions.h"

#include <memory>
#include <string>
#include <string_view>

namespace zelvo::vbrt {
class LineSource;
class LineSink;
} // namespace zelvo::vbrt

namespace zelvo {

struct CombinedLine {
    std::string Text;
    std::shared_ptr<clsBreakPositions> BreakPositions;
};

// Joins a logical line: firstLine is the physical line just read, whose last character is "_";
// the continuation lines are read from source. Each "_" is dropped, each continuation line's
// leading blanks are recorded in its break instead of the text. A line or position beyond
// 16 bits raises overflow (6).
CombinedLine CombineBreakLines(std::string_view firstLine, vbrt::LineSource& source);
// The same walk, with the same errors, keeping only the joined text (in `text`), or nothing.
// Both tell whether SplitBreakLines would give back the physical lines as they stand.
bool JoinBreakLines(std::string_view firstLine, vbrt::LineSource& source, std::string& text);
bool PassBreakLines(std::string_view firstLine, vbrt::LineSource& source);

// Writes text as the physical lines that breaks describe. A break whose character before it is
// no longer a blank moves left to just after the nearest blank of its own physical line (and
// keeps the moved Position); when that line has none, the break stays where it was stored.
void SplitBreakLines(std::string_view text, clsBreakPositions& breaks, vbrt::LineSink& sink);

} // namespace zelvo
