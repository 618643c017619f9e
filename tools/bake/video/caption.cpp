/*
 * Finds a system font through fontconfig, loads it with FreeType, and measures or draws UTF-8 text
 * on a single line. Width and Write decode the text and advance alike, so a caller can centre text
 * by its width. Both load glyphs into the face's one slot, so despite being const they must not
 * run on two threads for the same font.
 */
#include "tools/bake/video/caption.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

#include "tools/bake/recipe/recipe.h"

namespace tavrik::bake {
namespace {

/// The system font file that best matches a bold sans-serif face.
std::string FindFontFile() {
    static std::mutex lock;
    const std::lock_guard guard(lock);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:bold"));
    // Fontconfig needs both substitutions made on the pattern before it is matched.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* file = nullptr;
    std::string path;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // The string belongs to `match`, so it is copied before that is destroyed.
        path = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
    if (path.empty()) {
        throw RecipeError("video: the system has no font for the captions");
    }
    return path;
}

// Turns UTF-8 into code points without validating it. The lead byte tells how many bytes follow,
// and each adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, an é. A sequence cut off by the
// end of the text yields the bits read so far.
std::u32string Decode(const std::string& text) {
    std::u32string characters;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int extra = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
        char32_t character = extra == 0 ? byte : byte & (0x3F >> extra);
        for (int k = 1; k <= extra && i + size_t(k) < text.size(); ++k) {
            character = (character << 6) | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
        }
        characters += character;
        i += size_t(extra) + 1;
    }
    return characters;
}

}  // namespace

struct CaptionFont::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // The face goes first, as closing the library frees its faces too.
    ~Face() {
        if (face) {
            FT_Done_Face(face);
        }
        if (library) {
            FT_Done_FreeType(library);
        }
    }
};

CaptionFont::CaptionFont(int pixelsPerEm) : face(std::make_unique<Face>()) {
    const std::string file = FindFontFile();
    // Each step needs the one before it, and || stops at the first failure. The throw still
    // destroys the `face` member, which releases whatever was opened.
    if (FT_Init_FreeType(&face->library) != 0 || FT_New_Face(face->library, file.c_str(), 0, &face->face) != 0 ||
        FT_Set_Pixel_Sizes(face->face, 0, FT_UInt(pixelsPerEm)) != 0) {
        throw RecipeError("video: cannot read the font " + file);
    }
}

// Defined here because unique_ptr can only delete Face where the type is complete.
CaptionFont::~CaptionFont() = default;

int CaptionFont::Width(const std::string& text) const {
    long width = 0;
    for (const char32_t character : Decode(text)) {
        if (FT_Load_Char(face->face, character, FT_LOAD_DEFAULT) == 0) {
            width += face->face->glyph->advance.x;
        }
    }
    // Advances are in 64ths of a pixel and divided only once summed, so fractions add up: three of
    // 10.5 pixels make 31, not 30.
    return int(width / 64);
}

void CaptionFont::Write(Canvas& canvas, const std::string& text, int left, int baseline, Color color) const {
    long pen = long(left) * 64;
    for (const char32_t character : Decode(text)) {
        if (FT_Load_Char(face->face, character, FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot glyph = face->face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        // `bitmap_top` counts upwards from the baseline while rows count down, hence the
        // subtraction.
        const int x0 = int(pen / 64) + glyph->bitmap_left, y0 = baseline - glyph->bitmap_top;
        for (int row = 0; row < int(bitmap.rows); ++row) {
            for (int column = 0; column < int(bitmap.width); ++column) {
                const int x = x0 + column, y = y0 + row;
                if (x >= 0 && y >= 0 && x < canvas.width && y < canvas.height) {
                    // Rows are `pitch` bytes apart, which may be more than the width. Each byte is
                    // a coverage of 0..255.
                    const float cover = float(bitmap.buffer[row * bitmap.pitch + column]) / 255;
                    canvas.Paint(x, y, color.WithAlpha(color.a * cover));
                }
            }
        }
        pen += glyph->advance.x;
    }
}

}  // namespace tavrik::bake
