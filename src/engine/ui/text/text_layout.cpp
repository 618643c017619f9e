/*
 * Breaks shaped letters into lines for a box, places them from left to right, and answers
 * questions about carets, links and selections from those places. The constructor does all the
 * work, in a fixed order: BreakLines, then for each line Truncate if needed and PlaceLetters; the
 * other public methods only read the result. Lines count letters in reading order, while their
 * `placed` lists are in visual order, and the two differ in right-to-left text. Nothing is shaped
 * again: advances and sizes are multiplied by `scale`.
 */
#include "engine/ui/text/text_layout.h"

#include <unicode/ubidi.h>

#include <algorithm>

#include "engine/ui/drawing/ui_painter.h"

namespace tavrik {
namespace {

/// A box made from the text's own size must still hold it after rounding.
constexpr float FitTolerance = 0.05f;

// In ems.
constexpr float CapitalHeight = 0.727f;
constexpr float OutlineWidth = 0.1f;
constexpr float StrokeWidth = 0.07f;
constexpr float UnderlineHeight = -0.18f;
constexpr float StrikeHeight = 0.27f;

bool RunsLeftwards(const ShapedText::Letter& letter) {
    // In the Unicode bidirectional algorithm, odd levels run right to left.
    return letter.level % 2 == 1;
}

}  // namespace

TextLayout::TextLayout(const ShapedText& text, const TextStyle& style, Vector2 box, float scale)
    : text(text), style(style), box(box), scale(scale) {
    BreakLines();
    for (Line& line : lines) {
        // When lines were left out, the last one kept gets the ellipsis even if it is narrow
        // enough itself.
        const bool isCutOff = isTruncated && &line == &lines.back();
        if (style.ellipsis && (isCutOff || WidthOf(line.first, line.end) > box.x + FitTolerance)) {
            Truncate(line);
        }
        PlaceLetters(line);
        size.x = std::max(size.x, line.width);
    }
    // Joined in after the loop: set inside it, an ellipsis on an early line would make the last
    // line count as cut off.
    isTruncated |= std::ranges::any_of(lines, &Line::hasEllipsis);
}

bool TextLayout::Fits() const {
    // A split word counts as not fitting, so that a label with a minimum size shrinks before it
    // breaks a word.
    return !isTruncated && !splitsWord && size.x <= box.x + FitTolerance && size.y <= box.y + FitTolerance;
}

void TextLayout::BreakLines() {
    const int count = static_cast<int>(text.letters.size());
    // Runs at least once, so an empty text still has a line for the caret. A text that ends with a
    // line end gets one more, empty line after it.
    for (int first = 0; lines.empty() || first < count || text.letters[lines.back().end - 1].endsParagraph;) {
        const int end = EndOfLine(first);
        const float height = HeightOf(first, end);
        const bool isBeyondBox = style.ellipsis && size.y + height > box.y + FitTolerance;
        // The first line stays even if it is too tall. A maxLines of 0 never matches here, since
        // there is already a line.
        if (!lines.empty() && (LineCount() == style.maxLines || isBeyondBox)) {
            // Leaving out just the empty line after a final line end loses no text.
            isTruncated = first < count;
            return;
        }
        // Centres the capitals in the line. At size 20 and line height 1.3 the line is 26 high and
        // capitals 14.54, so the baseline is 20.27 below the top, with 5.73 free above and below
        // them.
        const float baseline = -size.y - (height + CapitalHeight * height / style.lineHeight) / 2;
        lines.push_back({.first = first, .end = end, .top = -size.y, .height = height, .baseline = baseline});
        size.y += height;
        // An empty line makes no progress and is always the last; going on would loop forever.
        if (std::exchange(first, end) == end) {
            return;
        }
    }
}

int TextLayout::EndOfLine(int first) {
    const int count = static_cast<int>(text.letters.size());
    int lastBreak = first;
    float width = 0;
    for (int index = first; index < count; ++index) {
        const ShapedText::Letter& letter = text.letters[index];
        width += letter.advance * scale;
        if (letter.endsParagraph) {
            return index + 1;
        }
        // Spaces may hang over the edge. The first letter is always taken, however narrow the box,
        // so that each line moves forward.
        if (style.wraps && !letter.isSpace && index > first && width > box.x + FitTolerance) {
            splitsWord |= lastBreak == first;
            return lastBreak > first ? lastBreak : index;
        }
        // Noted after the width check, as a break behind this letter is of no use if the letter
        // itself is too wide.
        lastBreak = letter.mayBreakAfter ? index + 1 : lastBreak;
    }
    return count;
}

/// Fills the line with as much of its paragraph as leaves room for the ellipsis.
void TextLayout::Truncate(Line& line) {
    const int count = static_cast<int>(text.letters.size());
    // Room for the ellipsis is set aside first. In a box of 60, with it and each letter 10 wide,
    // five letters stay. Counting restarts at the line's first letter, so a wrapped line may take
    // in letters that were to go on the next.
    float width = text.ellipsis.advance * scale;
    for (line.end = line.first; line.end < count && !text.letters[line.end].endsParagraph; ++line.end) {
        width += text.letters[line.end].advance * scale;
        if (width > box.x + FitTolerance) {
            break;
        }
    }
    while (line.end > line.first && text.letters[line.end - 1].isSpace) {
        --line.end;
    }
    line.hasEllipsis = true;
}

void TextLayout::PlaceLetters(Line& line) {
    const bool isLeftwards =
        !text.letters.empty() &&
        text.letters[std::min<std::size_t>(line.first, text.letters.size() - 1)].inRightToLeftParagraph;
    std::vector<const ShapedText::Letter*> letters;
    std::vector<UBiDiLevel> levels;
    for (int index = line.first; index < line.end; ++index) {
        letters.push_back(&text.letters[index]);
        levels.push_back(text.letters[index].level);
    }
    float hanging = 0;
    for (std::size_t index = letters.size(); index > 0 && letters[index - 1]->isSpace; --index) {
        // Spaces at the end take the paragraph's direction, so they hang beyond its end and not
        // between words of mixed direction.
        levels[index - 1] = isLeftwards;
        hanging += letters[index - 1]->advance * scale;
    }
    line.width = WidthOf(line.first, line.end);
    if (line.hasEllipsis) {
        letters.push_back(&text.ellipsis);
        levels.push_back(isLeftwards);
        line.width += text.ellipsis.advance * scale;
    }

    const bool isOnRight =
        style.align == TextAlign::Right || style.align == (isLeftwards ? TextAlign::Start : TextAlign::End);
    // An infinite box has no right edge to align to, so 0 stands in: a right-aligned text then
    // ends at x = 0.
    const float spare = (std::isfinite(box.x) ? box.x : 0) - line.width;
    const float left = style.align == TextAlign::Center ? spare / 2 : (isOnRight ? spare : 0);
    line.startX = isLeftwards ? left + line.width : left;

    std::vector<int> leftToRight(letters.size());
    ubidi_reorderVisual(levels.data(), static_cast<int>(levels.size()), leftToRight.data());
    // Hanging spaces of a leftward line come first from the left. With words 60 wide and a space
    // of 5 in a box of 100, aligned to the start, placing begins at 35 and the words fill 40 to
    // 100.
    float x = isLeftwards ? left - hanging : left;
    for (const int index : leftToRight) {
        line.placed.push_back({letters[index], x});
        x += letters[index]->advance * scale;
    }
}

float TextLayout::HeightOf(int first, int end) const {
    // An empty line has no letters to measure and takes the style's size.
    float largest = first == end ? style.size : 0;
    for (int index = first; index < end; ++index) {
        largest = std::max(largest, text.markup.looks[text.letters[index].look].size);
    }
    return largest * scale * style.lineHeight;
}

float TextLayout::WidthOf(int first, int end) const {
    float pen = 0;
    float width = 0;
    for (int index = first; index < end; ++index) {
        pen += text.letters[index].advance * scale;
        // A space counts only once a letter follows: "a b " with 10 for each is 30 wide.
        width = text.letters[index].isSpace ? width : pen;
    }
    return width;
}

int TextLayout::OffsetOf(int letter) const {
    return letter < static_cast<int>(text.letters.size()) ? text.letters[letter].offset : text.sourceLength;
}

Rect TextLayout::BoxOf(const Line& line, const Placed& placed) const {
    return {placed.x, line.top - line.height, placed.letter->advance * scale, line.height};
}

const TextLayout::Line& TextLayout::LineAt(float y) const {
    // Lines run downwards, so the first whose bottom is not above y is the one. A point above them
    // all gets the first line, one below the last.
    const auto line = std::ranges::find_if(lines, [&](const Line& each) { return y >= each.top - each.height; });
    return line != lines.end() ? *line : lines.back();
}

std::optional<int> TextLayout::LinkAt(Vector2 point) const {
    const Line& line = LineAt(point.y);
    for (const Placed& placed : line.placed) {
        const int link = text.markup.looks[placed.letter->look].link;
        // LineAt also gives a line for points outside the text, so the box has to be checked.
        if (link >= 0 && BoxOf(line, placed).Contains(point)) {
            return link;
        }
    }
    return std::nullopt;
}

Rect TextLayout::CaretRect(int offset) const {
    // An offset where a line wraps belongs to the next line; the end of the text matches none and
    // falls to the last.
    const auto found = std::ranges::find_if(lines, [&](const Line& line) { return offset < OffsetOf(line.end); });
    const Line& line = found != lines.end() ? *found : lines.back();
    // It stands behind the letter before it, where typing goes on; at a line's start, in front of the first.
    const Placed* before = nullptr;
    const Placed* first = nullptr;
    for (const Placed& placed : line.placed) {
        if (placed.letter != &text.ellipsis && placed.letter->offset < offset) {
            // Letters come in visual order here; comparing their addresses finds the latest in
            // reading order.
            before = !before || placed.letter > before->letter ? &placed : before;
        }
        first = placed.letter == text.letters.data() + line.first ? &placed : first;
    }
    float x = line.startX;
    if (const Placed* beside = before ? before : first) {
        const Rect letter = BoxOf(line, *beside);
        // Behind a letter is its right edge, or its left if it runs leftwards; in front of it is
        // the opposite.
        x = RunsLeftwards(*beside->letter) == (beside == before) ? letter.x : letter.Max().x;
    }
    return {x, line.top - line.height, 0, line.height};
}

int TextLayout::CaretOffsetAt(Vector2 point) const {
    const Line& line = LineAt(point.y);
    // The place behind a line's last letter belongs to the next line.
    const int last = &line == &lines.back() ? line.end : std::max(line.first, line.end - 1);
    int nearest = line.first;
    float nearestDistance = Infinity;
    for (const Placed& placed : line.placed) {
        // The ellipsis is not in `letters`, so the index worked out below would mean nothing for
        // it.
        if (placed.letter == &text.ellipsis) {
            continue;
        }
        const Rect letter = BoxOf(line, placed);
        const float distance = std::abs(Clamp(point.x, letter.x, letter.Max().x) - point.x);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            // For a rightward letter 4 between 30 and 40, a point at 37 gives 5 and one at 32
            // gives 4; a leftward letter swaps them.
            const bool isBehind = (point.x > letter.Center().x) != RunsLeftwards(*placed.letter);
            nearest = static_cast<int>(placed.letter - text.letters.data()) + isBehind;
        }
    }
    return OffsetOf(std::min(nearest, last));
}

