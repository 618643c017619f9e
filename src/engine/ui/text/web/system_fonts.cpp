#include "engine/ui/text/system_fonts.h"

#include <freetype/freetype.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/io/files.h"
#include "engine/object/immortal.h"

namespace tavrik {
namespace {

/// The fonts that the page carries, in its data beside the program: the usual family in each weight, the icons and
/// the fallbacks for other scripts.
struct PageFont {
    const char* family;
    FontWeight weight;
    bool italic;
    const char* file;
};

constexpr PageFont PageFonts[] = {
    {"Inter", FontWeight::Regular, false, "Inter-Regular.otf"},
    {"Inter", FontWeight::Regular, true, "Inter-Italic.otf"},
    {"Inter", FontWeight::Medium, false, "Inter-Medium.otf"},
    {"Inter", FontWeight::SemiBold, false, "Inter-SemiBold.otf"},
    {"Inter", FontWeight::Bold, false, "Inter-Bold.otf"},
    {"Inter", FontWeight::Bold, true, "Inter-BoldItalic.otf"},
    {"Inter", FontWeight::Black, false, "Inter-Black.otf"},
    {"Material Icons", FontWeight::Regular, false, "MaterialIcons-Regular.ttf"},
    {"Noto Sans", FontWeight::Regular, false, "NotoSans-Regular.ttf"},
    {"Noto Sans", FontWeight::Bold, false, "NotoSans-Bold.ttf"},
    {"Noto Sans Arabic", FontWeight::Regular, false, "NotoSansArabic-Regular.ttf"},
    {"Noto Sans Hebrew", FontWeight::Regular, false, "NotoSansHebrew-Regular.ttf"},
    {"Noto Sans Symbols2", FontWeight::Regular, false, "NotoSansSymbols2-Regular.ttf"},
};

std::string PathOf(const PageFont& font) {
    return JoinPath(ExecutableFolder(), "../fonts", font.file);
}

/// Which characters each carried font has, read once with a library of its own.
struct Coverage {
    Coverage() { FT_Init_FreeType(&library); }

    bool Has(const PageFont& font, char32_t character) {
        FT_Face& face = faces[font.file];
        if (!face && FT_New_Face(library, PathOf(font).c_str(), 0, &face) != 0) {
            face = nullptr;
            return false;
        }
        return FT_Get_Char_Index(face, character) != 0;
    }

    FT_Library library = nullptr;
    std::map<std::string, FT_Face> faces;
};

/// Nearer is smaller: the family asked for, then the fallbacks in their order, then the others; then the weight and
/// the slant.
int Distance(const PageFont& font, const std::string& family, std::span<const char* const> fallbacks, FontWeight weight,
             bool italic) {
    int rank = static_cast<int>(fallbacks.size()) + 1;
    if (family == font.family) {
        rank = 0;
    } else if (const auto found = std::ranges::find(fallbacks, std::string_view(font.family));
               found != fallbacks.end()) {
        rank = 1 + static_cast<int>(found - fallbacks.begin());
    }
    const int weightGap = std::abs(static_cast<int>(font.weight) - static_cast<int>(weight));
    return rank * 100 + weightGap * 2 + (font.italic != italic ? 1 : 0);
}

}  // namespace

std::optional<FontFile> FindSystemFont(const std::string& family, std::span<const char* const> fallbacks,
                                       FontWeight weight, bool italic, std::optional<char32_t> character) {
    std::vector<const PageFont*> sorted;
    for (const PageFont& font : PageFonts) {
        sorted.push_back(&font);
    }
    std::ranges::stable_sort(sorted, {},
                             [&](const PageFont* font) { return Distance(*font, family, fallbacks, weight, italic); });
    for (const PageFont* font : sorted) {
        if (!FileExists(PathOf(*font))) {
            continue;
        }
        if (!character || Immortal<Coverage>().Has(*font, *character)) {
            return FontFile{PathOf(*font), 0};
        }
    }
    return std::nullopt;
}

}  // namespace tavrik
