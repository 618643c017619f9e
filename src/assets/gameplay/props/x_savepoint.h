#pragma once

#include "assets/gameplay/items/x_pickup_effect.h"

namespace tavrik {

/// Where the player comes back to life, once it has been touched.
class X_Savepoint : public X_Power, public ISubstateChange, public ITriggerEnter, public IActivatable {
public:
    void Init() override;
    void TriggerEnter(Collider& other) override;
    /// Celebrates and saves the progress, without becoming the place to respawn.
    void Activate() override;
    void Deactivate() override;
    void OnSubstateChange(GuiSubstate substate) override;

private:
    Task<> ActivationRoutine();

    Ref<Transform> spawnPosition;
};

/// Makes the place where a pickup is taken the place to respawn.
class X_SavepointEffect : public X_PickupEffect {
public:
    void DoEffect(X_Asset* picker) override;
    bool IsPickable(X_Asset*) override { return true; }
};

}  // namespace tavrik
