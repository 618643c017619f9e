/*
 * Builds the first-person pose of a held weapon anew on each fixed step from a rest pose plus
 * several small motions, and eases the transform towards it. The Start methods merely reset a
 * progress counter; FixedUpdateMe then advances the counters through the helpers and adds up their
 * offsets. The rest pose depends on scoping and sprinting, and an avatar with a new weapon gets
 * its model placed once beforehand. Attack clips run separately on the ClipPlayer, so Init has to
 * count them before one can start. A substate change ends the running motions and puts the
 * transform back to zero.
 */
#include "assets/weapons/view/x_weapon_firstperson_anim.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/movement/x_move_character.h"
#include "assets/weapons/attacks/x_weapon_gun_shoot.h"
#include "assets/weapons/parts/x_weapon_scope.h"
#include "assets/weapons/x_weapon.h"
#include "controls/controls.h"
#include "controls/schemes/controls_interface.h"
#include "engine/animation/clip_player.h"
#include "engine/platform/screen.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

constexpr float WideScreenAspect = 16.f / 9;
// The dip and the turn of a reload end here, a little before the full duration, which leaves the
// last twentieth for easing back to rest.
constexpr float ReloadMotionEnd = 0.95f;
constexpr float DualWieldClipSpeed = 1.4f;

std::string AttackClipName(int index) {
    return Format("attack{0}", index);
}

}  // namespace

TAVRIK_REGISTER(X_Weapon_FirstpersonAnim);

void X_Weapon_FirstpersonAnim::Describe(Fields<X_Weapon_FirstpersonAnim>& fields) {
    using Self = X_Weapon_FirstpersonAnim;
    fields.Add("startLocalPosition", &Self::startLocalPosition);
    fields.Add("startLocalRotation", &Self::startLocalRotation);
    fields.Add("scopePosition", &Self::scopePosition);
    fields.Add("scopeRotation", &Self::scopeRotation);
    fields.Add("sprintPosition", &Self::sprintPosition);
    fields.Add("sprintRotation", &Self::sprintRotation);
    fields.Add("PositionOffset", &Self::PositionOffset);
    fields.Add("overideScopePosition", &Self::overideScopePosition);
    fields.Add("ScopePositionOffset", &Self::ScopePositionOffset);
    fields.Add("recoilStrength", &Self::recoilStrength);
    fields.Add("recoilSpeed", &Self::recoilSpeed);
    fields.Add("reloadPositionStrength", &Self::reloadPositionStrength);
    fields.Add("bobSpeed", &Self::bobSpeed);
    fields.Add("bobStrength", &Self::bobStrength);
    fields.Add("curveStrength", &Self::curveStrength);
    fields.Add("curveMax", &Self::curveMax);
    fields.Add("jumpHeight", &Self::jumpHeight);
    fields.Add("weaponModelHolder", &Self::weaponModelHolder);
}

// Clips are counted from attack0 up to the first missing number, so a gap hides the later ones:
// attack0, attack1 and attack3 give a count of 2. Without a ClipPlayer the count stays 0.
void X_Weapon_FirstpersonAnim::Init() {
    if (IsInit) {
        return;
    }
    X_Weapon_Power::Init();
    weaponAnimation = GetComponent<ClipPlayer>();
    while (weaponAnimation && weaponAnimation->Clip(AttackClipName(animationsCount))) {
        ++animationsCount;
    }
}

void X_Weapon_FirstpersonAnim::StartAttackAnimationClip() {
    // A count above 0 also proves that weaponAnimation was found, and it keeps the modulo below
    // from dividing by zero. With three clips the index runs 0, 1, 2, 0.
    if (animationsCount > 0) {
        weaponAnimation->speed = isDualWield ? DualWieldClipSpeed : 1;
        weaponAnimation->Play(AttackClipName(currentAttackAnimationIndex));
        currentAttackAnimationIndex = (currentAttackAnimationIndex + 1) % animationsCount;
    }
}

