/*
 * Parses a plain text table of glyph widths and measures captions from it in whole pixels, without
 * asking the system for a font. The constructor gathers the strikes, then one width per strike for
 * each character, and sorts the characters by code. Measuring turns a point size into a strike
 * index and reads each character's width at that same index, so the strike lines and the width
 * columns must keep the same order.
 */
#include "platform/PeriodFont.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <system_error>

#include "platform/App.h"
#include "platform/Toolkit.h"
#include "vbrt/Error.h"
#include "vbrt/Path.h"
#include "vbrt/Text.h"
#include "vbrt/TextFile.h"
#include "vbrt/TextLines.h"

namespace zelvo {

namespace {

// The table is a few kilobytes; anything far larger is no table of ours.
constexpr std::size_t TableLimit = 1 << 20;
constexpr double PixelsPerPoint = 96.0 / 72.0;
constexpr std::string_view Source = "Zelvo.PeriodFont";

// The blank-separated fields of a line of the table.
std::vector<std::string_view> Fields(std::string_view line) {
    // The fields are views into `line` and last only as long as its text.
    std::vector<std::string_view> fields;
    while (!(line = vbrt::TrimLeadingBlanks(line)).empty()) {
        const std::size_t end = std::min(line.find(' '), line.size());
        fields.push_back(line.substr(0, end));
        line.remove_prefix(end);
    }
    return fields;
}

int Whole(std::string_view text, int base = 10) {
    int value = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole field must be a number: "12x", an empty text or a value too large for an int
    // raises.
    if (read.ec != std::errc() || read.ptr != text.data() + text.size()) {
        vbrt::Raise(vbrt::err::InvalidArgument, Source);
    }
    return value;
}

// The code points of UTF-8 text (valid, as the code page conversion gives it).
std::u32string CodePoints(std::string_view utf8) {
    std::u32string codes;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask strips the length bits of the lead byte: for C3 A9, C3 & 1F is 3, and 3 * 64 +
        // 29 (hex) gives U+00E9.
        char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        }
        codes.push_back(code);
        i += length;
    }
    return codes;
}

std::unique_ptr<PeriodFont> ReadShipped() {
    const std::string path = vbrt::JoinPath(App().Path(), PeriodFont::TableName);
    // Reading and parsing both run inside Swallow with an empty pointer as the fallback, which
    // TextWidth and TextHeight take as the sign to use their fixed metric.
    return vbrt::Swallow(
        [&] { return std::make_unique<PeriodFont>(vbrt::ReadWholeFile(path, TableLimit)); },
        std::unique_ptr<PeriodFont>());
}

} // namespace

PeriodFont::PeriodFont(std::string_view table) {
    const vbrt::TextLines lines{std::string(table)};
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        const std::vector<std::string_view> fields = Fields(lines.Line(i));
        if (fields.empty() || fields.front().starts_with('#')) {
            continue;
        }
        if (fields.front() == "strike" && fields.size() == 3) {
            strikes_.push_back({Whole(fields[1]), Whole(fields[2])});
        } else if (fields.front().starts_with("U+") && fields.size() == strikes_.size() + 1) {
            // The field count was checked against the strikes read so far, so strike lines belong
            // before the characters; Advance indexes Widths by strike without a further check.
            Character character{static_cast<char32_t>(Whole(fields.front().substr(2), 16)), {}};
            for (std::size_t k = 1; k < fields.size(); ++k) {
                character.Widths.push_back(Whole(fields[k]));
            }
            characters_.push_back(std::move(character));
        } else {
            vbrt::Raise(vbrt::err::InvalidArgument, Source);
        }
    }
    if (strikes_.empty()) {
        vbrt::Raise(vbrt::err::InvalidArgument, Source);
    }
    // Advance searches by halves and needs this order, whatever order the table has.
    std::sort(characters_.begin(), characters_.end(),
              [](const Character& a, const Character& b) { return a.Code < b.Code; });
}

const PeriodFont* PeriodFont::Shipped() {
    // An empty result is kept as well: a table added later is not seen until the program starts
    // again.
    static const std::unique_ptr<PeriodFont> shipped = ReadShipped();
    return shipped.get();
}

bool PeriodFont::Names(const Font& font) {
    return vbrt::EqualsAnyCase(font.Name, Family);
}

std::size_t PeriodFont::StrikeIndex(double points) const {
    // 8.25 points ask for an ascent of 11 pixels. With ascents 10 and 12 both are one pixel off,
    // and the strict comparison below keeps the earlier, so "the smaller on a tie" relies on
    // strikes listed in ascending order.
    const double ascent = points * PixelsPerPoint;
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < strikes_.size(); ++i) {
        if (std::abs(strikes_[i].Ascent - ascent) < std::abs(strikes_[nearest].Ascent - ascent)) {
            nearest = i;
        }
    }
    return nearest;
}

const PeriodFont::Strike& PeriodFont::StrikeFor(double points) const {
    return strikes_[StrikeIndex(points)];
}

int PeriodFont::Advance(char32_t code, std::size_t strike) const {
    // The first entry not below `code` may be a higher one, hence the second test. The fallback
    // calls itself at most once: a table without a question mark gives 0.
    const auto found = std::lower_bound(
        characters_.begin(), characters_.end(), code,
        [](const Character& character, char32_t wanted) { return character.Code < wanted; });
    if (found != characters_.end() && found->Code == code) {
        return found->Widths[strike];
    }
    // A character the font lacks is drawn as its question mark.
    return code == U'?' ? 0 : Advance(U'?', strike);
}

std::int32_t PeriodFont::LineWidth(std::string_view line, const Font& font) const {
    const std::size_t strike = StrikeIndex(font.Size);
    std::int32_t width = 0;
    // The table goes by Unicode code point, so the bytes are converted first. Widths 6 and 3 add
    // up to 9, or 11 in bold.
    for (const char32_t code : CodePoints(vbrt::AnsiToUtf8(line))) {
        width += Advance(code, strike) + (font.Bold ? 1 : 0);
    }
    return width;
}

} // namespace zelvo
