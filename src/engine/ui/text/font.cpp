/*
 * Chooses a face for a family, weight, slant and character, shapes text with HarfBuzz and draws
 * glyphs with FreeType. Find and Icons take their faces from one shared library, which keys them
 * by file and index, so two choices that lead to the same file share one Font. A glyph index from
 * Shape has meaning only for the face that shaped it, so Rasterize must be called on that same
 * Font.
 */
#include "engine/ui/text/font.h"

#include <freetype/freetype.h>
#include <freetype/ftglyph.h>
#include <freetype/ftoutln.h>
#include <freetype/ftstroke.h>
#include <hb.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "engine/object/immortal.h"
#include "engine/object/scope_exit.h"
#include "engine/ui/text/system_fonts.h"

namespace tavrik {
namespace {

constexpr const char* IconFamily = "Material Icons";
/// Tried before the system's own order, because they go well with the usual family.
constexpr const char* FallbackFamilies[] = {"Noto Sans", "Noto Sans Arabic", "Noto Sans Hebrew", "Noto Sans Symbols2"};
constexpr float SubpixelUnits = 64;

/// The font that was asked for, as near as the system has it, and those that stand in for it where it lacks a
/// character.
struct FontChoice {
    // Set before the search, so a search that found nothing is not repeated: later calls see that
    // `first` is still null and throw at once.
    bool isChosen = false;
    const Font* first = nullptr;
    // A character that no font has is entered too, with `first` as its value, which spares a
    // second search for it.
    std::map<char32_t, const Font*> fallbacks;
};

struct FontLibrary {
    FontLibrary() {
        if (FT_Init_FreeType(&freeType) != 0) {
            throw std::runtime_error("The font library cannot be started");
        }
    }

