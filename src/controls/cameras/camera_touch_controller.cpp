/*
 * Turns touches, mouse and keys into movement of three nested transforms: editorCamera has the
 * place and yaw, tiltTransform the tilt, and mainCamera the zoom as its local z. Once
 * Initialization has run, Update takes one step a frame, by touch, orbit or flight, then pulls the
 * rig towards its bounds and clears the gesture fields. The steps share eased values for pan, zoom
 * and turn, which close in on the input by a share each frame. Touch and orbit first look for the
 * point in view, since its distance scales how far an input moves the camera; flight scales by
 * height and keeps everything on editorCamera.
 */
#include "controls/cameras/camera_touch_controller.h"

#include <algorithm>

#include "controls/cameras/editor_camera.h"
#include "controls/controls.h"
#include "core/config/edition.h"
#include "core/config/input_mapping.h"
#include "core/facades/tavrik_selection.h"
#include "core/messages/conditions.h"
#include "core/types/gui_state.h"
#include "engine/input/input.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/events/pointers.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {

namespace {

constexpr float MouseMoveMultiplier = 20;
constexpr float MinZoomTranslate = 0.001f;
constexpr float TargetFps = 60;  ///< The keys' speed is given for a frame at this rate.
// Lower and upper limit for DistanceFactor. With a reference distance of 50, a point 200 away
// gives 4, which is held to 3.
constexpr Vector2 TouchDistanceFactors{0.02f, 3};

// What the editor's own gestures take away from the camera.

bool IsDraggingLocked() {
    return TavrikSelection::IsDraggingLocked();
}

bool IsAssetUnderPointer() {
    return TavrikSelection::IsAssetUnderPointer();
}

bool IsPointerTakenByAsset() {
    return TavrikSelection::IsPointerTakenByAsset();
}

// True for a hit on a scroll view or on anything inside one, so that the wheel scrolls the list
// and leaves the camera alone.
bool IsMouseOverScrollView() {
    return std::ranges::any_of(Pointers::UiAt(Input::MousePosition()),
                               [](SceneObject* hit) { return hit->GetComponentInParent<ScrollView>().IsAlive(); });
}

bool MayMoveEditorCamera() {
    const GuiSubstate state = GuiPhase::SubState;
    return !IsDraggingLocked() && ConditionHandler::EditorCamera.IsAllowed() &&
           ConditionHandler::Controls.IsAllowed() && ConditionHandler::MoveMap.IsAllowed() &&
           (state == GuiSubstate::EditorActive || state == GuiSubstate::EditorPlay || state == GuiSubstate::PlayPlay ||
            state == GuiSubstate::EditorScreenshot);
}

// The share of the remaining way that a Lerp covers this frame: a rate of 10 in a frame of 0.02 s
// gives 0.2. The clamp makes a very long frame land on the target rather than beyond it.
float Damp(float rate) {
    return Clamp01(rate * Clock::SmoothDeltaTime());
}

Vector2 MouseAxes() {
    return {Input::Axis("Mouse X"), Input::Axis("Mouse Y")};
}

float MouseZoomMultiplier() {
    return TavrikProduct::IsStudio() ? 5 : 0.1f;
}

/// Zero unless the pan button drags the view.
Vector2 MousePan() {
    const bool pans = InputMapping::Current().cameraPan.Held() && !IsMouseOverScrollView() && !IsPointerTakenByAsset();
    // Negated, because the view is dragged: the camera goes left when the mouse goes right.
    return pans ? -MouseAxes() * MouseMoveMultiplier : Vector2::Zero;
}

bool MayUseWheel() {
    return !IsAssetUnderPointer() && !IsMouseOverScrollView();
}

bool IsMouseTurning() {
    return InputMapping::Current().cameraOrbit.Held() && !IsAssetUnderPointer();
}

}  // namespace

TAVRIK_REGISTER(CameraTouchController);

void CameraTouchController::Describe(Fields<CameraTouchController>& fields) {
    fields.Required("editorCamera", &CameraTouchController::editorCamera);
    fields.Required("tiltTransform", &CameraTouchController::tiltTransform);
    fields.Required("mainCamera", &CameraTouchController::mainCamera);
}

