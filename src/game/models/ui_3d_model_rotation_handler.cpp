/*
 * Turns drags on a UI image into turns of the pivot that carries the shown model. The input
 * component filters each drag by axis and passes it to the one handler that the view manager
 * holds. The handler turns the pivot at once during a drag. After the release its `Update` carries
 * the turn on, slows it and falls back to automatic turning, if that is on. The last speed and the
 * flags for turning and for a finger on the image link these steps.
 */
#include "game/models/ui_3d_model_rotation_handler.h"

#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "game/models/ui_3d_model_render_view_manager.h"
#include "game/models/ui_3d_render_config.h"

namespace tavrik {

namespace {

Ui3DModelRotationHandler& StageRotation() {
    return Ui3DModelRenderViewManager::Instance()->RotationHandler();
}

}  // namespace

TAVRIK_REGISTER(Ui3DModelRotationHandler);
TAVRIK_REGISTER(Ui3DRenderPlayerInput);

void Ui3DModelRotationHandler::Describe(Fields<Ui3DModelRotationHandler>& fields) {
    fields.Required("rotator", &Ui3DModelRotationHandler::rotator);
    fields.Required("ui3DRenderConfig", &Ui3DModelRotationHandler::ui3DRenderConfig);
}

// Speed is cleared with the pose, or the rest of a flick would turn the next model away from its
// starting pose.
void Ui3DModelRotationHandler::Reset() {
    rotator->SetRotation({});
    currentRotationVelocity = {};
}

// Holds the model still: `Update` restores automatic turning only while no finger is down.
void Ui3DModelRotationHandler::SetPointerDownRotation() {
    isRotating = false;
    isFingerDown = true;
}

void Ui3DModelRotationHandler::RotateObject(Vector2 drag) {
    isRotating = false;
    // With a factor of 50, a drag of 20 pixels turns the model 20 * 0.5 = 10 degrees.
    currentRotationVelocity = drag * (ui3DRenderConfig->rotationSpeedFactorCfg / 100);
    Turn(currentRotationVelocity);
}

void Ui3DModelRotationHandler::RotateInertia(Vector2 velocity) {
    if (velocity != Vector2::Zero) {
        currentRotationVelocity = velocity;
    }
    // Automatic turning follows the flick: at x = -4 the sign is 1, and `Update` subtracts a
    // little more from x.
    flickSign = currentRotationVelocity.x <= 0 ? 1 : -1;
    isRotating = true;
    isFingerDown = false;
}

void Ui3DModelRotationHandler::Update() {
    constexpr float RestingSpeed = 0.1f;
    if (currentRotationVelocity.Length() >= RestingSpeed) {
        // Slows by frame and not by time: at a resistance of 0.1, a speed of 10 becomes 9, then
        // 8.1.
        currentRotationVelocity = currentRotationVelocity * (1 - ui3DRenderConfig->rotationResistance);
    } else if (!isFingerDown) {
        isRotating = isAutoRotating;
    }
    if (isRotating) {
        Turn(currentRotationVelocity -
             Vector2{ui3DRenderConfig->autoRotationSpeed * flickSign * Clock::DeltaTime(), 0});
    }
}

void Ui3DModelRotationHandler::Turn(Vector2 degrees) {
    rotator->RotateAround(rotator->Position(), Vector3::Forward, -degrees.y);
    rotator->Rotate(Quaternion::Euler(Vector3{0, -degrees.x, 0}));
}

void Ui3DRenderPlayerInput::Describe(Fields<Ui3DRenderPlayerInput>& fields) {
    fields.Requires<Image>();
    fields.Add("rotateX", &Ui3DRenderPlayerInput::rotateX);
    fields.Add("rotateY", &Ui3DRenderPlayerInput::rotateY);
}

void Ui3DRenderPlayerInput::LateUpdate() {
    GetComponent<Image>()->sprite = Ui3DModelRenderViewManager::ShownPicture();
}

void Ui3DRenderPlayerInput::OnPointerDown(PointerEvent&) {
    StageRotation().SetPointerDownRotation();
}

void Ui3DRenderPlayerInput::OnPointerUp(PointerEvent&) {
    StageRotation().ReleasePointer();
}

void Ui3DRenderPlayerInput::OnDrag(PointerEvent& event) {
    StageRotation().RotateObject(Movement(event));
}

void Ui3DRenderPlayerInput::OnEndDrag(PointerEvent& event) {
    StageRotation().RotateInertia(Movement(event));
}

// By default a movement of (0, 5) becomes (0, 0), so at the end of a drag `RotateInertia` keeps
// the last drag's speed.
Vector2 Ui3DRenderPlayerInput::Movement(const PointerEvent& event) const {
    return {rotateX ? event.delta.x : 0, rotateY ? event.delta.y : 0};
}

}  // namespace tavrik
