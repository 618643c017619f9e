#pragma once

#include <vector>

#include "engine/math/geometry.h"

namespace tavrik {

/// The outline of a box with round corners, and the outlines parallel to it. They all have the same number of points,
/// so that any two make a band of quadrilaterals.
class RoundedBox {
public:
    /// The radius is limited to what fits. The arcs are fine enough for pixels of that length.
    RoundedBox(Rect box, float radius, float pixelLength);

    float Radius() const { return radius; }
    /// As far as an outline can lie inside.
    float DeepestInset() const { return std::min(box.width, box.height) / 2; }
    /// Anticlockwise, corner by corner.
    int PointCount() const { return 4 * static_cast<int>(arc.size()); }
    Vector2 Outwards(int index) const;
    /// On the outline that far inside; a negative inset lies outside.
    Vector2 Point(int index, float inset) const;

private:
    Rect box;
    float radius;
    std::vector<Vector2> arc;  ///< The directions from right to up.
};

}  // namespace tavrik
