/*
 * Moves a weapon and camera straight from mouse input. Update first eases position and field of
 * view toward the raised or resting values, then lets Fire add recoil and settle it. The resting
 * values come from OnWake, before anything here has moved them.
 */
#include "assets/weapons/view/first_person_weapon_controller.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(FirstPersonWeaponController);

void FirstPersonWeaponController::Describe(Fields<FirstPersonWeaponController>& fields) {
    using Self = FirstPersonWeaponController;
    fields.Add("automatic", &Self::automatic);
    fields.Required("weapon", &Self::weapon);
    fields.Add("targetPositionWeapon", &Self::targetPositionWeapon);
    fields.Add("targetFieldOfView", &Self::targetFieldOfView);
    fields.Add("scopeDampingWeapon", &Self::scopeDampingWeapon);
    fields.Add("scopeDampingCamera", &Self::scopeDampingCamera);
    fields.Add("cadence", &Self::cadence);
    fields.Add("recoilIntensity", &Self::recoilIntensity);
    fields.Add("inertia", &Self::inertia);
}

void FirstPersonWeaponController::OnWake() {
    camera = GetComponentInChildren<Camera>();
    defaultPositionWeapon = weapon->LocalPosition();
    defaultFieldOfView = camera->fieldOfView;
}

void FirstPersonWeaponController::Update() {
    Scope(Input::IsHeld(KeyCode::MouseRight));
    // Without automatic, fire is on just for the frame of the press, so holding the button gives a
    // single kick.
    Fire(automatic ? Input::IsHeld(KeyCode::MouseLeft) : Input::WasPressed(KeyCode::MouseLeft));
}

void FirstPersonWeaponController::Scope(bool on) {
    const float step = Clock::SmoothDeltaTime();
    weapon->SetLocalPosition(
        Lerp(weapon->LocalPosition(), on ? targetPositionWeapon : defaultPositionWeapon, scopeDampingWeapon * step));
    camera->fieldOfView =
        Lerp(camera->fieldOfView, on ? targetFieldOfView : defaultFieldOfView, scopeDampingCamera * step);
}

void FirstPersonWeaponController::Fire(bool on) {
    cadenceCounter = on ? cadenceCounter + Clock::DeltaTime() : 0;
    // The first frame of fire kicks at once; after that, holding the button kicks again when more
    // than cadence seconds have gone by.
    if (on && (!isShooting || cadenceCounter > cadence)) {
        targetRotationOffset -= recoilIntensity;
        cadenceCounter = 0;
    }
    isShooting = on;

    const float share = Clock::SmoothDeltaTime() * inertia;
    const auto pitch = [share](Transform& part, float degrees) {
        part.SetLocalRotation(Lerp(part.LocalRotation(), Quaternion::Euler(degrees, 0, 0), share));
    };
    // Both parts chase the offset before it decays, so a new kick acts at full size in its first
    // frame. With an inertia of 20 and a step of 0.02 seconds the share is 0.4: after one kick of
    // 10 the weapon heads for -10 degrees and the camera for -2, then the offset shrinks to -6.
    pitch(*weapon, targetRotationOffset);
    pitch(*camera->transform, targetRotationOffset / 5);
    targetRotationOffset = Lerp(targetRotationOffset, 0, share);
}

}  // namespace tavrik
