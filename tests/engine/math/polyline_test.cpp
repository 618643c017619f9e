/*
 * Measures distances from points to polylines, first one point at a time with ClosestPoint, then
 * for a whole grid of cells with DistanceGrid. Expected values are worked out by hand from
 * axis-aligned paths.
 */
#include <gtest/gtest.h>

#include "engine/math/polyline.h"

namespace tavrik {

TEST(Polyline, TheClosestPointIsFoundOnSegmentsAndOnTheClosingOne) {
    Polyline2 path{{{0, 0}, {10, 0}, {10, 10}}};
    // The nearest point is (10, 4), 4 of 10 along the segment from (10, 0) to (10, 10).
    const PolylinePoint onSecond = ClosestPoint(path, {12, 4});
    EXPECT_EQ(onSecond.segment, 1);
    EXPECT_FLOAT_EQ(onSecond.fraction, 0.4f);
    EXPECT_FLOAT_EQ(onSecond.distance, 2);

    // Open, the point beside the missing closing segment is nearest to a corner.
    EXPECT_FLOAT_EQ(ClosestPoint(path, {4, 6}).distance, 6);
    path.closed = true;
    const PolylinePoint closing = ClosestPoint(path, {4, 6});
    // The closing segment comes after the others, so with three points it is number 2.
    EXPECT_EQ(closing.segment, 2);
    EXPECT_NEAR(closing.distance, std::sqrt(2.0f), 1e-4);

    EXPECT_EQ(ClosestPoint(Polyline2{}, {1, 1}).segment, -1);
    const PolylinePoint single = ClosestPoint(Polyline2{{{3, 4}}}, {0, 0});
    EXPECT_EQ(single.segment, 0);
    EXPECT_FLOAT_EQ(single.distance, 5);
    EXPECT_FLOAT_EQ(DistanceToSegment(Vector3{0, 5, 0}, {-1, 0, 0}, {1, 0, 0}), 5);
}

TEST(Polyline, AGridHoldsDistancesWithinReachOfEverySegmentAndNothingFarther) {
    const Rect area{0, 0, 32, 32};
    // One long segment across the grid, whose points both lie outside it.
    const Polyline2 path{{{-100, 16}, {100, 16}}};
    DistanceGrid grid;
    grid.Fill(path, area, 4);
    for (int x = 0; x < DistanceGrid::Resolution; x += 7) {
        // Cells are 0.5 wide, so row 32 has its centre at 16.25 and row 25 at 12.75. Row 20, at
        // 10.25, is 5.75 from the line and so past the reach of 4.
        EXPECT_FLOAT_EQ(grid.At(x, 32), 0.25f);
        EXPECT_FLOAT_EQ(grid.At(x, 31), 0.25f);
        EXPECT_FLOAT_EQ(grid.At(x, 25), 3.25f);
        EXPECT_EQ(grid.At(x, 20), DistanceGrid::Empty);
    }
    const Vector2 centre = DistanceGrid::CellCentre(area, 0, 63);
    EXPECT_FLOAT_EQ(centre.x, 0.25f);
    EXPECT_FLOAT_EQ(centre.y, 31.75f);

    DistanceGrid other;
    other.Fill(Polyline2{{{16, 30}}}, area, 100);
    grid.MergeMin(other);
    EXPECT_FLOAT_EQ(grid.At(31, 32), 0.25f);
    // The line is too far away to reach this cell, so the merged value is the point's: 0.25 off on
    // both axes.
    EXPECT_NEAR(grid.At(31, 59), 0.3536f, 1e-3);
    grid.Clear();
    EXPECT_EQ(grid.At(31, 32), DistanceGrid::Empty);

    EXPECT_EQ(BoundsOf(path), (Rect{-100, 16, 200, 0}));
}

}  // namespace tavrik
