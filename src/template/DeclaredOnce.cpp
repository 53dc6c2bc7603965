#include "template/DeclaredOnce.h"

#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "vbrt/Error.h"
#include "vbrt/Text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string_view>

namespace zelvo {

namespace {

bool StartsWithAny(std::string_view code, std::initializer_list<std::string_view> keywords) {
    for (const std::string_view keyword : keywords) {
        if (vbrt::StartsWithAnyCase(code, keyword)) {
            return true;
        }
    }
    return false;
}

// "Type X", "Private Enum X" ...: a line that opens a Type or Enum block.
bool OpensTypeOrEnum(std::string_view code) {
    for (const std::string_view scope : {"Public ", "Private "}) {
        if (vbrt::StartsWithAnyCase(code, scope)) {
            code = vbrt::TrimLeadingBlanks(code.substr(scope.size()));
            break;
        }
    }
    return StartsWithAny(code, {"Type ", "Enum "});
}

bool IsDeclaredOnceKind(std::string_view code) {
    return StartsWithAny(code, {"Option ", "Dim ", "Private ", "Public ", "Global ", "Const "});
}

// Texts are kept in blocks of this size, a longer one in a block of its own; a place (32 bits)
// tells the block in its high bits and the offset in it in the low ones, which makes room for as
// many blocks as 4 GB of texts take: more raises out of memory (7).
constexpr unsigned OffsetBits = 20;
constexpr std::size_t BlockSize = std::size_t{1} << OffsetBits;
constexpr std::size_t MaxBlocks = (std::size_t{1} << (32 - OffsetBits)) - 1;
// A text's length takes one byte before it, or this byte and four more for a longer text.
constexpr std::size_t LongText = 0xFF;
constexpr std::size_t FirstPlaces = 64;

std::size_t HashOf(std::string_view text) {
    return std::hash<std::string_view>{}(text);
}

} // namespace

std::string_view DistinctTexts::TextAt(Place place) const {
    const std::string& block = blocks_[(place - 1) >> OffsetBits];
    std::size_t at = (place - 1) & (BlockSize - 1);
    std::size_t length = static_cast<unsigned char>(block[at++]);
    if (length == LongText) {
        std::uint32_t longer = 0;
        std::memcpy(&longer, block.data() + at, sizeof longer);
        length = longer;
        at += sizeof longer;
    }
    return std::string_view(block).substr(at, length);
}

DistinctTexts::Place DistinctTexts::Keep(std::string_view text) {
    const bool longText = text.size() >= LongText;
    const std::size_t size = 1 + (longText ? sizeof(std::uint32_t) : 0) + text.size();
    if (blocks_.empty() || blocks_.back().size() + size > BlockSize) {
        if (blocks_.size() == MaxBlocks) {
            vbrt::Raise(vbrt::err::OutOfMemory);
        }
        blocks_.emplace_back().reserve(std::max(BlockSize, size));
    }
    // Within the room reserved: the block never moves, so the texts before stay where they are.
    std::string& block = blocks_.back();
    const std::size_t at = block.size();
    block.push_back(static_cast<char>(std::min(text.size(), LongText)));
    if (longText) {
        const auto length = static_cast<std::uint32_t>(text.size());
        block.append(reinterpret_cast<const char*>(&length), sizeof length);
    }
    block.append(text);
    return static_cast<Place>(((blocks_.size() - 1) << OffsetBits) | at) + 1;
}

std::size_t DistinctTexts::Find(std::string_view text, std::size_t hash) const {
    const std::size_t mask = places_.size() - 1;
    std::size_t at = hash & mask;
    while (places_[at] != 0 && TextAt(places_[at]) != text) {
        at = (at + 1) & mask;
    }
    return at;
}

void DistinctTexts::Grow() {
    std::vector<Place> held = std::move(places_);
    places_.assign(std::max(FirstPlaces, 2 * held.size()), 0);
    for (const Place place : held) {
        if (place != 0) {
            places_[Find(TextAt(place), HashOf(TextAt(place)))] = place;
        }
    }
}

bool DistinctTexts::Insert(std::string_view text) {
    if (2 * (count_ + 1) > places_.size()) {
        Grow();
    }
    const std::size_t at = Find(text, HashOf(text));
    if (places_[at] != 0) {
        return false;
    }
    places_[at] = Keep(text);
    ++count_;
    return true;
}

bool BlockTracker::Inside(std::string_view text) {
    const std::string_view code = vbrt::TrimBlanks(text);
    // A blank line opens and closes nothing; sections of many blank lines are common.
    if (code.empty()) {
        return inTypeOrEnum_ || conditionals_ > 0;
    }
    const bool opens = vbrt::StartsWithAnyCase(code, "#If ");
    const bool closes = vbrt::StartsWithAnyCase(code, "#End If");
    if (!inTypeOrEnum_ && OpensTypeOrEnum(code)) {
        inTypeOrEnum_ = true;
    }
    const bool inside = inTypeOrEnum_ || conditionals_ > 0 || opens;
    if (StartsWithAny(code, {"End Type", "End Enum"})) {
        inTypeOrEnum_ = false;
    }
    if (opens) {
        ++conditionals_;
    } else if (closes && conditionals_ > 0) {
        --conditionals_;
    }
    return inside;
}

std::vector<bool> InsideBlocks(const clsStatements& declarations) {
    std::vector<bool> inside;
    BlockTracker blocks;
    declarations.ForEachObject([&](const clsStatement& statement) {
        inside.push_back(blocks.Inside(statement.StatementText));
    });
    return inside;
}

template <class Keep>
void DeclaredOnce::NoteSection(const clsStatements& declarations, const Keep& keep) {
    // One walk: a large section's statements are each made for the look, which costs the most.
    BlockTracker blocks;
    declarations.ForEachObject([&](const clsStatement& statement) {
        const bool inside = blocks.Inside(statement.StatementText);
        if (keep(vbrt::TrimBlanks(statement.StatementText))) {
            Repeats(statement.StatementText, inside);
        }
    });
}

DeclaredOnce::DeclaredOnce(const clsStatements& declarations) {
    NoteSection(declarations, [](std::string_view) { return true; });
}

DeclaredOnce::DeclaredOnce(const clsStatements& declarations,
                           const std::vector<std::string_view>& asked) {
    std::set<std::string_view> codes;
    for (const std::string_view text : asked) {
        codes.insert(vbrt::TrimBlanks(text));
    }
    NoteSection(declarations, [&codes](std::string_view code) { return codes.contains(code); });
}

bool DeclaredOnce::Repeats(std::string_view text, bool insideBlock) {
    const std::string_view code = vbrt::TrimBlanks(text);
    if (insideBlock || !IsDeclaredOnceKind(code)) {
        return false;
    }
    return !declared_.Insert(code);
}

} // namespace zelvo
