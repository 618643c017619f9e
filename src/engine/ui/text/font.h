#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/ui/text/text_style.h"

namespace tavrik {

/// A glyph as the shaper placed it, in ems.
struct ShapedGlyph {
    unsigned index = 0;
    int cluster = 0;  ///< Where its first character stands in the text.
    float advance = 0;
    Vector2 offset;
};

/// How much of each pixel a glyph covers. Row 0 is the bottom one.
struct GlyphBitmap {
    int left = 0;  ///< From the pen.
    int bottom = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

/// One face of one of the system's fonts. Faces are loaded on first use and stay.
class Font {
public:
    /// The family's nearest face, or, when that lacks the character, that of the nearest family which has it. Throws
    /// when the system has no font at all.
    static const Font& Find(const std::string& family, FontWeight weight, bool italic, char32_t character);
    static const Font& Icons();
    /// The glyph of Icons() that the name is a ligature for.
    static std::optional<unsigned> IconGlyph(const std::string& name);

    Font(const std::string& file, int faceIndex);
    ~Font();

    bool Has(char32_t character) const;
    /// Shapes a stretch of one script and direction; the rest of the text is context. The glyphs come left to right.
    std::vector<ShapedGlyph> Shape(std::u16string_view text, int start, int length, bool rightToLeft) const;
    /// `shift` moves it right by a part of a pixel; `spread` fattens it by that many pixels.
    GlyphBitmap Rasterize(unsigned glyph, float pixelsPerEm, float shift, float spread) const;

private:
    struct Handles;

    std::unique_ptr<Handles> handles;
};

}  // namespace tavrik
