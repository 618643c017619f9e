/*
 * Carries the settings of one asset over to another that was set up as its clone. SetupClonedAsset
 * drives it: equipment, origin id and transform come first, then look, movement, combat, rules and
 * trade, and the behaviour graphs last. Most parts are optional and are skipped where either side
 * lacks them. Plain settings are assigned field by field, while those with side effects go through
 * setters or are followed by a refresh, so a new setting has to be added here by hand to survive
 * cloning.
 */
#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_damage.h"
#include "assets/gameplay/combat/x_die.h"
#include "assets/gameplay/combat/x_drop_loot.h"
#include "assets/gameplay/combat/x_explode_on_death.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/combat/x_progression.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/gameplay/movement/x_jump.h"
#include "assets/gameplay/movement/x_move.h"
#include "assets/gameplay/movement/x_move_platform.h"
#include "assets/gameplay/movement/x_rotate.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/gameplay/pickups/x_get_picked_up_weapon.h"
#include "assets/gameplay/props/x_interval.h"
#include "assets/gameplay/props/x_trap_asset.h"
#include "assets/gameplay/rules/x_win_when_defended.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/parts/x_equipment_holder.h"
#include "assets/parts/x_invisible_in_play.h"
#include "assets/parts/x_skins.h"
#include "assets/weapons/attacks/x_weapon_attack.h"
#include "assets/weapons/attacks/x_weapon_gun_shoot.h"
#include "assets/weapons/attacks/x_weapon_shoot.h"
#include "assets/weapons/parts/x_custom_item_passive_buff.h"
#include "assets/weapons/x_weapon.h"
#include "backend/records/user_avatar.h"
#include "behaviours/ai/x_ai.h"
#include "behaviours/graphs/graph_behaviour_utils.h"
#include "savegames/records/trade_properties.h"

