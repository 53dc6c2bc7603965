/*
 * Finds the code page of a module's text by walking its lines with a count of open blocks, looking
 * for charset lines until the outermost block closes. The charset found, or none, goes to
 * ModuleCodePage, which makes the choice.
 */
#include "model/FontCharset.h"

#include "vbrt/CodePageChoice.h"
#include "vbrt/Text.h"
#include "vbrt/TextFile.h"

#include <charconv>
#include <string>

namespace zelvo {

namespace {

constexpr std::string_view CharsetName = "Charset";

// The value of a "Charset = 161" line, or nothing for any other line.
std::optional<int> CharsetOfLine(std::string_view line) {
    line = vbrt::TrimBlanks(line);
    if (!vbrt::StartsWithKeyword(line, CharsetName)) {
        return std::nullopt;
    }
    auto rest = vbrt::TrimLeadingBlanks(line.substr(CharsetName.size()));
    if (!rest.starts_with('=')) {
        return std::nullopt;
    }
    rest = vbrt::TrimLeadingBlanks(rest.substr(1));
    int value = 0;
    const auto [stop, failed] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // Text after the number is ignored, so "161 x" gives 161; a number too large for int counts as
    // none.
    if (failed != std::errc() || stop == rest.data()) {
        return std::nullopt;
    }
    return value;
}

// Of a line without its blanks.
bool OpensBlock(std::string_view trimmed) {
    // The blank keeps BeginProperty from counting, as EndProperty does not count as a close; a
    // form's own font group thus stays at depth 1.
    return vbrt::StartsWithKeyword(trimmed, "Begin ");
}

bool ClosesBlock(std::string_view trimmed) {
    return vbrt::EqualsKeyword(trimmed, "End");
}

} // namespace

// The text must not be null.
std::optional<int> FormFontCharset(const std::shared_ptr<const std::string>& moduleText) {
    // The header ends where the form's own block does; the code after it names no fonts.
    vbrt::LineSource lines(moduleText, 0, moduleText->size());
    int depth = 0;
    std::optional<int> firstOfControls;
    while (!lines.AtEnd()) {
        const std::string_view line = vbrt::TrimBlanks(lines.ReadLine());
        if (OpensBlock(line)) {
            ++depth;
        } else if (ClosesBlock(line) && --depth <= 0) {
            // An End with no counted opening takes the depth to -1 and stops here too.
            break;
        } else if (const auto charset = CharsetOfLine(line);
                   charset && vbrt::CharsetCodePage(*charset)) {
            if (depth == 1) {
                return charset;
            }
            // Later charsets never replace the first.
            firstOfControls = firstOfControls.value_or(*charset);
        }
    }
    return firstOfControls;
}

vbrt::CodePage CodePageOfText(const std::shared_ptr<const std::string>& moduleText) {
    return vbrt::ModuleCodePage(FormFontCharset(moduleText));
}

} // namespace zelvo
