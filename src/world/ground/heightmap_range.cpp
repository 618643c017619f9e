/*
 * Clamps a rectangle of pixels to the heightmap and reads its pixels from the ground's current
 * one, so the same range gives new results after an edit.
 */
#include "world/ground/heightmap_range.h"

#include <algorithm>

#include "engine/io/format.h"
#include "engine/render/texture.h"
#include "world/ground/ground.h"
#include "world/ground/ground_height.h"

namespace tavrik {

void HeightmapRange::SetStartIndex(Vector2 index) {
    startIndex = {std::max(index.x, 0.f), std::max(index.y, 0.f)};
}

void HeightmapRange::SetEndIndex(Vector2 index) {
    constexpr float Side = GroundHeight::HeightmapSize;
    endIndex = {std::min(index.x, Side), std::min(index.y, Side)};
}

std::vector<Color> HeightmapRange::GetHeightmapPixels() const {
    const Texture& heightmap = *Ground::Height->Heightmap;
    const Vector2i first = Vector2i::Truncated(startIndex);
    // The length is truncated, not the end: 126.5 to 130.5 reads 126 to 129. A range wholly off
    // the map gets a negative length and yields no pixels.
    const Vector2i end = first + Vector2i::Truncated(Range());
    std::vector<Color> pixels;
    for (int y = first.y; y < end.y; ++y) {
        for (int x = first.x; x < end.x; ++x) {
            pixels.push_back(heightmap.GetPixel(x, y));
        }
    }
    return pixels;
}

bool HeightmapRange::IsFlat() const {
    // An empty range counts as flat.
    return std::ranges::none_of(GetHeightmapPixels(), [](Color pixel) { return pixel.r > 0 && pixel.a > 0; });
}

std::string HeightmapRange::ToString() const {
    return Format("START INDEX: ({0}, {1}), END INDEX ({2}, {3})", startIndex.x, startIndex.y, endIndex.x, endIndex.y);
}

}  // namespace tavrik
