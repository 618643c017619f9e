/*
 * Runs the common life of an ability: StartAbility starts both countdowns together, and UpdateMe
 * advances them. isStarted outlasts the duration countdown, which is how UpdateMe notices the end
 * and calls EndAbility once. Initialization has to come first, since StartAbility uses the asset.
 */
#include "assets/gameplay/characters/x_ability.h"

#include "assets/model/x_asset.h"
#include "core/facades/tavrik_game_state.h"
#include "engine/templates/fields.h"

namespace tavrik {

void X_Ability::Describe(Fields<X_Ability>& fields) {
    fields.Add("abilityName", &X_Ability::abilityName);
    fields.Add("iconSlug", &X_Ability::iconSlug);
    fields.Add("duration", &X_Ability::duration);
    fields.Add("abilityPower", &X_Ability::abilityPower);
    fields.Add("sounds", &X_Ability::sounds);
    fields.Add("cooldown", &X_Ability::cooldown);
}

float X_Ability::cooldownFill() const {
    // With a cooldown of 9 and 3 left, this gives 1 - 3 / 9, about 0.67.
    return isReady() ? 1 : 1 - cooldownCountdown.timeLeft / cooldown;
}

void X_Ability::Initialization(X_Asset& owner) {
    asset = &owner;
}

void X_Ability::StartAbility(Vector2) {
    if (isActing() || !isReady()) {
        return;
    }
    isStarted = true;
    if (asset->Sound) {
        asset->Sound->Play("startability", sounds);
    }
    cooldownCountdown.StartCountdown(cooldown);
    durationCountdown.StartCountdown(duration);
}

void X_Ability::EndAbility() {
    if (std::exchange(isStarted, false)) {
        durationCountdown.CancelCountdown();
    }
}

void X_Ability::CancelAbility() {
    cooldownCountdown.CancelCountdown();
    // Virtual, so a derived ability also undoes its own changes; without a started use it does
    // nothing.
    EndAbility();
}

void X_Ability::UpdateMe() {
    durationCountdown.UpdateMe();
    cooldownCountdown.UpdateMe();
    if (isStarted && !isActing()) {
        EndAbility();
    }
}

void X_Ability::OnSubstateChange(GuiSubstate) {
    if (!TavrikGameState::IsRunning()) {
        CancelAbility();
    }
}

}  // namespace tavrik
