/*
 * Turns contacts with a zone into hits by its asset's damage power. Entering hits at once, staying
 * hits again when the cooldown has passed, and leaving forgets the time of the last hit. These
 * contact hits are dealt on the master client, while DealDamageInsideTrigger deals local hits
 * wherever it is called.
 */
#include "assets/gameplay/combat/x_damage_trigger.h"

#include <set>

#include "assets/gameplay/combat/combatant.h"
#include "assets/gameplay/combat/x_damage.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/model/x_asset.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_network.h"
#include "engine/physics/collider.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

// Null for anything without an enabled health, which the contact methods then leave unharmed.
X_Health* VulnerableHealthOf(const Collider& collider) {
    const X_Asset* asset = Combatant::AssetOf(collider);
    return asset && asset->Health && asset->Health->isHealthEnabled ? asset->Health.Get() : nullptr;
}

}  // namespace

TAVRIK_REGISTER(X_DamageTrigger);

void X_DamageTrigger::Describe(Fields<X_DamageTrigger>& fields) {
    fields.Base<X_Trigger>();
    fields.Add("triggerStayDamageCooldown", &X_DamageTrigger::triggerStayDamageCooldown);
}

bool X_DamageTrigger::Senses(const Collider& other) const {
    return IsInit && TriggerCollider && TriggerCollider->IsEnabled() && !other.IsTrigger();
}

void X_DamageTrigger::OnContactEnter(Collider& other) {
    if (!Senses(other)) {
        return;
    }
    X_Trigger::OnContactEnter(other);
    if (X_Health* health = VulnerableHealthOf(other)) {
        Hit(*health);
    }
}

void X_DamageTrigger::OnContactStay(Collider& other) {
    X_Health* health = Senses(other) ? VulnerableHealthOf(other) : nullptr;
    if (!health) {
        return;
    }
    const auto last = lastTriggerStayDamageTime.find(health->InstanceId());
    // With a cooldown of 0.5 and a last hit at 10.0, the next one lands at the first contact from
    // 10.5 on. Without an entry the hit is due at once.
    if (last == lastTriggerStayDamageTime.end() || Clock::Now() - last->second >= triggerStayDamageCooldown) {
        X_Trigger::OnContactStay(other);
        Hit(*health);
    }
}

void X_DamageTrigger::OnContactExit(Collider& other) {
    X_Trigger::OnContactExit(other);
    if (const X_Health* health = VulnerableHealthOf(other)) {
        lastTriggerStayDamageTime.erase(health->InstanceId());
    }
}

void X_DamageTrigger::Hit(X_Health& health) {
    if (TavrikGameState::IsRunning() && TavrikNetwork::IsMasterClient() && Asset->Damage) {
        // Noted just when a hit is dealt, so no times gather on other clients or while the game is
        // not running.
        lastTriggerStayDamageTime[health.InstanceId()] = Clock::Now();
        Asset->Damage->DealDamage(health.Asset, Vector3::Zero, false, 1, 1);
    }
}

void X_DamageTrigger::DealDamageInsideTrigger(float multiplier) {
    if (!Asset->Damage) {
        return;
    }
    OverlapTriggerNonAlloc();
    // Starting with its own id spares the zone's asset. An insert fails for an id already there,
    // so a target with three colliders is hit once.
    std::set<int> assetIdsAlreadyHit{Asset->id};
    // Loops over a copy, so that a refill of HitColliders during a hit cannot break the loop.
    for (const Collider* collider : std::vector(HitColliders)) {
        X_Asset* target = collider ? Combatant::AssetOf(*collider) : nullptr;
        if (target && assetIdsAlreadyHit.insert(target->id).second) {
            Asset->Damage->DealLocalDamage(target, transform->Up(), multiplier, 1);
        }
    }
}

void X_DamageTrigger::OnSubstateChange(GuiSubstate substate) {
    X_Trigger::OnSubstateChange(substate);
    // A time from the previous substate would otherwise hold back the first hits of the new one.
    lastTriggerStayDamageTime.clear();
}

}  // namespace tavrik
