#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/math/geometry.h"

namespace tavrik {

class Camera;

/// Between rectangles on the screen and the world.
namespace MultiSelectMathUtility {

/// The part of the camera's view that lies under the rectangle with those two corners.
Frustum GetFrustumPlanesFromScreenPoints(const Camera& camera, Vector2 corner, Vector2 opposite);
/// The near face and then the far one, each anticlockwise from the bottom left.
Frustum GetFrustumPlanes(std::span<const Vector3, 8> corners);
/// A point on a plane is inside.
bool IsPointInsideFrustum(const Frustum& frustum, Vector3 point);

/// The rectangle around the points; an empty one at the origin for none.
Rect GetFittingDiagonal(std::span<const Vector2> points);
/// Appends the screen points of those corners that are in front of the editor's camera.
void ProjectBoundsVerticesToScreen(const Bounds& bounds, std::vector<Vector2>& points);
/// Where the editor's camera sees the plane y = 0 there. Nothing at the horizon or above it.
std::optional<Vector3> GetGroundIntersection(Vector2 screenPoint);

}  // namespace MultiSelectMathUtility

}  // namespace tavrik
