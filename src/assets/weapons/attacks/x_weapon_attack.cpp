/*
 * Runs a weapon's attack as a coroutine that repeats for as long as another cycle is wanted.
 * StartAttack launches AttackRoutine, which asks the subclass through BeginCycle whether there is
 * an animation to wait for, and then waits in first or third person. The flags IsAttacking and
 * startNextAttackCycle steer the loop and may change while it waits. StopCycles clears both and
 * ends the coroutine.
 */
#include "assets/weapons/attacks/x_weapon_attack.h"

#include "assets/gameplay/combat/x_attack.h"
#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/weapons/view/x_weapon_firstperson_anim.h"
#include "assets/weapons/x_weapon.h"
#include "engine/animation/animator.h"
#include "engine/templates/fields.h"
#include "multiplayer/sync/x_sync_attack.h"
#include "savegames/records/save_game_asset.h"

namespace tavrik {
namespace {

const std::string DamageMultiplierKey = "CustomAttackDamageMultiplier";
const std::string ForceMultiplierKey = "CustomAttackForceMultiplier";

/// People attack with their upper bodies, and everything else with its only layer.
int AttackLayerOf(const Animator& animator) {
    return std::max(animator.LayerIndex("UpperBody"), 0);
}

}  // namespace

void X_Weapon_Attack::Describe(Fields<X_Weapon_Attack>& fields) {
    fields.Add("InitialDamageMultiplier", &X_Weapon_Attack::InitialDamageMultiplier);
    fields.Add("InitialForceMultiplier", &X_Weapon_Attack::InitialForceMultiplier);
    fields.Add("MoveSpeedAttacking", &X_Weapon_Attack::MoveSpeedAttacking);
}

bool X_Weapon_Attack::IsAttackingWeapon() const {
    return asset && asset->Attack && asset->Attack->CurrentAttackingWeapon == weapon;
}

void X_Weapon_Attack::StartAttack() {
    // A local holder's repeated start is ignored while an attack runs. For a holder elsewhere, it
    // restarts the cycle.
    if (!IsActiveAndEnabled() || (asset->Attack->IsAttacking() && IsHeldLocally())) {
        return;
    }
    cycles.Stop();
    IsAttacking = true;
    cycles = AttackRoutine();
}

Task<> X_Weapon_Attack::AttackRoutine() {
    X_Attack& hands = *asset->Attack;
    do {
        IsAttacking = true;
        // IsAttacking stays true on this way out: the attack is still on, and whatever ends it has
        // to clear the flag.
        if (!BeginCycle()) {
            co_return;
        }
        co_await (IsHeldInFirstPerson() ? AttackRoutineFirstPerson() : AttackRoutineThirdPerson());
        // This may hand the attack to the holder's other weapon, so the loop condition has to ask
        // IsAttackingWeapon afterwards.
        hands.CheckSwitchWeaponToOther();
    } while (startNextAttackCycle && IsAttackingWeapon());

    IsAttacking = false;
    // A wish for another cycle is still set here when this weapon is no longer the attacking one.
    // The holder then starts the next attack, and the exchange clears the wish first so that it is
    // used once.
    if (std::exchange(startNextAttackCycle, false)) {
        hands.StartAttack();
    }
}

Task<> X_Weapon_Attack::AttackRoutineThirdPerson() {
    // Set before the waiting starts, so that an EndAttack during the animation can still clear it.
    startNextAttackCycle = asset->Attack->LoopAttack;
    // PlayAttack stands before isAnimatorRequired, so the animation is played even when nothing
    // waits for it. Such an attack lasts two frames.
    const bool isAnimated = asset->Anim && asset->Anim->PlayAttack() && asset->Attack->isAnimatorRequired;
    co_await NextFrame();
    if (!isAnimated) {
        co_await NextFrame();
        co_return;
    }
    const Ref<Animator> animator = asset->Anim->animator;
    const int layer = AttackLayerOf(*animator);
    // The animator takes the trigger after this frame's routines.
    do {
        co_await NextFrame();
    } while (animator->IsInTransition(layer));
    // The attack is over when its state has played once (normalizedTime reaches 1) or the animator
    // starts to blend out. A disabled animator or a state of no length ends the wait too, which
    // might otherwise never finish.
    while (animator->IsActiveAndEnabled() && !animator->IsInTransition(layer) &&
           animator->CurrentState(layer).length > 0 && animator->CurrentState(layer).normalizedTime < 1) {
        co_await NextFrame();
    }
}

Task<> X_Weapon_Attack::AttackRoutineFirstPerson() {
    startNextAttackCycle = false;
    const Ref<X_Weapon_FirstpersonAnim> view = asset->Attack->isAnimatorRequired ? weapon->FirstpersonAnim : nullptr;
    if (view) {
        view->StartAttackAnimationClip();
    }
    // At least one frame passes even without a view, so a repeating attack cannot loop without
    // yielding.
    do {
        co_await NextFrame();
    } while (view && view->IsPlayingAnimationClip());
}

void X_Weapon_Attack::CancelAttack() {
    // Has to come before StopCycles, which clears IsAttacking.
    if (IsAttacking && weapon->FirstpersonAnim) {
        weapon->FirstpersonAnim->StopAttackAnimationClip();
    }
    StopCycles();
}

void X_Weapon_Attack::StopCycles() {
    IsAttacking = false;
    startNextAttackCycle = false;
    cycles.Stop();
}

void X_Weapon_Attack::SendStartOfAttack() {
    if (X_Sync_Attack* sync = OwnAttackSync()) {
        sync->StartAttack();
    }
}

void X_Weapon_Attack::SendEndOfAttack() {
    if (X_Sync_Attack* sync = OwnAttackSync()) {
        sync->EndAttack();
    }
}

void X_Weapon_Attack::OnRestoreSnapshot() {
    StopCycles();
}

void X_Weapon_Attack::OnSubstateChange(GuiSubstate) {
    StopCycles();
}

void X_Weapon_Attack::OnRemove() {
    // With the custom values gone, the multipliers fall back to the initial ones.
    CustomAttackDamageMultiplier.reset();
    CustomAttackForceMultiplier.reset();
}

// Both of a character's weapons save into its one record, so each names its keys for its hand.
void X_Weapon_Attack::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    const std::string hand = EnumName(weapon->HandWielding);
    X_Asset::SaveCustomizableValue(savegameAsset, DamageMultiplierKey + hand, CustomAttackDamageMultiplier);
    X_Asset::SaveCustomizableValue(savegameAsset, ForceMultiplierKey + hand, CustomAttackForceMultiplier);
}

void X_Weapon_Attack::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    const auto load = [&](const std::string& key) {
        // The key with the hand's name wins, and the bare key serves records without one. If
        // neither is found, the custom value is emptied.
        const auto ofHand = X_Asset::LoadCustomizableFloat(savegameAsset, key + EnumName(weapon->HandWielding));
        return ofHand ? ofHand : X_Asset::LoadCustomizableFloat(savegameAsset, key);
    };
    CustomAttackDamageMultiplier = load(DamageMultiplierKey);
    CustomAttackForceMultiplier = load(ForceMultiplierKey);
}

}  // namespace tavrik
