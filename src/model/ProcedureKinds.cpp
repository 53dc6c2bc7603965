#include "model/ProcedureKinds.h"

#include "model/CodeText.h"
#include "vbrt/Text.h"

#include <algorithm>
#include <array>

namespace zelvo::procedurekind {

namespace {

struct KindEntry {
    std::int16_t Kind;
    std::string_view Keyword;
    std::string_view EndLine;
};

// In the order the parser tries them.
constexpr std::array<KindEntry, 5> Kinds{{
    {Function, "Function", "End Function"},
    {Sub, "Sub", "End Sub"},
    {PropertyLet, "Property Let", "End Property"},
    {PropertyGet, "Property Get", "End Property"},
    {PropertySet, "Property Set", "End Property"},
}};

const KindEntry* Find(std::int16_t kind) {
    for (const auto& entry : Kinds) {
        if (entry.Kind == kind) {
            return &entry;
        }
    }
    return nullptr;
}

// Whether `word` and then a blank stand at `at` (any case). The blank is the cheaper test.
bool HasWordAt(std::string_view code, std::size_t at, std::string_view word) {
    const std::size_t blank = at + word.size();
    return blank < code.size() && code[blank] == vbrt::Blank &&
           vbrt::StartsWithKeyword(code.substr(at), word);
}

// Each distinct value that `part` gives over the kinds, once, in table order, worked out at
// compile time: the reader tests every line against these, and the kinds that share a word or an
// End line test it once.
struct Distinct {
    std::array<std::string_view, Kinds.size()> values{};
    std::size_t count = 0;

    template <class Part> constexpr explicit Distinct(Part part) {
        for (const auto& entry : Kinds) {
            const std::string_view value = part(entry);
            if (std::find(values.begin(), values.begin() + count, value) ==
                values.begin() + count) {
                values[count++] = value;
            }
        }
    }
    constexpr auto begin() const { return values.begin(); }
    constexpr auto end() const { return values.begin() + count; }
};

// The first word of each keyword: "Property " announces a header before the word that gives its
// kind.
constexpr Distinct HeaderWords([](const KindEntry& entry) {
    return entry.Keyword.substr(0, entry.Keyword.find(vbrt::Blank));
});
constexpr Distinct EndLines([](const KindEntry& entry) { return entry.EndLine; });

// Every End line starts with this: most body lines fail on it before the End lines are tried.
constexpr std::string_view EndWord = "End ";
static_assert(std::ranges::all_of(EndLines, [](std::string_view endLine) {
    return endLine.starts_with(EndWord);
}));

// The most that ReadModifiers and KindAt look at: two modifiers, then the longest keyword and its
// blank.
constexpr std::size_t LongestKindStart =
    std::string_view("Private Static ").size() +
    std::ranges::max(Kinds, {}, [](const KindEntry& entry) { return entry.Keyword.size(); })
        .Keyword.size() +
    1;

constexpr std::string_view Indent = " \t";

// Nearly every line of a module passes here: a test per byte of the indent, where
// find_first_not_of searches the set once per byte.
std::string_view Unindented(std::string_view line) {
    const auto code =
        std::ranges::find_if_not(line, [](char c) { return c == Indent[0] || c == Indent[1]; });
    return line.substr(static_cast<std::size_t>(code - line.begin()));
}

// The End line of a kind that begins the line after its indent; empty when none does.
std::string_view EndWordsOf(std::string_view code) {
    if (!vbrt::StartsWithKeyword(code, EndWord)) {
        return {};
    }
    // Each End line starts with the word matched already: only the rest is compared.
    const auto rest = code.substr(EndWord.size());
    const auto found = std::ranges::find_if(EndLines, [&](std::string_view endLine) {
        return vbrt::StartsWithKeyword(rest, endLine.substr(EndWord.size()));
    });
    return found != EndLines.end() ? *found : std::string_view();
}

} // namespace

std::string_view Keyword(std::int16_t kind) {
    const auto* entry = Find(kind);
    return entry != nullptr ? entry->Keyword : std::string_view();
}

std::string_view EndLine(std::int16_t kind) {
    const auto* entry = Find(kind);
    return entry != nullptr ? entry->EndLine : std::string_view();
}

bool ReturnsAValue(std::int16_t kind) {
    return kind == Function || kind == PropertyGet;
}

std::string_view TagWord(std::int16_t kind) {
    return kind == Sub || kind == Function ? Keyword(kind) : "Property";
}

Modifiers ReadModifiers(std::string_view code) {
    Modifiers modifiers;
    std::size_t& at = modifiers.KindAt;
    if (HasWordAt(code, at, "Public")) {
        at += 7;
    } else if (HasWordAt(code, at, "Private")) {
        modifiers.IsPublic = false;
        at += 8;
    } else if (HasWordAt(code, at, "Friend")) {
        // Seen from the project, a Friend procedure is public; seen from outside, private.
        modifiers.IsPublic = false;
        modifiers.IsFriend = true;
        at += 7;
    }
    if (HasWordAt(code, at, "Static")) {
        modifiers.IsStatic = true;
        at += 7;
    }
    return modifiers;
}

std::optional<KindKeyword> KindAt(std::string_view code, std::size_t at) {
    for (const auto& entry : Kinds) {
        if (HasWordAt(code, at, entry.Keyword)) {
            return KindKeyword{entry.Kind, entry.Keyword.size() + 1};
        }
    }
    return std::nullopt;
}

std::int16_t OfDeclaration(std::string_view text) {
    // Only the modifiers and the kind keyword with its blank decide the kind, and a comment only
    // where it starts among them: only they are searched for one, not the whole header.
    const auto head = vbrt::TrimLeadingBlanks(text).substr(0, LongestKindStart);
    const auto code = head.substr(0, codetext::CommentStart(head));
    const auto kind = KindAt(code, ReadModifiers(code).KindAt);
    return kind ? kind->Kind : None;
}

bool IsHeader(std::string_view line) {
    const auto code = vbrt::TrimLeadingBlanks(line);
    const std::size_t at = ReadModifiers(code).KindAt;
    return std::ranges::any_of(HeaderWords,
                               [&](std::string_view word) { return HasWordAt(code, at, word); });
}

bool IsEndLine(std::string_view line) {
    return !EndWordsOf(Unindented(line)).empty();
}

bool EndsKind(std::string_view line, std::int16_t kind) {
    const auto endLine = EndLine(kind);
    return endLine.empty() || vbrt::EqualsAnyCase(EndWordsOf(Unindented(line)), endLine);
}

std::string_view CommentAfterEnd(std::string_view line) {
    const auto code = Unindented(line);
    const auto words = EndWordsOf(code);
    if (words.empty()) {
        return {};
    }
    const auto rest = code.substr(words.size());
    const std::size_t text = rest.find_first_not_of(Indent);
    if (text == std::string_view::npos || rest[text] != '\'') {
        return {};
    }
    return vbrt::TrimTrailingBlanks(rest);
}

} // namespace zelvo::procedurekind
