/*
 * Keeps an editable list of knots and turns it into smooth curves. Each editing method changes the
 * list first and then raises Changed, so listeners see the finished state. The curve functions
 * take four control points per segment from ControlPoints and blend them with CatmullRom, in 3D
 * for a transformed strip or in 2D for a polyline. A separate ray and sphere test stands at the
 * end.
 */
#include "world/splines/simple_spline.h"

#include <cmath>
#include <stdexcept>

#include "engine/io/format.h"

namespace tavrik {

void SimpleSpline::Set(int index, Vector3 knot) {
    // A bad index throws from at() before Changed is raised; a negative one converts to a huge
    // unsigned value and throws as well.
    m_Knots.at(index) = knot;
    Changed(*this);
}

void SimpleSpline::Add(Vector3 knot) {
    m_Knots.push_back(knot);
    Changed(*this);
}

void SimpleSpline::Insert(int index, Vector3 knot) {
    // An index out of range is clamped: with 3 knots, -2 inserts at the front and 9 appends.
    m_Knots.insert(m_Knots.begin() + std::clamp(index, 0, Count()), knot);
    Changed(*this);
}

// Takes out the first equal knot only, so duplicates further on remain.
bool SimpleSpline::Remove(Vector3 knot) {
    const int index = IndexOf(knot);
    if (index >= 0) {
        m_Knots.erase(m_Knots.begin() + index);
    }
    Changed(*this);
    return index >= 0;
}

void SimpleSpline::RemoveAt(int index) {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range(Format("No knot {0} among {1}", index, Count()));
    }
    m_Knots.erase(m_Knots.begin() + index);
    Changed(*this);
}

void SimpleSpline::Clear() {
    m_Knots.clear();
    Changed(*this);
}

int SimpleSpline::IndexOf(Vector3 knot) const {
    for (int index = 0; index < Count(); ++index) {
        // The comparison is exact, without tolerance, and a knot with a NaN coordinate is never
        // found.
        if (m_Knots[index].x == knot.x && m_Knots[index].y == knot.y && m_Knots[index].z == knot.z) {
            return index;
        }
    }
    return -1;
}

void SimpleSpline::SetClosed(bool closed) {
    m_Closed = closed;
    Changed(*this);
}

void SimpleSpline::CopyTo(SimpleSpline& other) const {
    // Knots and flag are copied one by one so that the other's Changed keeps its own listeners.
    other.m_Knots = m_Knots;
    other.m_Closed = m_Closed;
    other.Changed(other);
}

std::string SimpleSpline::ToJson() const {
    return ToJsonText(*this, JsonMode::Fields);
}

SimpleSpline SimpleSpline::FromJson(std::string_view text) {
    return FromJsonText<SimpleSpline>(text, JsonMode::Fields, "SimpleSpline");
}

namespace SplineUtils {

float CatmullRom(float p0, float p1, float p2, float p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    // At t = 0 this gives p1 and at t = 1 it gives p2, so the curve passes through its knots. For
    // 0, 0, 10, 10 and t = 0.5 it is 0.5 * (5 + 7.5 - 2.5) = 5.
    return 0.5f * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (3 * p1 - p0 - 3 * p2 + p3) * t3);
}

Vector2 CatmullRom(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
    return {CatmullRom(p0.x, p1.x, p2.x, p3.x, t), CatmullRom(p0.y, p1.y, p2.y, p3.y, t)};
}

Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    return {CatmullRom(p0.x, p1.x, p2.x, p3.x, t), CatmullRom(p0.y, p1.y, p2.y, p3.y, t),
            CatmullRom(p0.z, p1.z, p2.z, p3.z, t)};
}

