/*
 * Turns a direction into changes of the body's velocity. Move pushes the body, turns it, caps its
 * horizontal speed and then settles the vertical speed, first in StayOnGround and then in
 * StepOffset, which has the last word on a step. A zero direction goes to Stand, which brakes in
 * the air, turns friction on and ends a sprint. The flags isClimbingSteps and hasLanded carry over
 * from one fixed step to the next, and CurrentMovement tells StartSprint whether the character is
 * moving.
 */
#include "assets/gameplay/movement/x_move_character.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_first_person.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_buffs.h"
#include "assets/gameplay/movement/footing.h"
#include "assets/gameplay/movement/x_is_grounded.h"
#include "assets/gameplay/movement/x_jump.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/weapons/x_weapon.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_game_statistics.h"
#include "core/facades/tavrik_layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

constexpr float AirSpeedBonus = 1.1f;
constexpr float KnockedBackAirControl = 0.2f;
constexpr float AirBraking = 3.6f;
/// Times gravity.
constexpr float GroundPressure = 0.5f;

// Keeps small characters able to climb: a height of 1 with a stepOffset of 0.3 would allow just
// 0.3.
constexpr float LeastStepHeight = 0.5f;
constexpr float ClimbingSpeed = 4.4f;
/// At which a gap under the feet is closed.
constexpr float SettlingSpeed = 3;

}  // namespace

TAVRIK_REGISTER(X_Move_Character);

void X_Move_Character::Describe(Fields<X_Move_Character>& fields) {
    fields.Base<X_Move>();
    fields.Add("airControl", &X_Move_Character::airControl);
    fields.Add("stepOffset", &X_Move_Character::stepOffset);
    fields.Add("turnSpeed", &X_Move_Character::turnSpeed);
    fields.Add("SprintBuff", &X_Move_Character::SprintBuff);
}

void X_Move_Character::Init() {
    if (IsInit) {
        return;
    }
    X_Move::Init();
    // Null for any other shape of collider, and StepOffset then does nothing.
    myCollider = Asset->Collider.As<CapsuleCollider>();
}

void X_Move_Character::UpdateMe() {
    X_Move::UpdateMe();
    if (TavrikGameState::IsRunning() && Asset->IsCurrentPlayerAsset()) {
        // Must follow the base update, which overwrites MovementSpeed. At scale 1 the player walks
        // at no less than 9 / 3 = 3 units a second, at full input and without an attack's
        // slowdown.
        MovementSpeed = std::max(MovementSpeed, MIN_CURRENTPLAYER_SPEED * Asset->Transform->ScaleMultiplier());
    }
}

void X_Move_Character::Move(Vector3 MoveDirection, float speedMultiplier) {
    // Comes before the test for zero, so that the animator is also kept up to date while standing.
    SetAnimatorParameters();
    if (MoveDirection == Vector3::Zero) {
        Stand();
        return;
    }
    X_Asset_Rigidbody& body = *Asset->Rigid;
    const float attackFactor = Asset->Attack ? Asset->Attack->GetMovementSpeedMultiplier() : 1;
    const Vector3 drive = MoveDirection * (attackFactor * MovementSpeed * speedMultiplier);
    const bool isGrounded = Asset->Anatomy->IsGrounded();

    // Friction would work against the drive; Stand turns it on again to hold the character in
    // place.
    body.SetFriction(false);
    isGrounded ? DriveOnGround(drive) : DriveInAir(drive);
    TurnTowards(drive.Normalized());
    // The drive is added anew in every step, so without this cap the speed would build up. A drive
    // of 9 allows 3 units a second on the ground and 3.3 in the air.
    CullSpeedToMaxSpeed(drive.Length() * GroundSpeedShare * (isGrounded ? 1 : AirSpeedBonus));
    // Must come before StepOffset: the downward push would otherwise eat into the climbing speed.
    StayOnGround();
    // The feet may leave the ground during a climb, which must go on until the step is behind
    // them.
    if (isGrounded || isClimbingSteps) {
        StepOffset(drive.WithY(0).Normalized());
    }

    CurrentMovement = body.Velocity();
    const float fullSpeed = movementSpeed * GroundSpeedShare * Asset->Transform->RelativeScale();
    // Used by DriveOnGround in the next step as the pace of the run animation: at a full speed of
    // 2, moving at 3 gives 1.5.
    currentSpeedFill = fullSpeed > 0 ? CurrentMovementXZ().Length() / fullSpeed * speedMultiplier : 0;
}

