#pragma once

#include "engine/math/geometry.h"
#include "engine/ui/text/shaped_text.h"

namespace tavrik {

class UiPainter;

/// A shaped text broken into lines for a box. Its origin is the top left corner and y is up, so the lines lie below 0.
/// Both the text and the style must outlive it.
class TextLayout {
public:
    /// Either side of the box may be infinite. `scale` multiplies every size.
    TextLayout(const ShapedText& text, const TextStyle& style, Vector2 box, float scale = 1);

    /// The longest line by the height of all.
    Vector2 Size() const { return size; }
    int LineCount() const { return static_cast<int>(lines.size()); }
    /// Whether it is all there, within the box, with no word cut in two.
    bool Fits() const;
    bool IsTruncated() const { return isTruncated; }

    std::optional<int> LinkAt(Vector2 point) const;
    Rect CaretRect(int offset) const;
    int CaretOffsetAt(Vector2 point) const;
    std::vector<Rect> SelectionRects(int from, int to) const;

    void Paint(UiPainter& painter, Vector2 origin, Color color, Color outlineColor) const;

private:
    struct Placed {
        const ShapedText::Letter* letter = nullptr;
        float x = 0;
    };

    struct Line {
        int first = 0;  ///< Its letters, with the spaces and the line end that hang beyond it.
        int end = 0;
        bool hasEllipsis = false;
        float top = 0;
        float height = 0;
        float baseline = 0;
        float width = 0;
        float startX = 0;            ///< Where reading starts.
        std::vector<Placed> placed;  ///< From left to right.
    };

    void BreakLines();
    int EndOfLine(int first);
    void Truncate(Line& line);
    void PlaceLetters(Line& line);
    float HeightOf(int first, int end) const;
    /// Without the spaces at its end.
    float WidthOf(int first, int end) const;
    int OffsetOf(int letter) const;
    Rect BoxOf(const Line& line, const Placed& placed) const;
    const Line& LineAt(float y) const;
    void PaintGlyphs(UiPainter& painter, Vector2 origin, Color color, bool asOutline) const;

    const ShapedText& text;
    const TextStyle& style;
    Vector2 box;
    float scale;
    std::vector<Line> lines;  ///< Never empty.
    Vector2 size;
    bool isTruncated = false;
    bool splitsWord = false;
};

}  // namespace tavrik
