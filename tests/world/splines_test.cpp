/*
 * Checks the spline's stored form and change notices, the line strips made from knots, and the ray
 * and sphere test. All of it is plain computation, without a world to step.
 */
#include <gtest/gtest.h>

#include "world/splines/simple_spline.h"

namespace tavrik {

TEST(Splines, TheStoredFormKeepsItsKeysAndReadsBack) {
    SimpleSpline spline;
    spline.m_Knots = {{0, 0, 0}, {4, 0, 1.5f}};
    EXPECT_EQ(spline.ToJson(), R"({"m_Knots":[{"x":0,"y":0,"z":0},{"x":4,"y":0,"z":1.5}],"m_Closed":false})");
    const SimpleSpline read = SimpleSpline::FromJson(R"({"m_Knots":[{"x":1.0,"y":2.0,"z":3.0}],"m_Closed":true})");
    EXPECT_EQ(read.Knots(), (std::vector<Vector3>{{1, 2, 3}}));
    EXPECT_TRUE(read.Closed());
    // Missing keys leave an empty spline, while text that is not JSON throws.
    EXPECT_EQ(SimpleSpline::FromJson("{}").Count(), 0);
    EXPECT_THROW(SimpleSpline::FromJson("not a path"), std::exception);
}

TEST(Splines, EveryChangeIsToldOnceAndACopyTellsOnlyItsTarget) {
    struct Counter : Object {
        int changes = 0;
    } source, target;
    // Declared after the counters, so the splines are destroyed before the objects their callbacks
    // refer to.
    SimpleSpline a, b;
    a.Changed.Add(&source, [&source] { ++source.changes; });
    b.Changed.Add(&target, [&target] { ++target.changes; });
    a.Add({1, 0, 0});
    a.Insert(0, {0, 0, 0});
    a.Set(1, {2, 0, 0});
    // No such knot exists, and the next line sets a value already held, yet both count as changes.
    // Of the seven calls only ClearNoNotify is silent, which leaves 6.
    a.Remove({9, 9, 9});
    a.SetClosed(false);
    a.SetDirty();
    a.ClearNoNotify();
    EXPECT_EQ(source.changes, 6);
    a.Add({5, 0, 0});
    // The copy raises the target's count alone; the source's seventh change is the Add before it.
    a.CopyTo(b);
    EXPECT_EQ(source.changes, 7);
    EXPECT_EQ(target.changes, 1);
    EXPECT_EQ(b.Knots(), a.Knots());
    a.Clear();
    EXPECT_EQ(source.changes, 8);
}

TEST(Splines, StripsHaveTheirPointsPerSegmentAndEndOnTheirLastKnot) {
    const std::vector<Vector3> three{{0, 0, 0}, {6, 0, 0}, {6, 0, 6}};
    const Polyline3 open = SplineUtils::ToCatmullromLineStrip(three, false, {}, 6);
    // Two segments of 6 points make 12. Each segment begins on its knot, so knot 1 is point 6, and
    // the final point is put on the last knot.
    ASSERT_EQ(open.Count(), 12);
    EXPECT_EQ(open.points[0], three[0]);
    EXPECT_EQ(open.points[6], three[1]);
    EXPECT_EQ(open.points[11], three[2]);
    EXPECT_FALSE(open.closed);

    const Polyline3 loop = SplineUtils::ToCatmullromLineStrip(three, true, {}, 6);
    // Closing adds a third segment, from the last knot back to the first.
    ASSERT_EQ(loop.Count(), 18);
    EXPECT_EQ(loop.points[17], three[0]);

    // Two knots make a straight line, and one knot a single point.
    const Polyline3 line = SplineUtils::ToCatmullromLineStrip({{0, 0, 0}, {4, 0, 0}}, false, {}, 4);
    for (const Vector3 point : line.points) {
        EXPECT_FLOAT_EQ(point.z, 0);
    }
    EXPECT_FLOAT_EQ(line.points[1].x, 1);
    EXPECT_EQ(SplineUtils::ToCatmullromLineStrip({{1, 2, 3}}, false, {}, 6).Count(), 1);
    EXPECT_EQ(SplineUtils::ToCatmullromLineStrip({}, false, {}, 6).Count(), 0);

    const Polyline2 flat = SplineUtils::ToCatmullromPolyline2D(Polyline2{{{0, 0}, {3, 1}}}, 4);
    ASSERT_EQ(flat.Count(), 4);
    EXPECT_EQ(flat.points.back(), (Vector2{3, 1}));
    // The flat version refuses a single knot, unlike the strip above, which returns one point for
    // it.
    EXPECT_THROW(SplineUtils::ToCatmullromPolyline2D(Polyline2{{{0, 0}}}, 4), std::out_of_range);
}

TEST(Splines, ARayMeetsASphereWhereItEntersAndFromInsideAtOnce) {
    float t = 0;
    Vector3 point;
    EXPECT_TRUE(Math3d::RayIntersectSphere({{0, 0, -10}, {0, 0, 1}}, {{0, 0, 0}, 2}, t, point));
    // The ray starts 10 before the centre and enters at the radius of 2, so it travels 8.
    EXPECT_FLOAT_EQ(t, 8);
    EXPECT_EQ(point, (Vector3{0, 0, -2}));
    EXPECT_TRUE(Math3d::RayIntersectSphere({{0, 0, 1}, {0, 0, 1}}, {{0, 0, 0}, 2}, t, point));
    EXPECT_FLOAT_EQ(t, 0);
    // The sphere lies behind the start. In the next case the ray passes 3 above the centre,
    // outside the radius.
    EXPECT_FALSE(Math3d::RayIntersectSphere({{0, 0, 10}, {0, 0, 1}}, {{0, 0, 0}, 2}, t, point));
    EXPECT_FALSE(Math3d::RayIntersectSphere({{0, 3, -10}, {0, 0, 1}}, {{0, 0, 0}, 2}, t, point));
    // A miss resets the point to zero and does not leave the last hit in it.
    EXPECT_EQ(point, Vector3::Zero);
}

}  // namespace tavrik
