#pragma once

#include "assets/model/asset_roles.h"
#include "assets/model/x_power.h"
#include "core/timing/update_roles.h"

namespace tavrik {

/// Chooses whom a character fights, and knows whether it sees and reaches them.
class X_AI_Targetting : public X_Power, public ITakeDamage, public IUpdate, public IDead, public ISubstateChange {
public:
    Ref<X_Asset> AttackingTarget;
    Ref<Transform> ActionTarget;
    Ref<X_Asset> DialogueTarget;          ///< The player who is talking to it.
    bool HasVisionToTarget = false;       ///< Up to half a second old.
    bool IsTargettingDefendable = false;  ///< Such a target has no limit of range or sight.

    bool IsInAttackRange() const;
    /// Scenery blocks sight, and characters do not.
    bool IsAssetInSight(X_Asset* target) const;
    bool IsAssetMyEnemy(X_Asset* other) const;
    bool IsInsideMaxRange(const X_Asset& target) const;
    float DistanceToAsset(const X_Asset& target) const;

    void StartAgressionTowardsAttacker(X_Asset* damageMaker);
    void ResetAggression();

    void Init() override;
    void UpdateMe() override;
    void OnTakeDamage(float, X_Asset* damageMaker) override { StartAgressionTowardsAttacker(damageMaker); }
    void OnDead() override { ResetAggression(); }
    void OnSubstateChange(GuiSubstate) override { ResetAggression(); }

private:
    void Search();
    bool KeepsTarget() const;
    bool WaitsToBeTalkedTo() const;
    Ref<X_Asset> NearestEnemyInSight() const;
    Ref<X_Asset> NearestDefendable() const;

    float findingTargetIntervalIdle = 0.6f;
    float findingTargetIntervalCharging = 0.3f;
    float sinceSearch = 0;
    float sinceLook = 0;
};

}  // namespace tavrik
