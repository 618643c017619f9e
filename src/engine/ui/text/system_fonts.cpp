/*
 * Finds the font file nearest to a family, weight and slant, and, when a character is given, the
 * nearest that has it. Fontconfig sorts the candidates once for each such combination; later calls
 * walk the kept list from its start and take the first file that the text code can use.
 */
#include "engine/ui/text/system_fonts.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <span>
#include <tuple>

#include "engine/object/immortal.h"
#include "engine/object/scope_exit.h"

namespace tavrik {
namespace {

/// In the order of FontWeight.
constexpr int SystemWeights[] = {FC_WEIGHT_REGULAR, FC_WEIGHT_MEDIUM, FC_WEIGHT_DEMIBOLD, FC_WEIGHT_BOLD,
                                 FC_WEIGHT_BLACK};

/// The system's fonts in order of likeness to each that was asked for, sorted once.
struct SortedFonts {
    std::map<std::tuple<std::string, FontWeight, bool>, FcFontSet*> sets;
};

FcFontSet* SortSystemFonts(const std::string& family, std::span<const char* const> fallbacks, FontWeight weight,
                           bool italic) {
    FcPattern* pattern = FcPatternCreate();
    const ScopeExit release([&] { FcPatternDestroy(pattern); });
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Added after the family, so they rank behind it and in their given order.
    for (const char* fallback : fallbacks) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(fallback));
    }
    FcPatternAddInteger(pattern, FC_WEIGHT, SystemWeights[static_cast<int>(weight)]);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // The set is not trimmed, so fonts that add no new characters stay in it. FindSystemFont needs
    // them when it passes over a nearer one.
    return FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
}

}  // namespace

std::optional<FontFile> FindSystemFont(const std::string& family, std::span<const char* const> fallbacks,
                                       FontWeight weight, bool italic, std::optional<char32_t> character) {
    // The fallbacks are not part of the key: the list keeps the order made by the first call for
    // this combination. If sorting gave null, the next call tries again.
    FcFontSet*& candidates = Immortal<SortedFonts>().sets[{family, weight, italic}];
    if (!candidates) {
        candidates = SortSystemFonts(family, fallbacks, weight, italic);
    }
    if (!candidates) {
        return std::nullopt;
    }
    for (const FcPattern* candidate : std::span(candidates->fonts, candidates->nfont)) {
        // These values stand when a pattern lacks the property, so a font that does not declare
        // outlines is refused. The file name and character set belong to the pattern and are not
        // freed here.
        FcChar8* file = nullptr;
        FcCharSet* characters = nullptr;
        FcBool isColored = FcFalse;
        FcBool hasOutlines = FcFalse;
        int faceIndex = 0;
        FcPatternGetString(candidate, FC_FILE, 0, &file);
        FcPatternGetCharSet(candidate, FC_CHARSET, 0, &characters);
        FcPatternGetBool(candidate, FC_COLOR, 0, &isColored);
        FcPatternGetBool(candidate, FC_OUTLINE, 0, &hasOutlines);
        FcPatternGetInteger(candidate, FC_INDEX, 0, &faceIndex);
        const std::string_view path = file ? reinterpret_cast<const char*>(file) : "";
        // The shaper does not unpack web fonts.
        const bool isReadable = path.ends_with(".ttf") || path.ends_with(".otf") || path.ends_with(".ttc");
        // Font draws coverage from outlines, so colored and bitmap-only faces are passed over.
        // Without a character, the first usable file is taken.
        if (isReadable && hasOutlines && !isColored && (!character || FcCharSetHasChar(characters, *character))) {
            return FontFile{std::string(path), faceIndex};
        }
    }
    return std::nullopt;
}

}  // namespace tavrik
