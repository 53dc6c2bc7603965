#include "model/LineNumbers.h"

#include "vbrt/TextFile.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace zelvo {

namespace {

// Every Stride-th line start is listed; a line between two is counted from the one before it.
constexpr std::size_t Stride = 16;

} // namespace

LineNumbers::LineNumbers(const std::shared_ptr<const std::string>& text) : text_(text) {
    if (!text) {
        return;
    }
    vbrt::LineSource source(text, 0, text->size());
    for (std::size_t line = 0; !source.AtEnd(); ++line) {
        if (line % Stride == 0) {
            starts_.push_back(source.Offset());
        }
        source.ReadLine();
    }
}

std::int64_t LineNumbers::Of(TextSpan span) const {
    // The first line starts the text: every span read from it begins on or after it.
    if (span.Empty() || starts_.empty()) {
        return 0;
    }
    const auto after = std::ranges::upper_bound(starts_, std::size_t{span.Start});
    const auto listed = static_cast<std::size_t>(after - starts_.begin()) - 1;
    // The lines that start after the one listed, up to the span: one after each line end (a CR
    // and the LF after it being one) that some text follows.
    const std::string_view text = *text_;
    const std::size_t to = std::min<std::size_t>(span.Start, text.size());
    std::size_t line = listed * Stride + 1;
    for (std::size_t at = starts_[listed]; at < to; ++at) {
        const bool followed = at + 1 < text.size();
        if (followed && (text[at] == '\n' || (text[at] == '\r' && text[at + 1] != '\n'))) {
            ++line;
        }
    }
    return static_cast<std::int64_t>(line);
}

} // namespace zelvo
