/*
 * Answers overlap, containment and ray questions for rectangles, boxes, planes and the view
 * volume. Boxes are kept as centre and half size, which turns most tests into comparing a distance
 * with a reach on each axis. A point is treated as a box of no size, so it shares the box code.
 */
#include "engine/math/geometry.h"

#include <algorithm>

namespace tavrik {

// Rectangles that are apart get size 0 instead of a negative one: 0..2 and 5..6 give low 5, high
// 2, width 0. Overlaps relies on this.
Rect Rect::Intersection(const Rect& other) const {
    const Vector2 low{std::max(x, other.x), std::max(y, other.y)};
    const Vector2 high{std::min(Max().x, other.Max().x), std::min(Max().y, other.Max().y)};
    return {low.x, low.y, std::max(high.x - low.x, 0.f), std::max(high.y - low.y, 0.f)};
}

void Bounds::Encapsulate(Vector3 point) {
    Encapsulate(Bounds{point, {}});
}

// The current box always counts, even with zero extents, so start from a first point or box.
// Inside the class, the plain names Min and Max mean the members.
void Bounds::Encapsulate(const Bounds& other) {
    *this = FromCorners(tavrik::Min(Min(), other.Min()), tavrik::Max(Max(), other.Max()));
}

bool Bounds::Contains(Vector3 point) const {
    return Intersects({point, {}});
}

// Touching counts: centres 3 apart with extents 1 and 2 leave a gap of 0.
bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 gap = Abs(center - other.center) - extents - other.extents;
    return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    return tavrik::Max(Min(), tavrik::Min(Max(), point));
}

// Narrows the stretch of the ray that lies between the box's two faces on each axis. From 0 along
// +x, a box at 5 with extent 1 gives middle 5 and reach 1, so it enters at 4 and leaves at 6.
std::optional<float> Bounds::Raycast(const Ray& ray) const {
    float enter = -Infinity;
    float leave = Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float offset = center[axis] - ray.origin[axis];
        // A ray parallel to these faces never crosses them, so it must already lie between them;
        // this also avoids dividing by zero.
        if (ray.direction[axis] == 0) {
            if (std::abs(offset) > extents[axis]) {
                return std::nullopt;
            }
            continue;
        }
        const float middle = offset / ray.direction[axis];
        const float reach = std::abs(extents[axis] / ray.direction[axis]);
        enter = std::max(enter, middle - reach);
        leave = std::min(leave, middle + reach);
    }
    // A negative `leave` means that the whole box is behind the origin.
    return enter <= leave && leave >= 0 ? std::optional(enter) : std::nullopt;
}

// Absolute values add up each axis's reach whatever its sign: extents of 1 turned by 45 degrees
// about z reach 1.41 along x and y. The matrix must not be a projection, as there is no division
// by w.
Bounds Bounds::Transformed(const Matrix4& matrix) const {
    return {matrix.TransformPoint(center), Abs(matrix.columns[0].XYZ()) * extents.x +
                                               Abs(matrix.columns[1].XYZ()) * extents.y +
                                               Abs(matrix.columns[2].XYZ()) * extents.z};
}

Plane Plane::Through(Vector3 point, Vector3 normal) {
    normal = normal.Normalized();
    return {normal, -Dot(normal, point)};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float approach = Dot(ray.direction, normal);
    if (std::abs(approach) < 1e-7f) {
        return std::nullopt;
    }
    // Works from both sides: 5 above the plane and heading straight down, -5 / -1 = 5.
    const float along = -SignedDistance(ray.origin) / approach;
    return along >= 0 ? std::optional(along) : std::nullopt;
}

Frustum Frustum::From(const Matrix4& worldToClip) {
    const Matrix4 rows = worldToClip.Transposed();
    Frustum frustum;
    for (int side = 0; side < 6; ++side) {
        // A point is inside when -w <= x, y, z <= w in clip space, so each plane is the w row plus
        // or minus another row: sides 0 and 1 bound x, 2 and 3 y, 4 and 5 z.
        const Vector4 plane = rows.columns[3] + rows.columns[side / 2] * (side % 2 == 0 ? 1.f : -1.f);
        const float length = std::max(plane.XYZ().Length(), 1e-20f);
        frustum.planes[side] = {plane.XYZ() / length, plane.w / length};
    }
    return frustum;
}

bool Frustum::Intersects(const Bounds& bounds) const {
    return std::ranges::all_of(planes, [&](const Plane& plane) {
        // Tests the box's furthest point along the normal; the box is out once that lies behind
        // one plane.
        return plane.SignedDistance(bounds.center) + Dot(Abs(plane.normal), bounds.extents) >= 0;
    });
}

}  // namespace tavrik
