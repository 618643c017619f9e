#pragma once

#include "assets/weapons/attacks/x_weapon_attack.h"

namespace tavrik {

/// The attack of a melee weapon: it hurts everything in a box before the holder, once for each swing.
class X_Weapon_Punch : public X_Weapon_Attack {
public:
    static void Describe(Fields<X_Weapon_Punch>& fields);

    float attackRadiusMultiplier = 1;
    float AttackRadius = 0;  ///< By the size of the holder.

    void CalculateAttackRadius();

    void Init() override;
    void OnSubstateChange(GuiSubstate substate) override;
    bool CheckAlreadyAttacking() override;
    void StartAttack() override;
    void EndAttack() override;
    void TriggerAttackByAnimation() override;

private:
    bool BeginCycle() override;
    void Hit();
    std::vector<Collider*> FindCollidersInReach() const;
    void ShowImpact(Collider& collider, const X_Asset& target) const;
};

}  // namespace tavrik
