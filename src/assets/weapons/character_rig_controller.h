#pragma once

#include "assets/gameplay/characters/character_settings.h"

namespace tavrik {

class FollowConstraint;
class X_CharacterAsset;
class X_Weapon;
struct CharacterArchetypeSettings;
struct HandAdjustments;

/// The point that an arm reaches for. It follows a grip, at an offset.
class CharacterHandIKTarget : public Component {
public:
    static void Describe(Fields<CharacterHandIKTarget>& fields);

    /// Null follows nothing.
    void SetFollowTarget(Transform* target);
    void SetOffsets(Vector3 positionOffset, Vector3 rotationOffset);

private:
    FollowConstraint& Constraint();
};

/// The IK of one arm.
class HandController {
public:
    explicit HandController(const HandSettings& settings);

    void SetAndEnableIKTarget(Transform* target);
    void ClearAndDisableIKTarget();
    void ApplyAdjustmentSettings(const HandAdjustments& adjustments);
    void ClearOffsetWeights();

private:
    Ref<CharacterHandIKTarget> IKTarget;
    Ref<TwoBoneIk> IKConstraint;
};

/// Puts a character's hands onto the two-handed weapon that it holds.
class CharacterRigController {
public:
    explicit CharacterRigController(X_CharacterAsset& character);

    void SetupHandRigForWeapons(X_Weapon* weaponRight, X_Weapon* weaponLeft);
    void OnCharacterDead();
    void ClearAndDisableHandIKTargets();

private:
    void SetupTwoHanded(X_Weapon& weapon);
    void SetupRightHand(const CharacterArchetypeSettings& settings);

    CharacterRigSettings rigSettings;
    HandController handLeft;
    HandController handRight;
    Ref<X_Weapon> currentWeaponLeft;
    Ref<X_Weapon> currentWeaponRight;
};

}  // namespace tavrik
