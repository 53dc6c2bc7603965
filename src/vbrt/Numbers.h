#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The environment's numeric reading of text and its checked integer conversions.
namespace zelvo::vbrt {

// The leading number of a text, as the environment's Val reads it: blanks, tabs and line feeds
// are skipped anywhere, "&H"/"&O" prefixes give hexadecimal/octal, reading stops at the first
// character that cannot continue the number; no number gives 0.
double Val(std::string_view text);

// Round half to even, then narrow; out of range raises overflow (6).
std::int16_t CInt(double value);
std::int32_t CLng(double value);

// Conversions of a text that must be a number as a whole (leading and trailing blanks allowed):
// type mismatch (13) when it is not, overflow (6) when it does not fit.
std::int16_t CInt(std::string_view text);
std::int32_t CLng(std::string_view text);
double CDbl(std::string_view text);

// Narrowing of an integer that the system computed; out of range raises overflow (6).
std::int16_t ToInt16(std::int64_t value);
std::int32_t ToInt32(std::int64_t value);

// A number as the environment writes it into text: up to 15 significant digits, no trailing
// zeros, no decimal point for a whole number ("12", "-259.5", "0.25", "1E+20").
std::string CStr(double value);

} // namespace zelvo::vbrt
