/*
 * Holds the data that tells how a weapon sits in the hands of different bodies and how its attack
 * and reload animate. WeaponRigSettings leads through a shared asset to one entry per archetype,
 * and that entry carries the corrections for the hands and the model. X_Weapon reads them during
 * its setup.
 */
#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "engine/templates/resources.h"

namespace tavrik {

// Declaring the enum is enough to store its values here, and it spares this header the include of
// the character settings.
enum class Archetype;

/// A correction of one hand's grip.
struct HandAdjustments {
    static void Describe(Fields<HandAdjustments>& fields);

    bool UsePositionAdjustment = true;
    Vector3 PositionOffset;
    bool UseRotationAdjustment = true;
    Vector3 RotationOffset;

    // This asks about the switches and not the offsets, so a fresh HandAdjustments answers true
    // even with its offsets at zero.
    bool IsUsingAnyAdjustment() const { return UsePositionAdjustment || UseRotationAdjustment; }
};

/// Where the weapon's model sits in the hand.
struct NonIKAdjustments {
    static void Describe(Fields<NonIKAdjustments>& fields);

    bool UsePositionAdjustment = false;
    // Despite the name, X_Weapon sets this as the model's local position and does not add it to
    // the old one. The rotation and scale below work the same way.
    Vector3 PositionOffset;
    bool UseRotationAdjustment = false;
    Vector3 RotationOffset;
    bool UseScaleAdjustment = false;
    // One and not zero, because the value becomes the model's scale.
    Vector3 ScaleOffset = Vector3::One;

    bool IsUsingAnyAdjustment() const { return UsePositionAdjustment || UseRotationAdjustment || UseScaleAdjustment; }
};

/// How one type of body holds a weapon.
struct CharacterArchetypeSettings {
    static void Describe(Fields<CharacterArchetypeSettings>& fields);

    // The type is qualified because the member takes the same name.
    tavrik::Archetype Archetype{};
    bool UseWeaponPositionOffset = true;
    Vector3 WeaponPositionOffset;
    HandAdjustments LeftHandAdjustments;
    HandAdjustments RightHandAdjustments;
    // Empty differs from present with its switches off: the first restores the model's cached
    // pose, the second leaves the model as it stands.
    std::optional<NonIKAdjustments> NonIKAdjustment;
};

class CharacterArchetypeSettingsAsset : public ConfigAsset {
public:
    static void Describe(Fields<CharacterArchetypeSettingsAsset>& fields);

    std::vector<CharacterArchetypeSettings> ArchetypeSettings;

    /// Null when there are none.
    const CharacterArchetypeSettings* GetSettingsForArchetype(Archetype archetype) const;
};

struct WeaponRigSettings {
    static void Describe(Fields<WeaponRigSettings>& fields);

    bool UseHandGripIK = false;
    // May be null, in which case X_Weapon finds no settings for any archetype.
    std::shared_ptr<CharacterArchetypeSettingsAsset> CharacterArchetypeSettings;
    bool UsePrimaryHandGrip = false;
    Ref<Transform> PrimaryGripPoint;
    bool UseSecondaryHandGrip = false;
    Ref<Transform> SecondaryGripPoint;
    Ref<Transform> AmmunitionProp;  ///< The magazine, which a hand holds during a reload.
};

enum class CharacterBodyLayerTarget { FullBody, UpperBodyOnly };

struct WeaponAttackAnimation {
    static void Describe(Fields<WeaponAttackAnimation>& fields);

    bool HasMultipleAttackVariants = false;
    int AttackVariants = 1;
};

struct WeaponReloadAnimation {
    static void Describe(Fields<WeaponReloadAnimation>& fields);

    CharacterBodyLayerTarget CharacterBodyLayer = CharacterBodyLayerTarget::FullBody;
};

struct WeaponAnimationSettings {
    static void Describe(Fields<WeaponAnimationSettings>& fields);

    WeaponAttackAnimation AttackAnimation;
    WeaponReloadAnimation ReloadAnimation;
};

// A runtime copy of a model's local pose, with the rotation in Euler angles; it has no Describe.
struct WeaponDefaultTransform {
    Vector3 Position;
    Vector3 Rotation;
    Vector3 Scale = Vector3::One;
};

}  // namespace tavrik
