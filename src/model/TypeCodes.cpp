#include "model/TypeCodes.h"

#include "vbrt/Text.h"

#include <array>
#include <utility>

namespace zelvo::typecode {

namespace {

constexpr std::array<std::pair<std::string_view, std::int16_t>, 11> Keywords{{
    {"Integer", Integer},
    {"Long", Long},
    {"Single", Single},
    {"Double", Double},
    {"Currency", Currency},
    {"String", String},
    {"Date", Date},
    {"Object", Object},
    {"Boolean", Boolean},
    {"Byte", Byte},
    {"Variant", Variant},
}};

// Date, Object, Boolean, Byte and Variant have no suffix character, so only their keywords lead to
// them.
constexpr std::array<std::pair<char, std::int16_t>, 6> Suffixes{{
    {'!', Single},
    {'#', Double},
    {'$', String},
    {'%', Integer},
    {'&', Long},
    {'@', Currency},
}};

} // namespace

std::optional<std::int16_t> OfKeyword(std::string_view name) {
    for (const auto& [keyword, code] : Keywords) {
        if (vbrt::EqualsKeyword(name, keyword)) {
            return code;
        }
    }
    return std::nullopt;
}

std::string_view Keyword(std::int16_t code) {
    for (const auto& [keyword, known] : Keywords) {
        if (known == code) {
            return keyword;
        }
    }
    return {};
}

std::optional<std::int16_t> OfSuffix(char c) {
    for (const auto& [suffix, code] : Suffixes) {
        if (suffix == c) {
            return code;
        }
    }
    return std::nullopt;
}

} // namespace zelvo::typecode
