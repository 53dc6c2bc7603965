#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The 16-bit codes of declared types, shared by the declaration-line parsers and writers.
namespace zelvo::typecode {

inline constexpr std::int16_t Integer = 2;
inline constexpr std::int16_t Long = 3;
inline constexpr std::int16_t Single = 4;
inline constexpr std::int16_t Double = 5;
inline constexpr std::int16_t Currency = 6;
inline constexpr std::int16_t Date = 7;
inline constexpr std::int16_t String = 8;
inline constexpr std::int16_t Object = 9;
inline constexpr std::int16_t Boolean = 11;
inline constexpr std::int16_t Variant = 12;
inline constexpr std::int16_t Byte = 17;
inline constexpr std::int16_t UserDefined = 1024;

// The code of a built-in type keyword ("Integer" ... "Variant", any case); none for any other name.
std::optional<std::int16_t> OfKeyword(std::string_view name);
// The keyword of a built-in code; empty for any other code (1024 included).
std::string_view Keyword(std::int16_t code);
// The code that a type-suffix character ("%", "&", "!", "#", "@", "$") gives; none for others.
std::optional<std::int16_t> OfSuffix(char c);

} // namespace zelvo::typecode
