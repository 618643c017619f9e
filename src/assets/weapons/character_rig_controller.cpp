/*
 * Steers a character's arms by IK so that the hands meet a two-handed weapon.
 * CharacterRigController remembers the weapons in hand and, when they change, releases both arms
 * before it sets up the new grip. Each HandController drives one arm: its target follows a
 * transform, while the weights of its constraint decide how far the arm obeys. An arm moves only
 * with the overall weight and a position or rotation weight set, so both enabling and adjusting
 * are needed.
 */
#include "assets/weapons/character_rig_controller.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/weapons/x_weapon.h"
#include "core/diagnostics/logging.h"
#include "engine/animation/constraints.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(CharacterHandIKTarget);

void CharacterHandIKTarget::Describe(Fields<CharacterHandIKTarget>& fields) {
    fields.Requires<FollowConstraint>();
}

// Dereferenced without a test: it relies on the Requires entry in Describe.
FollowConstraint& CharacterHandIKTarget::Constraint() {
    return *GetComponent<FollowConstraint>();
}

void CharacterHandIKTarget::SetFollowTarget(Transform* target) {
    Constraint().source = target;
    SetEnabled(target != nullptr);
}

// The rotation is given as Euler angles.
void CharacterHandIKTarget::SetOffsets(Vector3 positionOffset, Vector3 rotationOffset) {
    Constraint().positionOffset = positionOffset;
    Constraint().rotationOffset = Quaternion::Euler(rotationOffset);
}

HandController::HandController(const HandSettings& settings)
    : IKTarget(settings.IKTarget), IKConstraint(settings.IKConstraint) {
    ClearOffsetWeights();
}

// Sets only the overall weight. The position and rotation weights are 0 after a release, so
// ApplyAdjustmentSettings has to raise them. An arm lacking either its target or its constraint is
// left alone.
void HandController::SetAndEnableIKTarget(Transform* target) {
    if (IKTarget && IKConstraint) {
        IKTarget->SetFollowTarget(target);
        IKConstraint->weight = 1;
    }
}

void HandController::ClearAndDisableIKTarget() {
    if (IKTarget && IKConstraint) {
        IKTarget->SetFollowTarget(nullptr);
        IKConstraint->weight = 0;
        ClearOffsetWeights();
    }
}

void HandController::ApplyAdjustmentSettings(const HandAdjustments& adjustments) {
    if (!IKTarget || !IKConstraint) {
        return;
    }
    // Each flag becomes a weight of 1 or 0, and an unused offset is zeroed so that none remains
    // from an earlier weapon. With only the position used, an offset of (0, 0.02, 0) gets weight
    // 1, and rotation gets weight 0.
    IKTarget->SetOffsets(adjustments.UsePositionAdjustment ? adjustments.PositionOffset : Vector3::Zero,
                         adjustments.UseRotationAdjustment ? adjustments.RotationOffset : Vector3::Zero);
    IKConstraint->positionWeight = adjustments.UsePositionAdjustment ? 1 : 0;
    IKConstraint->rotationWeight = adjustments.UseRotationAdjustment ? 1 : 0;
    IKConstraint->hintWeight = 0;
}

void HandController::ClearOffsetWeights() {
    if (IKConstraint) {
        IKConstraint->hintWeight = IKConstraint->positionWeight = IKConstraint->rotationWeight = 0;
    }
}

// The hands read the member rigSettings, not the parameter. Members are initialized in the order
// of their declaration, so rigSettings must stay declared before both hands.
CharacterRigController::CharacterRigController(X_CharacterAsset& character)
    : rigSettings(character.RigSettings), handLeft(rigSettings.HandLeft), handRight(rigSettings.HandRight) {
    ClearAndDisableHandIKTargets();
}

void CharacterRigController::SetupHandRigForWeapons(X_Weapon* weaponRight, X_Weapon* weaponLeft) {
    // The same pair changes nothing, which keeps a running grip from being released and rebuilt.
    // The left weapon is only compared and stored; the grip depends on the right one.
    if (currentWeaponRight == Ref(weaponRight) && currentWeaponLeft == Ref(weaponLeft)) {
        return;
    }
    currentWeaponRight = weaponRight;
    currentWeaponLeft = weaponLeft;
    // Released before the new weapon is examined, so empty hands or a one-handed weapon leave no
    // arm tied to the former grip.
    ClearAndDisableHandIKTargets();
    if (weaponRight && weaponRight->MainHand == HandEquipTypes::TwoHanded && weaponRight->RigSettings.UseHandGripIK) {
        SetupTwoHanded(*weaponRight);
    }
}

void CharacterRigController::SetupTwoHanded(X_Weapon& weapon) {
    const CharacterArchetypeSettings* settings = weapon.GetCharacterArchetypeSettings(rigSettings.Archetype);
    // The arms stay released. As the pair is already stored, repeated calls with the same weapons
    // don't log this again.
    if (!settings) {
        Logging::LogError("Weapon " + weapon.sceneObject->name +
                          " has no archetype settings for: " + EnumName(rigSettings.Archetype));
        return;
    }
    if (rigSettings.RigLayer) {
        rigSettings.RigLayer->SetEnabled(true);
        rigSettings.RigLayer->weight = 1;
    }
    SetupRightHand(*settings);
    // Without a secondary grip the left arm stays as the release left it.
    if (weapon.RigSettings.UseSecondaryHandGrip && weapon.RigSettings.SecondaryGripPoint) {
        handLeft.ApplyAdjustmentSettings(settings->LeftHandAdjustments);
        handLeft.SetAndEnableIKTarget(weapon.RigSettings.SecondaryGripPoint);
    }
}

void CharacterRigController::SetupRightHand(const CharacterArchetypeSettings& settings) {
    // A position offset takes precedence: RightHandAdjustments are then not read. The local
    // position is set, not added to, so offsets of successive weapons don't pile up.
    if (settings.UseWeaponPositionOffset && rigSettings.WeaponCorrectionTransform) {
        rigSettings.WeaponCorrectionTransform->SetLocalPosition(settings.WeaponPositionOffset);
        handRight.ApplyAdjustmentSettings({.UseRotationAdjustment = false});
        handRight.SetAndEnableIKTarget(rigSettings.WeaponCorrectionTransform);
    } else if (settings.RightHandAdjustments.IsUsingAnyAdjustment()) {
        handRight.ApplyAdjustmentSettings(settings.RightHandAdjustments);
    }
}

void CharacterRigController::OnCharacterDead() {
    // Forgetting the weapons matters: otherwise the same pair, set up again later, would be taken
    // for unchanged and the hands would stay released.
    currentWeaponLeft = currentWeaponRight = nullptr;
    ClearAndDisableHandIKTargets();
}

void CharacterRigController::ClearAndDisableHandIKTargets() {
    if (rigSettings.RigLayer) {
        rigSettings.RigLayer->SetEnabled(false);
    }
    handLeft.ClearAndDisableIKTarget();
    handRight.ClearAndDisableIKTarget();
}

}  // namespace tavrik
