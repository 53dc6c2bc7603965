#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo {

// Finds, in one pass over a case-folded text, every occurrence of any of a set of tag names,
// however many there are (a trie of the names whose nodes know their longest proper suffix that
// is also in the trie). Names are told apart by their offset in the list they were given.
class TagNameAutomaton {
public:
    // foldedNames[i] is the case-folded name of the tag at offset i; an empty name is never found.
    explicit TagNameAutomaton(const std::vector<std::string>& foldedNames);

    // The length of the longest name; 0 when there is none to find.
    std::size_t LongestName() const { return longestName_; }

    // Calls onName(offset) for each occurrence lying wholly in the text, once for every name of
    // that spelling, in the order the occurrences end.
    template <class OnName> void FindNames(std::string_view foldedText, OnName&& onName) const {
        std::uint32_t state = Root;
        for (const char c : foldedText) {
            state = Next(state, static_cast<unsigned char>(c));
            for (std::uint32_t node = HasNames(state) ? state : namedSuffix_[state]; node != Root;
                 node = namedSuffix_[node]) {
                for (std::uint32_t k = namesBegin_[node]; k != namesBegin_[node + 1]; ++k) {
                    onName(names_[k]);
                }
            }
        }
    }

private:
    static constexpr std::uint32_t Root = 0;

    std::uint32_t Child(std::uint32_t node, unsigned char c) const;
    std::uint32_t Next(std::uint32_t state, unsigned char c) const;
    bool HasNames(std::uint32_t node) const { return namesBegin_[node] != namesBegin_[node + 1]; }

    // Per node, in breadth-first order, so that the children of a node lie side by side sorted
    // by their letter.
    std::vector<unsigned char> letter_;
    std::vector<std::uint32_t> firstChild_;
    std::vector<std::uint32_t> childCount_;
    // The node of the longest proper suffix of the node's spelling that the trie holds.
    std::vector<std::uint32_t> fallback_;
    // The nearest node down the fallback chain that ends a name; the root when none does.
    std::vector<std::uint32_t> namedSuffix_;
    // The offsets of the names a node ends are names_[namesBegin_[node], namesBegin_[node + 1]).
    std::vector<std::uint32_t> namesBegin_;
    std::vector<std::uint32_t> names_;
    // The root's moves by letter, the one node every search passes through again and again.
    std::array<std::uint32_t, 256> rootNext_{};
    std::size_t longestName_ = 0;
};

} // namespace zelvo
