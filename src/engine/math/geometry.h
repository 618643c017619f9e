#pragma once

#include <optional>

#include "engine/math/matrix.h"

namespace tavrik {

/// An upright rectangle, from its lower left corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static constexpr Rect FromCorners(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    Rect Intersection(const Rect& other) const;
    bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }
    constexpr bool operator==(const Rect&) const = default;
};

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward;  ///< Of length 1.

    constexpr Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

/// A box along the axes.
struct Bounds {
    Vector3 center;
    Vector3 extents;  ///< Half the size.

    static constexpr Bounds FromCorners(Vector3 min, Vector3 max) { return {(min + max) / 2, (max - min) / 2}; }
    static constexpr Bounds FromSize(Vector3 center, Vector3 size) { return {center, size / 2}; }

    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr Vector3 Size() const { return extents * 2; }

    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    Vector3 ClosestPoint(Vector3 point) const;
    /// The distance at which the ray enters; negative when it starts inside.
    std::optional<float> Raycast(const Ray& ray) const;
    /// The smallest box along the axes around the transformed one.
    Bounds Transformed(const Matrix4& matrix) const;
};

struct Plane {
    Vector3 normal = Vector3::Up;  ///< Of length 1.
    float distance = 0;            ///< The origin's signed distance from the plane.

    static Plane Through(Vector3 point, Vector3 normal);

    constexpr float SignedDistance(Vector3 point) const { return Dot(normal, point) + distance; }
    /// Nothing when the ray is parallel or points away.
    std::optional<float> Raycast(const Ray& ray) const;
};

/// The volume that a camera sees, as six planes that face inwards.
struct Frustum {
    Plane planes[6];

    static Frustum From(const Matrix4& worldToClip);

    /// May be true for a box just outside a corner.
    bool Intersects(const Bounds& bounds) const;
};

}  // namespace tavrik
