#pragma once

#include "engine/math/vector.h"

namespace tavrik {

class Camera;
class Transform;

namespace CameraExtensions {
/// Despite its name, true when the point is further off the camera's axis than its whole field of view.
bool IsInFieldOfView(const Camera& camera, Vector3 assetPosition);
}  // namespace CameraExtensions

namespace Util {
/// The border of the view counts.
bool IsPointSeenByCamera(Vector3 point, const Camera& camera);
/// By the camera that shows the game; false without one.
bool IsPointSeenByCamera(Vector3 point);
}  // namespace Util

/// In pixels; the origin when the camera or the target is missing.
namespace Core {
Vector2 GetScreenPosition(const Camera* camera, Vector3 targetPosition);
Vector2 GetScreenPosition(const Camera* camera, const Transform* target);
/// A point very near the camera, or behind it, is not thrown far off the screen.
Vector2 GetSafeScreenPosition(const Camera* camera, Vector3 targetPosition);
}  // namespace Core

}  // namespace tavrik
