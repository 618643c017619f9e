/*
 * Turns a camera's fields and its object's transform into matrices and point conversions, and
 * starts its drawing into a texture. Enabled cameras enter themselves in one shared list, which
 * All and Main read. Conversions meet in the viewport's 0..1 space: PixelRect ties it to pixels,
 * and HalfViewAt ties it to world units at a distance. Render needs a target; RenderInto lends one
 * for the length of the call, and TakePicture reads back what was drawn.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/io/picture.h"
#include "engine/object/immortal.h"
#include "engine/object/scope_exit.h"
#include "engine/platform/screen.h"
#include "engine/render/draw_context.h"
#include "engine/render/passes/frame.h"
#include "engine/render/texture.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(Camera);

void Camera::Describe(Fields<Camera>& fields) {
    fields.Add("fieldOfView", &Camera::fieldOfView);
    fields.Add("orthographic", &Camera::orthographic);
    fields.Add("orthographicSize", &Camera::orthographicSize);
    fields.Add("nearDistance", &Camera::nearDistance);
    fields.Add("farDistance", &Camera::farDistance);
    fields.Add("layers", &Camera::layers);
    fields.Add("clear", &Camera::clear);
    fields.Add("background", &Camera::background);
    fields.Add("order", &Camera::order);
    fields.Add("viewport", &Camera::viewport);
    fields.Add("showsShadows", &Camera::showsShadows);
    fields.Add("showsFog", &Camera::showsFog);
}

std::vector<Camera*> Camera::All() {
    // Sorting a copy leaves the shared list in the order of enabling. The instance id settles
    // equal orders, so those cameras keep their sequence from frame to frame.
    std::vector<Camera*> cameras = Immortal<std::vector<Camera*>>();
    std::ranges::sort(cameras, {}, [](const Camera* camera) { return std::pair(camera->order, camera->InstanceId()); });
    return cameras;
}

Ref<Camera> Camera::Main() {
    Camera* first = nullptr;
    for (Camera* camera : Immortal<std::vector<Camera*>>()) {
        if (camera->sceneObject->tag == "MainCamera") {
            return camera;
        }
        // Only this fallback passes over cameras with a target; a tagged one is returned above
        // either way. On equal orders the one enabled earlier stays.
        first = !camera->target && (!first || camera->order < first->order) ? camera : first;
    }
    return first;
}

void Camera::OnEnable() {
    Immortal<std::vector<Camera*>>().push_back(this);
}

void Camera::OnDisable() {
    // The list holds raw pointers, so a camera has to leave it here. Erasing keeps the others in
    // order, on which Main's choice between equals rests.
    std::erase(Immortal<std::vector<Camera*>>(), this);
}

Rect Camera::PixelRect() const {
    const Vector2 size = target && !targetStandsForScreen ? target->Size() : Screen::Size();
    // A viewport from (0.5, 0) to (1, 1) on an 800 by 600 target gives the right half: 400 by 600
    // pixels, starting at x 400.
    return Rect::FromCorners(viewport.Min() * size, viewport.Max() * size);
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.IsEmpty() ? 1 : pixels.width / pixels.height;
}

Vector2 Camera::HalfViewAt(float distance) const {
    // At 60 degrees and distance 10, half the height is 10 * tan(30°), about 5.77. An orthographic
    // view is the same size at every distance.
    const float height = orthographic ? orthographicSize : distance * std::tan(fieldOfView * DegreesToRadians / 2);
    return {height * Aspect(), height};
}

Matrix4 Camera::WorldToView() const {
    const Quaternion inverse = transform->Rotation().Inverse();
    // Undoes "rotate, then move": the negated position must itself be turned by the inverse
    // rotation. The scale of one keeps the object's own scale out of the view.
    return Matrix4::Compose(inverse * -transform->Position(), inverse, Vector3::One);
}

Matrix4 Camera::Projection(float aspect) const {
    const float halfWidth = orthographicSize * aspect;
    return orthographic ? Matrix4::Orthographic(-halfWidth, halfWidth, -orthographicSize, orthographicSize,
                                                nearDistance, farDistance)
                        : Matrix4::Perspective(fieldOfView, aspect, nearDistance, farDistance);
}

Vector3 Camera::WorldToViewport(Vector3 point) const {
    const Vector3 seen = transform->InverseTransformDirection(point - transform->Position());
    const Vector2 half = HalfViewAt(seen.z);
    // In perspective the view shrinks to nothing at the camera's own plane, where the division has
    // no answer. Behind it the halves turn negative and mirror the point, so callers should look
    // at the sign of z.
    return half.y == 0 ? Vector3{0, 0, seen.z}
                       : Vector3{seen.x / half.x / 2 + 0.5f, seen.y / half.y / 2 + 0.5f, seen.z};
}

Vector3 Camera::WorldToScreen(Vector3 point) const {
    const Vector3 seen = WorldToViewport(point);
    const Vector2 pixel = ViewportToScreen(seen.XY());
    return {pixel.x, pixel.y, seen.z};
}

Vector3 Camera::ViewportToWorld(Vector3 point) const {
    const Vector2 across = (point.XY() * 2 - Vector2::One) * HalfViewAt(point.z);
    return transform->Position() + transform->TransformDirection({across.x, across.y, point.z});
}

Vector3 Camera::ScreenToWorld(Vector3 point) const {
    const Vector2 seen = ScreenToViewport(point.XY());
    return ViewportToWorld({seen.x, seen.y, point.z});
}

Vector2 Camera::ScreenToViewport(Vector2 point) const {
    const Rect pixels = PixelRect();
    return pixels.IsEmpty() ? Vector2::Zero : (point - pixels.Min()) * Vector2{1 / pixels.width, 1 / pixels.height};
}

Vector2 Camera::ViewportToScreen(Vector2 point) const {
    const Rect pixels = PixelRect();
    return pixels.Min() + point * pixels.Size();
}

Ray Camera::ViewportRay(Vector2 point) const {
    // The slope is the sideways shift for each unit forward. Orthographic rays run parallel, so
    // theirs is zero and only their origins differ.
    const Vector2 slope = orthographic ? Vector2::Zero : (point * 2 - Vector2::One) * HalfViewAt(1);
    return {ViewportToWorld({point.x, point.y, nearDistance}),
            transform->TransformDirection(Vector3{slope.x, slope.y, 1}.Normalized())};
}

void Camera::Render() {
    if (!target) {
        throw std::logic_error("a camera without a target is drawn only with the frame");
    }
    DrawCameraIntoTarget(*this, *target, DrawPurpose::Picture);
}

void Camera::RenderInto(const std::shared_ptr<Texture>& into) {
    if ((clear != CameraClear::Sky && clear != CameraClear::Color) || viewport != Rect{0, 0, 1, 1}) {
        // What it leaves undrawn is clear, as in a target of its own, not the target's picture before.
        DrawContext(*into).Clear(Color::Clear);
    }
    // The swap happens while the guard is being built, so Render already sees the new target. The
    // guard puts the old one back even when drawing throws.
    const ScopeExit restore{[this, kept = std::exchange(target, into)] { target = kept; }};
    Render();
}

Picture Camera::TakePicture(int width, int height) {
    const std::shared_ptr<Texture> into = PictureTarget(width, height);
    RenderInto(into);
    return into->ToPicture();
}

void Camera::Frame(const Bounds& bounds, float margin) {
    constexpr float SmallestRadius = 0.01f;
    const float radius = std::max(bounds.extents.Length(), SmallestRadius);
    // Starts from almost nothing, so that the loop measures this box and not the size left from
    // before.
    orthographicSize = orthographic ? SmallestRadius : orthographicSize;
    float distance = orthographic ? radius * 2 : SmallestRadius;
    for (int index = 0; index < 8; ++index) {
        const Vector3 side{index & 1 ? 1.f : -1.f, index & 2 ? 1.f : -1.f, index & 4 ? 1.f : -1.f};
        const Vector3 corner = transform->InverseTransformDirection(bounds.extents * side);
        const float halfHeight = std::max(std::abs(corner.x) / Aspect(), std::abs(corner.y)) * margin;
        if (orthographic) {
            orthographicSize = std::max(orthographicSize, halfHeight);
        } else {
            // A corner lies at depth distance + corner.z, where the view must reach halfHeight. At
            // 60 degrees, a halfHeight of 1.1 with corner.z of -1 needs 1.1 / 0.577 + 1, about
            // 2.9.
            distance = std::max(distance, halfHeight / HalfViewAt(1).y - corner.z);
        }
    }
    transform->SetPosition(bounds.center - transform->Forward() * distance);
    // The planes only ever widen: a distance of 2 pulls a near plane of 0.3 in to 0.1, and the far
    // plane moves out past the back of the box.
    nearDistance = std::min(nearDistance, distance / 20);
    farDistance = std::max(farDistance, distance + radius * 2);
}

}  // namespace tavrik
