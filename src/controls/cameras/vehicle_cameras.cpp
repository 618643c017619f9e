/*
 * Places the rigs that follow aircraft, boats, cars and tanks. In the late frame a rig is moved
 * relative to its vehicle and then turned to look at it: aircraft and boat ease the position, the
 * car eases only its yaw, and the tank's rig orbits by the look input. All but the car then run
 * the base's late frame, so that the ground limit applies to the new place.
 */
#include "controls/cameras/vehicle_cameras.h"

#include <algorithm>

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "engine/math/scalar.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

namespace {

constexpr float CarCameraDistance = 14;
constexpr float CarCameraHeight = 7;
constexpr float SlowestReverse = 0.2f;
constexpr float SteeringLead = 3;
constexpr float CarTurnRate = 3;
constexpr float SpeedOfFullTurnRate = 40.f / 3;

/// Its forward axis, with most of a climb or dive taken out.
Vector3 CalmedHeading(const X_Asset& vehicle) {
    // A quarter of the vertical part remains, so a climb of 45 degrees counts as one of about 14.
    return (vehicle.transform->Forward() * Vector3{1, 0.25f, 1}).Normalized();
}

void StandBehind(Transform& rig, Vector3 target, float distance, float height) {
    // Reads the direction in which the rig looks now, so it has to come before LookAt changes
    // that.
    rig.SetPosition(target - rig.Forward().WithY(0) * distance + Vector3::Up * height);
    rig.LookAt(target);
}

}  // namespace

TAVRIK_REGISTER(PlayerCameraAircraft);
TAVRIK_REGISTER(PlayerCameraBoat);
TAVRIK_REGISTER(PlayerCameraCar);
TAVRIK_REGISTER(TankMainCamera);

void PlayerCameraAircraft::OnLateFrame() {
    Approach(ShareThisFrame(CAMERA_SPEED, Clock::FixedStep()));
    PlayerCamera::OnLateFrame();
}

void PlayerCameraAircraft::Approach(float share) {
    if (!HasBody()) {
        return;
    }
    const Vector3 target = BodyCenter() + Vector3::Up * asset->Anatomy->CachedAssetHeightExtends;
    const Vector3 goal = target - CalmedHeading(*asset) * CAMERA_DISTANCE + Vector3::Up * CAMERA_HEIGHT;
    // The whole rig moves, which leaves the camera's own place to the shake.
    transform->SetPosition(Lerp(transform->Position(), goal, share));
    transform->LookAt(target);
}

void PlayerCameraBoat::StartControls(X_Asset* newAsset) {
    PlayerCamera::StartControls(newAsset);
    StandBehind(*transform, BodyCenter(), CAMERA_DISTANCE, CAMERA_HEIGHT);
}

void PlayerCameraBoat::OnLateFrame() {
    if (!HasBody()) {
        return;
    }
    const Vector3 goal = BodyCenter() + CalmedHeading(*asset) * CAMERA_DISTANCE + Vector3::Up * CAMERA_HEIGHT;
    transform->SetPosition(Lerp(transform->Position(), goal, ShareThisFrame(CAMERA_SPEED)));
    transform->LookAt(BodyCenter());
    PlayerCamera::OnLateFrame();
}

void PlayerCameraCar::BindVehicle(X_Asset* vehicle) {
    asset = vehicle;
    // The drive is looked up among the children; without one OnLateFrame leaves the rig alone.
    carController = asset->GetComponentInChildren<ICarDrive>();
}

void PlayerCameraCar::StartControls(X_Asset* newAsset) {
    PlayerCamera::StartControls(newAsset);
    BindVehicle(newAsset);
    currentYAngle = asset->transform->EulerAngles().y;
    StandBehind(*transform, BodyCenter(), CarCameraDistance, CarCameraHeight);
}

float PlayerCameraCar::WantedYaw() const {
    const float yaw = asset->transform->EulerAngles().y;
    const float speed = carController->LinearSpeed();
    const float lead = carController->CurrentSteerAngle() * speed * SteeringLead;
    if (!carController->IsReversing()) {
        return yaw + lead;
    }
    // Reversing looks the other way, with the lead mirrored. At yaw 90, steer angle 0.5 and speed
    // 10 the lead is 15, which gives 105 forwards and 255 in reverse. Below SlowestReverse the
    // half turn is left out, so a car that barely rolls back does not swing the camera round.
    return (speed >= SlowestReverse ? yaw + 180 : yaw) - lead;
}

void PlayerCameraCar::OnLateFrame() {
    if (!HasBody() || !carController) {
        return;
    }
    // A standing car gives 0, so the camera does not turn around it. From a speed of about 13.3
    // on, the yaw eases at the full rate.
    const float eagerness = std::min(asset->Rigid->Velocity().Length() / SpeedOfFullTurnRate, 1.f);
    currentYAngle = LerpAngle(currentYAngle, WantedYaw(), eagerness * CarTurnRate * Clock::DeltaTime());
    const Vector3 behind = Quaternion::Euler(0, currentYAngle, 0) * Vector3::Back;
    transform->SetPosition(BodyCenter() + behind * CarCameraDistance + Vector3::Up * CarCameraHeight);
    transform->LookAt(BodyCenter());
}

void TankMainCamera::Describe(Fields<TankMainCamera>& fields) {
    fields.Add("orbitDistance", &TankMainCamera::orbitDistance);
    fields.Add("height", &TankMainCamera::height);
    fields.Add("lowestPitch", &TankMainCamera::lowestPitch);
    fields.Add("highestPitch", &TankMainCamera::highestPitch);
}

void TankMainCamera::SetTarget(SceneObject* tank) {
    currentTank = tank ? tank->transform : nullptr;
    Teleport();
}

void TankMainCamera::StartControls(X_Asset* newAsset) {
    PlayerCamera::StartControls(newAsset);
    SetTarget(newAsset ? newAsset->sceneObject : nullptr);
}

void TankMainCamera::Teleport() {
    if (currentTank) {
        yaw = currentTank->EulerAngles().y;
        Place();
    }
}

void TankMainCamera::OnLateFrame() {
    if (!currentTank) {
        return;
    }
    // Keeps yaw within one turn: 350 and a look of 20 give 10.
    yaw = std::fmod(yaw + lookX, 360.0f);
    // The fields must keep lowestPitch at or below highestPitch, as std::clamp is undefined
    // otherwise.
    pitch = std::clamp(pitch + lookY, lowestPitch, highestPitch);
    // The input is used up here, so that one movement does not turn the camera again in the next
    // frame.
    lookX = lookY = 0;
    Place();
    PlayerCamera::OnLateFrame();
}

void TankMainCamera::Place() {
    const Vector3 target = currentTank->Position() + Vector3::Up * height;
    const Quaternion turn = Quaternion::Euler(pitch, yaw, 0);
    transform->SetPosition(target - turn * Vector3::Forward * orbitDistance);
    transform->LookAt(target);
}

}  // namespace tavrik
