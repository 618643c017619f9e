/*
 * Turns a screen rectangle into a frustum whose planes face inwards, and world bounds into screen
 * points, so that a drawn area can be compared with the scene in either space. The rectangle is
 * sorted first, its corners go into the world at the near and far distances, and the planes are
 * built from those eight points. Projecting bounds and finding the ground read
 * Cameras::EditorCamera, which must be set by then.
 */
#include "editor/multiselect/multi_select_math_utility.h"

#include <algorithm>
#include <array>

#include "controls/cameras/cameras.h"
#include "controls/cameras/editor_camera.h"
#include "engine/render/camera.h"

namespace tavrik::MultiSelectMathUtility {

namespace {

// The order of the points decides which way the normal faces: swapping b and c turns the plane
// round.
Plane PlaneThrough(Vector3 a, Vector3 b, Vector3 c) {
    return Plane::Through(a, Cross((b - a).Normalized(), (c - a).Normalized()).Normalized());
}

}  // namespace

Frustum GetFrustumPlanesFromScreenPoints(const Camera& camera, Vector2 corner, Vector2 opposite) {
    // The two corners may come in any order. Unsorted, they could reverse the winding and turn the
    // side planes outwards.
    const Rect area = GetFittingDiagonal(std::array{corner, opposite});
    const Vector2 min = area.Min(), max = area.Max();
    std::array<Vector3, 8> corners;
    auto next = corners.begin();
    for (const float depth : {camera.nearDistance, camera.farDistance}) {
        for (const Vector2 point : {min, {max.x, min.y}, max, {min.x, max.y}}) {
            *next++ = camera.ScreenToWorld({point.x, point.y, depth});
        }
    }
    return GetFrustumPlanes(corners);
}

Frustum GetFrustumPlanes(std::span<const Vector3, 8> corners) {
    enum { A, B, C, D, E, F, G, H };
    const auto plane = [&](int a, int b, int c) { return PlaneThrough(corners[a], corners[b], corners[c]); };
    // The near face is tiny, so each side takes two of its corners from the far one.
    const Plane back = plane(G, F, H);
    return {{Plane::Through(corners[A], -back.normal), back, plane(E, A, H), plane(F, G, B), plane(H, D, G),
             plane(E, F, A)}};
}

bool IsPointInsideFrustum(const Frustum& frustum, Vector3 point) {
    return std::ranges::all_of(frustum.planes,
                               [point](const Plane& plane) { return plane.SignedDistance(point) >= 0; });
}

Rect GetFittingDiagonal(std::span<const Vector2> points) {
    // Taking the minmax of an empty range is undefined.
    if (points.empty()) {
        return {};
    }
    const auto [left, right] = std::ranges::minmax(points, {}, &Vector2::x);
    const auto [bottom, top] = std::ranges::minmax(points, {}, &Vector2::y);
    return Rect::FromCorners({left.x, bottom.y}, {right.x, top.y});
}

void ProjectBoundsVerticesToScreen(const Bounds& bounds, std::vector<Vector2>& points) {
    const Camera& camera = *Cameras::EditorCamera->Camera;
    const Vector3 min = bounds.Min(), max = bounds.Max();
    // The bits of the number pick the side on x, y and z: corner 5 is max x, min y, max z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 point =
            camera.WorldToScreen({corner & 4 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 1 ? max.z : min.z});
        if (point.z > 0) {
            points.push_back(point.XY());
        }
    }
}

std::optional<Vector3> GetGroundIntersection(Vector2 screenPoint) {
    const Camera& camera = *Cameras::EditorCamera->Camera;
    const Ray ray = camera.ScreenRay(screenPoint);
    const auto distance = Plane{}.Raycast(ray);
    // Towards the horizon the hit runs off without bound, so one past the camera's far distance
    // counts as none.
    return distance && *distance <= camera.farDistance ? std::optional(ray.PointAt(*distance)) : std::nullopt;
}

}  // namespace tavrik::MultiSelectMathUtility
