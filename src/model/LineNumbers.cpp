#include "model/LineNumbers.h"

#include "vbrt/TextFile.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace zelvo {

namespace {

// The line ends of the text: LF, CR before anything but LF, and CRLF as one.
std::size_t LineEndsIn(std::string_view text) {
    std::size_t ends = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        ends += static_cast<std::size_t>(
            text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')));
    }
    return ends;
}

} // namespace

LineNumbers::LineNumbers(const std::shared_ptr<const std::string>& text) {
    if (!text) {
        return;
    }
    // Room for every line at once: a list grown as it goes would need half as much again while
    // it moves, on texts as large as any module.
    starts_.reserve(LineEndsIn(*text) + 1);
    vbrt::LineSource source(text, 0, text->size());
    while (!source.AtEnd()) {
        starts_.push_back(source.Offset());
        source.ReadLine();
    }
}

std::int64_t LineNumbers::Of(TextSpan span) const {
    if (span.Empty()) {
        return 0;
    }
    const auto after = std::ranges::upper_bound(starts_, std::size_t{span.Start});
    return static_cast<std::int64_t>(after - starts_.begin());
}

} // namespace zelvo
