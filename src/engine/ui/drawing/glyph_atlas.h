#pragma once

#include <memory>
#include <unordered_map>

#include "engine/math/geometry.h"

namespace tavrik {

class Font;
class Texture;

/// The glyphs in use, drawn into one texture. When that is full a new one takes its place, and the old one lasts as
/// long as a frame's batches hold it.
class GlyphAtlas {
public:
    /// A glyph is kept for this many positions within a pixel.
    static constexpr int Phases = 4;
    static constexpr float LargestEm = 320;
    /// Where every page is solid, for shapes that share a batch with text.
    static const Vector2 SolidUv;

    struct Entry {
        Rect quad;  ///< In pixels from the pen; empty for a glyph without ink.
        Rect uv;
    };

    GlyphAtlas();

    /// Sizes are in pixels. This may start a new page.
    Entry Find(const Font& font, unsigned glyph, float em, int phase, float spread);
    const std::shared_ptr<Texture>& Page() const { return page; }

private:
    struct Key {
        const Font* font;
        unsigned glyph;
        int quarterPixels;
        int phase;
        int spreadQuarters;

        bool operator==(const Key&) const = default;
    };

    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    void StartPage();
    Entry Add(const Key& key);

    std::shared_ptr<Texture> page;
    std::unordered_map<Key, Entry, KeyHash> entries;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
};

}  // namespace tavrik
