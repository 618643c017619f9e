/*
 * Counts the cartridges of a weapon and runs its reloads. OnAttack takes one for each shot and
 * calls Reload when none is left. A reload has two stages: a routine waits briefly and lowers the
 * weapon, then LateUpdateMe advances currentReloadTime up to ReloadDuration. Cycling the bolt
 * takes the same path, and isReloadingAmmo tells the two apart at the end.
 */
#include "assets/weapons/parts/x_weapon_ammunition.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/combatant.h"
#include "assets/model/x_asset_event_listener.h"
#include "assets/weapons/attacks/x_weapon_gun_shoot.h"
#include "assets/weapons/parts/x_weapon_scope.h"
#include "assets/weapons/view/reactive_crosshair.h"
#include "assets/weapons/view/x_weapon_firstperson_anim.h"
#include "assets/weapons/x_weapon.h"
#include "controls/schemes/controls_interface_joystick.h"
#include "core/facades/tavrik_game_state.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {
namespace {

/// Lets the last shot be seen before the weapon is lowered.
constexpr float PauseBeforeReload = 0.2f;

}  // namespace

TAVRIK_REGISTER(X_Weapon_Ammunition);

void X_Weapon_Ammunition::Describe(Fields<X_Weapon_Ammunition>& fields) {
    fields.Add("MagazinAmmo", &X_Weapon_Ammunition::MagazinAmmo);
    fields.Add("ReloadDuration", &X_Weapon_Ammunition::ReloadDuration);
    fields.Add("ammoBone", &X_Weapon_Ammunition::ammoBone);
    fields.Add("ammoTexts", &X_Weapon_Ammunition::ammoTexts);
    fields.Add("CurrentMagazineAmmo", &X_Weapon_Ammunition::CurrentMagazineAmmo);
}

void X_Weapon_Ammunition::Init() {
    // A repeated Init must not fill a magazine that is partly used.
    if (!IsInit) {
        X_Weapon_Power::Init();
        OnReloaded();
    }
}

float X_Weapon_Ammunition::CooldownFill() const {
    // With a duration of 1.3, a time of 0.65 gives 0.5. A duration of 0 gives 0 instead of a
    // division by zero.
    return ReloadDuration > 0 ? 1 - currentReloadTime / ReloadDuration : 0;
}

void X_Weapon_Ammunition::OnAttack() {
    if (!IsHeldLocally() || IsReloading) {
        return;
    }
    --CurrentMagazineAmmo;
    CheckAmmoTexts();
    // Without a limit the count starts at 0 or less and keeps falling, so this holds after each
    // shot; Reload then returns at once because IsFullAmmo is true.
    if (CurrentMagazineAmmo < 1) {
        Reload();
    }
}

void X_Weapon_Ammunition::Reload() {
    if (IsReloading || IsFullAmmo()) {
        return;
    }
    if (const auto* joystick = Combatant::PlayersJoystick(asset); joystick && joystick->crosshair) {
        joystick->crosshair->PlayReloadEffect(ReloadDuration);
    }
    if (asset->AssetEventListener) {
        asset->AssetEventListener->OnReloadWeapon();
    }
    routine = ReloadRoutine();
}

void X_Weapon_Ammunition::BoltActionReload() {
    // An empty magazine is left to the full reload that OnAttack starts.
    if (CurrentMagazineAmmo != 0) {
        routine = BoltRoutine();
    }
}

Task<> X_Weapon_Ammunition::ReloadRoutine() {
    ToggleAmmoClip(false);
    // Set before the pause, so shots during it are no longer counted. With a ReloadDuration of 1.3
    // the whole reload lasts about 0.2 + 1.3 = 1.5 seconds.
    IsReloading = true;
    co_await Seconds(PauseBeforeReload);
    if (weapon->Attack) {
        weapon->Attack->CancelAttack();
    }
    if (weapon->Gun) {
        weapon->Gun->CurrentRecoil = 0;
    }
    isReloadingAmmo = true;
    LowerWeapon(ReloadDuration);
    if (asset->CharacterAsset) {
        asset->CharacterAsset->OnStartReloadWeapon(weapon);
    }
}

// Leaves isReloadingAmmo false, so the count stays as it is when the time is up.
Task<> X_Weapon_Ammunition::BoltRoutine() {
    IsReloading = true;
    co_await Seconds(PauseBeforeReload);
    LowerWeapon(ReloadDuration / 2);
}

void X_Weapon_Ammunition::LowerWeapon(float seconds) {
    // Starts the clock late, so that just the given seconds remain: half of 1.3 starts it at 0.65.
    currentReloadTime = ReloadDuration - seconds;
    if (weapon->Scope) {
        weapon->Scope->EndScope();
    }
    if (weapon->FirstpersonAnim) {
        weapon->FirstpersonAnim->StartReloadAnimation(seconds);
    }
    EndHoldersSprint();
    PlaySound("Reload");
}

void X_Weapon_Ammunition::LateUpdateMe() {
    // The clock waits until the routine is done, since LowerWeapon sets its start there. It also
    // stands still while the game isn't running.
    if (!IsReloading || routine.IsRunning() || !TavrikGameState::IsRunning()) {
        return;
    }
    currentReloadTime += Clock::DeltaTime();
    if (currentReloadTime >= ReloadDuration) {
        IsReloading = false;
        currentReloadTime = 0;
        // Reads and clears the flag in one step; left set, it would make the next bolt cycle fill
        // the magazine.
        if (std::exchange(isReloadingAmmo, false)) {
            OnReloaded();
        }
    }
}

void X_Weapon_Ammunition::ReloadAmmo(float multiplier) {
    // Rounded down and not capped: a magazine of 30 gives 7 for 0.25 and 60 for 2.
    CurrentMagazineAmmo = FloorToInt(static_cast<float>(MagazinAmmo) * multiplier);
    CheckAmmoTexts();
}

void X_Weapon_Ammunition::OnReloaded() {
    ReloadAmmo(1);
    ToggleAmmoClip(true);
}

void X_Weapon_Ammunition::Refill() {
    // Stopped first, or a reload still in its pause would go on to lower the weapon after the
    // refill.
    routine.Stop();
    IsReloading = isReloadingAmmo = false;
    currentReloadTime = 0;
    OnReloaded();
}

void X_Weapon_Ammunition::SetAmmoTexts(std::vector<Ref<TextLabel>> texts) {
    ammoTexts = std::move(texts);
    CheckAmmoTexts();
}

void X_Weapon_Ammunition::CheckAmmoTexts() {
    for (TextLabel* text : ammoTexts) {
        if (text) {
            // Labels are hidden for a weapon without a limit, whose count means nothing.
            text->SetEnabled(HasAmmo());
            text->SetPlainText(std::to_string(CurrentMagazineAmmo));
        }
    }
}

void X_Weapon_Ammunition::ToggleAmmoClip(bool isShown) {
    if (ammoBone) {
        // Hides the clip by scale. Showing it sets the scale to one, so the bone can't keep
        // another scale of its own.
        ammoBone->SetLocalScale(isShown ? Vector3::One : Vector3::Zero);
    }
}

}  // namespace tavrik