void CameraTouchController::Initialization() {
    // Later calls return here, so the start zoom is not applied over a view that has since moved.
    if (std::exchange(isInitialized, true)) {
        return;
    }
    settings = UiManager::Instance()->EditorCameraSettings;
    platformSettings = Controls::UseDesktopControls() ? settings.desktop : settings.mobile;
    mainCamera->SetLocalPosition({0, 0, platformSettings.startZoom});
    SetupZoomMinMax();
    if (EditorCamera::IsFlying()) {
        // Flight folds the rig into one transform. The zoom, turned by the tilt, becomes the
        // position: a zoom of -10 looking 30 degrees down is 5 up and 8.66 back. Both inner
        // transforms are read here and so may be reset only afterwards.
        editorCamera->SetLocalPosition(tiltTransform->LocalRotation() * mainCamera->LocalPosition());
        editorCamera->SetLocalRotation(tiltTransform->LocalRotation());
        mainCamera->SetLocalPose({}, {}, Vector3::One);
        tiltTransform->SetLocalPose({}, {}, Vector3::One);
    }
}

void CameraTouchController::SetupZoomMinMax() {
    // A level view meets neither height, and keeps the limits that it had.
    if (const float slope = mainCamera->Forward().y; slope < -0.001f) {
        const float height = editorCamera->Position().y;
        // Zooming by z changes the camera's height by z * slope, so each height limit is divided
        // by the slope. At height 10, with bounds 0 to 60 and a slope of -0.5, z may run from -100
        // to 20. The upper bound comes first because the negative slope makes it the smaller z.
        zoomMinMax = {(settings.verticalBounds.y - height) / slope, (settings.verticalBounds.x - height) / slope};
    }
}

void CameraTouchController::Update() {
    if (!isInitialized || !MayMoveEditorCamera()) {
        return;
    }
    if (!Controls::UseDesktopControls()) {
        TouchStep();
    } else if (settings.desktopOrbitCam) {
        OrbitStep();
    } else {
        FlightStep();
    }
    // Runs after the step, so it also corrects what this frame's input has just moved.
    KeepInBounds();
    // A gesture counts for one frame; whoever fills these fields must do so again for the next.
    moveValue = {};
    zoomValue = rotateValue = 0;
}

void CameraTouchController::TouchStep() {
    if (Input::Touches().empty()) {
        return;
    }
    const Touch& first = Input::Touches().front();
    if (first.phase == TouchPhase::Began) {
        // Remembered from the finger's first frame, so a drag that began on the interface does not
        // pan once it slides off.
        pointerStartedOverGround = !Pointers::IsOverUi(first.fingerId);
    }
    // A single finger writes its own movement here; with more fingers moveValue keeps what the
    // gesture put in it.
    if (Input::TouchCount() == 1 && pointerStartedOverGround && !TavrikSelection::IsTerrainControlled() &&
        !IsPointerTakenByAsset()) {
        moveValue = {first.delta.x, first.delta.y, 0};
    }
    const auto hit = Physics::Raycast({mainCamera->Position(), mainCamera->Forward()}, Infinity, LayerMask::All);
    // When the ray meets nothing, the rig's own position serves as the point in view.
    hitPoint = hit ? hit->point : editorCamera->Position();
    const float factor = DistanceFactor(TouchDistanceFactors);

    // The signs make the ground follow the finger, and the screen's y becomes the rig's forward
    // axis.
    Pan({-moveValue.x, 0, -moveValue.y}, factor);
    Zoom(factor * zoomValue);
    EaseTurnTowards(Quaternion::Euler(0, rotateValue, 0));
    editorCamera->Rotate(rotationSmoothed);
    Straighten();
}

