#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The names of the module language: of modules, controls, procedures and variables.
namespace zelvo::names {

// The environment's limit of a name's length.
inline constexpr std::size_t MaxLength = 40;

// Why the text cannot be a name ("it does not begin with a letter"); empty when it can: a
// letter, then letters, digits and "_" (letters of the active code page), at most `maxLength`
// characters, no reserved word.
std::string WhyNoName(std::string_view name, std::size_t maxLength = MaxLength);
bool IsName(std::string_view name, std::size_t maxLength = MaxLength);

} // namespace zelvo::names
