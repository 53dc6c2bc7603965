#pragma once

#include "model/ModuleLayout.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zelvo {

// The physical line (from 1) on which each part read from a text begins, found from the part's
// span: the text's line starts, split as the reader splits lines, are listed once, every so
// many, so that a text of many short lines does not need many times its size for them.
class LineNumbers {
public:
    // No lines for no text.
    explicit LineNumbers(const std::shared_ptr<const std::string>& text);

    // The line the span begins on; 0 for an empty span (a part made in memory).
    std::int64_t Of(TextSpan span) const;

private:
    std::shared_ptr<const std::string> text_;
    std::vector<std::size_t> starts_;
};

} // namespace zelvo
