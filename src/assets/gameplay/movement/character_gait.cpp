// What X_Move_Character tells the animator, the camera and the footsteps.

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/movement/rotation_parameters_modifier.h"
#include "assets/gameplay/movement/x_move_character.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_sound.h"
#include "assets/weapons/parts/x_weapon_ammunition.h"
#include "assets/weapons/x_weapon.h"
#include "controls/cameras/cameras.h"
#include "controls/controls.h"
#include "controls/schemes/character_schemes.h"
#include "engine/animation/animator.h"
#include "engine/math/random.h"

namespace tavrik {
namespace {

/// Below this on both axes, the stick counts as resting.
constexpr float RestingStick = 0.1f;
// Factors on the pitch of the footsteps.
constexpr float StrafingStepSpeed = 1.1f;
constexpr float RunningStepSpeed = 1.4f;

/// It faces its aim, and not the way that it goes.
bool IsStrafing(const X_Attack* attack) {
    return attack && (!attack->IsMeele() || (Controls::UseDesktopControls() && attack->IsAttacking()));
}

/// Where a character seen from above aims, as a stick would point there; zero while it does not aim.
Vector2 AimingStick(const ControlsInterfaceJoystick& scheme, const X_Attack& attack) {
    if (!Controls::UseDesktopControls()) {
        return scheme.SecondaryMovement;
    }
    const X_Weapon* weapon = attack.CurrentWeapon;
    const bool isAiming = attack.IsAttacking() || (weapon && weapon->Ammo && weapon->Ammo->IsReloading);
    const Vector3 right = Cameras::TransformDirection2D(Vector3::Right);
    const Vector3 ahead = Cameras::TransformDirection2D(Vector3::Forward);
    return isAiming ? Vector2{Dot(scheme.AimDirection, right), Dot(scheme.AimDirection, ahead)} : Vector2::Zero;
}

}  // namespace

void X_Move_Character::SetAnimatorParameters() {
    if (Asset->IsDead()) {
        return;
    }
    const X_Controls* controls = Asset->FactionAsset->Controls;
    if (Asset->IsCurrentPlayerAsset() && controls && controls->ActiveControlsJoystick) {
        SetPlayerAnimatorParameters(*controls->ActiveControlsJoystick);
    } else {
        SetNetWorkPlayerLayer(0, Asset->Anim->GetForwardAnimatorParameter());
    }
}

void X_Move_Character::SetPlayerAnimatorParameters(ControlsInterfaceJoystick& scheme) {
    moveX = scheme.Movement.x;
    moveY = scheme.Movement.y;
    SetNetWorkPlayerLayer(moveX, moveY);

    const X_Attack* attack = Asset->Attack;
    bool isStrafing = IsStrafing(attack);
    Vector2 stride = scheme.Movement;
    if (isStrafing && scheme.As<ControlsInterfaceBirdview>()) {
        const Vector2 aim = AimingStick(scheme, *attack);
        const RotationParametersModifier turned(moveX, moveY, aim.x, aim.y);
        stride = {static_cast<float>(turned.GetNewMove_X()), static_cast<float>(turned.GetNewMove_Y())};
        isStrafing = aim != Vector2::Zero;
    }
    if (!isStrafing) {
        stride = {0, std::max({std::abs(moveX), std::abs(moveY), scheme.Movement.LengthSquared()})};
    }
    ShowStride(stride * (attack ? attack->GetMovementSpeedMultiplier() : 1));

    const bool isMoving = std::max(std::abs(moveX), std::abs(moveY)) > RestingStick;
    if (TavrikCamera* camera = Cameras::ActiveTavrikCamera) {
        isMoving ? camera->MoveCharacter(moveX, moveY) : camera->StandCharacter();
    }
    // The shared skeleton's clips time their own footsteps.
    if (Asset->Anim->SetupType == AnimationSetupType::StandardCharacter) {
        return;
    }
    if (isMoving && Asset->Anatomy->IsGrounded()) {
        PlayFootsteps(isStrafing ? StrafingStepSpeed : RunningStepSpeed);
    } else if (Asset->Sound) {
        Asset->Sound->StopCurrentLoopedSound();
    }
}

void X_Move_Character::ShowStride(Vector2 stride) {
    // A key goes from rest to full tilt in one step, and the legs must not.
    constexpr float StrideChangePerStep = 0.16f;
    shownStride = MoveTowards(shownStride, stride, StrideChangePerStep);
    Asset->Anim->SetFloatAnimator("PosX", shownStride.x);
    Asset->Anim->SetFloatAnimator("PosY", shownStride.y);
}

void X_Move_Character::PlayFootsteps(float stepSoundSpeed) {
    constexpr float PitchSpread = 0.5f;
    const float pitch = Asset->Anim->GetForwardAnimatorParameter() * stepSoundSpeed;
    if (Asset->Sound) {
        Asset->Sound->PlaySteps("step", Random::Range(0.1f, 0.15f),
                                pitch > PitchSpread ? Random::Range(pitch - PitchSpread, pitch) : pitch);
    }
}

void X_Move_Character::SetNetWorkPlayerLayer(float posX, float posY) {
    SetAnimatorLayerWeight(posX, posY, Asset->Anim->GetCurrentSecondaryLayer());
}

void X_Move_Character::SetAnimatorLayerWeight(float inputX, float inputY, int secondaryLayer) {
    X_Asset_Animation& animation = *Asset->Anim;
    if (animation.animator) {
        // By name, since the second layer of an animator without one of these holds its attacks.
        const int layer = Asset->CharacterAsset->IsAnimLayerAdjustmentRequired ? secondaryLayer
                                                                               : animation.animator->LayerIndex("Legs");
        animation.SetAnimatorLayerWeight(layer, inputX != 0 || inputY != 0 ? 1 : 0);
    }
}

}  // namespace tavrik
