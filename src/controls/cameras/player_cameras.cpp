/*
 * Moves the bird's-eye, first-person and third-person rigs that follow the played asset.
 * StartControls takes the asset and puts the rig in place at once; from then on OnLateFrame
 * follows it, while Swipe changes the angles. The bird's-eye and third-person rigs put a pivot at
 * the body and hold the camera away from it on LocalContainer, at a distance that a sphere cast
 * against the ground may shorten. Their Refresh has to run before Teleport, since it works out the
 * distances by which the container is placed.
 */
#include "controls/cameras/player_cameras.h"

#include <algorithm>
#include <cmath>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_first_person.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/vehicles/x_mount.h"
#include "assets/weapons/x_weapon.h"
#include "controls/controls.h"
#include "controls/schemes/controls_interface.h"
#include "controls/schemes/gameplay_controls.h"
#include "core/facades/tavrik_layers.h"
#include "core/types/gui_state.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

namespace {

constexpr float BirdviewFollowRate = 2;
constexpr float BirdviewTurnRate = 5;
constexpr float BirdviewBackOffPerSpeed = 0.6f;
constexpr float BirdviewMaxTilt = 30;
constexpr float BirdviewLevellingSpeed = 27;

constexpr float FirstPersonStepBack = 4;

constexpr float PivotFollowRate = 6;
/// While the camera is pulled in, the pivot rises in each fixed step by this share of that way.
constexpr float PivotLiftPerStep = 1.f / 45;
/// The shape of the screen for which the shoulder view is laid out.
constexpr float ShoulderViewAspect = 16.f / 9;

/// For an easing that goes `rate` times the step's length of the way in every fixed step.
float ShareAtRate(float rate) {
    // Works out the share for one fixed step and rescales it to the frame. With a step of 0.02 s,
    // a rate of 5 gives 0.1 per step, and a frame of 0.04 s then goes 0.19 of the way.
    return ShareThisFrame(rate * Clock::FixedStep(), Clock::FixedStep());
}

std::optional<CastHit> CastAtGround(X_Asset& asset, Vector3 from, Vector3 direction, float length) {
    const auto sphere = Physics::Volume::Sphere(from, asset.Anatomy->GetCachedMaxWidthBounds());
    return Physics::Cast(sphere, direction, length, TavrikLayers::GroundLayerMask());
}

bool IsPlayerViewLive() {
    return GuiPhase::IsGameplayActive() || GuiPhase::SubState == GuiSubstate::EditorScreenshot;
}

}  // namespace

TAVRIK_REGISTER(PlayerCameraBirdview);
TAVRIK_REGISTER(PlayerCameraFirstperson);
TAVRIK_REGISTER(PlayerCameraThirdperson);

void PlayerCameraBirdview::Describe(Fields<PlayerCameraBirdview>& fields) {
    fields.Add("cameraHeight", &PlayerCameraBirdview::cameraHeight);
}

void PlayerCameraBirdview::Init() {
    // The guard has to enclose all of it: Turn later writes to the same transform, so a second run
    // would take a turned rotation for the initial one.
    if (!IsInit) {
        TavrikCamera::Init();
        camContainerParent = LocalContainer->Parent();
        initialRotation = camContainerParent->Rotation();
    }
}

void PlayerCameraBirdview::StartControls(X_Asset* newAsset) {
    PlayerCamera::StartControls(newAsset);
    Refresh();
    speedOffset = updownTilt = 0;
    Teleport();
    Turn();
}

void PlayerCameraBirdview::Refresh() {
    if (HasBody()) {
        camCollisionDistance = asset->Anatomy->GetMaxExtents() + cameraHeight;
        offset = -camCollisionDistance;
    }
}

void PlayerCameraBirdview::Teleport() {
    if (HasBody()) {
        transform->SetPosition(BodyCenter());
        // Without this the first Follow would count the jump from the last known place as speed.
        oldAssetPosition = BodyCenter().XY();
        PlaceContainer();
    }
}

