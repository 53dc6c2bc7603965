#include "model/LineNumbers.h"

#include "vbrt/TextFile.h"

#include <algorithm>
#include <memory>
#include <string>

namespace zelvo {

LineNumbers::LineNumbers(const std::shared_ptr<const std::string>& text) {
    if (!text) {
        return;
    }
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
