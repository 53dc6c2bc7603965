#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The kinds of procedure a declaration line declares: their codes, the keywords that declare them,
// the End lines that close them, and how a header line is told from other lines. Shared by the
// declaration parser, the module reader and writer, and the merge.
namespace zelvo::procedurekind {

inline constexpr std::int16_t Sub = 4;
inline constexpr std::int16_t Function = 5;
inline constexpr std::int16_t PropertyGet = 6;
inline constexpr std::int16_t PropertyLet = 7;
inline constexpr std::int16_t PropertySet = 8;
inline constexpr std::int16_t None = 12; // not a procedure declaration

// "Sub", "Function", "Property Get" ...; empty for any other code.
std::string_view Keyword(std::int16_t kind);
// "End Sub", "End Function", "End Property"; empty for any other code.
std::string_view EndLine(std::int16_t kind);
// Function and Property Get give a value, and so have a return type.
bool ReturnsAValue(std::int16_t kind);
// The word the "Sub" tag takes in a procedure of this kind: "Sub", "Function", else "Property".
std::string_view TagWord(std::int16_t kind);

// What stands before the kind keyword: optional "Public ", "Private " or "Friend ", then optional
// "Static " (any case), in a text whose leading blanks are removed. A Friend procedure is not
// public.
struct Modifiers {
    bool IsPublic = true;
    bool IsFriend = false;
    bool IsStatic = false;
    std::size_t KindAt = 0; // offset of the kind keyword
};
Modifiers ReadModifiers(std::string_view code);

// The kind whose keyword and blank ("Sub ", "Property Get " ...) stand at `at` (any case), with
// the keyword's length and blank; none when no kind keyword stands there.
struct KindKeyword {
    std::int16_t Kind;
    std::size_t Length;
};
std::optional<KindKeyword> KindAt(std::string_view code, std::size_t at);

// The kind a declaration line declares (None for none), as clsProcedure::Parse finds it: after
// the leading blanks and modifiers of the text before its first apostrophe.
std::int16_t OfDeclaration(std::string_view text);

// Whether the line starts a procedure: after its leading blanks and modifiers, "Function ",
// "Sub " or "Property " (any case). A "Property " without Get, Let or Set is a header too, whose
// kind the parser leaves at None; Declare, Const and Type lines are no headers.
bool IsHeader(std::string_view line);
// Whether the line, after its indent (spaces or tabs), begins with the End line of a kind (any
// case), as the environment ends a procedure at it.
bool IsEndLine(std::string_view line);
// Whether an End line ends a procedure of that kind as the writer would: its End words are the
// kind's End line (any case); any End line for a kind that gives none.
bool EndsKind(std::string_view line, std::int16_t kind);
// What follows the End words of an End line when it is a comment: the blanks before the
// apostrophe, the apostrophe and the rest, without trailing blanks. Empty for any other End line
// and for a line that is no End line.
std::string_view CommentAfterEnd(std::string_view line);

} // namespace zelvo::procedurekind
