/*
 * Carries out a melee swing, from the start of a cycle to the damage. BeginCycle announces the
 * swing, but the blow itself waits for TriggerAttackByAnimation, which calls Hit. Hit gathers the
 * colliders in a box sized by AttackRadius, keeps one for each asset, and shows impacts on copies
 * held elsewhere too, while damage is dealt just where the weapon is held locally. Init therefore
 * has to calculate AttackRadius before the first swing.
 */
#include "assets/weapons/attacks/x_weapon_punch.h"

#include <set>

#include "assets/gameplay/combat/combatant.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_damage.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_particles.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "controls/cameras/cam_shake.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_game_statistics.h"
#include "core/facades/tavrik_layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(X_Weapon_Punch);

void X_Weapon_Punch::Describe(Fields<X_Weapon_Punch>& fields) {
    fields.Base<X_Weapon_Attack>();
    fields.Add("attackRadiusMultiplier", &X_Weapon_Punch::attackRadiusMultiplier);
}

void X_Weapon_Punch::Init() {
    X_Weapon_Attack::Init();
    CalculateAttackRadius();
}

void X_Weapon_Punch::OnSubstateChange(GuiSubstate substate) {
    X_Weapon_Attack::OnSubstateChange(substate);
    CalculateAttackRadius();
}

void X_Weapon_Punch::CalculateAttackRadius() {
    // Half the length of the extents: (0.4, 0.8, 0.8) has length 1.2 and gives 0.6. Without an
    // Anatomy the former radius stays, which is 0 at first.
    if (asset && asset->Anatomy) {
        AttackRadius = asset->Anatomy->GetExtents().Length() / 2;
    }
}

// For the current player, a call during an attack is not lost: it queues the next cycle. Any other
// holder gets false, and nothing is queued here.
bool X_Weapon_Punch::CheckAlreadyAttacking() {
    if (!asset->IsCurrentPlayerAsset() || !asset->Attack->IsAttacking()) {
        return false;
    }
    startNextAttackCycle = true;
    return true;
}

void X_Weapon_Punch::StartAttack() {
    if (IsAttacking) {
        startNextAttackCycle = true;
    }
    X_Weapon_Attack::StartAttack();
}

void X_Weapon_Punch::EndAttack() {
    if (!IsAttacking) {
        return;
    }
    if (!asset->IsCurrentPlayerAsset()) {
        SendEndOfAttack();
    }
    // Ending a looped attack drops the queued cycle. Without LoopAttack, one queued by StartAttack
    // stays.
    if (asset->Attack->LoopAttack) {
        startNextAttackCycle = false;
    }
}

bool X_Weapon_Punch::BeginCycle() {
    SendStartOfAttack();
    LastAttackTime = Clock::Now();
    PlaySound("Attack");
    return true;
}

void X_Weapon_Punch::TriggerAttackByAnimation() {
    if (IsAttacking && IsAttackingWeapon()) {
        Hit();
    }
}

std::vector<Collider*> X_Weapon_Punch::FindCollidersInReach() const {
    X_Asset_Anatomy& body = *asset->Anatomy;
    const float reach = AttackRadius * attackRadiusMultiplier;
    Vector3 center = Combatant::BodyCenter(*asset) - asset->transform->Forward() * reach;
    // The lower limit uses the plain AttackRadius, not the multiplied reach: with the asset at
    // height 2 and a radius of 0.6, the center lies at 2.6 or higher.
    center.y = std::max(center.y, asset->transform->Position().y + AttackRadius);
    // Measured along the holder's own axes, as the box takes its rotation. A radius of 0.6 and a
    // multiplier of 1.5 give a reach of 0.9; with a width of 0.5 the last half size is (0.9 + 0.5)
    // / 2 = 0.7.
    const Vector3 halfSize{reach, 0.96f * body.GetHeightExtents(), (reach + body.GetCachedMaxWidthBounds()) / 2};
    const LayerMask layers =
        TavrikLayers::AssetLayerMask() | TavrikLayers::HeadShotLayerMask() | TavrikLayers::PickupLayerMask();

    // The shapes of its own body and of what cannot be struck go untested.
    const auto struck = [&](const Collider& collider) {
        return asset != Combatant::AssetOf(collider) && Combatant::CanBeStruck(collider);
    };
    std::vector<Collider*> colliders;
    for (Collider* collider :
         Physics::Overlap(Physics::Volume::Box(center, halfSize, asset->transform->Rotation()), layers, struck)) {
        colliders.push_back(collider);
    }
    return colliders;
}

void X_Weapon_Punch::Hit() {
    constexpr float Lift = 0.1f;
    constexpr float Shake = 0.11f;
    // The vertical part of the aim is replaced, not added to, so a steep blow still pushes mostly
    // sideways: (0.6, 0.8, 0) becomes (0.6, 0.1, 0), then about (0.99, 0.16, 0).
    const Vector3 push = asset->Attack->GetAttackDirection().Normalized().WithY(Lift).Normalized();
    const std::vector<Collider*> colliders = FindCollidersInReach();
    const bool isPlayer = asset->IsCurrentPlayerAsset();

    std::set<int> alreadyHitAssets;
    for (Collider* collider : colliders) {
        X_Asset* target = Combatant::AssetOf(*collider);
        // One asset can own several colliders in the box. The first inserts its id and is handled;
        // insert reports false for the rest, so a swing hurts the asset once.
        if (!target || !alreadyHitAssets.insert(target->id).second) {
            continue;
        }
        ShowImpact(*collider, *target);
        if (IsHeldLocally() && asset->Damage) {
            asset->Damage->DealDamage(target, push, false, AssetDamageMultiplier(), AttackForceMultiplier(), asset);
        }
        const bool isSolid =
            (target->Health && target->Health->IsHealthEnabled()) || (target->Rigid && target->Rigid->IsMovable());
        // Counted for each target, not each swing: three solid targets add three melee hits in
        // play mode.
        if (isSolid && isPlayer) {
            CamShake::StartShake(Shake);
            if (TavrikGameState::IsPlayMode()) {
                TavrikGameStatistics::CountMeleeHit();
            }
        }
    }
    // Played once, however many were struck. The OnAttack call below runs on a miss as well.
    if (!colliders.empty()) {
        PlaySound("Hit");
    }
    asset->OnAttack();
}

void X_Weapon_Punch::ShowImpact(Collider& collider, const X_Asset& target) const {
    if (!asset->Particles) {
        return;
    }
    Vector3 point = collider.ClosestPoint(asset->transform->Position());
    // For a character the effect moves from the surface halfway to the collider's origin: 1.0 and
    // 1.4 give 1.2. Its height is then the attacker's body center in either case.
    if (target.CharacterAsset.IsAlive()) {
        point = (point + collider.transform->Position()) / 2;
    }
    asset->Particles->Play("PunchHit", point.WithY(Combatant::BodyCenter(*asset).y));
}

}  // namespace tavrik