void CameraTouchController::OrbitStep() {
    ProbeWidely();
    const float factor = DistanceFactor(settings.desktopZoomDistanceMultiplier);
    if (MayUseWheel()) {
        Zoom(factor * Input::Axis("Mouse Wheel") * MouseZoomMultiplier());
    }
    // DeltaAngle makes the tilt signed: 350 becomes -10, which the clamp below can compare with
    // its limits.
    float tilt = DeltaAngle(0, tiltTransform->LocalEulerAngles().x);
    if (IsMouseTurning()) {
        // One eased turn is split in two: its yaw goes to editorCamera, its pitch to the tilt, so
        // the rig itself stays level.
        EaseTurnTowards(MouseTurn());
        const Vector3 turn = rotationSmoothed.EulerAngles();
        editorCamera->Rotate(Quaternion::Euler(0, turn.y, 0));
        tilt += DeltaAngle(0, turn.x);
    }
    const Vector2 drag = MousePan();
    Pan(Vector3{drag.x, 0, drag.y} + KeyboardMove(), factor);
    tiltTransform->SetLocalEulerAngles(
        {Clamp(tilt, settings.rotateOrbitTiltMinMax.x, settings.rotateOrbitTiltMinMax.y), 0, 0});
    Straighten();
}

void CameraTouchController::FlightStep() {
    const float factor = Clamp(mainCamera->Position().y / platformSettings.referenceDistance,
                               settings.desktopZoomDistanceMultiplier.x, settings.desktopZoomDistanceMultiplier.y);
    // With the wheel still and no flight easing out, flying moves nothing whether or not the wheel may be used, so the
    // look for a scroll view under the pointer, a walk of every canvas's graphics, is left out then.
    const float wheel = Input::Axis("Mouse Wheel");
    if ((wheel != 0 || zoomValueSmoothed != 0) && MayUseWheel()) {
        Fly(factor * wheel * MouseZoomMultiplier());
    }
    Vector3 angles = editorCamera->EulerAngles();
    angles.x = DeltaAngle(0, angles.x);
    if (IsMouseTurning()) {
        EaseTurnTowards(MouseTurn());
        const Vector3 turn = rotationSmoothed.EulerAngles();
        angles += {DeltaAngle(0, turn.x), turn.y, 0};
    }
    // These limits count upwards as positive while the angle counts downwards, so they are negated
    // and swapped: -80 to 60 becomes -60 to 80.
    const Vector2 limits = settings.rotateFirstPersonTiltMinMax;
    editorCamera->SetEulerAngles({Clamp(angles.x, -limits.y, -limits.x), angles.y, 0});

    const Vector2 drag = MousePan();
    const float haste = InputMapping::Current().fastMove.Held() ? settings.fastMoveModifier : 1;
    Pan((Vector3{0, drag.y, 0} + KeyboardMove()) * haste, factor);
    // Sideways drag is eased apart from Pan and turned by the yaw alone, so the tilt has no part
    // in it.
    moveValueSmoothedWorld =
        Lerp(moveValueSmoothedWorld, Vector3::Right * drag.x * platformSettings.moveSensitivity * factor,
             Damp(platformSettings.moveDamping));
    editorCamera->Move(Quaternion::Euler(0, angles.y, 0) * moveValueSmoothedWorld);
}

void CameraTouchController::CameraControlsButtons(std::string_view action) {
    ProbeWidely();
    const float factor = DistanceFactor(TouchDistanceFactors);
    const Vector2 mouse = MouseAxes();
    if (action == "rotate") {
        EaseTurnTowards(Quaternion::Euler(0, mouse.x * settings.mouseRotateMultiplier, 0));
        editorCamera->Rotate(rotationSmoothed);
    } else if (action == "zoom") {
        Zoom(factor * MouseZoomMultiplier() * -mouse.y);
    }
    // Runs for every action; with another than "move" the input is zero, and an earlier pan eases
    // out.
    Pan(action == "move" ? Vector3{-mouse.x, 0, -mouse.y} * MouseMoveMultiplier : Vector3::Zero, factor);
    Straighten();
}

void CameraTouchController::KeepInBounds() {
    const float side = settings.horizontalBounds;
    const Vector3 position = editorCamera->Position();
    const Vector3 inside =
        Min(Max(position, {-side, settings.verticalBounds.x, -side}), {side, settings.verticalBounds.y, side});
    if (inside != position) {
        // A soft pull, not a stop: 10 units outside, with a speed of 5 and a frame of 0.02 s, the
        // rig comes back by 1 unit.
        editorCamera->SetPosition(Lerp(position, inside, settings.boundsCorrectionSpeed * Clock::DeltaTime()));
    }
}

