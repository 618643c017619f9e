/*
 * Measures how near points lie to polylines in the plane, and samples those distances into a fixed
 * grid. A point is projected on a segment and the result held between the segment's ends; path
 * queries repeat that over the segments and keep the nearest. The grid starts with its cells at
 * `Empty`, and filling or merging can only lower them, so several paths over one area may be added
 * in any order. `Clear` starts afresh.
 */
#include "engine/math/polyline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavrik {

float ClosestFractionOnSegment(Vector2 point, Vector2 a, Vector2 b) {
    const Vector2 along = b - a;
    const float lengthSquared = along.LengthSquared();
    // A segment without length would divide by zero; its start is the answer.
    if (lengthSquared <= 0) {
        return 0;
    }
    // From (0, 0) to (10, 0), the point (3, 4) gives 30 / 100 = 0.3, while (12, 0) gives 1.2 and
    // is held at 1.
    return std::clamp(Dot(point - a, along) / lengthSquared, 0.0f, 1.0f);
}

float DistanceToSegment(Vector2 point, Vector2 a, Vector2 b) {
    const float t = ClosestFractionOnSegment(point, a, b);
    return (a + (b - a) * t - point).Length();
}

float DistanceToSegment(Vector3 point, Vector3 a, Vector3 b) {
    const Vector3 along = b - a;
    const float lengthSquared = along.LengthSquared();
    const float t = lengthSquared <= 0 ? 0 : std::clamp(Dot(point - a, along) / lengthSquared, 0.0f, 1.0f);
    return (a + along * t - point).Length();
}

PolylinePoint ClosestPoint(const Polyline2& path, Vector2 point) {
    if (path.Empty()) {
        return {};
    }
    // One point makes no segment, so the loop below would leave segment -1 and the largest float.
    if (path.Count() == 1) {
        return {0, 0, (path.points[0] - point).Length()};
    }
    PolylinePoint best{.distance = std::numeric_limits<float>::max()};
    for (int segment = 0; segment < path.SegmentCount(); ++segment) {
        const Vector2 a = path.SegmentStart(segment), b = path.SegmentEnd(segment);
        const float t = ClosestFractionOnSegment(point, a, b);
        const float distance = (a + (b - a) * t - point).Length();
        // On an exact tie the earlier segment stays, as at a shared corner.
        if (distance < best.distance) {
            best = {segment, t, distance};
        }
    }
    return best;
}

float DistanceToPath(const Polyline2& path, Vector2 point) {
    // `ClosestPoint` gives an empty path the distance 0, which would read as touching it.
    return path.Empty() ? std::numeric_limits<float>::max() : ClosestPoint(path, point).distance;
}

Rect BoundsOf(const Polyline2& path) {
    if (path.Empty()) {
        return {};
    }
    Vector2 min = path.points[0], max = min;
    for (const Vector2 point : path.points) {
        min = {std::min(min.x, point.x), std::min(min.y, point.y)};
        max = {std::max(max.x, point.x), std::max(max.y, point.y)};
    }
    return Rect::FromCorners(min, max);
}

void DistanceGrid::Clear() {
    cells.fill(Empty);
}

Vector2 DistanceGrid::CellCentre(const Rect& area, int x, int y) {
    return {area.x + (x + 0.5f) * area.width / Resolution, area.y + (y + 0.5f) * area.height / Resolution};
}

void DistanceGrid::Fill(const Polyline2& path, const Rect& area, float reach) {
    if (path.Count() == 1) {
        // A segment from the point to itself fills a disc around it.
        FillSegment(path.points[0], path.points[0], area, reach);
    }
    for (int segment = 0; segment < path.SegmentCount(); ++segment) {
        FillSegment(path.SegmentStart(segment), path.SegmentEnd(segment), area, reach);
    }
}

void DistanceGrid::FillSegment(Vector2 a, Vector2 b, const Rect& area, float reach) {
    // A reach that is not finite would reach the casts to int below, where its conversion is
    // undefined.
    if (area.IsEmpty() || !std::isfinite(reach)) {
        return;
    }
    const float cellWidth = area.width / Resolution, cellHeight = area.height / Resolution;
    // The cells whose centres lie in the segment's box grown by the reach.
    const auto first = [](float from, float start, float cell) {
        // The limits here and in `last` let a box outside the area give an empty range: 64 to 63
        // past the far edge, 0 to -1 before the near one.
        return std::clamp(static_cast<int>(std::floor((from - start) / cell - 0.5f)), 0, Resolution);
    };
    const auto last = [](float to, float start, float cell) {
        return std::clamp(static_cast<int>(std::ceil((to - start) / cell - 0.5f)), -1, Resolution - 1);
    };
    const int x0 = first(std::min(a.x, b.x) - reach, area.x, cellWidth);
    const int x1 = last(std::max(a.x, b.x) + reach, area.x, cellWidth);
    const int y0 = first(std::min(a.y, b.y) - reach, area.y, cellHeight);
    const int y1 = last(std::max(a.y, b.y) + reach, area.y, cellHeight);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float distance = DistanceToSegment(CellCentre(area, x, y), a, b);
            // The box also takes in corners beyond the reach, which must keep their value.
            if (distance <= reach) {
                float& cell = At(x, y);
                cell = std::min(cell, distance);
            }
        }
    }
}

// Cells are paired by index alone, so both grids must have been filled over the same area.
void DistanceGrid::MergeMin(const DistanceGrid& other) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i] = std::min(cells[i], other.cells[i]);
    }
}

}  // namespace tavrik