namespace {

// Brings an index into 0 to count - 1: with 4 knots, -1 becomes 3 and 5 becomes 1. The count must
// be positive, or the loops would not end.
int Wrapped(int index, int count) {
    while (index > count - 1) {
        index -= count;
    }
    while (index < 0) {
        index += count;
    }
    return index;
}

/// The four control points of the segment that starts at knot s; open ends reflect their neighbour.
template <class Point>
void ControlPoints(const std::vector<Point>& knots, bool closed, int s, Point (&p)[4]) {
    const int count = static_cast<int>(knots.size());
    p[1] = knots[s];
    p[2] = knots[Wrapped(s + 1, count)];
    // For two open knots at 0 and 10 the outer points become -10 and 20, which keeps the curve
    // straight.
    p[0] = !closed && s == 0 ? p[1] * 2 - p[2] : knots[Wrapped(s - 1, count)];
    p[3] = !closed && s == count - 2 ? p[2] * 2 - p[1] : knots[Wrapped(s + 2, count)];
}

}  // namespace

Polyline3 ToCatmullromLineStrip(const SimpleSpline& spline, const Matrix4& localToWorld, int pointsPerSegment) {
    return ToCatmullromLineStrip(spline.Knots(), spline.Closed(), localToWorld, pointsPerSegment);
}

Polyline3 ToCatmullromLineStrip(const std::vector<Vector3>& knots, bool closed, const Matrix4& localToWorld,
                                int pointsPerSegment) {
    Polyline3 strip;
    const int count = static_cast<int>(knots.size());
    if (count <= 1) {
        strip.points = knots;
        return strip;
    }
    const int n = std::max(pointsPerSegment, 1);
    // A closed spline has one more segment, from the last knot back to the first.
    const int segments = closed ? count : count - 1;
    const int length = n * segments;
    strip.points.resize(length);
    // Each segment is sampled at t = 0, 1/n and so on, without t = 1, which the next segment
    // supplies as its start. Three open knots with n = 6 give 12 points: 11 from this loop, and
    // the end knot in place of the sample at t = 5/6.
    for (int i = 0; i < length - 1; ++i) {
        Vector3 p[4];
        ControlPoints(knots, closed, i / n, p);
        const float t = static_cast<float>(i % n) / static_cast<float>(n);
        strip.points[i] = localToWorld.TransformPoint(CatmullRom(p[0], p[1], p[2], p[3], t));
    }
    strip.points[length - 1] = localToWorld.TransformPoint(closed ? knots.front() : knots.back());
    return strip;
}

Polyline2 ToCatmullromPolyline2D(const Polyline2& knots, int pointsPerSegment) {
    if (knots.Count() < 2) {
        throw std::out_of_range(Format("DiscretizeCatmullrom need to have at least 2 knots. Got {0}", knots.Count()));
    }
    Polyline2 result{.closed = knots.closed};
    const int segments = knots.closed ? knots.Count() : knots.Count() - 1;
    // At least two points are needed, because t is j / (n - 1) and n = 1 would divide by zero.
    const int n = std::max(pointsPerSegment, 2);
    for (int s = 0; s < segments; ++s) {
        Vector2 p[4];
        ControlPoints(knots.points, knots.closed, s, p);
        for (int j = 0; j < n; ++j) {
            result.points.push_back(CatmullRom(p[0], p[1], p[2], p[3], static_cast<float>(j) / (n - 1)));
        }
    }
    return result;
}

}  // namespace SplineUtils

namespace Math3d {

bool RayIntersectSphere(const Ray3& ray, const Sphere& sphere, float& t, Vector3& point) {
    t = 0;
    point = Vector3::Zero;
    const Vector3 m = ray.Origin - sphere.Center;
    const float b = Dot(m, ray.Direction);
    const float c = Dot(m, m) - sphere.Radius * sphere.Radius;
    // Misses if the ray starts outside and points away, or if its line passes the sphere by.
    if ((c > 0 && b > 0) || b * b - c < 0) {
        return false;
    }
    // The formula holds for a Direction of length one. From (0, 0, -5) along +z to a unit sphere
    // at the origin, b = -5 and c = 24, so t = 5 - 1 = 4. From inside, the entry lies behind the
    // origin and the maximum gives 0.
    t = std::max(0.0f, -b - std::sqrt(b * b - c));
    point = ray.Origin + ray.Direction * t;
    return true;
}

}  // namespace Math3d

}  // namespace tavrik
