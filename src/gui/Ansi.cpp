#include "gui/Ansi.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iconv.h>
#include <string>
#include <string_view>
#include <vector>

#include "vbrt/Error.h"

namespace zelvo::gui {

namespace {

constexpr const char* CodePage = "WINDOWS-1252";
constexpr std::string_view CodePageName = "Windows-1252";

// Enough of them to find each in the text; the rest are counted.
constexpr std::size_t CharactersNamed = 8;

// The five bytes the code page leaves unassigned; the runtime reads each as the code point of
// its own value, so a module holding one keeps it through an edit.
constexpr std::array<std::uint8_t, 5> Unassigned = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

bool IsUnassigned(std::uint32_t codePoint) {
    return std::find(Unassigned.begin(), Unassigned.end(), codePoint) != Unassigned.end();
}

// One conversion of iconv, closed on every way out.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(::iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            vbrt::Raise(vbrt::err::InternalError);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() { ::iconv_close(handle_); }

    // Converts all of `in`; at a sequence the target lacks, `onInvalid` appends its stand-in to
    // `out` and answers how many input bytes it stood for.
    template <class OnInvalid> std::string Convert(std::string_view in, OnInvalid onInvalid) {
        std::string out;
        out.reserve(in.size());
        std::array<char, 4096> buffer{};
        // iconv takes a non-const input pointer but never writes through it.
        char* input = const_cast<char*>(in.data());
        std::size_t inputLeft = in.size();
        while (inputLeft > 0) {
            char* output = buffer.data();
            std::size_t outputLeft = buffer.size();
            const std::size_t result = ::iconv(handle_, &input, &inputLeft, &output, &outputLeft);
            out.append(buffer.data(), buffer.size() - outputLeft);
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
                const std::size_t skipped = onInvalid(std::string_view(input, inputLeft), out);
                input += skipped;
                inputLeft -= skipped;
            }
        }
        return out;
    }

private:
    iconv_t handle_;
};

void AppendUtf8(std::string& out, std::uint32_t codePoint) {
    // Only code points below U+0100 come here.
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

struct Utf8Sequence {
    std::uint32_t CodePoint;
    std::size_t Length;
};

// The sequence at the start of valid UTF-8 (as QString gives it).
Utf8Sequence FirstSequence(std::string_view utf8) {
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
    length = std::min(length, utf8.size());
    for (std::size_t i = 1; i < length; ++i) {
        codePoint = (codePoint << 6) | (static_cast<std::uint8_t>(utf8[i]) & 0x3Fu);
    }
    return {codePoint, length};
}

std::string CodePointName(std::uint32_t codePoint) {
    std::array<char, 16> name{};
    std::snprintf(name.data(), name.size(), "U+%04X", static_cast<unsigned>(codePoint));
    return name.data();
}

[[noreturn]] void RefuseCharacters(const std::vector<std::uint32_t>& unheld) {
    std::string named;
    for (std::size_t i = 0; i < unheld.size() && i < CharactersNamed; ++i) {
        named += (i == 0 ? "" : " ") + CodePointName(unheld[i]);
    }
    if (unheld.size() > CharactersNamed) {
        named += " and " + std::to_string(unheld.size() - CharactersNamed) + " more";
    }
    throw vbrt::Refusal("The code page " + std::string(CodePageName) +
                            " cannot hold these characters: " + named,
                        vbrt::err::InvalidArgument);
}

} // namespace

QString FromAnsi(std::string_view text) {
    Converter converter("UTF-8", CodePage);
    const std::string utf8 = converter.Convert(text, [](std::string_view rest, std::string& out) {
        AppendUtf8(out, static_cast<std::uint8_t>(rest[0]));
        return std::size_t{1};
    });
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToAnsi(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    Converter converter(CodePage, "UTF-8");
    std::vector<std::uint32_t> unheld;
    std::string ansi =
        converter.Convert(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                          [&unheld](std::string_view rest, std::string& out) {
                              const Utf8Sequence sequence = FirstSequence(rest);
                              if (IsUnassigned(sequence.CodePoint)) {
                                  out += static_cast<char>(sequence.CodePoint);
                              } else if (std::find(unheld.begin(), unheld.end(),
                                                   sequence.CodePoint) == unheld.end()) {
                                  unheld.push_back(sequence.CodePoint);
                              }
                              return sequence.Length;
                          });
    if (!unheld.empty()) {
        RefuseCharacters(unheld);
    }
    return ansi;
}

} // namespace zelvo::gui
