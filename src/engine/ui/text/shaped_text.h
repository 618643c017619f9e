#pragma once

#include "engine/math/vector.h"
#include "engine/ui/text/rich_text.h"
#include "engine/ui/text/text_style.h"

namespace tavrik {

class Font;

/// A text turned into glyphs, before it is broken into lines. Lengths are in points.
struct ShapedText {
    struct Glyph {
        unsigned index = 0;
        Vector2 offset;  ///< From its letter's left end on the baseline.
    };

    /// What a reader takes for one character, and the caret for one step.
    struct Letter {
        const Font* font = nullptr;
        int offset = 0;  ///< In the source.
        int look = 0;
        int firstGlyph = 0;
        int glyphCount = 0;
        float advance = 0;
        unsigned char level = 0;  ///< Of nesting among directions; odd runs from right to left.
        bool inRightToLeftParagraph = false;
        bool isSpace = false;
        bool endsParagraph = false;
        bool mayBreakAfter = false;
    };

    ShapedText(std::string_view source, const TextStyle& style);

    RichText markup;
    std::vector<Letter> letters;  ///< In reading order.
    std::vector<Glyph> glyphs;
    Letter ellipsis;
    int sourceLength = 0;
};

}  // namespace tavrik