void X_Move_Character::DriveOnGround(Vector3 drive) {
    Asset->Rigid->AddForceMove(drive, ForceKind::VelocityChange);
    Asset->Rigid->SetSpeedToForwardVector(drive.WithY(0).Normalized());
    Asset->Anim->Run(Clamp(currentSpeedFill, 0.4f, 1.75f));
}

void X_Move_Character::DriveInAir(Vector3 drive) {
    Asset->Rigid->AddForceMove(drive * AirControl(), ForceKind::VelocityChange);
    if (IsJumping()) {
        Asset->Anim->UnblockTakeDamageAnimation();
    }
}

void X_Move_Character::TurnTowards(Vector3 direction) {
    const X_FirstPerson* view = Asset->FactionAsset ? Asset->FactionAsset->FirstPerson.Get() : nullptr;
    const bool facesItsAim = (view && view->IsFirstPerson) || (Asset->Attack && Asset->Attack->HasShotRecently());
    // A character that aims faces its aim and not its path, so it can walk sideways or backwards.
    if (!facesItsAim) {
        Asset->Transform->SetTargetRotation(direction, Clock::DeltaTime() * turnSpeed);
    }
}

void X_Move_Character::Stand() {
    X_Asset_Rigidbody& body = *Asset->Rigid;
    StopClimbing();
    if (Asset->Anatomy->IsGrounded()) {
        // The test keeps a speed of 0 from being divided by.
        Asset->Anim->Run(movementSpeed > 0 ? body.VelocityXZ().Length() / movementSpeed : 0);
    } else {
        // With fixed steps of 0.02 and an air control of 0.5, the amount is 0.02 * 0.5 * 3.6 =
        // 0.036 a step, so it glides to a halt.
        body.LerpMove(Vector3::Zero, Clock::FixedStep() * AirControl() * AirBraking);
        if (IsJumping()) {
            Asset->Anim->UnblockTakeDamageAnimation();
        }
    }
    CullSpeedToMaxSpeed(MovementSpeed);
    body.SetFriction(true);
    // The pressure on the ground is no movement: standing must not count as one for a sprint.
    CurrentMovement = body.Velocity();
    StayOnGround();
    EndSprint();
}

void X_Move_Character::CullSpeedToMaxSpeed(float maxSpeed) {
    X_Asset_Rigidbody& body = *Asset->Rigid;
    // A knock-back may exceed the cap, or it would be cut short at walking speed.
    if (!body.IsKnockedBack() && body.VelocityXZ().Length() > maxSpeed) {
        body.Move(ClampLength(body.VelocityXZ(), maxSpeed));
    }
}

void X_Move_Character::StayOnGround() {
    X_Asset_Rigidbody& body = *Asset->Rigid;
    if (!Asset->Anatomy->IsGrounded()) {
        // After any time in the air, the landing has to be established again.
        hasLanded = false;
        return;
    }
    // Only the player's ground is known in every step. Running along it keeps the speed uphill, and the feet down over
    // crests and downhill.
    const X_IsGrounded* ground = Asset->Anatomy->isGrounded;
    if (ground && ground->GroundedNormal.y > Footing::WalkableNormalY && Asset->IsCurrentPlayerAsset() &&
        !isClimbingSteps) {
        // On a slope with normal (-0.6, 0.8, 0), walking along x at 4 gives 2.4 / 0.8 = 3 upwards;
        // walking back gives -3.
        const float slopeSpeed = Footing::SlopeSpeed(body.Velocity(), ground->GroundedNormal);
        // The speed that closes the gap in one step: 0.03 in 0.02 seconds is 1.5, while a gap of
        // 0.1 would need 5 and is held to 3.
        const float settling = std::min(ground->GroundDistance / Clock::FixedStep(), SettlingSpeed);
        if (hasLanded) {
            SetVerticalSpeed(slopeSpeed - settling);
        }
        // A body that rises faster than the slope has just taken off, and pulling it down would
        // cancel the jump. With steps of 0.02 the gap must also be under 0.06. The flag is set
        // after its use above, so it takes effect in the next step.
        hasLanded = hasLanded || (body.Velocity().y < slopeSpeed + 0.1f && settling < SettlingSpeed);
    }
    body.AddForceMove(Vector3::Up * (Physics::Gravity().y * GroundPressure), ForceKind::VelocityChange);
}

