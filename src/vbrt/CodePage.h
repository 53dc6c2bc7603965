#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The code page a module's bytes are written in: how its letters fold, which bytes are letters,
// where a character of a double-byte page ends, and how its text becomes UTF-8 and back.
namespace zelvo::vbrt {

namespace detail {
struct CodePageTables;
}

class CodePage {
public:
    // 874, 932, 936, 949, 950 and 1250 to 1258.
    static bool IsSupported(int number);
    // Raises invalid argument (5) for a number IsSupported refuses.
    explicit CodePage(int number);

    int Number() const;
    // "Windows-1253", as messages name it.
    std::string Name() const;
    bool IsDoubleByte() const;

    // How many bytes the character starting at offset `at` takes: 2 for a lead byte of a
    // double-byte page with a byte after it, else 1.
    std::size_t CharacterLength(std::string_view text, std::size_t at) const;
    // Whether offset `at` starts a character (not the trail byte of a double-byte one).
    bool StartsCharacter(std::string_view text, std::size_t at) const;

    // The lower-case form of a single-byte character; any other byte unchanged. In 1254, I and
    // i fold as in ASCII, so the keywords keep matching.
    char Fold(char c) const;
    // Folds each character; the trail bytes of double-byte characters stay as they are.
    std::string Fold(std::string_view text) const;
    // Whether two texts of the same size read alike once folded, character by character.
    bool EqualsFolded(std::string_view a, std::string_view b) const;
    // Whether the character at offset `at` is a letter of the code page.
    bool IsLetterAt(std::string_view text, std::size_t at) const;

    // Bytes the code page leaves undefined become U+0080..U+009F (their own value) or the
    // private use area, and FromUtf8 gives them back, so no byte is lost.
    std::string ToUtf8(std::string_view bytes) const;
    // A character the code page cannot hold is refused, never written as "?": raises a Refusal
    // (invalid argument, 5) whose message names each such character once, by its code point, in
    // the order of the text.
    std::string FromUtf8(std::string_view utf8) const;

    friend bool operator==(const CodePage& a, const CodePage& b) { return a.tables_ == b.tables_; }
    friend CodePage ActiveCodePage();

private:
    explicit CodePage(const detail::CodePageTables* tables) : tables_(tables) {}

    const detail::CodePageTables* tables_;
};

// The page everything folds and scans with while no module says otherwise: Windows-1252.
CodePage DefaultCodePage();

// The code page this thread's text is folded and scanned with: the innermost CodePageScope's,
// else the run's (SetRunCodePage), else the default.
CodePage ActiveCodePage();
// The run's code page, used by every thread without a scope of its own.
void SetRunCodePage(std::optional<CodePage> page);

// Folding and scanning in `page` on this thread while the scope lives.
class CodePageScope {
public:
    explicit CodePageScope(CodePage page);
    CodePageScope(const CodePageScope&) = delete;
    CodePageScope& operator=(const CodePageScope&) = delete;
    ~CodePageScope();

private:
    std::optional<CodePage> previous_;
};

} // namespace zelvo::vbrt
