#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The names of the module language: of modules, controls, procedures and variables.
namespace zelvo::names {

// The environment's limit of a name's length: of a control's, a module's.
inline constexpr std::size_t MaxLength = 40;
// The limit of a procedure's or a variable's name.
inline constexpr std::size_t MaxCodeNameLength = 255;

// Why the text cannot be a name ("it does not begin with a letter"); empty when it can: a
// letter, then letters, digits and "_" (letters of the active code page), at most `maxLength`
// characters, no reserved word.
std::string WhyNoName(std::string_view name, std::size_t maxLength = MaxLength);
bool IsName(std::string_view name, std::size_t maxLength = MaxLength);

// Whether a name may begin at offset `at` of the text: at its start, or after a character that
// cannot be part of a name.
bool MayStartName(std::string_view text, std::size_t at);
// The end of the run of characters that may be part of a name from offset `at` of the text.
std::size_t NameEnd(std::string_view text, std::size_t at);

} // namespace zelvo::names
