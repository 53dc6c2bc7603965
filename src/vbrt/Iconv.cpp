/*
 * Decodes and encodes UTF-8 by hand, compares text without regard to case, and runs iconv
 * conversions through an owned handle. The comparison decodes both texts one code point at a time
 * and lowers each under a fixed locale. A conversion opens its handle in the constructor, and Step
 * then carries the input forward, leaving the caller to deal with bytes iconv rejects.
 */
#include "vbrt/Iconv.h"

#include "vbrt/Error.h"

#include <algorithm>
#include <locale.h>
#include <wctype.h>

namespace zelvo::vbrt {

// Reads the first byte unchecked, so the text must not be empty. Continuation bytes are masked,
// not verified: E2 82 AC gives 0x2, then 0x82, then 0x20AC, with length 3.
Utf8Sequence FirstUtf8Sequence(std::string_view utf8) {
    const auto lead = static_cast<std::uint8_t>(utf8[0]);
    std::size_t length = 1;
    std::uint32_t codePoint = lead;
    if (lead >= 0xF0) {
        length = 4;
        codePoint = lead & 0x07u;
    } else if (lead >= 0xE0) {
        length = 3;
        codePoint = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
        length = 2;
        codePoint = lead & 0x1Fu;
    }
    // A sequence cut off by the end of the text counts only the bytes present, so callers can drop
    // Length bytes without overrunning.
    length = std::min(length, utf8.size());
    for (std::size_t i = 1; i < length; ++i) {
        codePoint = (codePoint << 6) | (static_cast<std::uint8_t>(utf8[i]) & 0x3Fu);
    }
    return {codePoint, length};
}

void AppendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

namespace {

locale_t UnicodeLocale() {
    // Made once, on first use, and shared by all later calls; it does not follow setlocale.
    static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return locale;
}

} // namespace

std::uint32_t LowerCodePoint(std::uint32_t codePoint) {
    return static_cast<std::uint32_t>(
        ::towlower_l(static_cast<wint_t>(codePoint), UnicodeLocale()));
}

bool IsLetterCodePoint(std::uint32_t codePoint) {
    return ::iswalpha_l(static_cast<wint_t>(codePoint), UnicodeLocale()) != 0;
}

bool EqualsAnyCaseUtf8(std::string_view a, std::string_view b) {
    while (!a.empty() && !b.empty()) {
        const Utf8Sequence first = FirstUtf8Sequence(a);
        const Utf8Sequence second = FirstUtf8Sequence(b);
        if (LowerCodePoint(first.CodePoint) != LowerCodePoint(second.CodePoint)) {
            return false;
        }
        // Each side advances by its own length, since two cases of a letter may differ in size:
        // U+023A takes two bytes, its lower case U+2C65 three.
        a.remove_prefix(first.Length);
        b.remove_prefix(second.Length);
    }
    return a.empty() && b.empty();
}

Iconv::Iconv(const char* to, const char* from) : handle_(::iconv_open(to, from)) {
    // iconv_open reports failure as -1, not null.
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {
        Raise(errno == ENOMEM ? err::OutOfMemory : err::InternalError);
    }
}

Iconv::~Iconv() {
    ::iconv_close(handle_);
}

bool Iconv::Step(char** input, std::size_t* inputLeft, std::string& out) {
    for (;;) {
        std::array<char, 4096> buffer{};
        char* output = buffer.data();
        std::size_t outputLeft = buffer.size();
        const std::size_t result = ::iconv(handle_, input, inputLeft, &output, &outputLeft);
        // Appended before the result is checked, because output made ahead of a bad sequence or a
        // full buffer is already in it.
        out.append(buffer.data(), buffer.size() - outputLeft);
        if (result != static_cast<std::size_t>(-1)) {
            return true;
        }
        // E2BIG only means the buffer filled: iconv has moved the input on, so 10000 bytes of
        // single-byte output take rounds of 4096, 4096 and 1808.
        if (errno != E2BIG) {
            return false;
        }
    }
}

} // namespace zelvo::vbrt
