/*
 * Runs the traps that hurt or drop whoever comes near, on top of the shared X_TrapAsset. The
 * blade, the block and the mine react to a collider entering their trigger, wait for StartDelay in
 * a routine, and then strike, fall or blow up. The flame instead switches its particles, sound and
 * damage together through Activate and Deactivate. Triggers are ignored while the game is not
 * running or the trap is already busy, and the block and the mine keep their routine's handle so
 * that a reset can cancel it.
 */
#include "assets/gameplay/props/traps.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_die.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_sound.h"
#include "core/facades/tavrik_game_state.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/particle_system.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(X_Trap_Blade);
TAVRIK_REGISTER(X_Trap_Flame);
TAVRIK_REGISTER(X_Trap_Needle);
TAVRIK_REGISTER(X_Trap_BrokenBlock);
TAVRIK_REGISTER(X_Trap_LandMine);

void X_Trap_Blade::Init() {
    if (!IsInit) {
        X_TrapAsset::Init();
        SetDamaging(false);
    }
}

void X_Trap_Blade::TriggerEnter(tavrik::Collider& other) {
    if (IsAttacking() || !TavrikGameState::IsRunning()) {
        return;
    }
    X_TrapAsset::TriggerEnter(other);
    // Looks on the collider's own object, not its parents as the block and the mine do.
    if (other.GetComponent<X_Health>()) {
        StartRoutine(WaitForAttack());
    }
}

Task<> X_Trap_Blade::WaitForAttack() {
    co_await Seconds(StartDelay());
    // Checked again because things may have changed during the delay. Two bodies that enter during
    // it each start a wait, and the later one does nothing if the first one's attack is still
    // going on.
    if (TavrikGameState::IsRunning() && !IsAttacking()) {
        Sound->Play("attack");
        GoAttack();
    }
}

void X_Trap_Flame::Init() {
    if (IsInit) {
        return;
    }
    X_TrapAsset::Init();
    particle = GetComponentInChildren<ParticleSystem>();
    particle->Stop();
    // Stays off until StartAfterDelayRoutine has waited out the start delay.
    SetIntervalActive(false);
}

Task<> X_Trap_Flame::StartAfterDelayRoutine() {
    // It starts cold, also when it was burning as it was culled.
    SetIntervalActive(false);
    Deactivate();
    SetAnimatorEnabled(true);
    co_await Seconds(StartDelay());
    SetIntervalActive(true);
}

// Not a coroutine itself: the flame goes out at the call, before the returned base class task is
// awaited.
Task<> X_Trap_Flame::DeactivateRoutine() {
    Deactivate();
    return X_TrapAsset::DeactivateRoutine();
}

void X_Trap_Flame::Activate() {
    if (Sound) {
        Sound->Play("loop", true);
    }
    particle->Play();
    SetDamaging(true);
    IsActive = true;
}

void X_Trap_Flame::Deactivate() {
    particle->Stop();
    if (Sound) {
        Sound->StopCurrentLoopedSound();
    }
    SetDamaging(false);
    IsActive = false;
}

void X_Trap_Needle::Init() {
    if (!IsInit) {
        X_TrapAsset::Init();
        SetDamaging(false);
    }
}

void X_Trap_BrokenBlock::Init() {
    if (!IsInit) {
        X_TrapAsset::Init();
        rigids = GetComponentInChildren<X_RigidbodyParent>();
    }
}

void X_Trap_BrokenBlock::TriggerEnter(tavrik::Collider& other) {
    if (isShaking || !TavrikGameState::IsRunning()) {
        return;
    }
    X_TrapAsset::TriggerEnter(other);
    if (other.GetComponentInParent<X_FactionAsset>()) {
        StartShake();
    }
}

// Catches a body that was already on the block when TriggerEnter turned it away, for example
// because the game was not running yet. TriggerEnter's own guard keeps this from starting a second
// shake.
void X_Trap_BrokenBlock::TriggerStay(tavrik::Collider& other) {
    X_TrapAsset::TriggerStay(other);
    if (other.GetComponentInParent<X_FactionAsset>()) {
        TriggerEnter(other);
    }
}

void X_Trap_BrokenBlock::StartShake() {
    // Stays set after the fall, so the block falls once until OnRestoreSnapshot clears it.
    isShaking = true;
    shake = StartRoutine(ShakeRoutine());
}

Task<> X_Trap_BrokenBlock::ShakeRoutine() {
    Sound->Play("Shake", true);
    Anim->Play("shake");
    co_await Seconds(StartDelay());
    Fall();
}

void X_Trap_BrokenBlock::Fall() {
    Anim->Trigger_Idle();
    // The shake sound was started as a loop and would go on under the fall.
    Sound->StopCurrentLoopedSound();
    Sound->Play("Fall");
    SetAnimatorEnabled(false);
    Collider->SetEnabled(false);
    rigids->DetachChildren(static_cast<float>(Random::Range(3, 9)));
}

void X_Trap_BrokenBlock::OnRestoreSnapshot() {
    // Stopped first, or a shake still waiting would drop the block after it was restored.
    shake.Stop();
    X_TrapAsset::OnRestoreSnapshot();
    Collider->SetEnabled(true);
    isShaking = false;
    SetAnimatorEnabled(true);
}

void X_Trap_LandMine::TriggerEnter(tavrik::Collider& other) {
    if (isExploding || !TavrikGameState::IsRunning()) {
        return;
    }
    X_TrapAsset::TriggerEnter(other);
    const Ref<X_Asset> visitor = other.GetComponentInParent<X_Asset>();
    // Something without a movable rigid body does not set the mine off.
    if (visitor && visitor->Rigid && visitor->Rigid->IsMovable()) {
        isExploding = true;
        fuse = StartRoutine(WaitForExplodeRoutine());
    }
}

Task<> X_Trap_LandMine::WaitForExplodeRoutine() {
    Sound->Play("Activate");
    co_await Seconds(StartDelay());
    SelfExplode();
}

void X_Trap_LandMine::SelfExplode() {
    Die->Die(nullptr, true);
}

void X_Trap_LandMine::OnSubstateChange(GuiSubstate substate) {
    X_TrapAsset::OnSubstateChange(substate);
    // Any substate change cancels a burning fuse and arms the mine again.
    fuse.Stop();
    isExploding = false;
}

}  // namespace tavrik