bool X_Weapon_FirstpersonAnim::IsPlayingAnimationClip() const {
    return weaponAnimation && weaponAnimation->IsPlaying();
}

// Going back to the first frame of attack0 keeps the model from freezing in the middle of a swing.
void X_Weapon_FirstpersonAnim::StopAttackAnimationClip() {
    if (IsPlayingAnimationClip()) {
        weaponAnimation->ShowPose(AttackClipName(0), 0);
    }
}

// Position and rotation share a start but keep separate progress, since their offsets fade at
// different rates. A shot during a kick restarts both.
void X_Weapon_FirstpersonAnim::StartRecoilAnimation() {
    recoilPositionProgress = recoilRotationProgress = 0;
}

void X_Weapon_FirstpersonAnim::StartReloadAnimation(float duration) {
    // A duration of zero or less marks the motion as finished, which keeps ReloadDip from dividing
    // by it.
    reloadProgress = duration > 0 ? 0 : 1;
    currentReloadDuration = duration;
}

// Leaving the ground starts the lift; landing needs no motion of its own, because the offset fades
// once the lift is over.
void X_Weapon_FirstpersonAnim::OnGrounded(bool isGrounded) {
    if (!isGrounded) {
        StartJumpAnimation();
    }
}

void X_Weapon_FirstpersonAnim::CheckIsDualWield() {
    const X_Attack* hands = asset ? asset->Attack.Get() : nullptr;
    if (!hands || !hands->CurrentWeapon || !hands->CurrentWeaponLeft) {
        return;
    }
    const WeaponTypes type = hands->CurrentWeapon->Type;
    // Two swords or two wands count as a pair, and their clips run at 1.4 times the speed. A sword
    // with a shield, or a sword with a wand, does not.
    isDualWield = hands->CurrentWeapon->MainHand != HandEquipTypes::TwoHanded &&
                  hands->CurrentWeaponLeft->Type == type &&
                  (type == WeaponTypes::MagicWand || type == WeaponTypes::Sword);
}

// Setting the counters to 1 ends the motions at once, while their offsets fade over the next
// steps. The transform starts again from the holder's origin and eases out to the rest pose,
// keeping its scale.
void X_Weapon_FirstpersonAnim::OnSubstateChange(GuiSubstate) {
    recoilPositionProgress = recoilRotationProgress = jumpProgress = reloadProgress = 1;
    StopAttackAnimationClip();
    transform->SetLocalPose(Vector3::Zero, Quaternion::Identity, transform->LocalScale());
    CheckIsDualWield();
    if (weaponModelHolder) {
        weaponModelHolder->SetLocalPose(Vector3::Zero, Quaternion::Identity, Vector3::One);
    }
}

// The pose goes on the weapon's model and not on this transform, which FixedUpdateMe rewrites.
// Clearing the flag makes this a single setup, until X_Weapon::OnRestoreSnapshot asks for it
// again.
void X_Weapon_FirstpersonAnim::ConfigureArchetypeFirstPersonView() {
    if (weapon->WeaponOriginalTemplate && weapon->IsLegacyCharacterWithNewWeapon()) {
        weapon->WeaponOriginalTemplate->SetLocalPose(PositionOffset, Quaternion::Identity, Vector3::One);
    } else {
        weapon->ApplyCachedOriginalTemplateTransform();
    }
    firstPersonSetupRequiredForArchetype = false;
}

