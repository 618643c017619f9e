/*
 * Picks the enemy that a character fights, and lets go of it again. UpdateMe runs two clocks: one
 * for Search, which replaces a target that KeepsTarget no longer holds, and one that renews
 * HasVisionToTarget. Damage goes round the search: StartAgressionTowardsAttacker sets
 * AttackingTarget at once and marks the character as hurt, which lets KeepsTarget hold an attacker
 * from beyond the usual range. Whatever sets AttackingTarget has to keep IsTargettingDefendable in
 * step with it.
 */
#include "behaviours/ai/x_ai_targetting.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/rules/x_win_when_defended.h"
#include "assets/parts/x_asset_dialogue.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/vehicles/x_mount.h"
#include "behaviours/ai/ai_helpers.h"
#include "behaviours/ai/x_ai.h"
#include "behaviours/ai/x_ai_character_behaviour.h"
#include "core/facades/tavrik_layers.h"
#include "core/facades/tavrik_object_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

namespace {

constexpr float VisionInterval = 0.5f;
// Ranks a defendable without a body behind those whose bodies are nearer than this.
constexpr float DistanceWithoutBody = 999;

bool IsFleeing(const X_Asset& asset) {
    const Ref<X_AI> mind = asset.GetComponent<X_AI>();
    return mind && mind->Behaviour && mind->Behaviour->ActionState == ActionState::Flee;
}

}  // namespace

TAVRIK_REGISTER(X_AI_Targetting);

void X_AI_Targetting::Init() {
    if (!IsInit) {
        X_Power::Init();
        // Staggered takes the interval and overwrites it, so the check on IsInit keeps a second
        // call from applying it to its own result.
        findingTargetIntervalIdle = Staggered(findingTargetIntervalIdle);
        findingTargetIntervalCharging = Staggered(findingTargetIntervalCharging);
    }
}

void X_AI_Targetting::UpdateMe() {
    if (!AI->IsAIControlled || !AI->Behaviour) {
        return;
    }
    const bool isIdle = AI->Behaviour->ActionState == ActionState::Idle;
    sinceSearch += Clock::DeltaTime();
    // The clock runs on while the character cannot attack, so a search that has fallen due in the
    // meantime happens as soon as it can.
    if (Asset->CanAttack() && sinceSearch >= (isIdle ? findingTargetIntervalIdle : findingTargetIntervalCharging)) {
        sinceSearch = 0;
        Search();
    }
    sinceLook += Clock::DeltaTime();
    if (sinceLook > VisionInterval) {
        sinceLook = 0;
        HasVisionToTarget = IsAssetInSight(AttackingTarget);
    }
}

void X_AI_Targetting::Search() {
    if (KeepsTarget()) {
        return;
    }
    const Ref<X_Asset> previous = std::exchange(AttackingTarget, nullptr);
    IsTargettingDefendable = false;
    if (SideOf(*Asset) == Faction::Neutral || WaitsToBeTalkedTo()) {
        return;
    }
    Ref<X_Asset> chosen = NearestEnemyInSight();
    if (!chosen) {
        chosen = NearestDefendable();
        IsTargettingDefendable = chosen.IsAlive();
    }
    if (chosen && !previous) {
        AI->Behaviour->AlarmNearbyTeammateAIs(*chosen);
    }
    // After the alarm, which reaches this one too, and would have it react as if it had been hit.
    if (chosen && chosen != previous) {
        AI->Behaviour->StartReactionDelay(Random::Range(0.72f, 1.5f));
    }
    AttackingTarget = chosen;
}

// A defendable is never kept, so each search looks for an enemy in sight first; choosing the same
// defendable again brings no new reaction delay. An enemy is held without being seen, and out to
// twice the charging distance: with 10, it is found within about 10 and dropped from 20 on, unless
// the character is hurt.
bool X_AI_Targetting::KeepsTarget() const {
    X_Asset* target = AttackingTarget;
    return target && !IsTargettingDefendable && target->sceneObject->IsActiveInHierarchy() && !IsFleeing(*target) &&
           IsAssetMyEnemy(target) && (IsInsideMaxRange(*target) || AI->Behaviour->IsHurt());
}

bool X_AI_Targetting::WaitsToBeTalkedTo() const {
    return SideOf(*Asset) != TavrikObjectRegistry::CurrentPlayerFaction() && Asset->Dialogue &&
           Asset->Dialogue->DialogueData && !Asset->Dialogue->DialogueData->dialogueBubbleData.empty() &&
           !Asset->Dialogue->DialogueData->HasDialogueBeenRead;
}