// Makes input move the view further when it looks from afar. It reads hitPoint, so the callers
// look for that point first.
float CameraTouchController::DistanceFactor(Vector2 limits) const {
    return Clamp(Distance(mainCamera->Position(), hitPoint) / platformSettings.referenceDistance, limits.x, limits.y);
}

void CameraTouchController::ProbeWidely() {
    const auto sphere = Physics::Volume::Sphere(mainCamera->Position(), settings.horizontalBounds);
    // On a miss the last point stays, so looking at the sky does not make the speed jump.
    if (const auto hit = Physics::Cast(sphere, mainCamera->Forward())) {
        hitPoint = hit->point;
    }
}

// The eased value is a step for one frame, in the rig's own axes. Frame time enters only through
// the damping, so input must already be an amount per frame.
void CameraTouchController::Pan(Vector3 input, float factor) {
    moveValueSmoothedLocal = Lerp(moveValueSmoothedLocal, input * platformSettings.moveSensitivity * factor,
                                  Damp(platformSettings.moveDamping));
    editorCamera->Move(editorCamera->TransformDirection(moveValueSmoothedLocal));
}

void CameraTouchController::Zoom(float input) {
    zoomValueSmoothed =
        Lerp(zoomValueSmoothed, input * platformSettings.zoomSensitivity, Damp(platformSettings.zoomDamping));
    const float distance = Clamp(mainCamera->LocalPosition().z + zoomValueSmoothed, zoomMinMax.x, zoomMinMax.y);
    mainCamera->SetLocalPosition({0, 0, distance});
}

void CameraTouchController::Fly(float input) {
    zoomValueSmoothed =
        Lerp(zoomValueSmoothed, input * platformSettings.zoomSensitivity, Damp(platformSettings.zoomDamping));
    // Too small a step is not made, but the eased value is kept and goes on falling.
    if (std::abs(zoomValueSmoothed) < MinZoomTranslate) {
        return;
    }
    Vector3 step = editorCamera->Forward() * zoomValueSmoothed;
    const float height = editorCamera->Position().y;
    if (step.y != 0) {
        const float endHeight = Clamp(height + step.y, settings.verticalBounds.x, settings.verticalBounds.y);
        // Shortens the whole step, not just its height, so that the flight keeps its direction. At
        // height 95 under a limit of 100, a step that rises by 10 is halved. Beyond the limit, a
        // step further out becomes zero, while one back in stays whole.
        step *= Clamp01((endHeight - height) / step.y);
    }
    editorCamera->Move(step);
}

void CameraTouchController::EaseTurnTowards(Quaternion turn) {
    rotationSmoothed = Lerp(rotationSmoothed, turn, Damp(platformSettings.rotateDamping));
}

Quaternion CameraTouchController::MouseTurn() const {
    const Vector2 turn = MouseAxes() * settings.mouseRotateMultiplier;
    return Quaternion::Euler(settings.invertRotationTilt ? -turn.y : turn.y, turn.x, 0);
}

Vector3 CameraTouchController::KeyboardMove() const {
    // Keys pressed together with Control are no movement.
    if (KeyMapping::ControlHeld()) {
        return {};
    }
    // At 60 frames a second the last two factors make 1, at 30 they make 2, so the speed over time
    // stays the same.
    return InputMapping::Current().GetEditorMovement() * settings.keyboardMoveSensitivity * TargetFps *
           Clock::SmoothDeltaTime();
}

// Leaves the rig only its yaw and zoom, with the tilt's angle untouched. FlightStep does without
// it, as there the tilt is on editorCamera and would be lost.
void CameraTouchController::Straighten() {
    mainCamera->SetLocalPosition({0, 0, mainCamera->LocalPosition().z});
    tiltTransform->SetLocalPosition({});
    editorCamera->SetEulerAngles({0, editorCamera->EulerAngles().y, 0});
}

}  // namespace tavrik