Vector3 X_Weapon_FirstpersonAnim::NarrowScreenShift() const {
    // The hands' holders stand aside from the eye as far as suits a wide screen; a narrower one would show the weapon
    // at its edge or past it, so the weapon moves in towards the middle by as much as the screen is narrower.
    const Ref<Transform> holder = transform->Parent();
    const Ref<Transform> view = holder ? holder->Parent() : nullptr;
    // A height of 0 is raised to 1 to avoid a division by zero.
    const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(std::max(Screen::Height(), 1));
    if (!view || aspect >= WideScreenAspect) {
        return Vector3::Zero;
    }
    // At 4:3 the aspect is 0.75 of the wide one, so a holder 0.4 to the right gives 0.4 * 0.25, a
    // shift of 0.1 to the left. A holder on the left gets the opposite sign.
    const float inwards = -holder->LocalPosition().x * (1 - aspect / WideScreenAspect);
    // The shift runs along the view's right axis but is added to a local position, so it has to be
    // turned into the holder's space.
    return holder->InverseTransformDirection(view->TransformDirection(Vector3::Right)) * inwards;
}

bool X_Weapon_FirstpersonAnim::IsScoping() const {
    return weapon->Scope && weapon->Scope->IsScoping;
}

bool X_Weapon_FirstpersonAnim::IsSprinting() const {
    const X_CharacterAsset* character = asset->CharacterAsset;
    return character && character->CharacterMove && character->CharacterMove->IsSprinting;
}

void X_Weapon_FirstpersonAnim::FixedUpdateMe() {
    // While the weapon is not held in first person the motions stand still, since nothing else
    // advances them.
    if (!IsHeldInFirstPerson()) {
        return;
    }
    // The setup waits until the archetype is known; before that there is no telling whether the
    // avatar's offset applies.
    if (firstPersonSetupRequiredForArchetype && weapon->CharacterArchetype() != Archetype::Unspecified) {
        ConfigureArchetypeFirstPersonView();
    }
    const bool isSprinting = IsSprinting();
    Vector3 restPosition = startLocalPosition;
    Vector3 restRotation = startLocalRotation;
    // Scoping wins over sprinting for the rest pose. The scoped position replaces the usual one,
    // whereas the sprint position is added to it.
    if (IsScoping()) {
        const bool isOverridden = overideScopePosition && weapon->IsLegacyCharacterWithNewWeapon();
        restPosition = isOverridden ? ScopePositionOffset : scopePosition;
        restRotation = scopeRotation;
    } else if (isSprinting) {
        restPosition += sprintPosition;
        restRotation = sprintRotation;
    }
    // A scoped weapon has to stay lined up with the eye, so it gets no shift for a narrow screen.
    if (!IsScoping()) {
        restPosition += NarrowScreenShift();
    }

    const float step = Clock::DeltaTime();
    const bool isAttacking = weapon->Attack && weapon->Attack->IsAttacking;
    // The factors multiply: attacking while scoped leaves 0.5 * 0.1, a twentieth of the bob, lift
    // and sway. Recoil and reload are not scaled by this.
    const float motion = (isAttacking ? 0.5f : 1) * (isSprinting ? 3.0f : 1) * (IsScoping() ? 0.1f : 1);
    // The weapon faces along minus z, so a positive z brings it back towards the eye. This line
    // also advances the reload, and ReloadTurn below reads the new progress.
    const Vector3 offset{0, motion * (Bob(step) + JumpLift(step)), RecoilKick(step) + ReloadDip(step)};
    const Quaternion turn =
        Quaternion::Euler(0, motion * Sway(step), 0) * Quaternion::Euler(RecoilAngle(step), 0, 0) * ReloadTurn();
    // Each step covers a share of the remaining way, so changes of rest pose come out smooth. With
    // a step of 0.02 the position closes 0.02 * 25, half of the gap, or 16% of it when sprinting.
    transform->SetLocalPose(
        Lerp(transform->LocalPosition(), restPosition + offset, step * (isSprinting ? 8.0f : 25.0f)),
        Lerp(transform->LocalRotation(), Quaternion::Euler(restRotation) * turn,
             step * (isSprinting ? 7 : recoilSpeed)),
        transform->LocalScale());
}

