#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace tavrik {

/// A rectangle of the heightmap's pixels, and the place in the world that it was made for.
class HeightmapRange {
public:
    Vector2 WorldCenterXZ;
    float WorldRange = 0;  ///< A brush's half width, or a chunk's edge.

    Vector2 StartIndex() const { return startIndex; }
    /// Exclusive.
    Vector2 EndIndex() const { return endIndex; }
    // These two keep within the heightmap.
    void SetStartIndex(Vector2 index);
    void SetEndIndex(Vector2 index);
    Vector2 Range() const { return endIndex - startIndex; }
    Vector2 Center() const { return startIndex + Range() * 0.5f; }

    /// Row by row, of the current heightmap.
    std::vector<Color> GetHeightmapPixels() const;
    bool IsFlat() const;
    std::string ToString() const;

private:
    Vector2 startIndex;
    Vector2 endIndex;
};

}  // namespace tavrik
