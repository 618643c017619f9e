/*
 * Ties a weapon's parts together and answers for them as one item. Init finds the parts, remembers
 * the rest poses of the model and the magazine, and then fits the model to the holder's archetype;
 * the later resets rely on those remembered poses. Customised stats live in the parts as
 * optionals, and are gathered here for pickups and savegames and written back on load. The power
 * value built from them lets WeaponsHelper compare a new weapon with the held one.
 */
#include "assets/weapons/x_weapon.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/gameplay/items/x_custom_item_holder_weapons.h"
#include "assets/gameplay/pickups/weapon_pickup_custom_values.h"
#include "assets/weapons/attacks/x_weapon_gun_shoot.h"
#include "assets/weapons/attacks/x_weapon_punch.h"
#include "assets/weapons/parts/x_custom_item_passive_buff.h"
#include "assets/weapons/parts/x_weapon_ammunition.h"
#include "assets/weapons/parts/x_weapon_flashlight.h"
#include "assets/weapons/parts/x_weapon_scope.h"
#include "assets/weapons/view/x_weapon_firstperson_anim.h"
#include "engine/render/renderer.h"
#include "engine/templates/fields.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {

TAVRIK_REGISTER(X_Weapon);

void X_Weapon::Describe(Fields<X_Weapon>& fields) {
    fields.Base<X_CustomItem>();
    fields.Add("WeaponAssetType", &X_Weapon::WeaponAssetType);
    fields.Add("Type", &X_Weapon::Type);
    fields.Add("MainHand", &X_Weapon::MainHand);
    fields.Add("AttachAtHand", &X_Weapon::AttachAtHand);
    fields.Add("PossibleHands", &X_Weapon::PossibleHands);
    fields.Add("WeaponOriginalTemplate", &X_Weapon::WeaponOriginalTemplate);
    fields.Add("RigSettings", &X_Weapon::RigSettings);
    fields.Add("AnimationSettings", &X_Weapon::AnimationSettings);
    fields.Add("soundBundles", &X_Weapon::soundBundles);
}

void X_Weapon::Init() {
    // The flag is set before the work starts, so a repeated or nested call returns at once and
    // cannot cache a pose that has already been adjusted.
    if (std::exchange(isSetUp, true)) {
        return;
    }
    X_CustomItem::Init();
    // Stays null when the holder is not a character; CharacterArchetype then answers Unspecified.
    FactionAsset = Asset.As<X_CharacterAsset>();
    FindParts();
    onScopes.Collect(*this);
    // Inactive children are included so that SetVisible also reaches parts that are switched on
    // later.
    rends = GetComponentsInChildren<Renderer>(Include::Inactive);
    if (const Transform* prop = RigSettings.AmmunitionProp) {
        // A reload may move the magazine to a hand, so its parent and position are noted while it
        // still sits in the weapon.
        originalAmmunitionPropParent = prop->Parent();
        ammunitionPropPosition = prop->LocalPosition();
    }
    if (!WeaponOriginalTemplate) {
        WeaponOriginalTemplate = transform->Find("originalTemplate");
    }
    // The cache has to come before InitForArchetype, which moves the model; the other way round,
    // the adjusted pose would be taken for the original.
    CacheOriginalTemplateTransform();
    InitForArchetype();
}

void X_Weapon::FindParts() {
    Attack = GetComponent<X_Weapon_Attack>();
    Punch = GetComponent<X_Weapon_Punch>();
    Shoot = GetComponent<X_Weapon_Shoot>();
    Gun = GetComponent<X_Weapon_GunShoot>();
    Ammo = GetComponent<X_Weapon_Ammunition>();
    Scope = GetComponent<X_Weapon_Scope>();
    Buff = GetComponent<X_CustomItem_PassiveBuff>();
    Flashlight = GetComponent<X_Weapon_Flashlight>();
    FirstpersonAnim = GetComponent<X_Weapon_FirstpersonAnim>();
}

Archetype X_Weapon::CharacterArchetype() const {
    return FactionAsset ? FactionAsset->RigSettings.Archetype : Archetype::Unspecified;
}

bool X_Weapon::IsLegacyCharacterWithNewWeapon() const {
    return CharacterArchetype() == Archetype::AvatarCharacter && IsNewWeapon();
}

bool X_Weapon::FitsHand(HandEquipTypes hand) const {
    return std::ranges::count(PossibleHands, hand) > 0;
}

