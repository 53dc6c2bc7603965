#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace zelvo {

// How a module is written. Described: the writer's own layout for every part (CRLF line ends,
// opening lines without trailing blanks, property names padded, no blank lines in the header
// blocks, a lone CR after each procedure). Kept: every part whose text the model still holds
// unchanged is written as it was read, byte for byte; changed and new parts in the described
// layout, ended with the file's own line end.
enum class ModuleLayout : std::uint8_t { Described, Kept };

// Where a part's lines stand in the text its module was read from: from the start of its first
// line to the end of its last line's line end. Empty in a part made in memory, and in a text too
// large for 32-bit offsets (whose parts are then written in the described layout).
struct TextSpan {
    std::uint32_t Start = 0;
    std::uint32_t Length = 0;

    static TextSpan Of(std::size_t from, std::size_t to) {
        if (to > std::numeric_limits<std::uint32_t>::max() || to <= from) {
            return {};
        }
        return {static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to - from)};
    }
    bool Empty() const { return Length == 0; }
    std::size_t End() const { return std::size_t{Start} + Length; }
};

} // namespace zelvo
