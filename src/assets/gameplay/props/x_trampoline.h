#pragma once

#include "assets/model/x_power.h"

namespace tavrik {

/// Throws every movable asset that enters its trigger.
class X_Trampoline : public X_Power, public ITriggerEnter, public ITriggerStay, public IRestoreSnapshot {
public:
    static void Describe(Fields<X_Trampoline>& fields);

    float bounceSpeed = 14;
    Vector3 localBounceDirection = Vector3::Up;
    bool isKnockingBack = false;
    bool isPreservingXZSpeed = false;  ///< What it throws keeps its own speed along the ground.

    void TriggerEnter(Collider& other) override;
    /// For what lay on it before the run began.
    void TriggerStay(Collider& other) override { TriggerEnter(other); }
    void OnRestoreSnapshot() override { lastBounced = nullptr; }

private:
    void BounceAsset(X_Asset& bounced);

    Ref<X_Asset> lastBounced;
    double lastBounceTime = 0;
};

}  // namespace tavrik
