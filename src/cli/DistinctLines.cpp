#include "cli/DistinctLines.h"

#include <algorithm>
#include <functional>

namespace zelvo::cli {

std::size_t ReaderLineLength(std::string_view text) {
    // Looked for byte by byte: a search for either of two bytes looks each byte up among them.
    const auto end =
        std::find_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
    if (end == text.end()) {
        return text.size();
    }
    const auto at = static_cast<std::size_t>(end - text.begin());
    return at + (text.compare(at, 2, "\r\n") == 0 ? std::size_t{2} : std::size_t{1});
}

std::size_t PatchLineLength(std::string_view text) {
    const std::size_t end = text.find('\n');
    return end == std::string_view::npos ? text.size() : end + 1;
}

BlockLines::BlockLines(LineLength length) : length_(length), crEndsLines_(length("\rx") == 1) {}

void BlockLines::Write(std::string_view bytes) {
    // A line is whole once its line end is followed by a byte, or is an LF.
    const auto whole = [](std::string_view text, std::size_t n) {
        return n < text.size() || (n > 0 && text[n - 1] == '\n');
    };
    if (!pending_.empty() && !bytes.empty()) {
        std::size_t n = 0;
        if (crEndsLines_ && pending_.back() == '\r') {
            n = bytes.front() == '\n' ? 1 : 0;
        } else {
            n = length_(bytes);
            if (!whole(bytes, n)) {
                pending_.append(bytes);
                return;
            }
        }
        pending_.append(bytes.substr(0, n));
        TakeLine(pending_);
        pending_.clear();
        bytes.remove_prefix(n);
    }
    while (!bytes.empty()) {
        const std::size_t n = length_(bytes);
        if (!whole(bytes, n)) {
            pending_.assign(bytes);
            return;
        }
        TakeLine(bytes.substr(0, n));
        bytes.remove_prefix(n);
    }
}

void BlockLines::Finish() {
    if (!pending_.empty()) {
        TakeLine(pending_);
        pending_.clear();
    }
}

DistinctLines::DistinctLines(std::string_view text, LineLength length)
    : text_(text), length_(length), slots_(16) {
    std::size_t at = 0;
    ForEachLine(text, length, [&](std::string_view line) {
        if (Find(line) == None) {
            if (2 * (std::size_t{count_} + 1) > slots_.size()) {
                Grow();
            }
            Place({static_cast<std::uint32_t>(at), count_++}, line);
        }
        at += line.size();
    });
}

std::uint32_t DistinctLines::Find(std::string_view line) const {
    // A text's lines come in runs of the same line often (blank ones most): the line found last
    // is tried before any is hashed.
    if (const Slot& last = slots_[last_]; last.Number != None && Holds(last, line)) {
        return last.Number;
    }
    for (std::size_t i = First(line);; i = Next(i)) {
        const Slot& slot = slots_[i];
        if (slot.Number == None || Holds(slot, line)) {
            last_ = slot.Number == None ? last_ : i;
            return slot.Number;
        }
    }
}

std::size_t DistinctLines::First(std::string_view line) const {
    return std::hash<std::string_view>{}(line) & (slots_.size() - 1);
}

// The text goes on from the slot's place with the line's bytes, and its line ends where the
// line does. The line has no line end before its last byte, so that byte and the one after it
// tell: a CR followed by an LF, or a last line without a line end that is only the start of a
// longer one, goes on.
bool DistinctLines::Holds(const Slot& slot, std::string_view line) const {
    const std::string_view rest = text_.substr(slot.At);
    return rest.starts_with(line) && length_(rest.substr(line.size() - 1, 2)) == 1;
}

void DistinctLines::Place(Slot slot, std::string_view line) {
    std::size_t i = First(line);
    while (slots_[i].Number != None) {
        i = Next(i);
    }
    slots_[i] = slot;
}

void DistinctLines::Grow() {
    std::vector<Slot> old(2 * slots_.size());
    old.swap(slots_);
    last_ = 0;
    for (const Slot& slot : old) {
        if (slot.Number != None) {
            const std::string_view rest = text_.substr(slot.At);
            Place(slot, rest.substr(0, length_(rest)));
        }
    }
}

} // namespace zelvo::cli
