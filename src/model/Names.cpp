#include "model/Names.h"

#include "vbrt/Text.h"

#include <algorithm>
#include <array>

namespace zelvo::names {

namespace {

// The words of the language that nothing may be named, the one list of them.
constexpr std::array<std::string_view, 52> ReservedWords = {
    "And",     "As",      "Boolean",  "ByVal",    "Call",   "Case", "Const",   "Currency",
    "Date",    "Declare", "Dim",      "Do",       "Double", "Else", "ElseIf",  "End",
    "Exit",    "False",   "For",      "Function", "GoTo",   "If",   "Integer", "Is",
    "Long",    "Loop",    "Me",       "Mod",      "New",    "Next", "Not",     "Nothing",
    "Or",      "Private", "Property", "Public",   "ReDim",  "Rem",  "Select",  "Set",
    "Single",  "Static",  "String",   "Sub",      "Then",   "To",   "True",    "Type",
    "Variant", "While",   "With",     "Xor"};

// The one test of what a letter of a name is.
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsNameCharacter(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

std::string WhyNoName(std::string_view name, std::size_t maxLength) {
    if (name.empty()) {
        return "it is empty";
    }
    if (!IsLetter(name.front())) {
        return "it does not begin with a letter";
    }
    if (const auto bad = std::ranges::find_if_not(name, IsNameCharacter); bad != name.end()) {
        return "it holds \"" + std::string(1, *bad) + "\", which is no letter, digit or \"_\"";
    }
    if (name.size() > maxLength) {
        return "it is longer than " + std::to_string(maxLength) + " characters";
    }
    if (std::ranges::any_of(ReservedWords, [&](std::string_view word) {
            return vbrt::EqualsAnyCase(word, name);
        })) {
        return "it is a reserved word";
    }
    return {};
}

bool IsName(std::string_view name, std::size_t maxLength) {
    return WhyNoName(name, maxLength).empty();
}

bool MayStartName(std::string_view text, std::size_t at) {
    return at == 0 || !IsNameCharacter(text[at - 1]);
}

std::size_t NameEnd(std::string_view text, std::size_t at) {
    while (at < text.size() && IsNameCharacter(text[at])) {
        ++at;
    }
    return at;
}

} // namespace zelvo::names
