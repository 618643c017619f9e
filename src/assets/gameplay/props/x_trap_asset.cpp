/*
 * Gives traps their common cycle of idling, attacking and being switched on and off. Enabling the
 * trap or changing the substate leads to CheckActivation, which replaces the running activation
 * with a start or a shutdown routine. Both first silence the interval and go idle; the start
 * routine then waits out the delay and switches the interval on. GoAttack starts an attack and
 * lets a second routine bring the trap back to idle.
 */
#include "assets/gameplay/props/x_trap_asset.h"

#include "assets/gameplay/combat/x_damage_trigger.h"
#include "assets/gameplay/props/x_interval.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_sound.h"
#include "core/facades/tavrik_game_state.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/templates/fields.h"
#include "savegames/records/save_game_asset.h"

namespace tavrik {
namespace {

constexpr const char* StartDelayKey = "customStartDelay";
constexpr float AttackCooldown = 0.5f;
/// The seconds that the animator needs to reach its idle pose.
constexpr float SettleTime = 0.1f;

}  // namespace

TAVRIK_REGISTER(X_TrapAsset);

void X_TrapAsset::Describe(Fields<X_TrapAsset>& fields) {
    fields.Base<X_Asset>();
    fields.Add("startDelay", &X_TrapAsset::startDelay);
}

void X_TrapAsset::Init() {
    if (IsInit) {
        return;
    }
    X_Asset::Init();
    GoIdle();
    if (DamageTrigger) {
        DamageTrigger->Init();
    }
    // May stay null: a trap that acts on contact needs no interval.
    Interval = GetComponentInChildren<X_Interval>();
}

void X_TrapAsset::GoIdle() {
    // Cancels a return to idle that is still waiting, so that it cannot cut short a later attack.
    attack.Stop();
    if (Anim) {
        Anim->Trigger_Idle();
    }
}

void X_TrapAsset::GoAttack() {
    // An attack requested during another is dropped, not queued.
    if (!IsAttacking()) {
        attack = StartRoutine(GoIdleAfterAttack());
        X_IntervalAttack::StartAttack(*this);
    }
}

Task<> X_TrapAsset::GoIdleAfterAttack() {
    co_await Seconds(AttackCooldown);
    GoIdle();
}

void X_TrapAsset::OnEnable() {
    X_Asset::OnEnable();
    CheckActivation();
}

void X_TrapAsset::OnSubstateChange(GuiSubstate substate) {
    X_Asset::OnSubstateChange(substate);
    CheckActivation();
}

void X_TrapAsset::CheckActivation() {
    // Enabling can come before Init, when there is nothing to start yet.
    if (IsInit && sceneObject->IsActiveInHierarchy()) {
        // A start routine still in its delay would otherwise switch the interval on after the game
        // has stopped.
        activation.Stop();
        activation = StartRoutine(TavrikGameState::IsRunning() ? StartAfterDelayRoutine() : DeactivateRoutine());
    }
}

Task<> X_TrapAsset::StartAfterDelayRoutine() {
    SetIntervalActive(false);
    GoIdle();
    // One that acts on contact spends its delay after the contact, and must be able to move before it is over.
    if (Interval) {
        // The animator gets time to reach the idle pose before it is frozen there. With a delay of
        // 2 s the interval is activated after 2.1 s, and as it counts from zero, an interval of 1
        // s first acts at about 3.1 s.
        co_await Seconds(SettleTime);
        SetAnimatorEnabled(false);
        co_await Seconds(StartDelay());
    }
    // Needed without an interval too, because DeactivateRoutine leaves the animator disabled.
    SetAnimatorEnabled(true);
    SetIntervalActive(true);
}

Task<> X_TrapAsset::DeactivateRoutine() {
    SetIntervalActive(false);
    GoIdle();
    // Disabling the animator at once would freeze the trap in the middle of its attack.
    co_await Seconds(SettleTime);
    SetAnimatorEnabled(false);
    if (Sound) {
        Sound->StopCurrentLoopedSound();
    }
}

void X_TrapAsset::SetIntervalActive(bool active) {
    if (Interval) {
        active ? Interval->Activate() : Interval->Deactivate();
    }
}

void X_TrapAsset::SetAnimatorEnabled(bool enabled) {
    if (Anim && Anim->animator) {
        Anim->animator->SetEnabled(enabled);
    }
}

void X_TrapAsset::SetDamaging(bool damaging) {
    if (DamageTrigger && DamageTrigger->TriggerCollider) {
        DamageTrigger->TriggerCollider->SetEnabled(damaging);
    }
}

void X_TrapAsset::Recycle() {
    X_Asset::Recycle();
    // Cleared so that the next use of this object does not inherit the delay.
    customStartDelay.reset();
}

void X_TrapAsset::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Asset::SaveCustomizableValues(savegameAsset);
    SaveCustomizableValue(savegameAsset, StartDelayKey, customStartDelay);
}

void X_TrapAsset::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    X_Asset::LoadCustomizableValues(savegameAsset);
    customStartDelay = LoadCustomizableFloat(savegameAsset, StartDelayKey);
}

}  // namespace tavrik
