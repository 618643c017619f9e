/*
 * Repeats an action while active: UpdateMe adds up the frame times and calls the subclass's
 * DoIntervalAction once the interval is reached. One subclass switches another component on and
 * off, another makes its asset attack, and a separate power plays a sound when the attack
 * animation reports its strike.
 */
#include "assets/gameplay/props/x_interval.h"

#include "assets/gameplay/combat/x_attack.h"
#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_sound.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "savegames/records/save_game_asset.h"

namespace tavrik {
namespace {

constexpr const char* IntervalKey = "customInterval";

}  // namespace

TAVRIK_REGISTER(X_IntervalActivator);
TAVRIK_REGISTER(X_IntervalAttack);
TAVRIK_REGISTER(X_PlaySoundOnAttack);

void X_Interval::Describe(Fields<X_Interval>& fields) {
    fields.Add("initialInterval", &X_Interval::initialInterval);
}

void X_Interval::UpdateMe() {
    if (!IsActive) {
        return;
    }
    t += Clock::DeltaTime();
    if (t >= Interval()) {
        // The excess is dropped and a frame acts once at most. With an interval of 1 s and frames
        // of 0.3 s, the action comes every 1.2 s.
        t = 0;
        DoIntervalAction();
    }
}

void X_Interval::Activate() {
    IsActive = true;
    // Activating again restarts the count, so a full interval always passes before the next
    // action.
    t = 0;
}

void X_Interval::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Asset::SaveCustomizableValue(savegameAsset, IntervalKey, customInterval);
}

void X_Interval::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    customInterval = X_Asset::LoadCustomizableFloat(savegameAsset, IntervalKey);
}

void X_IntervalActivator::Init() {
    if (IsInit) {
        return;
    }
    X_Interval::Init();
    for (const Ref<IActivatable>& candidate : GetComponentsInParent<IActivatable>()) {
        // The activator is activatable too and turns up in its own search; without this check it
        // could switch itself off.
        if (candidate.InstanceId() != InstanceId()) {
            toActivate = candidate;
            return;
        }
    }
}

void X_IntervalActivator::DoIntervalAction() {
    if (toActivate) {
        // Asks the target for its state instead of keeping its own, so a change made elsewhere is
        // respected at the next turn.
        toActivate->IsActive ? toActivate->Deactivate() : toActivate->Activate();
    }
}

void X_IntervalAttack::StartAttack(X_Asset& attacker) {
    if (attacker.Attack) {
        attacker.Attack->StartAttack();
    } else {
        attacker.Anim->PlayAttack();
    }
}

void X_IntervalAttack::DoIntervalAction() {
    if (Asset->Sound) {
        Asset->Sound->Play("attack");
    }
    StartAttack(*Asset);
}

void X_PlaySoundOnAttack::Describe(Fields<X_PlaySoundOnAttack>& fields) {
    fields.Required("soundBundle", &X_PlaySoundOnAttack::soundBundle);
}

void X_PlaySoundOnAttack::TriggerAttackByAnimation() {
    Asset->Sound->Play(soundBundle);
}

}  // namespace tavrik
