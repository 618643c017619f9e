#pragma once

#include "assets/gameplay/props/x_trap_asset.h"

namespace tavrik {

class ParticleSystem;
class X_RigidbodyParent;

/// Swings at whatever living thing comes near, its start delay later.
class X_Trap_Blade : public X_TrapAsset {
public:
    void Init() override;
    void TriggerEnter(tavrik::Collider& other) override;

private:
    Task<> WaitForAttack();
};

/// Burns while it is activated, which its X_IntervalActivator does by turns.
class X_Trap_Flame : public X_TrapAsset, public IActivatable {
public:
    void Init() override;
    void Activate() override;
    void Deactivate() override;

private:
    Task<> StartAfterDelayRoutine() override;
    Task<> DeactivateRoutine() override;

    Ref<ParticleSystem> particle;
};

/// Stabs whenever its X_IntervalAttack says.
class X_Trap_Needle : public X_TrapAsset {
public:
    void Init() override;
};

/// Shakes under a character for its start delay, and then falls to pieces.
class X_Trap_BrokenBlock : public X_TrapAsset {
public:
    void Init() override;
    void StartShake();
    void Fall();
    void TriggerEnter(tavrik::Collider& other) override;
    /// For a character that stood on it before the run began.
    void TriggerStay(tavrik::Collider& other) override;
    void OnRestoreSnapshot() override;

private:
    Task<> ShakeRoutine();

    bool isShaking = false;
    TaskHandle shake;
    Ref<X_RigidbodyParent> rigids;
};

/// Dies, and so explodes, its start delay after something movable has touched it.
class X_Trap_LandMine : public X_TrapAsset {
public:
    void SelfExplode();
    void TriggerEnter(tavrik::Collider& other) override;
    void OnSubstateChange(GuiSubstate substate) override;

private:
    Task<> WaitForExplodeRoutine();

    bool isExploding = false;
    TaskHandle fuse;
};

}  // namespace tavrik
