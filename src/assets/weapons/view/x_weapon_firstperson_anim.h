#pragma once

#include "assets/weapons/x_weapon_power.h"
#include "core/timing/update_roles.h"
#include "engine/math/quaternion.h"

namespace tavrik {

class ClipPlayer;

/// Holds the weapon before the camera in first person: it bobs, sways, kicks, dips to reload, and plays the weapon's
/// own attack clips, which are named `attack0`, `attack1` and so on. Like its holder, a weapon faces along minus z.
class X_Weapon_FirstpersonAnim : public X_Weapon_Power,
                                 public IFixedUpdate,
                                 public ISubstateChange,
                                 public IGrounded,
                                 public IWeaponChange {
public:
    static void Describe(Fields<X_Weapon_FirstpersonAnim>& fields);

    Vector3 startLocalPosition;
    Vector3 startLocalRotation;
    Vector3 scopePosition{-0.338f, 0.274f, -0.05f};
    Vector3 scopeRotation;
    Vector3 sprintPosition{-0.1f, 0, 0.1f};  ///< Added to the position at rest.
    Vector3 sprintRotation{13.32f, -11.34f, 0};
    // For an avatar that holds a new weapon.
    Vector3 PositionOffset;
    bool overideScopePosition = false;
    Vector3 ScopePositionOffset;

    float recoilStrength = 1.2f;
    float recoilSpeed = 35;
    float reloadPositionStrength = 0.15f;
    float bobSpeed = 0.06f;
    float bobStrength = 0.012f;
    float curveStrength = 2;
    float curveMax = 3.6f;
    float jumpHeight = 0.055f;

    bool firstPersonSetupRequiredForArchetype = true;

    void StartAttackAnimationClip();
    bool IsPlayingAnimationClip() const;
    void StopAttackAnimationClip();
    void StartRecoilAnimation();
    void StartJumpAnimation() { jumpProgress = 0; }
    void StartReloadAnimation(float duration);
    void ConfigureArchetypeFirstPersonView();

    void Init() override;
    void FixedUpdateMe() override;
    void OnSubstateChange(GuiSubstate substate) override;
    void OnGrounded(bool isGrounded) override;
    void OnWeaponChange(X_Weapon*, X_Weapon*) override { CheckIsDualWield(); }

private:
    void CheckIsDualWield();
    bool IsScoping() const;
    /// Towards the middle of a screen narrower than a wide one, in the weapon's own space.
    Vector3 NarrowScreenShift() const;
    bool IsSprinting() const;

    // Each of these advances its motion by one step.
    float Bob(float step);
    float JumpLift(float step);
    float RecoilKick(float step);
    float ReloadDip(float step);
    float Sway(float step);
    float RecoilAngle(float step);
    Quaternion ReloadTurn() const;

    Ref<Transform> weaponModelHolder;
    Ref<ClipPlayer> weaponAnimation;
    int animationsCount = 0;
    int currentAttackAnimationIndex = 0;
    bool isDualWield = false;

    // A motion runs from 0, and is over at 1.
    float recoilRotationProgress = 1;
    float recoilPositionProgress = 1;
    float jumpProgress = 1;
    float reloadProgress = 1;
    float currentReloadDuration = 0;

    float bobPhase = 0;
    float walkPositionOffset = 0;
    float jumpPositionOffset = 0;
    float recoilPositionOffset = 0;
    float recoilRotationOffset = 0;
    float curveRotationOffset = 0;
};

}  // namespace tavrik
