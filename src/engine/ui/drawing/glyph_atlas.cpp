/*
 * Rasterizes glyphs on demand and packs them into a square one-channel texture in shelves, which
 * fill from left to right and are as high as their tallest glyph. Find looks a rounded size up and
 * has Add draw what is missing; when the height runs out, StartPage swaps in a new texture and
 * forgets the entries. Callers have to read Page after Find, which may have replaced it.
 */
#include "engine/ui/drawing/glyph_atlas.h"

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/ui/text/font.h"

namespace tavrik {
namespace {

constexpr int PageSide = 2048;
constexpr int SolidSide = 4;

}  // namespace

// The middle of the solid square, so that filtering meets only solid neighbours.
const Vector2 GlyphAtlas::SolidUv = Vector2::One * (SolidSide / 2.f / PageSide);

std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
    return std::hash<const Font*>()(key.font) ^ (std::size_t{key.glyph} << 24) ^ (key.quarterPixels << 10) ^
           (key.spreadQuarters << 2) ^ key.phase;
}

GlyphAtlas::GlyphAtlas() {
    StartPage();
}

void GlyphAtlas::StartPage() {
    page = Texture::Create(PageSide, PageSide, PixelFormat::Red);
    for (int row = 0; row < SolidSide; ++row) {
        std::ranges::fill(page->EditRows(row, 1).first(SolidSide), 255);
    }
    entries.clear();
    shelfX = shelfHeight = SolidSide;
    shelfY = 0;
}

GlyphAtlas::Entry GlyphAtlas::Find(const Font& font, unsigned glyph, float em, int phase, float spread) {
    // Sizes are kept in quarter pixels: an em of 12.1 becomes 48 and shares its glyph with 12.
    const Key key{&font, glyph, RoundToInt(em * 4), phase, RoundToInt(spread * 4)};
    if (const auto found = entries.find(key); found != entries.end()) {
        return found->second;
    }
    const Entry entry = Add(key);
    // It is stored only after Add, which may have cleared the entries. Empty ones are stored too,
    // so that a glyph without ink is rasterized once.
    entries.emplace(key, entry);
    return entry;
}

GlyphAtlas::Entry GlyphAtlas::Add(const Key& key) {
    const GlyphBitmap bitmap = key.font->Rasterize(key.glyph, key.quarterPixels / 4.f,
                                                   static_cast<float>(key.phase) / Phases, key.spreadQuarters / 4.f);
    // A clear pixel all round keeps the edge soft when the glyph is scaled or turned.
    const int width = bitmap.width + 2;
    const int height = bitmap.height + 2;
    // Whatever passes fits on a new page, whose first shelf starts beside the solid square.
    if (bitmap.coverage.empty() || std::max(width, height) > PageSide - SolidSide) {
        return {};
    }
    if (shelfX + width > PageSide) {
        shelfY += std::exchange(shelfHeight, 0);
        shelfX = 0;
    }
    if (shelfY + height > PageSide) {
        StartPage();
    }
    const auto rows = page->EditRows(shelfY + 1, bitmap.height);
    for (int row = 0; row < bitmap.height; ++row) {
        std::copy_n(&bitmap.coverage[row * bitmap.width], bitmap.width, &rows[row * PageSide + shelfX + 1]);
    }

    const Vector2 size{static_cast<float>(width), static_cast<float>(height)};
    const Vector2 corner{static_cast<float>(shelfX), static_cast<float>(shelfY)};
    shelfX += width;
    shelfHeight = std::max(shelfHeight, height);
    return {{bitmap.left - 1.f, bitmap.bottom - 1.f, size.x, size.y},
            Rect::FromCorners(corner / PageSide, (corner + size) / PageSide)};
}

}  // namespace tavrik
