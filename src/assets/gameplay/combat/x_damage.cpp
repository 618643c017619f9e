/*
 * Works out how hard a hit lands and carries out what follows from it. The public damage methods
 * differ in how they fill a Hit, and they all end in Deal. Deal rolls the damage, takes the force
 * from the target's weight, and then calls the target's health, the hit marker, the knock-back and
 * the report, in that order. What goes out to the room is the multipliers, not the rolled damage,
 * so a client that replays a hit rolls its own spread.
 */
#include "assets/gameplay/combat/x_damage.h"

#include <algorithm>

#include "assets/gameplay/combat/combatant.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_buffs.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/weapons/attacks/x_weapon_attack.h"
#include "assets/weapons/x_weapon.h"
#include "controls/schemes/controls_interface_joystick.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_game_statistics.h"
#include "core/messages/messages.h"
#include "engine/math/random.h"
#include "engine/templates/fields.h"
#include "game/play/faction_manager.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_attack.h"
#include "multiplayer/sync/x_sync_physical_interaction.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {
namespace {

// With an attack power of 20 and a multiplier of 1, the roll lies between 16.2 and 23.8.
constexpr float DamageSpread = 0.19f;
constexpr float HeadshotFactor = 2.5f;
// The knock-back by the target's weight.
constexpr Vector2 LightestKnockBack{1, 2};
// In both points x is the weight and y the force. A weight of 1 gives 2, 667 gives 1, and 1333
// gives 0.
constexpr Vector2 HeaviestKnockBack{1333, 0};

}  // namespace

struct X_Damage::Hit {
    X_Asset* target = nullptr;
    Vector3 direction;
    bool isHeadShot = false;
    float damageMulti = 1;
    float forceMulti = 1;
    X_Asset* damageMaker = nullptr;
    bool hitAll = false;
    // DealLocalDamage clears this, so that Report keeps the hit on this client.
    bool isPassedOn = true;
};

TAVRIK_REGISTER(X_Damage);

void X_Damage::Describe(Fields<X_Damage>& fields) {
    fields.Add("attackPower", &X_Damage::attackPower);
}

float X_Damage::AttackPower() const {
    // The custom base replaces the template's value, and the buff goes on top: 20 with a buff of
    // 0.25 gives 25.
    return CustomBaseAttackPower.value_or(attackPower) *
           (1 + (Asset ? X_Buffs::OfCharacter(*Asset, BuffType::Attack) : 0));
}

float X_Damage::GetAttackForce(Vector2 firstPoint, Vector2 secondPoint, float currentX) {
    // The line runs on beyond both points, so the result can be negative. The points must differ
    // in x, or this divides by zero.
    return secondPoint.y + (currentX - secondPoint.x) * (secondPoint.y - firstPoint.y) / (secondPoint.x - firstPoint.x);
}

void X_Damage::DealDamage(X_Asset* hitAsset, Vector3 direction, bool isHeadShot, float damageMulti, float forceMulti,
                          X_Asset* damageMaker, bool hitAll) {
    Deal({hitAsset, direction, isHeadShot, damageMulti, forceMulti, damageMaker, hitAll});
}

void X_Damage::DealDamage(int hitAssetID, Vector3 direction, float damageMulti, float forceMulti) {
    // Takes the local path, so that a received hit is not sent out again. No damage maker is
    // given, so the damage is credited to this asset.
    DealLocalDamage(X_Assets::GetAssetById(hitAssetID), direction, damageMulti, forceMulti);
}

void X_Damage::DealLocalDamage(X_Asset* hitAsset, Vector3 direction, float damageMulti, float forceMulti,
                               X_Asset* damageMaker, bool hitAll) {
    Deal({hitAsset, direction, false, damageMulti, forceMulti, damageMaker, hitAll, false});
}

void X_Damage::DealAbsoluteDamage(X_Asset* hitAsset, Vector3 direction, float damage, float forceMulti,
                                  X_Asset* damageMaker) {
    const float power = AttackPower();
    // Deal multiplies by the attack power again, which cancels this division: 50 damage at a power
    // of 20 becomes a multiplier of 2.5. With no attack power the hit deals 0.
    DealDamage(hitAsset, direction, false, power == 0 ? 0 : damage / power, forceMulti, damageMaker);
}

void X_Damage::DealAOEDamage(Vector3 pos, float radius, float damageMulti, float forceMulti, X_Asset* damageMaker,
                             bool hitAll) {
    if (radius <= 0) {
        return;
    }
    // The search and the push start from this asset's body, while the falloff is measured from
    // `pos`. A target that the search finds may therefore lie outside the radius around `pos`, and
    // is then left out.
    const Vector3 center = Combatant::BodyCenter(*Asset);
    for (const Ref<X_Asset>& target : Combatant::AssetsWithin(center, radius)) {
        if (!target || target == Asset || (target->Health && target->Health->IsInvincible)) {
            continue;
        }
        const Vector3 targetCenter = Combatant::BodyCenter(*target);
        // With a radius of 4, a target 1 away gets 0.75 of the damage and the force, and one at 4
        // gets nothing.
        const float falloff = 1 - Distance(pos, targetCenter) / radius;
        if (falloff > 0) {
            DealLocalDamage(target, (targetCenter - center).Normalized(), falloff * WeaponMultiplier() * damageMulti,
                            falloff * forceMulti, damageMaker, hitAll);
        }
    }
}

