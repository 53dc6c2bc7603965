#pragma once

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <iconv.h>
#include <string>
#include <string_view>

// One conversion of glibc's iconv, and the little of UTF-8 and Unicode its callers need.
namespace zelvo::vbrt {

struct Utf8Sequence {
    std::uint32_t CodePoint;
    std::size_t Length;
};

// The sequence at the start of non-empty UTF-8; a stray byte is a sequence of its own.
Utf8Sequence FirstUtf8Sequence(std::string_view utf8);
void AppendUtf8(std::string& out, std::uint32_t codePoint);

// Unicode's lower case of a code point, and whether it is a letter, whatever locale the process
// runs under.
std::uint32_t LowerCodePoint(std::uint32_t codePoint);
bool IsLetterCodePoint(std::uint32_t codePoint);
// Whether two UTF-8 texts (file names on disk) are the same but for letter case.
bool EqualsAnyCaseUtf8(std::string_view a, std::string_view b);

// Open from construction to destruction; a conversion glibc does not know is an internal error,
// one it has no memory for is out of memory (7).
class Iconv {
public:
    Iconv(const char* to, const char* from);
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    ~Iconv();

    // Converts all of `in`; at a sequence the target lacks (or an incomplete one at the end),
    // `onInvalid` appends its stand-in to `out` and answers how many input bytes it stood for.
    template <class OnInvalid> std::string Convert(std::string_view in, OnInvalid onInvalid) {
        std::string out;
        out.reserve(in.size());
        // iconv takes a non-const input pointer but never writes through it.
        char* input = const_cast<char*>(in.data());
        std::size_t inputLeft = in.size();
        while (inputLeft > 0) {
            // Some of glibc's decoders (949's) report a bad sequence after taking it whole.
            if (!Step(&input, &inputLeft, out) && inputLeft > 0) {
                const std::size_t skipped =
                    std::min(onInvalid(std::string_view(input, inputLeft), out), inputLeft);
                input += skipped;
                inputLeft -= skipped;
            }
        }
        // A page that combines marks with the letter before them still holds the last letter.
        Step(nullptr, nullptr, out);
        return out;
    }

private:
    // One call of iconv appending to `out`; false at an invalid or incomplete sequence.
    bool Step(char** input, std::size_t* inputLeft, std::string& out);

    iconv_t handle_;
};

} // namespace zelvo::vbrt
