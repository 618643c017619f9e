/*
 * Turns a tank's gun and barrel towards a target point and fires the selected shell. SetTarget
 * stores the point, and UpdateMe moves the parts towards it in each frame while canControl is set.
 * The loading time grows in each frame and Fire sets it back to 0 without consulting it. The kinds
 * of shell come from the settings shared by all tanks; an object holds just its index into them.
 */
#include "assets/vehicles/tank_gun_controller.h"

#include <algorithm>
#include <cmath>

#include "assets/model/x_asset.h"
#include "assets/vehicles/tank_controller.h"
#include "core/facades/tavrik_audio.h"
#include "engine/audio/sound_source.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(TankGunCamera);
TAVRIK_REGISTER(TankGunController);

void TankGunController::Describe(Fields<TankGunController>& fields) {
    fields.Add("gun", &TankGunController::gun);
    fields.Add("barrel", &TankGunController::barrel);
    fields.Add("cannon", &TankGunController::cannon);
    fields.Add("gunCamera", &TankGunController::gunCamera);
    fields.Add("turnSpeed", &TankGunController::turnSpeed);
    fields.Add("tiltSpeed", &TankGunController::tiltSpeed);
    fields.Add("lowestTilt", &TankGunController::lowestTilt);
    fields.Add("highestTilt", &TankGunController::highestTilt);
    fields.Add("canControl", &TankGunController::canControl);
}

void TankGunController::Init() {
    if (IsInit) {
        return;
    }
    X_Power::Init();
    tankBody = Asset ? Asset->GetComponent<PhysicsBody>() : nullptr;
    // The cannon has to hang below the barrel to tilt along with it.
    if (cannon && barrel && cannon->Parent() != barrel) {
        cannon->SetParent(barrel);
    }
    if (!gunCamera) {
        gunCamera = Asset ? Asset->GetComponentInChildren<TankGunCamera>(Include::Inactive) : nullptr;
    }
}

const TankAmmunition& TankGunController::SelectedAmmunition() const {
    const std::vector<TankAmmunition>& kinds = TankAmmunitionSettings::Get().ammunitions;
    // The clamp keeps an index from outside the list usable: with three kinds, 5 picks the last.
    // It needs a list that is not empty, which TankAmmunitionSettings::Get provides.
    return kinds[static_cast<std::size_t>(std::clamp(selectedAmmunation, 0, static_cast<int>(kinds.size()) - 1))];
}

float TankGunController::reloadTime() const {
    return SelectedAmmunition().reloadTime;
}

void TankGunController::Fire() {
    if (tankBody && gun && !tankBody->IsKinematic()) {
        // The recoil runs against the gun's forward axis and not the barrel's, so the barrel's
        // tilt does not change its direction.
        tankBody->AddForce(-gun->Forward() * Recoil, ForceKind::Impulse);
    }
    Transform* from = gun ? gun.Get() : transform;
    if (const Ref<SoundSource> sound = TavrikAudio::Play3DClip(
            SelectedAmmunition().fireSoundClip, from->Position(),
            {.force = true, .minDistance = 30.0f, .maxDistance = 500.0f, .volumeOverride = 1.0f})) {
        sound->sceneObject->name = "FireSound";
        sound->transform->SetParent(from);
        fireSoundSource = sound;
    }
    loadingTime = 0;
}

void TankGunController::ChangeAmmunation() {
    const int count = static_cast<int>(TankAmmunitionSettings::Get().ammunitions.size());
    // Wraps round: with three kinds, index 2 is followed by 0.
    selectedAmmunation = count ? (selectedAmmunation + 1) % count : 0;
}

// The point is kept, so the gun goes on correcting towards it while the tank moves, without
// further calls.
void TankGunController::SetTarget(Vector3 target) {
    locatedTargetPosition = target;
    hasTarget = true;
}

void TankGunController::UpdateMe() {
    loadingTime += Clock::DeltaTime();
    if (canControl && hasTarget) {
        Aim(Clock::DeltaTime());
    }
}

void TankGunController::Aim(float seconds) {
    if (gun && gun->Parent()) {
        // Working in the parent's space takes the hull's own heading and slope out of the angle.
        const Vector3 local = gun->Parent()->InverseTransformPoint(locatedTargetPosition) - gun->LocalPosition();
        // A target exactly above or below the pivot has no heading, so the gun keeps the one it
        // has.
        if (local.x != 0 || local.z != 0) {
            const Vector3 angles = gun->LocalEulerAngles();
            const float yaw = std::atan2(local.x, local.z) * RadiansToDegrees;
            gun->SetLocalEulerAngles({0, MoveTowardsAngle(angles.y, yaw, turnSpeed * seconds), 0});
        }
    }
    if (barrel && barrel->Parent()) {
        const Vector3 local = barrel->Parent()->InverseTransformPoint(locatedTargetPosition) - barrel->LocalPosition();
        // The distance across is never negative, so the angle stays between -90 and 90 even for a
        // target behind the barrel.
        const float across = std::sqrt(local.x * local.x + local.z * local.z);
        // A positive turn about x points the barrel down.
        const float tilt = -std::clamp(std::atan2(local.y, across) * RadiansToDegrees, lowestTilt, highestTilt);
        const float now = barrel->LocalEulerAngles().x;
        barrel->SetLocalEulerAngles({MoveTowardsAngle(now, tilt, tiltSpeed * seconds), 0, 0});
    }
}

}  // namespace tavrik