float X_Damage::WeaponMultiplier() const {
    // Bare hands, or a weapon without an attack, count as 1.
    const X_Weapon* weapon = Asset->Attack ? Asset->Attack->CurrentWeapon.Get() : nullptr;
    return weapon && weapon->Attack ? weapon->Attack->AssetDamageMultiplier() : 1;
}

void X_Damage::Deal(const Hit& hit) {
    X_Asset* target = hit.target;
    if (!target) {
        return;
    }
    const float damage = AttackPower() * hit.damageMulti * Random::Range(1 - DamageSpread, 1 + DamageSpread);
    const float weight = target->Rigid ? target->Rigid->Weight() : 1;
    // Targets heavier than 1333 would get a negative force and be pulled towards the attacker, so
    // it stops at 0.
    const float force = std::max(GetAttackForce(LightestKnockBack, HeaviestKnockBack, weight), 0.0f) * hit.forceMulti;
    if (target->Health) {
        // A headshot multiplies the damage by 2.5, so 20 becomes 50. The current player's own
        // asset takes it as a plain hit.
        const bool isCritical = hit.isHeadShot && !target->IsCurrentPlayerAsset();
        target->Health->TakeDamage(isCritical ? damage * HeadshotFactor : damage, force, hit.direction,
                                   hit.damageMaker ? hit.damageMaker : Asset.Get(), hit.hitAll,
                                   isCritical ? DamageType::Headshot : DamageType::Undefined);
    }
    // This and the report come after TakeDamage, because both ask whether the target is dead now.
    ShowHitMarker(hit);
    KnockBack(hit, force);
    Report(hit, damage);
    Asset->OnDealDamage(target);
}

void X_Damage::ShowHitMarker(const Hit& hit) {
    ControlsInterfaceJoystick* joystick = Combatant::PlayersJoystick(Asset);
    if (joystick && hit.target->FactionAsset && !FactionManager::IsSameFaction(Asset, hit.target)) {
        joystick->PlayHitEffect(hit.isHeadShot, hit.target->Health && hit.target->Health->IsDead());
    }
}

void X_Damage::KnockBack(const Hit& hit, float force) {
    X_Asset_Rigidbody* body = hit.target->Rigid;
    if (!body) {
        return;
    }
    if (body->IsMovable() && Asset->Networking && Asset->Networking->Physical) {
        Asset->Networking->Physical->RequestOwnership(hit.target);
    }
    const bool isTeammate = Asset->FactionAsset && hit.target->FactionAsset &&
                            Combatant::FactionOf(Asset) == Combatant::FactionOf(hit.target);
    // Teammates are spared the push alone, as TakeDamage has already been called. An asset without
    // a faction counts as nobody's teammate. A zero direction, as in the contact hits of a damage
    // trigger, means no push.
    if (force != 0 && hit.direction != Vector3::Zero && !isTeammate) {
        body->KnockBack(hit.direction * force);
    }
}

// A hit that kills is not passed on: the death is.
void X_Damage::Report(const Hit& hit, float damage) {
    // A local hit runs on every client, so the test for ownership keeps it from being counted more
    // than once.
    if (!Combatant::IsOwnedHere(Asset) || !hit.target->Health || hit.target->Health->IsDead()) {
        return;
    }
    if (X_Sync_Attack* sync = Combatant::OwnAttackSync(Asset); sync && hit.isPassedOn) {
        sync->DealDamage(hit.target->id, hit.direction, hit.damageMulti, hit.forceMulti);
    }
    if (!hit.hitAll && Combatant::IsLocalPlayer(hit.damageMaker)) {
        // The statistics grow in play mode alone, but the event goes out in any mode. Both round
        // down, so 23.8 counts as 23.
        if (TavrikGameState::IsPlayMode()) {
            TavrikGameStatistics::CountDealtDamage(FloorToInt(damage));
        }
        MessageBroker::Instance().Publish(DealDamageEvent{.DamageCount = FloorToInt(damage)});
    }
}

void X_Damage::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    // CustomAttackPower is not written: loading has already turned it into a base value, which is
    // saved here in its place.
    X_Asset::SaveCustomizableValue(savegameAsset, "CustomBaseAttackPower", CustomBaseAttackPower);
}

void X_Damage::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    CustomBaseAttackPower = X_Asset::LoadCustomizableFloat(savegameAsset, "CustomBaseAttackPower");
    CustomAttackPower = X_Asset::LoadCustomizableFloat(savegameAsset, "CustomAttackPower");
    // The old value wins over the base read above. With a weapon multiplier of 1.5, a stored 60
    // becomes a base of 40. A multiplier of 0 cannot be divided out, so the value is then taken as
    // it is.
    if (CustomAttackPower) {
        const float multiplier = WeaponMultiplier();
        CustomBaseAttackPower = multiplier == 0 ? *CustomAttackPower : *CustomAttackPower / multiplier;
    }
}

void X_Damage::OnPlaySave(PlaySavegameAsset& saveAsset) {
    saveAsset.SaveValue("CustomBaseAttackPower", CustomBaseAttackPower);
}

void X_Damage::OnPlayLoad(const PlaySavegameAsset& saveAsset) {
    // A save without the value leaves the present one as it is, whereas LoadCustomizableValues
    // overwrites it even with nothing.
    if (const auto power = saveAsset.LoadFloat("CustomBaseAttackPower")) {
        CustomBaseAttackPower = power;
    }
}

}  // namespace tavrik