void PlayerCameraBirdview::OnLateFrame() {
    // Follow divides by the frame's time, so a frame of no length has to stop here.
    if (!HasBody() || Clock::DeltaTime() <= 0) {
        return;
    }
    if (!asset->IsDead()) {
        Follow();
    }
    Turn();
    // The base may run the ground cast, which sets camCollisionDistance, so the container is
    // placed after it.
    PlayerCamera::OnLateFrame();
    PlaceContainer();
}

void PlayerCameraBirdview::Follow() {
    const Vector3 body = BodyCenter();
    const float speed = Distance(std::exchange(oldAssetPosition, body.XY()), body.XY()) / Clock::DeltaTime();
    const float share = ShareAtRate(BirdviewFollowRate);
    speedOffset = Lerp(speedOffset, -speed * BirdviewBackOffPerSpeed, share);
    transform->SetPosition(Lerp(transform->Position(), body, share));
}

void PlayerCameraBirdview::PlaceContainer() {
    // Both values are negative, so the maximum is the one nearer the body: with offset -12,
    // speedOffset -3 and the ground hit at 9, the container goes to -9.
    LocalContainer->SetLocalPosition({0, 0, std::max(offset + speedOffset, -camCollisionDistance)});
}

void PlayerCameraBirdview::Turn() {
    const float share = ShareAtRate(BirdviewTurnRate);
    lerpedRotationAngle = Lerp(lerpedRotationAngle, rotationAngle, share);
    updownTilt = Lerp(updownTilt, desiredUpdownTilt, share);
    camContainerParent->SetRotation(Quaternion::Euler(0, lerpedRotationAngle, 0) * initialRotation *
                                    Quaternion::Euler(-updownTilt, 0, 0));
}

void PlayerCameraBirdview::CamGroundCollision() {
    const float length = -(offset + speedOffset);
    const auto hit = CastAtGround(*asset, transform->Position(), -camContainerParent->Forward(), length);
    camCollisionDistance = hit ? hit->distance : length;
}

void PlayerCameraBirdview::Swipe(float x, float y) {
    rotationAngle += x;
    // Both angles drop the same full turn, which keeps the way still to go. A goal of 365 with the
    // eased angle at 350 becomes 5 and -10, still 15 apart; wrapping only the goal would send the
    // camera back around.
    if (std::abs(rotationAngle) >= 360) {
        const float fullTurn = 360 * Sign(rotationAngle);
        rotationAngle -= fullTurn;
        lerpedRotationAngle -= fullTurn;
    }
    const float change = ControlsInterface::IsSwiping() ? y : -BirdviewLevellingSpeed * Clock::DeltaTime();
    desiredUpdownTilt = Clamp(desiredUpdownTilt + change, 0, BirdviewMaxTilt);
}

void PlayerCameraFirstperson::StartControls(X_Asset* newAsset) {
    PlayerCamera::StartControls(newAsset);
    OnLateFrame();
}

void PlayerCameraFirstperson::OnLateFrame() {
    const Ref<X_FirstPerson> eyes = asset && asset->FactionAsset ? asset->FactionAsset->FirstPerson : nullptr;
    if (!eyes) {
        return;
    }
    // Roll is dropped, so the horizon stays level when the eyes lean.
    const Quaternion view = Quaternion::Euler(eyes->transform->EulerAngles().WithZ(0));
    const float stepBack = eyes->IsFirstPerson && !asset->IsDead() ? 0 : FirstPersonStepBack;
    transform->SetPose(eyes->transform->Position() + view * Vector3::Back * stepBack, view);
}

void PlayerCameraFirstperson::Swipe(float x, float y) {
    if (asset && asset->FactionAsset && asset->FactionAsset->FirstPerson) {
        asset->FactionAsset->FirstPerson->Swipe({x, y});
        OnLateFrame();
    }
}

