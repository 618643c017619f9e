/*
 * Turns a source string into glyphs placed relative to their letters. The markup is parsed first;
 * Shaper then splits it into letters, joins neighbours that can be shaped together into runs,
 * shapes each run and hands its glyphs back to the letters by cluster. The lists of letters,
 * starts and scripts grow in step and share one index, with one more start at the close for the
 * end of the text. Letters stay in reading order, while the glyphs of a run come from left to
 * right.
 */
#include "engine/ui/text/shaped_text.h"

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <stdexcept>

#include "engine/object/immortal.h"
#include "engine/ui/text/font.h"

namespace tavrik {
namespace {

/// An icon's square reaches this far below the baseline, in ems, which centres it on the capitals.
constexpr float InlineIconDrop = 0.14f;

struct TextAnalysers {
    TextAnalysers() {
        UErrorCode status = U_ZERO_ERROR;
        letters = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
        lines = ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
        // One check covers both calls, since an ICU function that is given a failed status returns
        // without changing it.
        if (U_FAILURE(status)) {
            throw std::runtime_error(std::string("Text cannot be analysed: ") + u_errorName(status));
        }
    }

    UBreakIterator* letters = nullptr;
    UBreakIterator* lines = nullptr;
    UBiDi* directions = ubidi_open();
};

/// True at each position where the iterator finds a boundary.
std::vector<bool> BoundariesIn(const std::u16string& units, UBreakIterator* iterator) {
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(iterator, units.data(), static_cast<int>(units.size()), &status);
    // One more than there are units, because the end of the text is a boundary too: three units
    // have positions 0 to 3.
    std::vector<bool> boundaries(units.size() + 1);
    for (int at = ubrk_first(iterator); at != UBRK_DONE; at = ubrk_next(iterator)) {
        boundaries[at] = true;
    }
    return boundaries;
}

class Shaper {
public:
    Shaper(ShapedText& result, const TextStyle& style) : result(result), style(style) {}

    void Run() {
        SplitIntoLetters();
        for (int first = 0, count = static_cast<int>(result.letters.size()); first < count;) {
            int end = first + 1;
            // Compares neighbours only; as the test asks for equal properties, agreement carries
            // through the whole run.
            while (end < count && ShapeTogether(end - 1, end)) {
                ++end;
            }
            ShapeRun(first, end);
            first = end;
        }
        ShapeEllipsis();
    }

private:
    const RichText::Look& LookOf(int letter) const { return result.markup.looks[result.letters[letter].look]; }

    void SplitIntoLetters() {
        std::vector<int> unitOfCharacter;
        for (const auto& character : result.markup.characters) {
            unitOfCharacter.push_back(static_cast<int>(units.size()));
            const char32_t code = character.code == '\t' ? ' ' : character.code;
            // A code above 0xFFFF takes two units: U+1F600 becomes D83D DE00. Positions in `units`
            // therefore differ from indices of characters, and unitOfCharacter links the two.
            code > 0xFFFF ? units.append({U16_LEAD(code), U16_TRAIL(code)}) : units.append(1, code);
        }
        const auto& analysers = Immortal<TextAnalysers>();
        const std::vector<bool> startsLetter = BoundariesIn(units, analysers.letters);
        const std::vector<bool> startsLine = BoundariesIn(units, analysers.lines);
        UErrorCode status = U_ZERO_ERROR;
        // Each paragraph takes its direction from its first strong character, or left to right
        // when it has none. ICU keeps a pointer to the units, so they must not change while levels
        // are read.
        ubidi_setPara(analysers.directions, units.data(), static_cast<int>(units.size()), UBIDI_DEFAULT_LTR, nullptr,
                      &status);

        for (std::size_t index = 0; index < unitOfCharacter.size(); ++index) {
            const int unit = unitOfCharacter[index];
            // A character inside a letter, such as a combining accent after its base, adds no
            // letter of its own. The font and look of the first character then hold for the whole
            // letter.
            if (!startsLetter[unit]) {
                continue;
            }
            if (!result.letters.empty()) {
                // A line that may start at this letter may break after the one before. The last
                // letter keeps false, as nothing follows it.
                result.letters.back().mayBreakAfter = startsLine[unit];
            }
            AddLetter(result.markup.characters[index], unit, analysers.directions);
        }
        // Lets ShapeRun read starts[end] for the last run as for the others.
        starts.push_back(static_cast<int>(units.size()));
    }

    void AddLetter(const RichText::Character& character, int unit, const UBiDi* directions) {
        const RichText::Look& look = result.markup.looks[character.look];
        // Takes the larger weight, so a bold tag does not thin a style that is heavier already.
        const FontWeight weight = look.bold ? std::max(style.weight, FontWeight::Bold) : style.weight;
        UErrorCode status = U_ZERO_ERROR;
        UBiDiLevel paragraphLevel = 0;
        ubidi_getParagraph(directions, unit, nullptr, nullptr, &paragraphLevel, &status);
        const UScriptCode script = uscript_getScript(character.code, &status);

        result.letters.push_back({
            .font = look.icon.empty() ? &Font::Find(style.family, weight, look.italic, character.code) : &Font::Icons(),
            .offset = character.offset,
            .look = character.look,
            .level = ubidi_getLevelAt(directions, unit),
            .inRightToLeftParagraph = paragraphLevel % 2 == 1,
            .isSpace = u_isWhitespace(character.code) != 0,
            .endsParagraph = u_charDirection(character.code) == U_BLOCK_SEPARATOR,
        });
        starts.push_back(unit);
        // Spaces, digits and signs go with the script before them.
        scripts.push_back(script <= USCRIPT_INHERITED && !scripts.empty() ? scripts.back() : script);
    }

