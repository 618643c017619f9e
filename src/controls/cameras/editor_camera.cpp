/*
 * Restores the build camera's pose from a save, glides it to a given pose, and reports its
 * movement with a delay. SetupCamera and the tilt methods have two cases, as IsFlying decides
 * whether the tilt and zoom are on this object or on the transforms below it. Update compares the
 * pose with that of the frame before and starts a delayed event for each change, which a new
 * gesture drops.
 */
#include "controls/cameras/editor_camera.h"

#include "controls/cameras/camera_touch_controller.h"
#include "controls/controls.h"
#include "engine/animation/tween.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "savegames/records/save_game.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {

namespace {

constexpr float HookDelay = 1;
constexpr float SmallestNewGesture = 10;  ///< Pixels in a frame.

// Two fingers or a turning wheel count at once; a single finger only when it moves more than 10
// pixels in this frame, so a resting one does not.
bool IsGestureRunning() {
    const auto& touches = Input::Touches();
    return touches.size() > 1 || Input::WheelDelta() != Vector2::Zero ||
           (!touches.empty() && touches.front().delta.Length() > SmallestNewGesture);
}

}  // namespace

TAVRIK_REGISTER(EditorCamera);

void EditorCamera::Describe(Fields<EditorCamera>& fields) {
    fields.Required("cameraContainer", &EditorCamera::cameraContainer);
}

bool EditorCamera::IsFlying() {
    return Controls::UseDesktopControls() && !UiManager::Instance()->EditorCameraSettings.desktopOrbitCam;
}

void EditorCamera::SetupCamera(const SaveGame& saveGame) {
    Init();
    const Quaternion saved = saveGame.editorCameraRotation;
    transform->SetPosition(saveGame.editorCameraPosition);
    if (IsFlying()) {
        // A pose from a phone has its tilt on the container, so the present tilt stands in for that.
        const bool hasTilt = std::abs(DeltaAngle(0, saved.EulerAngles().x)) > 0.001f;
        transform->SetRotation(hasTilt ? saved : saved * Quaternion::Euler(transform->EulerAngles().x, 0, 0));
        // Flight has no zoom of its own, so the saved one becomes a move along the new view: -10
        // sets the camera 10 back. The rotation must be set before.
        transform->Move(transform->Forward() * saveGame.cameraLocalPosition.z);
        return;
    }
    Camera->transform->SetLocalPosition(saveGame.cameraLocalPosition);
    transform->SetEulerAngles({0, saved.EulerAngles().y, 0});
    // The zoom limits depend on the rig's height and the camera's slope, so they are worked out
    // after the pose is set.
    GetComponentInParent<CameraTouchController>()->SetupZoomMinMax();
}

float EditorCamera::GetCameraTilt() const {
    return cameraContainer->EulerAngles().x;
}

void EditorCamera::SetCameraTilt(float degrees) {
    if (!IsFlying()) {
        cameraContainer->SetLocalEulerAngles({degrees, 0, 0});
    }
}

void EditorCamera::SmoothGoTo(Vector3 position, Quaternion rotation, float seconds) {
    // Two glides at once would both set the pose in every frame.
    glide.Stop();
    glide = Tween(this, {.seconds = seconds, .ease = Ease::Linear},
                  [this, position, rotation, from = transform->Position(), turn = transform->Rotation()](float t) {
                      transform->SetPose(Lerp(from, position, t), Lerp(turn, rotation, t));
                  });
}

void EditorCamera::StartPlaymode() {
    savePositionBeforePlay = Camera->transform->Position();
    saveRotationBeforePlay = Camera->transform->Rotation();
}

void EditorCamera::Update() {
    if (IsGestureRunning()) {
        // Comes before the comparisons, so movement in this very frame still starts a new wait.
        // During a gesture each frame thus drops the wait of the one before.
        StopAllRoutines();
    }
    // Stores the new position and compares the old one with it; without listeners no wait is
    // started.
    if (std::exchange(checkScrollMovement, transform->Position()) != transform->Position() && !onScrolled.IsEmpty()) {
        StartRoutine(RaiseLater(&onScrolled));
    }
    if (std::exchange(checkRotationMovement, transform->Rotation()) != transform->Rotation() && !onRotated.IsEmpty()) {
        StartRoutine(RaiseLater(&onRotated));
    }
}

Task<> EditorCamera::RaiseLater(Event<>* hook) {
    co_await Seconds(HookDelay);
    (*hook)();
}

}  // namespace tavrik
