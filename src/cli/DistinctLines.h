#pragma once

#include "vbrt/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zelvo::cli {

// How long the line a text starts with is, its line end included: where a kind of reader ends
// lines.
using LineLength = std::size_t (*)(std::string_view text);

// Lines end at CR, CRLF or a lone LF, as the module reader reads them.
std::size_t ReaderLineLength(std::string_view text);
// Lines end at LF alone, as patch reads them.
std::size_t PatchLineLength(std::string_view text);

template <class Visit> void ForEachLine(std::string_view text, LineLength length, Visit&& visit) {
    while (!text.empty()) {
        const std::size_t n = length(text);
        visit(text.substr(0, n));
        text.remove_prefix(n);
    }
}

// Takes the lines of a text given in blocks, each line whole, as a kind of reader ends them: a
// writer's blocks need not end at line ends, and a CR that ends a block may have its LF in the
// next. Only a line cut by the end of a block is held.
class BlockLines : public vbrt::ByteSink {
public:
    explicit BlockLines(LineLength length);
    void Write(std::string_view bytes) override;
    // The last line, when the text ends without a line end.
    void Finish();

protected:
    ~BlockLines() = default;
    virtual void TakeLine(std::string_view line) = 0;

private:
    LineLength length_;
    bool crEndsLines_;
    std::string pending_;
};

// One number per distinct line of a text, from 0 in the order they first stand there, found by
// the line's bytes. The table holds where each distinct line first stands and its number, eight
// bytes a place, at most half full: a text under the whole-file limit has its places in 32 bits.
class DistinctLines {
public:
    static constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();

    DistinctLines(std::string_view text, LineLength length);
    std::uint32_t Count() const { return count_; }
    // The number of a line (with its line end, a whole line as the text's lines are ended),
    // None for one the text does not hold.
    std::uint32_t Find(std::string_view line) const;

private:
    struct Slot {
        std::uint32_t At = 0;
        std::uint32_t Number = None;
    };
    std::size_t First(std::string_view line) const;
    std::size_t Next(std::size_t slot) const { return (slot + 1) & (slots_.size() - 1); }
    bool Holds(const Slot& slot, std::string_view line) const;
    void Place(Slot slot, std::string_view line);
    void Grow();

    std::string_view text_;
    LineLength length_;
    std::vector<Slot> slots_;
    std::uint32_t count_ = 0;
    mutable std::size_t last_ = 0; // the slot of the line found last
};

// A holder of numbers below some count, in as few bytes a number as they need.
template <template <class> class Holder>
using NarrowestNumbers =
    std::variant<Holder<std::uint32_t>, Holder<std::uint16_t>, Holder<std::uint8_t>>;

template <template <class> class Holder>
NarrowestNumbers<Holder> NarrowestHolder(std::size_t count) {
    if (count <= std::size_t{std::numeric_limits<std::uint8_t>::max()} + 1) {
        return Holder<std::uint8_t>{};
    }
    if (count <= std::size_t{std::numeric_limits<std::uint16_t>::max()} + 1) {
        return Holder<std::uint16_t>{};
    }
    return Holder<std::uint32_t>{};
}

} // namespace zelvo::cli
