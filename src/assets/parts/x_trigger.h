#pragma once

#include "assets/model/x_power.h"
#include "engine/physics/contact_listeners.h"

namespace tavrik {

/// Passes the solid colliders that touch its trigger on to its asset's trigger roles, and finds the assets inside it.
class X_Trigger : public X_Power, public ISubstateChange, public TriggerListener {
public:
    static void Describe(Fields<X_Trigger>& fields);

    static constexpr int MaxHits = 20;

    Ref<Collider> targetCollider;  ///< Without one, the first on its object.
    Ref<Collider> TriggerCollider;
    std::vector<Ref<Collider>> HitColliders;  ///< What the last query found.

    void Init() override;
    Ref<Collider> GetCollider();
    /// Fills HitColliders, and gives their number.
    int OverlapTriggerNonAlloc();

    // An override calls these first.
    virtual void OnContactEnter(Collider& other);
    virtual void OnContactStay(Collider& other);
    virtual void OnContactExit(Collider& other);
    void OnSubstateChange(GuiSubstate substate) override;

private:
    void OnOverlapBegan(Collider& other) final { OnContactEnter(other); }
    void OnOverlapContinued(Collider& other) final { OnContactStay(other); }
    void OnOverlapEnded(Collider& other) final { OnContactExit(other); }
};

}  // namespace tavrik
