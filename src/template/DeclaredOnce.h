#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo {

class clsStatements;

// Texts, each held once: in blocks that never move, found by their hash in a table of places
// kept at most half full. A section of a million declarations costs their bytes, one more each
// and eight to sixteen for the table, where a tree would cost a node and often a buffer each.
class DistinctTexts {
public:
    // Adds the text; false, adding nothing, when it is held already.
    bool Insert(std::string_view text);

private:
    // A place: the block's index and the offset of the text's length in it, plus one; 0 marks
    // an empty place.
    using Place = std::uint32_t;
    std::string_view TextAt(Place place) const;
    Place Keep(std::string_view text);
    // The empty place where the text goes, or the one holding it.
    std::size_t Find(std::string_view text, std::size_t hash) const;
    void Grow();

    std::vector<std::string> blocks_;
    std::vector<Place> places_;
    std::size_t count_ = 0;
};

// Goes through the statements of a declarations section in order, telling for each whether it
// stands in a Type, Enum or #If block, the block's own opening and closing lines included.
class BlockTracker {
public:
    // Whether the statement of that text, the next one, stands in a block.
    bool Inside(std::string_view text);

private:
    std::size_t conditionals_ = 0;
    bool inTypeOrEnum_ = false;
};

// For each statement of a declarations section, in order, whether it stands in a block.
std::vector<bool> InsideBlocks(const clsStatements& declarations);

// The statements of a declarations section that can stand in it only once: Option lines and
// declarations of variables and constants (Dim, Private, Public, Global, Const) outside Type,
// Enum and #If blocks, told apart by their text without the blanks at its ends. A second one
// never compiles; inside blocks the same line may well stand twice (#If ... #Else).
class DeclaredOnce {
public:
    // Those that the section holds.
    explicit DeclaredOnce(const clsStatements& declarations);
    // Those that the section holds of the texts that will be asked about, and no others: a large
    // section costs no more than the few texts.
    DeclaredOnce(const clsStatements& declarations, const std::vector<std::string_view>& asked);

    // Whether a statement of that text, standing in a block or not, repeats one of them; when it
    // does not and is of their kind, it counts among them from now on.
    bool Repeats(std::string_view text, bool insideBlock);

private:
    // Notes the section's statements that `keep` keeps.
    template <class Keep> void NoteSection(const clsStatements& declarations, const Keep& keep);

    DistinctTexts declared_;
};

} // namespace zelvo