// Null stands both for a weapon without a settings asset and for an asset without an entry for
// this archetype.
const CharacterArchetypeSettings* X_Weapon::GetCharacterArchetypeSettings(Archetype archetype) const {
    const auto& settings = RigSettings.CharacterArchetypeSettings;
    return settings ? settings->GetSettingsForArchetype(archetype) : nullptr;
}

int X_Weapon::GetPowerValue(const WeaponPickupCustomValues* customValues) {
    // The parts are looked up here as well, so a weapon can be rated before its Init has run.
    FindParts();
    const WeaponPickupCustomValues overrides = customValues ? *customValues : WeaponPickupCustomValues{};
    if (Type == WeaponTypes::Shield) {
        const float own = Buff && Buff->BuffType == BuffType::Defense ? Buff->BuffAmount() : 0;
        // A shield is rated by its defence: a buff of 0.25 gives 25. A buff of another type counts
        // as 0 unless a custom amount is given.
        return FloorToInt(overrides.CustomDefenseBuffAmount.value_or(own) * 100);
    }
    if (!Attack) {
        return 0;
    }
    // A custom value replaces the weapon's own one, even when it is 0; just an empty one falls
    // back.
    const float power = 10 * overrides.CustomAttackDamageMultiplier.value_or(Attack->AssetDamageMultiplier());
    if (!Gun) {
        return FloorToInt(power);
    }
    // A gun is rated per second: a multiplier of 1.5, one projectile and 4 shots per second give
    // 10 * 1.5 * 1 * 4 = 60. Without a gun part the same multiplier gives 15.
    return FloorToInt(power * Gun->projectilesPerShot * overrides.CustomShotsPerSecond.value_or(Gun->ShotsPerSecond()));
}

// A value is empty when its part is missing or was not customised. It reads the parts found
// earlier, so Init or GetPowerValue must have run.
WeaponPickupCustomValues X_Weapon::CustomValues() const {
    return {.CustomAttackDamageMultiplier = Attack ? Attack->CustomAttackDamageMultiplier : std::nullopt,
            .CustomAttackForceMultiplier = Attack ? Attack->CustomAttackForceMultiplier : std::nullopt,
            .CustomShootingRange = Shoot ? Shoot->CustomShootingRange : std::nullopt,
            .CustomShotsPerSecond = Gun ? Gun->CustomShotsPerSecond : std::nullopt,
            .CustomDefenseBuffAmount = Buff ? Buff->CustomBuffAmount : std::nullopt,
            .CurrentMagazineAmmo = Ammo ? std::optional(Ammo->CurrentMagazineAmmo) : std::nullopt};
}

void X_Weapon::InitForArchetype() {
    Transform* model = WeaponOriginalTemplate;
    if (!model || CharacterArchetype() == Archetype::Unspecified) {
        return;
    }
    const CharacterArchetypeSettings* settings = GetCharacterArchetypeSettings(CharacterArchetype());
    // With no adjustment for this body the model goes back to its cached pose, which also undoes
    // an earlier first-person setup.
    if (!settings || !settings->NonIKAdjustment) {
        ApplyCachedOriginalTemplateTransform();
        return;
    }
    const NonIKAdjustments& adjustment = *settings->NonIKAdjustment;
    // The three switches are independent, and one that is off leaves that piece of the pose at its
    // current value, not at the cached one.
    if (adjustment.UsePositionAdjustment) {
        model->SetLocalPosition(adjustment.PositionOffset);
    }
    if (adjustment.UseRotationAdjustment) {
        model->SetLocalEulerAngles(adjustment.RotationOffset);
    }
    if (adjustment.UseScaleAdjustment) {
        model->SetLocalScale(adjustment.ScaleOffset);
    }
}

void X_Weapon::CacheOriginalTemplateTransform() {
    if (const Transform* model = WeaponOriginalTemplate) {
        originalTransform = {model->LocalPosition(), model->LocalEulerAngles(), model->LocalScale()};
    }
}

void X_Weapon::ApplyCachedOriginalTemplateTransform() {
    if (Transform* model = WeaponOriginalTemplate) {
        model->SetLocalPose(originalTransform.Position, Quaternion::Euler(originalTransform.Rotation),
                            originalTransform.Scale);
    }
}

// Brings the magazine back from wherever a reload left it. The parent is set first, since the
// position was noted relative to it. The rotation at rest is identity, and the scale is left
// alone.
void X_Weapon::ResetAmmunitionProp() {
    if (Transform* prop = RigSettings.AmmunitionProp) {
        prop->SetParent(originalAmmunitionPropParent, Keep::LocalPose);
        prop->SetLocalPose(ammunitionPropPosition, Quaternion::Identity, prop->LocalScale());
    }
}

