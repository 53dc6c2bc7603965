/*
 * Converts text to numbers and doubles to text, and narrows numbers to 16 and 32 bits. Val and
 * CDbl share one scanner, which reports the value, how far it read and whether it met a digit: Val
 * takes whatever was read from the start, while CDbl insists that the whole text is a number. CInt
 * and CLng on text go through CDbl and then Narrow, so text rounds as doubles do.
 */
#include "vbrt/Numbers.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "vbrt/Error.h"

namespace zelvo::vbrt {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A digit outside the radix counts as none and ends the scan: "&18" is octal and reads as 1.
std::optional<int> DigitValue(char c, int radix) {
    int v = -1;
    if (IsDigit(c)) {
        v = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        v = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        v = c - 'A' + 10;
    }
    if (v < 0 || v >= radix) {
        return std::nullopt;
    }
    return v;
}

// A radix literal ("&H1F", "&O17", "&17"): the environment reads it as a 16-bit value when it
// fits in 16 bits and as a 32-bit value otherwise, both two's complement.
struct Scan {
    double value = 0;
    std::size_t used = 0; // characters of the number, from the start of the scanned text
    bool any = false;     // at least one digit was read
};

Scan ScanRadix(std::string_view s) {
    Scan scan;
    int radix = 8;
    std::size_t i = 1;
    if (i < s.size() && (s[i] == 'h' || s[i] == 'H')) {
        radix = 16;
        ++i;
    } else if (i < s.size() && (s[i] == 'o' || s[i] == 'O')) {
        ++i;
    }
    std::uint64_t v = 0;
    while (i < s.size()) {
        auto d = DigitValue(s[i], radix);
        if (!d) {
            break;
        }
        v = v * static_cast<unsigned>(radix) + static_cast<unsigned>(*d);
        // Checked after each digit, so v is below 2^32 before the next multiplication and the 64
        // bits cannot wrap.
        if (v > 0xFFFFFFFFu) {
            Raise(err::Overflow);
        }
        scan.any = true;
        ++i;
    }
    if (i < s.size() && (s[i] == '&' || s[i] == '%')) {
        ++i; // type suffix of the literal
    }
    // The value alone picks the width, not the count of digits: &HFFFF and &H0000FFFF both give
    // -1, while &H10000 gives 65536.
    if (v <= 0xFFFF) {
        scan.value = static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(v)));
    } else {
        scan.value = static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
    }
    scan.used = i;
    return scan;
}

// A decimal number: sign, digits, one decimal point, an exponent introduced by E or D.
Scan ScanDecimal(std::string_view s) {
    Scan scan;
    std::string digits;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        digits += s[i++];
    }
    bool point = false;
    // A second point ends the number: "1.2.3" reads as 1.2.
    while (i < s.size() && (IsDigit(s[i]) || (s[i] == '.' && !point))) {
        point = point || s[i] == '.';
        scan.any = scan.any || IsDigit(s[i]);
        digits += s[i++];
    }
    // An exponent counts only with a digit in it: "1E+" leaves the scan at the E, so Val gives 1
    // and CDbl raises a type mismatch. A D is passed on as e, which strtod knows.
    if (scan.any && i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            exponent += s[j++];
        }
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j])) {
                exponent += s[j++];
            }
            digits += exponent;
            i = j;
        }
    }
    if (scan.any) {
        scan.value = std::strtod(digits.c_str(), nullptr);
        if (!std::isfinite(scan.value)) {
            Raise(err::Overflow);
        }
    }
    scan.used = i;
    return scan;
}

Scan ScanNumber(std::string_view s) {
    if (!s.empty() && s.front() == '&') {
        return ScanRadix(s);
    }
    return ScanDecimal(s);
}

std::string WithoutWhiteSpace(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') {
            s += c;
        }
    }
    return s;
}

template <class Int> Int Narrow(double value) {
    const double r = std::nearbyint(value); // the default mode rounds half to even
    // The range is tested after rounding: 32767.4 fits 16 bits, 32767.5 becomes 32768 and
    // overflows. The test is negated so that a NaN, which fails both comparisons, is refused
    // before the cast.
    if (!(r >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          r <= static_cast<double>(std::numeric_limits<Int>::max()))) {
        Raise(err::Overflow);
    }
    return static_cast<Int>(r);
}

template <class Int> Int NarrowInteger(std::int64_t value) {
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) {
        Raise(err::Overflow);
    }
    return static_cast<Int>(value);
}

} // namespace

// White space goes first, inside the number too: "1 2" gives 12. Text that starts with no number
// gives 0.
double Val(std::string_view text) {
    const std::string s = WithoutWhiteSpace(text);
    return ScanNumber(s).value;
}

double CDbl(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) {
        ++begin;
    }
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
        --end;
    }
    const std::string_view s = text.substr(begin, end - begin);
    const Scan scan = ScanNumber(s);
    // Empty text, a lone "&H", an inner blank or trailing letters all end here.
    if (!scan.any || scan.used != s.size()) {
        Raise(err::TypeMismatch);
    }
    return scan.value;
}

std::int16_t CInt(double value) {
    return Narrow<std::int16_t>(value);
}
std::int32_t CLng(double value) {
    return Narrow<std::int32_t>(value);
}
std::int16_t CInt(std::string_view text) {
    return CInt(CDbl(text));
}
std::int32_t CLng(std::string_view text) {
    return CLng(CDbl(text));
}
std::int16_t ToInt16(std::int64_t value) {
    return NarrowInteger<std::int16_t>(value);
}
std::int32_t ToInt32(std::int64_t value) {
    return NarrowInteger<std::int32_t>(value);
}

std::string CStr(double value) {
    if (value == 0) {
        return "0"; // also for a negative zero
    }
    std::array<char, 32> buffer{};
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3". The longest results,
    // such as -1.23456789012345E-308, take 22 characters, so the buffer holds them.
    std::snprintf(buffer.data(), buffer.size(), "%.15G", value);
    std::string text(buffer.data());
    // The exponent is written with a sign and without leading zeros: "1E+20", "1E-05" as "1E-5".
    const std::size_t exponent = text.find('E');
    if (exponent != std::string::npos) {
        // Starts past the E and its sign; the loop's bound keeps the last digit.
        std::size_t digits = exponent + 2;
        while (digits + 1 < text.size() && text[digits] == '0') {
            text.erase(digits, 1);
        }
    }
    return text;
}

} // namespace zelvo::vbrt
