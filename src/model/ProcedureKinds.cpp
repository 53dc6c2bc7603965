#include "model/ProcedureKinds.h"

#include "vbrt/Text.h"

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

// Whether `word` and then a blank stand at `at` (any case).
bool HasWordAt(std::string_view code, std::size_t at, std::string_view word) {
    return vbrt::HasAtAnyCase(code, at, word) && at + word.size() < code.size() &&
           code[at + word.size()] == vbrt::Blank;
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

bool IsHeader(std::string_view line) {
    const auto code = vbrt::TrimLeadingBlanks(line);
    const std::size_t at = ReadModifiers(code).KindAt;
    // The first word of a kind's keyword is enough: "Property " announces a header before the
    // word that gives its kind.
    for (const auto& entry : Kinds) {
        if (HasWordAt(code, at, entry.Keyword.substr(0, entry.Keyword.find(vbrt::Blank)))) {
            return true;
        }
    }
    return false;
}

bool IsEndLine(std::string_view line) {
    for (const auto& entry : Kinds) {
        if (vbrt::StartsWithAnyCase(line, entry.EndLine)) {
            return true;
        }
    }
    return false;
}

} // namespace zelvo::procedurekind