void X_Weapon::SetVisible(bool isVisible) {
    for (Renderer* renderer : rends) {
        // The list was filled in Init, and a renderer may have been destroyed since.
        if (renderer) {
            renderer->SetEnabled(isVisible);
        }
    }
}

void X_Weapon::OnStartScope() {
    onScopes.Call(&IScope::OnStartScope);
}

void X_Weapon::OnEndScope() {
    onScopes.Call(&IScope::OnEndScope);
}

PlaySavegameWeapon X_Weapon::CreatePlaySavegameWeapon() const {
    const WeaponPickupCustomValues values = CustomValues();
    // The values are matched by position, so their order must follow the fields of the record.
    // NotCustomised stands for an empty stat, and the ammunition in the magazine is not written.
    return {slug,
            values.CustomAttackDamageMultiplier.value_or(NotCustomised),
            values.CustomAttackForceMultiplier.value_or(NotCustomised),
            values.CustomShootingRange.value_or(NotCustomised),
            values.CustomShotsPerSecond.value_or(NotCustomised),
            values.CustomDefenseBuffAmount.value_or(NotCustomised)};
}

void X_Weapon::LoadPlaySavegameWeapon(const PlaySavegameWeapon& record) {
    const auto load = [](std::optional<float>& stat, float saved) {
        // A stat saved as NotCustomised is left as it is and not cleared. The comparison is exact,
        // so the marker must come back from the savegame unchanged.
        if (saved != NotCustomised) {
            stat = saved;
        }
    };
    if (Attack) {
        load(Attack->CustomAttackDamageMultiplier, record.CustomAttackDamageMultiplier);
        load(Attack->CustomAttackForceMultiplier, record.CustomAttackForceMultiplier);
    }
    if (Shoot) {
        load(Shoot->CustomShootingRange, record.CustomShootingRange);
    }
    if (Gun) {
        load(Gun->CustomShotsPerSecond, record.CustomShotsPerSecond);
    }
    if (Buff) {
        load(Buff->CustomBuffAmount, record.CustomBuffAmount);
        // Applied after the amount is loaded, so that the buff works with the saved value.
        Buff->ApplyBuff();
    }
}

// The model is fitted to the archetype again at once, while the first-person setup waits for the
// flag to be read in the next FixedUpdateMe of a weapon held in first person.
void X_Weapon::OnRestoreSnapshot() {
    InitForArchetype();
    if (FirstpersonAnim) {
        FirstpersonAnim->firstPersonSetupRequiredForArchetype = true;
    }
}

// Init collects the scope listeners that exist at that time; this and the removal below keep the
// list right for components that come and go later.
void X_Weapon::AddComponentToLists(Component& component) {
    X_CustomItem::AddComponentToLists(component);
    onScopes.Add(component);
}

void X_Weapon::RemoveComponentFromLists(Component& component) {
    X_CustomItem::RemoveComponentFromLists(component);
    onScopes.Remove(component);
}

// Above zero means that the next weapon is stronger than the one it would replace: 85 against a
// held 60 gives 25. With nothing to compare against, the result is its full power.
float WeaponsHelper::CalculateWeaponPowerDifference(X_CharacterAsset& characterAsset, X_Weapon& nextWeapon,
                                                    const WeaponPickupCustomValues* customValues) {
    int power = nextWeapon.GetPowerValue(customValues);
    if (const X_Attack* attack = characterAsset.Attack) {
        const X_CustomItemHolder_Weapons* hands =
            characterAsset.Custom ? characterAsset.Custom->WeaponsHolder.Get() : nullptr;
        const bool isLeft = hands && hands->GetFreeHand(&nextWeapon) == X_CustomItemHolder_Weapons::Left;
        // The comparison is with the weapon in the hand that the new one would go to, the right
        // one unless GetFreeHand names the left.
        X_Weapon* held = isLeft ? attack->CurrentWeaponLeft : attack->CurrentWeapon;
        // Defence and attack ratings do not compare, so a new shield is not measured against a
        // held sword and keeps its full value. A shield against a shield is subtracted as usual.
        if (held && (nextWeapon.Type != WeaponTypes::Shield || held->Type == WeaponTypes::Shield)) {
            power -= held->GetPowerValue();
        }
    }
    return static_cast<float>(power);
}

}  // namespace tavrik
