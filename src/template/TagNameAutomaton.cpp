#include "template/TagNameAutomaton.h"

#include <algorithm>

namespace zelvo {

namespace {

// The range [begin, end) of the sorted names that share the spelling of a node, `depth` letters.
struct Span {
    std::uint32_t begin;
    std::uint32_t end;
    std::uint32_t depth;
};

} // namespace

TagNameAutomaton::TagNameAutomaton(const std::vector<std::string>& foldedNames) {
    std::vector<std::uint32_t> sorted;
    for (std::uint32_t i = 0; i < foldedNames.size(); ++i) {
        if (!foldedNames[i].empty()) {
            sorted.push_back(i);
            longestName_ = std::max(longestName_, foldedNames[i].size());
        }
    }
    std::ranges::sort(
        sorted, [&](std::uint32_t a, std::uint32_t b) { return foldedNames[a] < foldedNames[b]; });
    const auto letterOf = [&](std::uint32_t name, std::uint32_t depth) {
        return static_cast<unsigned char>(foldedNames[name][depth]);
    };

    // Built breadth first from the sorted names: a node's names of its own length come first in
    // its span, the rest fall into one child per next letter, in order.
    std::vector<Span> spans;
    const auto addNode = [&](unsigned char letter, Span span, std::uint32_t fallback) {
        letter_.push_back(letter);
        firstChild_.push_back(0);
        childCount_.push_back(0);
        fallback_.push_back(fallback);
        namedSuffix_.push_back(HasNames(fallback) ? fallback : namedSuffix_[fallback]);
        while (span.begin != span.end && foldedNames[sorted[span.begin]].size() == span.depth) {
            names_.push_back(sorted[span.begin++]);
        }
        namesBegin_.push_back(static_cast<std::uint32_t>(names_.size()));
        spans.push_back(span);
    };
    namesBegin_.push_back(0);
    letter_.push_back(0);
    firstChild_.push_back(0);
    childCount_.push_back(0);
    fallback_.push_back(Root);
    namedSuffix_.push_back(Root);
    namesBegin_.push_back(0);
    spans.push_back({0, static_cast<std::uint32_t>(sorted.size()), 0});

    for (std::uint32_t node = 0; node < spans.size(); ++node) {
        const Span span = spans[node];
        firstChild_[node] = static_cast<std::uint32_t>(letter_.size());
        for (std::uint32_t from = span.begin; from != span.end;) {
            const unsigned char letter = letterOf(sorted[from], span.depth);
            std::uint32_t to = from + 1;
            while (to != span.end && letterOf(sorted[to], span.depth) == letter) {
                ++to;
            }
            // The fallback is shallower than the child, so its node and its moves exist already.
            const std::uint32_t fallback = node == Root ? Root : Next(fallback_[node], letter);
            addNode(letter, {from, to, span.depth + 1}, fallback);
            ++childCount_[node];
            from = to;
        }
        if (node == Root) {
            for (std::uint32_t k = 0; k < childCount_[Root]; ++k) {
                rootNext_[letter_[firstChild_[Root] + k]] = firstChild_[Root] + k;
            }
        }
    }
}

std::uint32_t TagNameAutomaton::Child(std::uint32_t node, unsigned char c) const {
    const auto first = letter_.begin() + firstChild_[node];
    const auto last = first + childCount_[node];
    const auto found = std::lower_bound(first, last, c);
    return found != last && *found == c ? static_cast<std::uint32_t>(found - letter_.begin())
                                        : Root;
}

std::uint32_t TagNameAutomaton::Next(std::uint32_t state, unsigned char c) const {
    for (; state != Root; state = fallback_[state]) {
        if (const std::uint32_t child = Child(state, c); child != Root) {
            return child;
        }
    }
    return rootNext_[c];
}

} // namespace zelvo
