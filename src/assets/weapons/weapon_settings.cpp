/*
 * Registers the fields of the weapon settings under their names and finds the settings for a given
 * archetype. The nested structs describe themselves, and the larger ones list them as single
 * fields, so a new member needs a line in the Describe of its own struct. X_Weapon uses the lookup
 * when it places its model in the hand.
 */
#include "assets/weapons/weapon_settings.h"

#include <algorithm>

#include "assets/gameplay/characters/character_settings.h"
#include "engine/templates/fields.h"

namespace tavrik {

// The one type here that is registered by itself, being a ConfigAsset; the others are plain
// structs held as members.
TAVRIK_REGISTER(CharacterArchetypeSettingsAsset);

// The strings are separate from the members, so renaming a member leaves the name of its field as
// it was.
void HandAdjustments::Describe(Fields<HandAdjustments>& fields) {
    fields.Add("UsePositionAdjustment", &HandAdjustments::UsePositionAdjustment);
    fields.Add("PositionOffset", &HandAdjustments::PositionOffset);
    fields.Add("UseRotationAdjustment", &HandAdjustments::UseRotationAdjustment);
    fields.Add("RotationOffset", &HandAdjustments::RotationOffset);
}

void NonIKAdjustments::Describe(Fields<NonIKAdjustments>& fields) {
    fields.Add("UsePositionAdjustment", &NonIKAdjustments::UsePositionAdjustment);
    fields.Add("PositionOffset", &NonIKAdjustments::PositionOffset);
    fields.Add("UseRotationAdjustment", &NonIKAdjustments::UseRotationAdjustment);
    fields.Add("RotationOffset", &NonIKAdjustments::RotationOffset);
    fields.Add("UseScaleAdjustment", &NonIKAdjustments::UseScaleAdjustment);
    fields.Add("ScaleOffset", &NonIKAdjustments::ScaleOffset);
}

void CharacterArchetypeSettings::Describe(Fields<CharacterArchetypeSettings>& fields) {
    fields.Add("Archetype", &CharacterArchetypeSettings::Archetype);
    fields.Add("UseWeaponPositionOffset", &CharacterArchetypeSettings::UseWeaponPositionOffset);
    fields.Add("WeaponPositionOffset", &CharacterArchetypeSettings::WeaponPositionOffset);
    fields.Add("LeftHandAdjustments", &CharacterArchetypeSettings::LeftHandAdjustments);
    fields.Add("RightHandAdjustments", &CharacterArchetypeSettings::RightHandAdjustments);
    // This one is optional, and its absence has a meaning: X_Weapon then puts the model back to
    // its cached pose.
    fields.Add("NonIKAdjustment", &CharacterArchetypeSettings::NonIKAdjustment);
}

void CharacterArchetypeSettingsAsset::Describe(Fields<CharacterArchetypeSettingsAsset>& fields) {
    fields.Add("ArchetypeSettings", &CharacterArchetypeSettingsAsset::ArchetypeSettings);
}

// The result points into ArchetypeSettings, so it holds only until that vector is changed or its
// asset is destroyed.
const CharacterArchetypeSettings* CharacterArchetypeSettingsAsset::GetSettingsForArchetype(Archetype archetype) const {
    // The search goes in list order, so of two entries with the same archetype the first one wins.
    // An empty list gives null.
    const auto found = std::ranges::find(ArchetypeSettings, archetype, &CharacterArchetypeSettings::Archetype);
    return found == ArchetypeSettings.end() ? nullptr : &*found;
}

void WeaponRigSettings::Describe(Fields<WeaponRigSettings>& fields) {
    fields.Add("UseHandGripIK", &WeaponRigSettings::UseHandGripIK);
    // The field holds a shared pointer to the asset with the list, not the settings of a single
    // archetype.
    fields.Add("CharacterArchetypeSettings", &WeaponRigSettings::CharacterArchetypeSettings);
    fields.Add("UsePrimaryHandGrip", &WeaponRigSettings::UsePrimaryHandGrip);
    fields.Add("PrimaryGripPoint", &WeaponRigSettings::PrimaryGripPoint);
    fields.Add("UseSecondaryHandGrip", &WeaponRigSettings::UseSecondaryHandGrip);
    fields.Add("SecondaryGripPoint", &WeaponRigSettings::SecondaryGripPoint);
    fields.Add("AmmunitionProp", &WeaponRigSettings::AmmunitionProp);
}

void WeaponAttackAnimation::Describe(Fields<WeaponAttackAnimation>& fields) {
    fields.Add("HasMultipleAttackVariants", &WeaponAttackAnimation::HasMultipleAttackVariants);
    fields.Add("AttackVariants", &WeaponAttackAnimation::AttackVariants);
}

void WeaponReloadAnimation::Describe(Fields<WeaponReloadAnimation>& fields) {
    fields.Add("CharacterBodyLayer", &WeaponReloadAnimation::CharacterBodyLayer);
}

void WeaponAnimationSettings::Describe(Fields<WeaponAnimationSettings>& fields) {
    fields.Add("AttackAnimation", &WeaponAnimationSettings::AttackAnimation);
    fields.Add("ReloadAnimation", &WeaponAnimationSettings::ReloadAnimation);
}

}  // namespace tavrik
