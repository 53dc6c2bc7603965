#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zelvo {

struct Font;

// The desktop's own font, "MS Sans Serif": bitmap strikes of a few pixel heights, whose advance
// widths come from a table in the add-in's folder (written from the font file at build time), so
// that a caption measures the same on every machine, whatever fonts it has.
class PeriodFont {
public:
    static constexpr std::string_view Family = "MS Sans Serif";
    static constexpr std::string_view TableName = "ms-sans-serif.widths";

    struct Strike {
        int Pixels = 0; // the height of a line
        int Ascent = 0; // the height of a capital, which a font's point size names
    };

    // Reads the table's text; raises invalid argument (5) for a table without strikes.
    explicit PeriodFont(std::string_view table);

    // The table of the add-in's folder, read once; nothing when the folder has none.
    static const PeriodFont* Shipped();

    // Whether the font is this one (its name in any case).
    static bool Names(const Font& font);

    // The strike that draws the font's point size at 96 dots per inch: the one whose ascent is
    // nearest, the smaller on a tie.
    const Strike& StrikeFor(double points) const;
    // The width in pixels of one line of text (bytes of the module's code page) in the strike
    // that draws `font`; bold widens each character by a pixel, as the desktop made bold of a
    // bitmap font. A character the font lacks is as wide as its question mark.
    std::int32_t LineWidth(std::string_view line, const Font& font) const;

private:
    struct Character {
        char32_t Code;
        std::vector<int> Widths; // one per strike
    };
    std::size_t StrikeIndex(double points) const;
    int Advance(char32_t code, std::size_t strike) const;

    std::vector<Strike> strikes_;
    std::vector<Character> characters_; // by code, ascending
};

} // namespace zelvo
