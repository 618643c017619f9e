#pragma once

#include <map>

#include "assets/parts/x_trigger.h"

namespace tavrik {

class X_Health;

/// A zone that hurts whatever enters it, and again and again while that stays, with its asset's attack power.
class X_DamageTrigger : public X_Trigger, public ITriggerAttack {
public:
    static void Describe(Fields<X_DamageTrigger>& fields);

    float triggerStayDamageCooldown = 0.5f;

    /// Hits each asset inside once. Every client strikes for itself.
    void DealDamageInsideTrigger(float multiplier);

    void TriggerAttackByAnimation() override { DealDamageInsideTrigger(1); }
    void OnContactEnter(Collider& other) override;
    void OnContactStay(Collider& other) override;
    void OnContactExit(Collider& other) override;
    void OnSubstateChange(GuiSubstate substate) override;

private:
    bool Senses(const Collider& other) const;
    void Hit(X_Health& health);

    std::map<int, double> lastTriggerStayDamageTime;  ///< By the health power's instance id.
};

}  // namespace tavrik
