#pragma once

#include <vector>

#include "engine/io/record.h"
#include "engine/math/matrix.h"
#include "engine/math/polyline.h"
#include "engine/object/event.h"

namespace tavrik {

/// The knots of one path, in its owner's local space. Every change raises Changed once, after it.
class SimpleSpline {
public:
    Event<SimpleSpline&> Changed;

    int Count() const { return static_cast<int>(m_Knots.size()); }
    Vector3 operator[](int index) const { return m_Knots[index]; }
    const std::vector<Vector3>& Knots() const { return m_Knots; }
    void Set(int index, Vector3 knot);
    void Add(Vector3 knot);
    void Insert(int index, Vector3 knot);
    /// Also raises Changed when the knot is not there.
    bool Remove(Vector3 knot);
    void RemoveAt(int index);
    void Clear();
    void ClearNoNotify() { m_Knots.clear(); }
    int IndexOf(Vector3 knot) const;
    bool Contains(Vector3 knot) const { return IndexOf(knot) >= 0; }
    bool Closed() const { return m_Closed; }
    /// Raises Changed also when the flag stays as it was.
    void SetClosed(bool closed);
    void SetDirty() { Changed(*this); }
    /// Replaces the other's knots and flag with these, and raises the other's Changed.
    void CopyTo(SimpleSpline& other) const;

    /// The stored form: {"m_Knots":[{"x":..,"y":..,"z":..}],"m_Closed":false}.
    std::string ToJson() const;
    static SimpleSpline FromJson(std::string_view text);

    std::vector<Vector3> m_Knots;
    bool m_Closed = false;
    TAVRIK_RECORD(m_Knots, m_Closed)
};

/// Uniform Catmull-Rom curves of tension one half, through knots.
namespace SplineUtils {

float CatmullRom(float p0, float p1, float p2, float p3, float t);
Vector2 CatmullRom(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t);
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
/// `pointsPerSegment` points for each segment, the last one being the end knot itself; a closed spline ends at its
/// first knot. The strip itself is never closed. One knot gives that knot untransformed.
Polyline3 ToCatmullromLineStrip(const SimpleSpline& spline, const Matrix4& localToWorld, int pointsPerSegment);
Polyline3 ToCatmullromLineStrip(const std::vector<Vector3>& knots, bool closed, const Matrix4& localToWorld,
                                int pointsPerSegment);
/// Every segment from its first knot to its second, both included. Throws std::out_of_range below two knots.
Polyline2 ToCatmullromPolyline2D(const Polyline2& knots, int pointsPerSegment);

}  // namespace SplineUtils

struct Ray3 {
    Vector3 Origin;
    Vector3 Direction;
};

struct Sphere {
    Vector3 Center;
    float Radius = 0;
};

namespace Math3d {
/// The distance to where the ray enters, 0 from inside; false with zeros when it misses.
bool RayIntersectSphere(const Ray3& ray, const Sphere& sphere, float& t, Vector3& point);
}  // namespace Math3d

}  // namespace tavrik