    // Color and underline are not compared, so letters that differ in these alone can still form a
    // ligature. An icon or a paragraph end does not take the next letter into its run.
    bool ShapeTogether(int first, int second) const {
        const auto& a = result.letters[first];
        const auto& b = result.letters[second];
        return a.font == b.font && a.level == b.level && !a.endsParagraph && !b.endsParagraph &&
               scripts[first] == scripts[second] && LookOf(first).size == LookOf(second).size &&
               LookOf(first).icon.empty();
    }

    void ShapeRun(int first, int end) {
        ShapedText::Letter& leader = result.letters[first];
        const RichText::Look& look = LookOf(first);
        // A paragraph end keeps no glyphs and no width.
        if (leader.endsParagraph) {
            return;
        }
        if (!look.icon.empty()) {
            // An unknown name gives glyph 0, the face's sign for a missing glyph, and still takes
            // up one em.
            const unsigned icon = Font::IconGlyph(look.icon).value_or(0);
            const ShapedGlyph glyph{.index = icon, .advance = 1, .offset = {0, -InlineIconDrop}};
            TakeGlyphs(leader, {&glyph, 1}, look.size);
            return;
        }
        const bool rightToLeft = leader.level % 2 == 1;
        const auto glyphs = leader.font->Shape(units, starts[first], starts[end] - starts[first], rightToLeft);
        const auto letterOf = [&](const ShapedGlyph& glyph) {
            // Finds the last letter that starts at or before the cluster. With starts 0, 2 and 5,
            // cluster 3 gives letter 1.
            return static_cast<int>(std::ranges::upper_bound(starts, glyph.cluster) - starts.begin()) - 1;
        };
        for (auto from = glyphs.begin(); from != glyphs.end();) {
            const int letter = letterOf(*from);
            const auto to =
                std::find_if(from, glyphs.end(), [&](const auto& next) { return letterOf(next) != letter; });
            // TakeGlyphs sets the letter's range afresh, so a letter must get its glyphs in one
            // call. This holds because the glyphs of one cluster stand together.
            TakeGlyphs(result.letters[letter], {from, to}, look.size);
            from = to;
        }
        ShareLigatures(first, end, rightToLeft);
    }

    void TakeGlyphs(ShapedText::Letter& letter, std::span<const ShapedGlyph> glyphs, float size) {
        letter.firstGlyph = static_cast<int>(result.glyphs.size());
        letter.glyphCount = static_cast<int>(glyphs.size());
        for (const ShapedGlyph& glyph : glyphs) {
            // The advance gathered so far is the pen within the letter. At size 20, glyphs with
            // advances 0.5 and 0.1 start at 0 and 10, and the letter ends up 12 wide.
            result.glyphs.push_back({glyph.index, glyph.offset * size + Vector2{letter.advance, 0}});
            letter.advance += glyph.advance * size;
        }
    }

    /// The letters of a ligature share its width, so that the caret can stand between them.
    void ShareLigatures(int first, int end, bool rightToLeft) {
        for (int leader = first, next = first; leader < end; leader = next) {
            // Letters without glyphs after the leader belong to its ligature, because the shaper
            // reports the ligature under its first letter's cluster.
            for (next = leader + 1; next < end && result.letters[next].glyphCount == 0;) {
                ++next;
            }
            // A copy, since the loop below overwrites the leader's own advance. A ligature 12 wide
            // over two letters gives each of them 6.
            const ShapedText::Letter whole = result.letters[leader];
            const float share = whole.advance / (next - leader);
            for (int letter = leader; letter < next; ++letter) {
                result.letters[letter].advance = share;
            }
            for (int glyph = 0; glyph < whole.glyphCount && rightToLeft; ++glyph) {
                // From right to left the leader is the rightmost letter, yet the drawing starts at
                // the left end of the ligature. In the example above its glyph moves left by 12 -
                // 6 = 6.
                result.glyphs[whole.firstGlyph + glyph].offset.x -= whole.advance - share;
            }
        }
    }

    // Uses the style's own weight and size, whatever tags the text holds.
    void ShapeEllipsis() {
        result.ellipsis.font = &Font::Find(style.family, style.weight, false, U'…');
        TakeGlyphs(result.ellipsis, result.ellipsis.font->Shape(u"…", 0, 1, false), style.size);
    }

    ShapedText& result;
    const TextStyle& style;
    std::u16string units;
    std::vector<int> starts;  ///< Each letter's first unit, and then the end.
    std::vector<UScriptCode> scripts;
};

}  // namespace

ShapedText::ShapedText(std::string_view source, const TextStyle& style)
    : markup(RichText::Parse(source, style.size, style.plain)), sourceLength(static_cast<int>(source.size())) {
    // Runs in the body, when the markup and the lists that it fills have been constructed. The
    // Shaper keeps references to this object and the style, and ends with the statement.
    Shaper(*this, style).Run();
}

}  // namespace tavrik
