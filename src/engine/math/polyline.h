#pragma once

#include <array>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/math/vector.h"

namespace tavrik {

/// Points in order, with the closing segment from the last back to the first when closed.
template <class Point>
struct Polyline {
    std::vector<Point> points;
    bool closed = false;

    int Count() const { return static_cast<int>(points.size()); }
    bool Empty() const { return points.empty(); }
    /// The segments between the points, and the closing one of a closed path of three or more.
    int SegmentCount() const {
        const int count = Count();
        return count < 2 ? 0 : (closed && count > 2 ? count : count - 1);
    }
    Point SegmentStart(int segment) const { return points[segment]; }
    Point SegmentEnd(int segment) const { return points[(segment + 1) % Count()]; }
};

using Polyline2 = Polyline<Vector2>;
using Polyline3 = Polyline<Vector3>;

/// Where a path comes closest to a point: along the segment that starts at that index. Segment -1 for an empty path.
struct PolylinePoint {
    int segment = -1;
    float fraction = 0;
    float distance = 0;
};

/// The fraction along the segment from a to b that comes closest to the point, within 0..1.
float ClosestFractionOnSegment(Vector2 point, Vector2 a, Vector2 b);
float DistanceToSegment(Vector2 point, Vector2 a, Vector2 b);
/// The distance between a point and a segment in space.
float DistanceToSegment(Vector3 point, Vector3 a, Vector3 b);
/// A path of one point answers segment 0 and fraction 0.
PolylinePoint ClosestPoint(const Polyline2& path, Vector2 point);
/// The largest float for an empty path.
float DistanceToPath(const Polyline2& path, Vector2 point);
/// The smallest rectangle around the points; empty for no points.
Rect BoundsOf(const Polyline2& path);

/// Distances to the nearest point of paths, sampled at the centres of 64 by 64 cells laid over a rectangle. A cell
/// farther than the reach from every segment keeps the largest float.
class DistanceGrid {
public:
    static constexpr int Resolution = 64;
    static constexpr float Empty = 3.402823466e38f;

    DistanceGrid() { Clear(); }

    void Clear();
    /// Lowers each cell within reach of a segment of the path (or of its only point) to its distance from it.
    void Fill(const Polyline2& path, const Rect& area, float reach);
    /// Each cell takes the smaller of the two.
    void MergeMin(const DistanceGrid& other);

    float& At(int x, int y) { return cells[y * Resolution + x]; }
    float At(int x, int y) const { return cells[y * Resolution + x]; }
    static Vector2 CellCentre(const Rect& area, int x, int y);

private:
    void FillSegment(Vector2 a, Vector2 b, const Rect& area, float reach);

    std::array<float, Resolution * Resolution> cells;
};

}  // namespace tavrik