std::vector<Rect> TextLayout::SelectionRects(int from, int to) const {
    std::vector<Rect> rects;
    for (const Line& line : lines) {
        bool continues = false;
        for (const Placed& placed : line.placed) {
            const int offset = placed.letter->offset;
            const bool isSelected = placed.letter != &text.ellipsis && offset >= from && offset < to;
            if (isSelected && continues) {
                // Neighbours on the line join into one rectangle. Mixed directions can still give
                // several for one line.
                rects.back().width += BoxOf(line, placed).width;
            } else if (isSelected) {
                rects.push_back(BoxOf(line, placed));
            }
            continues = isSelected;
        }
    }
    return rects;
}

void TextLayout::Paint(UiPainter& painter, Vector2 origin, Color color, Color outlineColor) const {
    // The outline of the whole text goes first, so that no letter's outline covers its neighbour's
    // fill. It fades with the label: 0.8 at a label alpha of 0.5 gives 0.4.
    if (outlineColor.a > 0) {
        PaintGlyphs(painter, origin, outlineColor.WithAlpha(outlineColor.a * color.a), true);
    }
    PaintGlyphs(painter, origin, color, false);
}

void TextLayout::PaintGlyphs(UiPainter& painter, Vector2 origin, Color color, bool asOutline) const {
    for (const Line& line : lines) {
        if (line.placed.empty() ||
            !painter.Shows({origin.x + line.placed[0].x, origin.y + line.top - 2 * line.height,
                            line.placed.back().x - line.placed[0].x + line.height, 3 * line.height})) {
            continue;
        }
        for (const auto& [letter, x] : line.placed) {
            const RichText::Look& look = text.markup.looks[letter->look];
            const Color shade = look.color && !asOutline ? look.color->WithAlpha(look.color->a * color.a) : color;
            const float em = look.size * scale;
            const Vector2 pen = origin + Vector2{x, line.baseline};
            // Spaces draw no glyphs but still get the stroke below, so an underline runs on
            // between words.
            for (int index = 0; index < letter->glyphCount && !letter->isSpace; ++index) {
                const ShapedText::Glyph& glyph = text.glyphs[letter->firstGlyph + index];
                painter.DrawGlyph(*letter->font, glyph.index, em, pen + glyph.offset * scale, shade,
                                  asOutline ? em * OutlineWidth : 0);
            }
            if ((look.underlined || look.struck) && !asOutline) {
                const float height = em * (look.struck ? StrikeHeight : UnderlineHeight);
                painter.FillRect({pen.x, pen.y + height, letter->advance * scale, em * StrokeWidth}, shade);
            }
        }
    }
}

}  // namespace tavrik
