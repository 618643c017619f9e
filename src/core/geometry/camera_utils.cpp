/*
 * Projects world positions through a camera, either to test whether they are in view or to place
 * something at them on the screen. The overloads narrow down to one calculation each: those taking
 * a target or no camera settle the missing case, then call the one that projects.
 */
#include "core/geometry/camera_utils.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace tavrik {

bool CameraExtensions::IsInFieldOfView(const Camera& camera, Vector3 assetPosition) {
    return Angle(camera.transform->Forward(), assetPosition - camera.transform->Position()) > camera.fieldOfView;
}

bool Util::IsPointSeenByCamera(Vector3 point, const Camera& camera) {
    const Vector3 seen = camera.WorldToViewport(point);
    // Both axes run from 0 to 1 across the view. The depth z is tested too, because a point behind
    // the camera can still project into that square.
    return seen.x >= 0 && seen.x <= 1 && seen.y >= 0 && seen.y <= 1 && seen.z >= 0;
}

bool Util::IsPointSeenByCamera(Vector3 point) {
    const Ref<Camera> camera = Camera::Main();
    return camera && IsPointSeenByCamera(point, *camera);
}

Vector2 Core::GetScreenPosition(const Camera* camera, Vector3 targetPosition) {
    return camera ? camera->WorldToScreen(targetPosition).XY() : Vector2::Zero;
}

Vector2 Core::GetScreenPosition(const Camera* camera, const Transform* target) {
    return target ? GetScreenPosition(camera, target->Position()) : Vector2::Zero;
}

Vector2 Core::GetSafeScreenPosition(const Camera* camera, Vector3 targetPosition) {
    if (!camera) {
        return Vector2::Zero;
    }
    const Vector4 clip = camera->WorldToClip() * Vector4{targetPosition.x, targetPosition.y, targetPosition.z, 1};
    if (clip.w == 0) {
        return Vector2::Zero;
    }
    // A w below 1 is raised to 1, so x = 0.5 with w = 0.1 stays 0.5 instead of becoming 5, and a
    // negative w does not mirror the point.
    const Vector2 centred = Vector2{clip.x, clip.y} / std::max(clip.w, 1.f);
    // Maps -1..1 to 0..1 and then to pixels: 0 on a view 1920 wide gives 960.
    return (centred + Vector2::One) / 2 * camera->PixelRect().Size();
}

}  // namespace tavrik
