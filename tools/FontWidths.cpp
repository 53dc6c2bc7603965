// Writes the advance widths of a bitmap font's strikes as the text table that the commands
// measure captions with, so that no command needs a font engine and every machine lays a form
// out alike. Usage: FontWidths FONT.ttf TABLE
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <memory>

namespace {

struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct LibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
using Face = std::unique_ptr<FT_FaceRec_, FaceCloser>;
using Library = std::unique_ptr<FT_LibraryRec_, LibraryCloser>;

long WholePixels(FT_Pos pos) {
    return static_cast<long>(pos >> 6);
}

// The advance of each character, one column per strike.
int WriteTable(std::FILE* out, FT_Face face) {
    const int strikes = face->num_fixed_sizes;
    std::fprintf(out, "# Advance widths in pixels of %s, written by FontWidths from its file.\n",
                 face->family_name);
    std::fprintf(out, "# strike PIXELS ASCENT per strike; then U+CODE WIDTH... per character.\n");
    for (int i = 0; i < strikes; ++i) {
        if (FT_Select_Size(face, i) != 0) {
            return 1;
        }
        std::fprintf(out, "strike %d %ld\n", face->available_sizes[i].height,
                     WholePixels(face->size->metrics.ascender));
    }
    FT_UInt glyph = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0;
         code = FT_Get_Next_Char(face, code, &glyph)) {
        std::fprintf(out, "U+%04lX", code);
        for (int i = 0; i < strikes; ++i) {
            if (FT_Select_Size(face, i) != 0 || FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) != 0) {
                return 1;
            }
            std::fprintf(out, " %ld", WholePixels(face->glyph->advance.x));
        }
        std::fprintf(out, "\n");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: FontWidths FONT.ttf TABLE\n");
        return 2;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return 1;
    }
    const Library libraryOwner(library);
    FT_Face face = nullptr;
    if (FT_New_Face(library, argv[1], 0, &face) != 0) {
        std::fprintf(stderr, "FontWidths: cannot read %s\n", argv[1]);
        return 1;
    }
    const Face faceOwner(face);
    if (face->num_fixed_sizes == 0) {
        std::fprintf(stderr, "FontWidths: %s has no bitmap strikes\n", argv[1]);
        return 1;
    }
    std::FILE* out = std::fopen(argv[2], "w");
    if (out == nullptr) {
        std::fprintf(stderr, "FontWidths: cannot write %s\n", argv[2]);
        return 1;
    }
    const int written = WriteTable(out, face);
    return std::fclose(out) == 0 ? written : 1;
}
