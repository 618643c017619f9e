/*
 * Copies a two-finger gesture's movement into the camera's touch controller. `OnEnable` subscribes
 * `OnTransformed` to the gesture and `OnDisable` removes it, so values flow only while the
 * component is enabled.
 */
#include "editor/selection/tavrik_touch_controller.h"

#include "controls/cameras/camera_touch_controller.h"
#include "engine/input/two_finger_gesture.h"
#include "engine/templates/fields.h"
#include "ui/game/gui.h"

namespace tavrik {

TAVRIK_REGISTER(TavrikTouchController);
TAVRIK_REGISTER(AssetTouchController);

void TavrikTouchController::Describe(Fields<TavrikTouchController>& fields) {
    fields.Required("cameraTouchController", &TavrikTouchController::cameraTouchController);
    fields.Required("ManipulationGesture", &TavrikTouchController::ManipulationGesture);
}

void TavrikTouchController::Initialization() {
    cameraTouchController->Initialization();
}

void TavrikTouchController::OnEnable() {
    ManipulationGesture->onChanged.Add(this, &TavrikTouchController::OnTransformed);
}

void TavrikTouchController::OnDisable() {
    if (ManipulationGesture) {
        ManipulationGesture->onChanged.RemoveAll(this);
    }
}

void TavrikTouchController::OnTransformed() {
    // In other modes the gesture is ignored and the camera values keep what they last held.
    if (Gui::IsBuildMode() || Gui::IsGameplayActive()) {
        const Vector2 moved = ManipulationGesture->DeltaPosition();
        cameraTouchController->moveValue = {moved.x, moved.y};
        // The gesture reports scale as a factor, the camera takes a signed amount: 1 gives 0, 1.25
        // gives 0.25.
        cameraTouchController->zoomValue = ManipulationGesture->DeltaScale() - 1;
        cameraTouchController->rotateValue = ManipulationGesture->DeltaRotation();
    }
}

}  // namespace tavrik