Ref<X_Asset> X_AI_Targetting::NearestEnemyInSight() const {
    // All who are near count: with a limit, a crowd of its own side would hide the player.
    const auto nearby = Physics::Volume::Sphere(BodyCenterOf(*Asset), AI->ChargingDistance());
    Ref<X_Asset> nearest;
    float nearestDistance = Infinity;
    for (Collider* collider : Physics::Overlap(nearby, TavrikLayers::FactionAssetLayerMask())) {
        X_FactionAsset* other = collider->GetComponent<X_FactionAsset>();
        // IsAssetMyEnemy also turns away a null other, so it has to stand before the distance. The
        // ray of IsAssetInSight comes last and is cast only for one nearer than the best so far.
        if (other != Asset && IsAssetMyEnemy(other) && DistanceToAsset(*other) < nearestDistance &&
            IsAssetInSight(other)) {
            nearest = other;
            nearestDistance = DistanceToAsset(*other);
        }
    }
    return nearest;
}

Ref<X_Asset> X_AI_Targetting::NearestDefendable() const {
    Ref<X_Asset> nearest;
    for (const auto& [id, defendable] : TavrikObjectRegistry::DefendableAssets()) {
        X_Asset* other = defendable ? defendable->Asset.Get() : nullptr;
        if (IsAssetMyEnemy(other) && (!nearest || DistanceToAsset(*other) < DistanceToAsset(*nearest))) {
            nearest = other;
        }
    }
    return nearest;
}

bool X_AI_Targetting::IsAssetMyEnemy(X_Asset* other) const {
    if (!other || !other->Health || other->Health->IsInvincible || other->Health->IsDead()) {
        return false;
    }
    // What is ridden takes the side of its rider: a neutral mount becomes an enemy once an enemy
    // sits on it.
    const auto theirs = other->IsMounted() ? SideOf(*other->GetMounted->MountedByAsset) : SideOf(*other);
    return theirs != SideOf(*Asset) && theirs != Faction::Neutral;
}

bool X_AI_Targetting::IsAssetInSight(X_Asset* target) const {
    if (!target || !target->Anatomy) {
        return false;
    }
    const Vector3 eyes = Asset->Anatomy->GetEyes()->Position();
    const auto hit = Physics::Raycast({eyes, (BodyCenterOf(*target) - eyes).Normalized()}, DistanceToAsset(*target),
                                      TavrikLayers::WorldLayerMask());
    // A world collider that belongs to the target itself does not hide it.
    return !hit || hit->collider->transform->IsChildOf(target->transform);
}

bool X_AI_Targetting::IsInAttackRange() const {
    return AttackingTarget && Asset->Anatomy->GetBoundsDistance(AttackingTarget) < AI->ShootingDistance;
}

bool X_AI_Targetting::IsInsideMaxRange(const X_Asset& target) const {
    return Distance(Asset->transform->Position(), target.transform->Position()) < 2 * AI->ChargingDistance();
}

float X_AI_Targetting::DistanceToAsset(const X_Asset& target) const {
    return target.Anatomy ? Distance(BodyCenterOf(*Asset), BodyCenterOf(target)) : DistanceWithoutBody;
}

// While the hurt time lasts, further hits change nothing here, so a second attacker cannot pull
// the character off the first. A new attacker is met sooner than a target found by searching:
// after at most 0.333 seconds, against at least 0.72.
void X_AI_Targetting::StartAgressionTowardsAttacker(X_Asset* damageMaker) {
    if (!damageMaker || !damageMaker->FactionAsset || !AI->Behaviour || AI->Behaviour->IsHurt() ||
        (damageMaker->Faction && SideOf(*damageMaker) == SideOf(*Asset)) ||
        (damageMaker->Rigid && !damageMaker->Rigid->HasHitbox)) {
        return;
    }
    AI->Behaviour->StartHurtTime();
    if (AttackingTarget != damageMaker) {
        AttackingTarget = damageMaker;
        IsTargettingDefendable = false;
        AI->Behaviour->StartReactionDelay(Random::Range(0.1f, 0.333f));
    }
}

// DialogueTarget stays as it is. HasVisionToTarget turns false only at the next look, up to half a
// second later.
void X_AI_Targetting::ResetAggression() {
    AttackingTarget = nullptr;
    ActionTarget = nullptr;
    IsTargettingDefendable = false;
}

}  // namespace tavrik
