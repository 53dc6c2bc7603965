/*
 * Compares, searches, trims and converts text held as Windows-1252 bytes. Whatever ignores case
 * goes through one fold table built at compile time, so results do not depend on the locale.
 * Comparing and searching fold byte by byte without a copy, and trimming returns views that last
 * only as long as the caller's text.
 */
#include "vbrt/Text.h"

#include <array>
#include <cstdint>

namespace zelvo::vbrt {

namespace {

constexpr std::array<unsigned char, 256> MakeFoldTable() {
    std::array<unsigned char, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        table[i] = static_cast<unsigned char>(i);
    }
    for (unsigned c = 'A'; c <= 'Z'; ++c) {
        table[c] = static_cast<unsigned char>(c + 32);
    }
    // Latin-1 capitals, except the multiplication sign.
    for (unsigned c = 0xC0; c <= 0xDE; ++c) {
        // Folding 0xD7 would give 0xF7, the division sign, and make the two signs compare equal.
        if (c != 0xD7) {
            table[c] = static_cast<unsigned char>(c + 32);
        }
    }
    // These four capitals lie outside the Latin-1 range, and their small letters are not 32
    // further on.
    table[0x8A] = 0x9A; // S caron
    table[0x8C] = 0x9C; // OE
    table[0x8E] = 0x9E; // Z caron
    table[0x9F] = 0xFF; // Y diaeresis
    return table;
}

constexpr auto FoldTable = MakeFoldTable();

// Code points of 0x80..0x9F in Windows-1252; the five unassigned bytes map to themselves.
constexpr std::array<std::uint16_t, 32> High1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes one to three bytes, enough for code points below 0x10000. 0x20AC, for example, becomes
// 0xE2 0x82 0xAC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

char FoldCase(char c) {
    // Where char is signed, bytes from 0x80 are negative; without the inner cast they would index
    // outside the table.
    return static_cast<char>(FoldTable[static_cast<unsigned char>(c)]);
}

std::string FoldCase(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        c = FoldCase(c);
    }
    return folded;
}

bool EqualsAnyCase(std::string_view a, std::string_view b) {
    // Folding maps one byte to one byte, so texts of different length can never be equal.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return true;
}

bool StartsWithAnyCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsAnyCase(text.substr(0, prefix.size()), prefix);
}

bool HasAtAnyCase(std::string_view text, std::size_t at, std::string_view word) {
    // The offset is tested first because substr throws past the end. An offset equal to the size
    // is allowed and matches only an empty word.
    return at <= text.size() && StartsWithAnyCase(text.substr(at), word);
}

std::size_t FindAnyCase(std::string_view text, std::string_view needle, std::size_t from) {
    // Must come before needle.front(), which is undefined for an empty view.
    if (needle.empty()) {
        return from <= text.size() ? from : npos;
    }
    if (text.size() < needle.size()) {
        return npos;
    }
    const char first = FoldCase(needle.front());
    for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
        // Comparing the folded first byte spares a full comparison at places that cannot match.
        if (FoldCase(text[i]) == first && EqualsAnyCase(text.substr(i, needle.size()), needle)) {
            return i;
        }
    }
    return npos;
}

std::string_view TrimLeadingBlanks(std::string_view text) {
    return text.substr(CountLeadingBlanks(text));
}

std::string_view TrimTrailingBlanks(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == Blank) {
        --end;
    }
    return text.substr(0, end);
}

std::string_view TrimBlanks(std::string_view text) {
    return TrimTrailingBlanks(TrimLeadingBlanks(text));
}

std::size_t CountLeadingBlanks(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && text[n] == Blank) {
        ++n;
    }
    return n;
}

bool EndsWith(std::string_view text, char c) {
    return !text.empty() && text.back() == c;
}

std::string AnsiToUtf8(std::string_view ansi) {
    std::string out;
    // A lower bound only: bytes from 0x80 grow to two or three.
    out.reserve(ansi.size());
    for (char ch : ansi) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x80 && byte < 0xA0) {
            AppendUtf8(out, High1252[byte - 0x80u]);
        } else {
            // Outside 0x80..0x9F the byte value is the code point itself: 0xE9 goes out as 0xC3
            // 0xA9.
            AppendUtf8(out, byte);
        }
    }
    return out;
}

} // namespace zelvo::vbrt