void X_Move_Character::StepOffset(Vector3 direction) {
    if (!myCollider || !Asset->IsCurrentPlayerAsset()) {
        return;
    }
    // Drops the climb without touching the vertical speed, which now belongs to the jump.
    if (IsJumping()) {
        isClimbingSteps = false;
        return;
    }
    const Vector3 scale = transform->WorldScale();
    const Footing::Walker walker{
        .feet = transform->Position(),
        .radius = myCollider->Radius() * std::max(scale.x, scale.z),
        .stepHeight = std::max(2 * Asset->Anatomy->CachedAssetHeightExtends * stepOffset, LeastStepHeight),
        .ground = Asset->Rigid->HasHitbox ? TavrikLayers::WorldLayerMask() : TavrikLayers::GroundLayerMask()};
    if (const auto rise = Footing::StepAhead(walker, direction)) {
        // It slows down to arrive level with the step, so that it does not hop.
        const float step = Clock::FixedStep();
        // A rise of 0.12 with steps of 0.02 gives 0.12 / 0.06 = 2, and a rise of 0.3 would give 5
        // but is held to 4.4. Gravity's share for one step is added on top, since the body loses
        // it again at once.
        SetVerticalSpeed(std::min(*rise / (3 * step), ClimbingSpeed) - Physics::Gravity().y * step);
        isClimbingSteps = true;
    } else {
        StopClimbing();
    }
}

void X_Move_Character::StopClimbing() {
    // Ends the climb once, and takes away its upward speed so that the character does not fly on
    // above the step. A jump, or a rise faster than climbing can explain, is left alone.
    if (std::exchange(isClimbingSteps, false) && !IsJumping() && Asset->Rigid->Velocity().y <= ClimbingSpeed + 1) {
        SetVerticalSpeed(0);
    }
}

void X_Move_Character::SetVerticalSpeed(float speed) {
    Asset->Rigid->SetVelocity(Asset->Rigid->Velocity().WithY(speed));
}

float X_Move_Character::AirControl() const {
    // An air control of 0.5 falls to 0.1 during a knock-back, so that steering cannot undo the
    // knock.
    return airControl * (Asset->Rigid->IsKnockedBack() ? KnockedBackAirControl : 1);
}

bool X_Move_Character::IsJumping() const {
    return Asset->Jump && Asset->Jump->IsJumping();
}

void X_Move_Character::StartSprint() {
    const X_Attack* attack = Asset->Attack;
    const bool isBusy = attack && (attack->IsAttacking() || (attack->CurrentWeapon && attack->CurrentWeapon->Shoot));
    // CurrentMovement dates from the last Move or Stand, so a sprint can start only from a
    // character that is already moving.
    if (IsSprinting || CurrentMovement == Vector3::Zero || isBusy) {
        return;
    }
    if (Asset->IsCurrentPlayerAsset() && TavrikGameState::IsPlayMode()) {
        TavrikGameStatistics::CountSprint();
    }
    IsSprinting = true;
    if (X_Buffs* buffs = Asset->CharacterAsset->Buffs) {
        // EndSprint removes the buff by the same id. UpdateMe works the buff into MovementSpeed,
        // so the speed changes with the next update.
        buffs->RegisterBuff(InstanceId(), SprintBuff, BuffType::Speed);
    }
    Asset->CharacterAsset->OnStartSprint();
}

void X_Move_Character::EndSprint() {
    // Stand calls this in every step; the exchange lets just the first call after a sprint remove
    // the buff and report the end.
    if (!std::exchange(IsSprinting, false)) {
        return;
    }
    if (X_Buffs* buffs = Asset->CharacterAsset->Buffs) {
        buffs->RemoveBuff(InstanceId(), BuffType::Speed);
    }
    Asset->CharacterAsset->OnEndSprint();
}

void X_Move_Character::OnSubstateChange(GuiSubstate) {
    EndSprint();
    // Neither a climb nor a landing from before the change may steer the vertical speed
    // afterwards.
    isClimbingSteps = hasLanded = false;
}

}  // namespace tavrik