void PlayerCameraThirdperson::Describe(Fields<PlayerCameraThirdperson>& fields) {
    fields.Add("startTilt", &PlayerCameraThirdperson::startTilt);
}

void PlayerCameraThirdperson::OnEnable() {
    // Not in StartControls, as the rig also comes back from the kill cam without that.
    if (Controls::GameplayControls) {
        // Removes the handlers of an earlier enabling first, so that none is added twice; it also
        // clears the damping.
        EndControls();
        Controls::GameplayControls->OnStartSwipe.Add(this, &PlayerCameraThirdperson::OnStartSwipe);
        Controls::GameplayControls->OnEndSwipe.Add(this, &PlayerCameraThirdperson::OnEndSwipe);
    }
}

void PlayerCameraThirdperson::EndControls() {
    if (Controls::GameplayControls) {
        Controls::GameplayControls->OnStartSwipe.RemoveAll(this);
        Controls::GameplayControls->OnEndSwipe.RemoveAll(this);
    }
    OnEndSwipe();
}

void PlayerCameraThirdperson::OnEndSwipe() {
    currentDamping = 0;
    haltAutomaticSwipe = false;
}

void PlayerCameraThirdperson::StartControls(X_Asset* newAsset) {
    PlayerCamera::StartControls(newAsset);
    // Refresh sets isShootWeapon and localPosition, which the next lines read. Starting at the
    // full distance also makes PivotLift zero, so Teleport puts the pivot exactly at the body.
    Refresh();
    asset->Transform->Erect();
    transform->SetRotation(asset->transform->Rotation() * Quaternion::Euler(isShootWeapon ? 0 : -startTilt, 0, 0));
    maxCamDistanceInCollision = localPosition.z;
    Teleport();
}

void PlayerCameraThirdperson::Refresh() {
    CheckPosRelativeToPlayer(asset && asset->Attack ? asset->Attack->CurrentWeapon : nullptr);
}

void PlayerCameraThirdperson::CheckPosRelativeToPlayer(X_Weapon* weapon) {
    if (!HasBody()) {
        return;
    }
    const X_Asset* rider = asset->IsMounted() ? asset->GetMounted->MountedByAsset.Get() : nullptr;
    const float riderHeight = rider && rider->Anatomy ? 2 * rider->Anatomy->CachedAssetHeightExtends : 0;
    const float height = 2 * asset->Anatomy->CachedAssetHeightExtends + riderHeight;
    isShootWeapon = weapon && weapon->Shoot;
    // The z is positive because the rig's forward axis points behind the character. With half a
    // height of 1 and half a width of 0.5, the shoulder view stands at (-1.05, 0.8, 3.24) and the
    // other at (0, 1, 5.4).
    localPosition = isShootWeapon ? Vector3{-2.1f * asset->Anatomy->GetMaxWidthExtents(), 0.4f * height, 1.62f * height}
                                  : Vector3{0, 0.5f * height, 2.7f * height};
    if (asset->CharacterAsset && asset->CharacterAsset->CameraSettings.ThirdPerson.UsePositionOffset) {
        localPosition += asset->CharacterAsset->CameraSettings.ThirdPerson.PositionOffset;
    }
}

void PlayerCameraThirdperson::MoveCharacter(float moveX, float) {
    isMoving = true;
    lastCameraDirectionHorizontalSwipe = moveX;
    // From zero it takes 100 calls with a sideways part to reach full damping, and ten fixed steps
    // without movement to lose it. Walking straight on keeps the damping, but the stored swipe of
    // 0 turns nothing.
    if (moveX != 0) {
        currentDamping = Clamp01(currentDamping + CameraDampingIncrement);
    }
}

void PlayerCameraThirdperson::FixedUpdate() {
    if (!isMoving) {
        currentDamping = Clamp01(currentDamping - CameraDampingDecrement);
    }
}

float PlayerCameraThirdperson::GetCameraHorizontalSwipe(float damping, float terminalSwipe) {
    // Rises steeply at first and then levels off: a damping of 0.5 already gives 0.9375 of
    // terminalSwipe.
    return (1 - std::pow(1 - damping, 4.f)) * terminalSwipe;
}