float X_Weapon_FirstpersonAnim::Bob(float step) {
    if (jumpPositionOffset > 0.1f) {
        return walkPositionOffset = Lerp(walkPositionOffset, 0, step * 5);
    }
    const float walkSpeed = asset->Move ? asset->Move->CurrentMovementXZ().Length() : 0;
    // The floor of 0.007 keeps a faint motion while standing. The phase grows per call, so at
    // speed 5 and bobSpeed 0.06 it gains 0.3 and a cycle takes about 21 steps.
    bobPhase = Repeat(bobPhase + std::max(walkSpeed, 0.007f) * bobSpeed, 2 * Pi);
    return walkPositionOffset = bobStrength * std::sin(bobPhase);
}

float X_Weapon_FirstpersonAnim::JumpLift(float step) {
    if (jumpProgress >= 1) {
        return jumpPositionOffset = Lerp(jumpPositionOffset, 0, step * 3);
    }
    // The lift lasts a quarter of a second and grows evenly to about jumpHeight; the branch above
    // then lets it sink.
    jumpProgress += step * 4;
    return jumpPositionOffset = jumpHeight * jumpProgress;
}

float X_Weapon_FirstpersonAnim::RecoilKick(float step) {
    if (recoilPositionProgress >= 1) {
        return recoilPositionOffset = Lerp(recoilPositionOffset, 0, step * recoilSpeed / 2);
    }
    recoilPositionProgress += step * recoilSpeed;
    // With the default values and a step of 0.02, progress goes 0.7, 1.4 and the offset 0.042,
    // 0.084; from the third step on it fades.
    return recoilPositionOffset = recoilStrength * recoilPositionProgress / 20;
}

float X_Weapon_FirstpersonAnim::ReloadDip(float step) {
    if (reloadProgress >= ReloadMotionEnd) {
        return 0;
    }
    reloadProgress += step / currentReloadDuration;
    const bool isSeatingMagazine = reloadProgress > 0.5f && reloadProgress < 0.6f;
    // The dip is full after a third of the reload, at 0.15 by default, and rises to 0.225 between
    // 0.5 and 0.6 of it.
    return reloadPositionStrength * std::min(reloadProgress * 3, isSeatingMagazine ? 1.5f : 1);
}

float X_Weapon_FirstpersonAnim::Sway(float step) {
    const ControlsInterface* scheme = factionAsset->Controls ? factionAsset->Controls->ActiveControls.Get() : nullptr;
    const float swipe = scheme ? scheme->Swipe.x * Controls::SwipeSpeed : 0;
    // Without a scheme the swipe is 0, so the sway eases back to the centre. The clamp keeps a
    // fast swipe from turning the weapon past curveMax.
    return curveRotationOffset = Lerp(curveRotationOffset, Clamp(swipe * curveStrength, -curveMax, curveMax), step * 7);
}

float X_Weapon_FirstpersonAnim::RecoilAngle(float step) {
    if (recoilRotationProgress >= 1) {
        return recoilRotationOffset = Lerp(recoilRotationOffset, 0, step * recoilSpeed / 6);
    }
    recoilRotationProgress += step * recoilSpeed;
    // The gun's current recoil makes later shots kick harder: a spread of 3 doubles the angle. A
    // weapon without a gun part keeps the plain strength.
    const float spread = weapon->Gun ? weapon->Gun->CurrentRecoil * weapon->Gun->MaxRecoilAngle : 0;
    return recoilRotationOffset = recoilRotationProgress * recoilStrength * (spread / 3 + 1) * (IsScoping() ? 0.2f : 1);
}

Quaternion X_Weapon_FirstpersonAnim::ReloadTurn() const {
    // The yaw reaches its limit of -21 at about 0.39 of the reload and holds it, with half as much
    // roll, until the motion ends.
    const float yaw = reloadProgress < ReloadMotionEnd ? std::max(-21.0f, -54 * reloadProgress) : 0;
    return Quaternion::Euler(0, yaw, yaw / 2);
}

}  // namespace tavrik
