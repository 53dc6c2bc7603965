#include "vbrt/TextLines.h"

#include <utility>

#include "vbrt/TextFile.h"

namespace zelvo::vbrt {

namespace {

// The line end that these bytes are, as a view of a constant that outlives every text.
std::string_view LineEnd(std::string_view bytes) {
    for (const std::string_view end : {"\r\n", "\n", "\r"}) {
        if (bytes == end) {
            return end;
        }
    }
    return {};
}

} // namespace

TextLines::TextLines(std::string text) : newEnd_(FirstLineEnd(text)) {
    LineSource source(std::move(text));
    while (!source.AtEnd()) {
        const std::string_view line = source.ReadLine();
        const std::size_t endsAt = source.LineStart() + line.size();
        const std::string_view end =
            LineEnd(std::string_view(*source.Text()).substr(endsAt, source.Offset() - endsAt));
        lines_.push_back({std::string(line), end});
    }
}

void TextLines::Replace(std::size_t index, std::string text) {
    lines_[index].text = std::move(text);
}

void TextLines::Insert(std::size_t index, std::string text) {
    // A line after a last line without an end first gives that line one.
    if (index == lines_.size() && !lines_.empty() && lines_.back().end.empty()) {
        lines_.back().end = newEnd_;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), {std::move(text), newEnd_});
}

std::string TextLines::Text() const {
    std::string text;
    for (const auto& line : lines_) {
        text.append(line.text).append(line.end);
    }
    return text;
}

} // namespace zelvo::vbrt