void PlayerCameraThirdperson::AutomaticCameraSwipe(float horizontalSwipe) {
    const float steps = Clock::DeltaTime() / Clock::FixedStep();
    Swipe(GetCameraHorizontalSwipe(currentDamping, horizontalSwipe * AutomaticSwipeSpeed) * steps, 0);
}

void PlayerCameraThirdperson::OnLateFrame() {
    if (!HasBody() || !IsPlayerViewLive()) {
        return;
    }
    if (currentDamping > 0 && !Controls::UseDesktopControls() && !isShootWeapon && !haltAutomaticSwipe) {
        AutomaticCameraSwipe(lastCameraDirectionHorizontalSwipe);
    }
    // Comes after the automatic swipe, as the cast follows the rig's new direction, and before the
    // lift, which uses the distance found here.
    CamGroundCollision();
    if (IsPositioningEnabled && !asset->IsDead()) {
        // An easing that goes a share s of the way and also rises by PivotLift in each step
        // settles PivotLift / s above its goal, so that height is the goal here. Pulled in from
        // 5.4 to 0.9 the lift is 0.1, and with a step of 0.02 s the pivot rests about 0.83 above
        // the body.
        const float restingHeight = BodyCenter().y + PivotLift() / (PivotFollowRate * Clock::FixedStep());
        Place(Lerp(transform->Position().y, restingHeight, ShareAtRate(PivotFollowRate)));
    }
}

void PlayerCameraThirdperson::Teleport() {
    if (HasBody()) {
        Place(BodyCenter().y + PivotLift());
    }
}

float PlayerCameraThirdperson::PivotLift() const {
    return (localPosition.z - maxCamDistanceInCollision) * PivotLiftPerStep;
}

Vector3 PlayerCameraThirdperson::Offset() const {
    // A narrower screen sees less to the side, so the same step aside would put the body at its edge or past it. The
    // step shrinks with the screen's width, but keeps the body beside the crosshair.
    const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(std::max(Screen::Height(), 1));
    if (localPosition.x == 0 || aspect >= ShoulderViewAspect || !HasBody()) {
        return localPosition;
    }
    const float side = std::abs(localPosition.x);
    // The lower bound never widens a small step aside. With half a width of 0.5 and x at -1.05, a
    // 4:3 screen gives -0.79, while an upright 9:16 one would give -0.33 and stops at -0.6.
    const float clear = std::min(1.2f * asset->Anatomy->GetMaxWidthExtents(), side);
    return localPosition.WithX(std::copysign(std::max(side * aspect / ShoulderViewAspect, clear), localPosition.x));
}

void PlayerCameraThirdperson::Place(float pivotHeight) {
    transform->SetPosition(BodyCenter().WithY(pivotHeight));
    LocalContainer->SetLocalPosition(Offset().WithZ(maxCamDistanceInCollision));
}

void PlayerCameraThirdperson::CamGroundCollision() {
    const Vector3 offset = Offset();
    const auto hit = CastAtGround(*asset, BodyCenter(), transform->TransformDirection(offset), offset.Length());
    // A hit right at the body still leaves the camera a little more than the sphere's radius away.
    const float nearest = 1.1f * asset->Anatomy->GetCachedMaxWidthBounds();
    maxCamDistanceInCollision = hit ? Clamp(hit->distance, nearest, localPosition.z) : localPosition.z;
}

void PlayerCameraThirdperson::Swipe(float x, float y) {
    if (IsRotationEnabled && (x != 0 || y != 0)) {
        const Vector3 angles = transform->LocalEulerAngles();
        transform->SetLocalEulerAngles(
            {Clamp(DeltaAngle(0, angles.x) + y, -MaxUpDownAngle, MaxUpDownAngle), angles.y + x, 0});
    }
}

}  // namespace tavrik
