#include "model/Names.h"

#include "vbrt/CodePage.h"

#include <algorithm>
#include <array>
#include <span>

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

// The reserved words of that many bytes, the only ones a name of that length can equal: many
// names are checked, each against the few of its length.
std::span<const std::string_view> ReservedWordsOfLength(std::size_t length) {
    const auto size = [](std::string_view word) {
        return word.size();
    };
    static const auto byLength = [&] {
        auto words = ReservedWords;
        std::ranges::stable_sort(words, {}, size);
        return words;
    }();
    // The iterator pair rather than ranges' subrange, which clang cannot take apart with
    // libstdc++ 12.
    const auto first = std::ranges::lower_bound(byLength, length, {}, size);
    const auto last = std::ranges::upper_bound(first, byLength.end(), length, {}, size);
    return {first, last};
}

// A letter of a name is any letter of the code page the name is in.
bool IsNameCharacterAt(const vbrt::CodePage& page, std::string_view name, std::size_t at) {
    const char c = name[at];
    return page.IsLetterAt(name, at) || (c >= '0' && c <= '9') || c == '_';
}

// The first character that is no letter, digit or "_", whole; empty when there is none.
std::string_view FirstNonNameCharacter(const vbrt::CodePage& page, std::string_view name) {
    for (std::size_t at = 0; at < name.size(); at += page.CharacterLength(name, at)) {
        if (!IsNameCharacterAt(page, name, at)) {
            return name.substr(at, page.CharacterLength(name, at));
        }
    }
    return {};
}

} // namespace

std::string WhyNoName(std::string_view name, std::size_t maxLength) {
    if (name.empty()) {
        return "it is empty";
    }
    const vbrt::CodePage page = vbrt::ActiveCodePage();
    if (!page.IsLetterAt(name, 0)) {
        return "it does not begin with a letter";
    }
    if (const auto bad = FirstNonNameCharacter(page, name); !bad.empty()) {
        return "it holds \"" + std::string(bad) + "\", which is no letter, digit or \"_\"";
    }
    if (name.size() > maxLength) {
        return "it is longer than " + std::to_string(maxLength) + " characters";
    }
    if (std::ranges::any_of(ReservedWordsOfLength(name.size()),
                            [&](std::string_view word) { return page.EqualFolded(word, name); })) {
        return "it is a reserved word";
    }
    return {};
}

bool IsName(std::string_view name, std::size_t maxLength) {
    return WhyNoName(name, maxLength).empty();
}

bool MayStartName(std::string_view text, std::size_t at) {
    if (at == 0) {
        return true;
    }
    const vbrt::CodePage page = vbrt::ActiveCodePage();
    if (!page.StartsCharacter(text, at)) {
        return false;
    }
    const std::size_t previous = page.StartsCharacter(text, at - 1) ? at - 1 : at - 2;
    return !IsNameCharacterAt(page, text, previous);
}

std::size_t NameEnd(std::string_view text, std::size_t at) {
    const vbrt::CodePage page = vbrt::ActiveCodePage();
    while (at < text.size() && IsNameCharacterAt(page, text, at)) {
        at += page.CharacterLength(text, at);
    }
    return at;
}

} // namespace zelvo::names