namespace tavrik {
namespace {

/// Copies those fields, where both have the part.
template <class Part, class... Field>
void CopySettings(const Ref<Part>& to, const Ref<Part>& from, Field... fields) {
    // Each pointer to member expands to one assignment, so a setting left out of the call keeps
    // the clone's own value. No setter runs, which is why some callers refresh the part
    // afterwards.
    if (to && from) {
        (((*to).*fields = (*from).*fields), ...);
    }
}

// Gives the clone a record of its own, so that replacing a value in one asset's record doesn't
// change the other's. Null stays null.
template <class Record>
std::shared_ptr<Record> CopyOfRecord(const std::shared_ptr<Record>& record) {
    return record ? std::make_shared<Record>(*record) : nullptr;
}

void CopyEquipment(X_Asset& clone, const X_Asset& source) {
    // Holders are paired by index, so the clone needs at least as many as the source: at() throws
    // if it has fewer. A source without anatomy counts as 0 holders and the loop is skipped.
    const std::size_t holders = source.Anatomy ? source.Anatomy->allEquipmentHolders.size() : 0;
    for (std::size_t index = 0; index < holders; ++index) {
        clone.Anatomy->allEquipmentHolders.at(index)->CopyStackOf(*source.Anatomy->allEquipmentHolders[index]);
    }
}

void CopyLook(X_Asset& clone, const X_Asset& source) {
    if (clone.Skins && source.Skins) {
        clone.Skins->ApplySkin(source.Skins->GetActiveSkinIndex());
    }
    // Custom items are rebuilt from the source's infos instead of being shared. Only the clone's
    // parts are tested, so the source must be a character with the same custom part.
    if (clone.CharacterAsset && clone.CharacterAsset->Custom) {
        clone.CharacterAsset->Custom->SetupCustomItemHolders(source.CharacterAsset->Custom->GetCustomInfos(false));
    }
    if (clone.InvisibleInPlay && source.InvisibleInPlay) {
        clone.InvisibleInPlay->SetInvisibleInPlay(source.InvisibleInPlay->IsInvisibleInPlay());
    }
}

void CopyMovement(X_Asset& clone, const X_Asset& source) {
    CopySettings(clone.Rigid, source.Rigid, &X_Asset_Rigidbody::CustomWeight, &X_Asset_Rigidbody::HasHitbox);
    if (clone.Rigid && source.Rigid) {
        // Takes the answer of the source's getter, not its custom field, so the clone gets an
        // explicit value that matches how the source behaves now.
        clone.Rigid->CustomIsMovable = source.Rigid->IsMovable();
    }
    CopySettings(clone.Jump, source.Jump, &X_Jump::CustomJumpPower);
    CopySettings(clone.Move, source.Move, &X_Move::CustomMovementSpeed);
    CopySettings(clone.Rotate, source.Rotate, &X_Rotate::CustomRotationSpeed, &X_Rotate::localRotateAxis,
                 &X_Rotate::isRotatingClockwise, &X_Rotate::isRotationEnabled);
    using Platform = X_Move_Platform;
    CopySettings(clone.MovePlatform, source.MovePlatform, &Platform::CustomHorizontalSpeed,
                 &Platform::CustomVerticalSpeed, &Platform::CustomIsHorizontalMovementEnabled,
                 &Platform::CustomIsVerticalMovementEnabled, &Platform::CustomMovementSpeed,
                 &Platform::CustomMovingDistanceHorizontal, &Platform::CustomMovingDistanceVertical);
    // The assignments above only change fields. The platform must look at them again here, after
    // the copy, to decide whether it needs updates.
    if (clone.MovePlatform) {
        clone.MovePlatform->SubscribeToUpdatesIfNecessary();
    }
}

void CopyWeapon(const Ref<X_Weapon>& to, const Ref<X_Weapon>& from) {
    // The weapon's parts are optional too: a weapon without a gun, for instance, still gets its
    // attack and range settings.
    if (to && from) {
        CopySettings(to->Attack, from->Attack, &X_Weapon_Attack::CustomAttackDamageMultiplier,
                     &X_Weapon_Attack::CustomAttackForceMultiplier);
        CopySettings(to->Shoot, from->Shoot, &X_Weapon_Shoot::CustomShootingRange);
        CopySettings(to->Gun, from->Gun, &X_Weapon_GunShoot::CustomShotsPerSecond);
        CopySettings(to->Buff, from->Buff, &X_CustomItem_PassiveBuff::CustomBuffAmount);
    }
}

void CopyCombat(X_Asset& clone, const X_Asset& source) {
    CopySettings(clone.Health, source.Health, &X_Health::IsInvincible, &X_Health::HasInfiniteLives,
                 &X_Health::CustomMaxHitpoints, &X_Health::CustomAdditionalLives, &X_Health::IsAutoHealEnabled);
    // As with IsMovable, the clone's override is filled with what the source reports. The
    // explosion settings below work the same way.
    if (clone.Health && source.Health) {
        clone.Health->CustomIsHealthEnabled = source.Health->IsHealthEnabled();
    }
    CopySettings(clone.Damage, source.Damage, &X_Damage::CustomBaseAttackPower);
    CopySettings(clone.Die, source.Die, &X_Die::CustomGetPoinzOnDead);
    if (clone.Explode && source.Explode) {
        clone.Explode->CustomIsExplosionEnabled = source.Explode->IsExplosionEnabled();
        clone.Explode->CustomExplosionDamage = source.Explode->ExplosionDamage();
    }
    if (clone.Attack && source.Attack) {
        // Has to precede the copying, because CopyWeapon skips a null weapon and the clone would
        // then lose the source's weapon settings without notice.
        clone.Attack->FindWeaponIfNull();
        CopyWeapon(clone.Attack->CurrentWeapon, source.Attack->CurrentWeapon);
        CopyWeapon(clone.Attack->CurrentWeaponLeft, source.Attack->CurrentWeaponLeft);
    }
    CopySettings(clone.GetComponent<X_AI>(), source.GetComponent<X_AI>(), &X_AI::CustomAiBehavior,
                 &X_AI::CustomChargingDistance);
}

void CopyRules(X_Asset& clone, const X_Asset& source) {
    if (clone.WinWhenDefended && source.WinWhenDefended) {
        // The time goes in before the switch, so that the element already has it when SetIsEnabled
        // runs. A source set to 90 seconds thus gives a clone with 90, not the default of 60.
        clone.WinWhenDefended->SetDefendTimer(source.WinWhenDefended->DefendTimer());
        clone.WinWhenDefended->SetIsEnabled(source.WinWhenDefended->IsEnabled());
    }
    if (clone.FactionAsset && source.FactionAsset) {
        using Growth = X_Progression;
        CopySettings(clone.FactionAsset->Progression, source.FactionAsset->Progression, &Growth::IsEnabledProgression,
                     &Growth::MaxProgression, &Growth::ScaleMultiplier, &Growth::HealthMultiplier,
                     &Growth::DamageMultiplier, &Growth::SpeedMultiplier, &Growth::JumpMultiplier,
                     &Growth::DefenseMultiplier);
    }
    if (clone.Faction && source.Faction) {
        // Without a custom faction on the source, the clone keeps the one it has. The selection
        // circle is refreshed in both cases.
        if (source.Faction->CustomFraction) {
            clone.Faction->SetCustomFaction(source.Faction->CustomFraction);
        }
        clone.Faction->UpdateSelectionCircle();
    }
    CopySettings(clone.GetComponent<X_Interval>(), source.GetComponent<X_Interval>(), &X_Interval::customInterval);
    CopySettings(clone.GetComponent<X_TrapAsset>(), source.GetComponent<X_TrapAsset>(), &X_TrapAsset::customStartDelay);
}

void CopyTrade(X_Asset& clone, const X_Asset& source) {
    CopySettings(clone.GetPickedUp, source.GetPickedUp, &X_GetPickedUp::IsInventoryAsset, &X_GetPickedUp::CustomPoinz,
                 &X_GetPickedUp::IsUsable);
    if (clone.GetPickedUp && source.GetPickedUp) {
        // The two records treat null differently. A missing pickup exchange clears the clone's,
        // while a missing premium price leaves the clone's in place, such as the one that a
        // premium element receives when it is created from its template.
        clone.GetPickedUp->NewPickupExchangeProperties = CopyOfRecord(source.GetPickedUp->NewPickupExchangeProperties);
        if (const auto price = CopyOfRecord(source.GetPickedUp->PremiumExchangeProperties)) {
            clone.GetPickedUp->PremiumExchangeProperties = price;
        }
    }
    CopySettings(clone.GetPickedUpWeapon, source.GetPickedUpWeapon, &X_GetPickedUp_Weapon::CustomValues);
    CopySettings(clone.DropLoot, source.DropLoot, &X_DropLoot::LootProperties);
    // A source without lock properties leaves the clone's untouched.
    if (clone.Lockable && source.Lockable && source.Lockable->LockableProperties) {
        clone.Lockable->LockableProperties = CopyOfRecord(source.Lockable->LockableProperties);
    }
}

}  // namespace

// Expects a clone that already has its id and is registered. InstantiateNewAsset clears
// ClonedFromId just before this call, so the value set here is the one that remains.
void X_Assets::SetupClonedAsset(X_Asset& clone, X_Asset& source) {
    CopySettings(clone.X_SelectAndDrag, source.X_SelectAndDrag, &X_Asset_SelectAndDrag::MinY);
    CopyEquipment(clone, source);
    clone.ClonedFromId = source.id;
    if (clone.Transform && source.Transform) {
        // The scale is a single number used for all three axes: a target of 2 gives (2, 2, 2). The
        // rotation is the source's present one, and it becomes the clone's initial rotation.
        const Vector3 scale = source.Transform->TargetScale;
        clone.Transform->SetInitialRotation(source.transform->Rotation());
        clone.Transform->SetScale(scale, scale, scale);
    }
    CopyLook(clone, source);
    CopyMovement(clone, source);
    CopyCombat(clone, source);
    CopyRules(clone, source);
    CopyTrade(clone, source);
    clone.VariableToSceneObjectGuidMap = source.VariableToSceneObjectGuidMap;
    GraphBehaviourUtils::CopyGraphs(clone, source);
}

}  // namespace tavrik