    FT_Library freeType = nullptr;
    // Owns the faces. The choices hold bare pointers to them, so an entry must not be removed or
    // replaced.
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> faces;
    std::map<std::tuple<std::string, FontWeight, bool>, FontChoice> choices;
    std::map<std::string, std::optional<unsigned>> icons;
};

const Font* Opened(const std::optional<FontFile>& file) {
    if (!file) {
        return nullptr;
    }
    auto& face = Immortal<FontLibrary>().faces[{file->path, file->index}];
    // The entry is null on first use. It also stays null if the constructor throws, so the next
    // call tries the file again.
    if (!face) {
        face = std::make_unique<Font>(file->path, file->index);
    }
    return face.get();
}

FontChoice& ChoiceFor(const std::string& family, FontWeight weight, bool italic) {
    FontChoice& choice = Immortal<FontLibrary>().choices[{family, weight, italic}];
    if (!std::exchange(choice.isChosen, true)) {
        choice.first = Opened(FindSystemFont(family, FallbackFamilies, weight, italic, std::nullopt));
    }
    return choice.first ? choice : throw std::runtime_error("No font is installed: install those in packages.txt");
}

// Replaces the glyph by its outer border, which lies `pixels` further out. The stroker counts in
// 64ths of a pixel, so 1.5 becomes 96. The glyph comes by reference because the call frees the old
// one and stores a new pointer.
void Spread(FT_Glyph& glyph, float pixels) {
    FT_Stroker stroker = nullptr;
    FT_Stroker_New(Immortal<FontLibrary>().freeType, &stroker);
    FT_Stroker_Set(stroker, RoundToInt(pixels * SubpixelUnits), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
    FT_Stroker_Done(stroker);
}

}  // namespace

// Font's constructor may throw while one or both handles are still null, and this destructor then
// runs all the same; both release calls accept null.
struct Font::Handles {
    ~Handles() {
        hb_font_destroy(shaper);
        FT_Done_Face(face);
    }

    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
};

const Font& Font::Find(const std::string& family, FontWeight weight, bool italic, char32_t character) {
    FontChoice& choice = ChoiceFor(family, weight, italic);
    // Control characters such as a line feed take the first face without a search, since they need
    // no glyph.
    if (character < ' ' || choice.first->Has(character)) {
        return *choice.first;
    }
    // A reference into the map, so the assignment below also fills the cache. Null means that this
    // character has not been looked up yet.
    const Font*& fallback = choice.fallbacks[character];
    if (!fallback) {
        const Font* found = Opened(FindSystemFont(family, FallbackFamilies, weight, italic, character));
        fallback = found ? found : choice.first;
    }
    return *fallback;
}

const Font& Font::Icons() {
    static const Font& icons = *ChoiceFor(IconFamily, FontWeight::Regular, false).first;
    return icons;
}

std::optional<unsigned> Font::IconGlyph(const std::string& name) {
    const auto [entry, isNew] = Immortal<FontLibrary>().icons.try_emplace(name);
    if (isNew) {
        const std::u16string letters(name.begin(), name.end());
        const auto glyphs = Icons().Shape(letters, 0, static_cast<int>(letters.size()), false);
        // A ligature shows itself by several letters coming back as one glyph. A name that gives
        // more glyphs, or has just one letter, is no icon, and that empty result is remembered as
        // well.
        if (glyphs.size() == 1 && letters.size() > 1) {
            entry->second = glyphs[0].index;
        }
    }
    return entry->second;
}

Font::Font(const std::string& file, int faceIndex) : handles(std::make_unique<Handles>()) {
    if (FT_New_Face(Immortal<FontLibrary>().freeType, file.c_str(), faceIndex, &handles->face) != 0) {
        throw std::runtime_error("The font " + file + " cannot be read");
    }
    hb_blob_t* bytes = hb_blob_create_from_file(file.c_str());
    hb_face_t* face = hb_face_create(bytes, faceIndex);
    // The font keeps its own reference to the face, and the face to the bytes, so the local
    // references can be dropped. No scale is set, which leaves positions in the face's design
    // units.
    handles->shaper = hb_font_create(face);
    hb_face_destroy(face);
    hb_blob_destroy(bytes);
}

// Stands here because the unique_ptr needs the complete Handles to delete it, and the header only
// declares that type.
Font::~Font() = default;

bool Font::Has(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(handles->shaper, character, &glyph);
}

std::vector<ShapedGlyph> Font::Shape(std::u16string_view text, int start, int length, bool rightToLeft) const {
    hb_buffer_t* buffer = hb_buffer_create();
    const ScopeExit release([&] { hb_buffer_destroy(buffer); });
    // The whole text is passed with the stretch marked inside it, so clusters count from the start
    // of the text and not of the stretch. ShapedText relies on this to find the letter of a glyph.
    hb_buffer_add_utf16(buffer, reinterpret_cast<const std::uint16_t*>(text.data()), static_cast<int>(text.size()),
                        start, length);
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Fills in only what is still unset, so the direction given above stays and the script is
    // taken from the characters.
    hb_buffer_guess_segment_properties(buffer);
    // Latin faces use contextual forms to turn "->" into an arrow and "2x3" into a product; what was typed must stay.
    const hb_feature_t noAlternates{HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    const hb_script_t script = hb_buffer_get_script(buffer);
    // The comparison serves as the number of features, 1 or 0. Scripts such as Arabic keep their
    // contextual forms, and standard ligatures stay on throughout, as IconGlyph needs.
    hb_shape(handles->shaper, buffer, &noAlternates, script == HB_SCRIPT_LATIN || script == HB_SCRIPT_INVALID);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    // Turns design units into ems: with 2048 units to the em, an advance of 1024 becomes 0.5.
    const float em = handles->face->units_per_EM;
    std::vector<ShapedGlyph> glyphs;
    for (unsigned index = 0; index < count; ++index) {
        const hb_glyph_position_t& position = positions[index];
        glyphs.push_back({infos[index].codepoint,
                          static_cast<int>(infos[index].cluster),
                          position.x_advance / em,
                          {position.x_offset / em, position.y_offset / em}});
    }
    return glyphs;
}

GlyphBitmap Font::Rasterize(unsigned glyph, float pixelsPerEm, float shift, float spread) const {
    FT_Face face = handles->face;
    // Letters are fitted to the pixel rows; icons are drawn as they were designed.
    const int hinting = this == &Icons() ? FT_LOAD_NO_HINTING : FT_LOAD_TARGET_LIGHT;
    FT_Glyph image = nullptr;
    // Zero resolution means 72 dots per inch, where a point is a pixel, so 16 pixels per em are
    // passed as 1024. A failure at this or a later step gives an empty bitmap.
    if (FT_Set_Char_Size(face, 0, RoundToInt(pixelsPerEm * SubpixelUnits), 0, 0) != 0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | hinting) != 0) {
        return {};
    }
    // The shift comes after hinting and before the glyph is copied out of the face's slot, so the
    // copy carries it. A quarter of a pixel is 16 units.
    FT_Outline_Translate(&face->glyph->outline, RoundToInt(shift * SubpixelUnits), 0);
    if (FT_Get_Glyph(face->glyph, &image) != 0) {
        return {};
    }
    // Captures the pointer by reference, because both the spreading and the rendering below
    // replace the glyph and free the one before. What is released is whichever glyph is held at
    // the end.
    const ScopeExit release([&] { FT_Done_Glyph(image); });
    if (spread > 0) {
        Spread(image, spread);
    }
    if (FT_Glyph_To_Bitmap(&image, FT_RENDER_MODE_NORMAL, nullptr, true) != 0) {
        return {};
    }

    const auto& drawn = *reinterpret_cast<FT_BitmapGlyph>(image);
    const int width = static_cast<int>(drawn.bitmap.width);
    const int height = static_cast<int>(drawn.bitmap.rows);
    // FreeType gives the top edge above the baseline. A top of 10 with 12 rows puts the bottom at
    // -2.
    GlyphBitmap bitmap{drawn.left, drawn.top - height, width, height};
    // FreeType's first row is the top one, so the rows are copied from the last to the first. The
    // pitch steps between rows and may exceed the width; just the width is copied.
    for (int row = height - 1; row >= 0; --row) {
        const unsigned char* first = drawn.bitmap.buffer + row * drawn.bitmap.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), first, first + width);
    }
    return bitmap;
}

}  // namespace tavrik
