/*
 * Runs a light off the magazine count: raising the scope switches it on, and lowering the scope,
 * an empty magazine or a restored snapshot switches it off. UpdateMe spends cartridges while it
 * shines and gives them back while it is dark, then dims it to suit what remains. Init has to come
 * first, since SetBrightness scales the intensity and colour recorded there.
 */
#include "assets/weapons/parts/x_weapon_flashlight.h"

#include <algorithm>

#include "assets/weapons/parts/x_weapon_ammunition.h"
#include "assets/weapons/x_weapon.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

constexpr int LeastChargeToSwitchOn = 10;
constexpr int SwitchOnCost = 2;
constexpr float FadesBelowCharge = 20;

}  // namespace

TAVRIK_REGISTER(X_Weapon_Flashlight);

void X_Weapon_Flashlight::Describe(Fields<X_Weapon_Flashlight>& fields) {
    fields.Requires<X_Weapon_Ammunition>();
    fields.Add("UseAmmoPerSecond", &X_Weapon_Flashlight::UseAmmoPerSecond);
    fields.Add("ChargeAmmoPerSecond", &X_Weapon_Flashlight::ChargeAmmoPerSecond);
    fields.Required("lights", &X_Weapon_Flashlight::lights);
    fields.Add("ambient", &X_Weapon_Flashlight::ambient);
    fields.Add("spotLight", &X_Weapon_Flashlight::spotLight);
}

void X_Weapon_Flashlight::Init() {
    // A second pass would record an already dimmed intensity and colour as the full ones.
    if (IsInit) {
        return;
    }
    X_Weapon_Power::Init();
    if (!spotLight) {
        spotLight = GetComponentInChildren<Light>(Include::Inactive);
    }
    lightIntensity = spotLight->intensity;
    if (ambient) {
        ambientColor = ambient->OwnMaterial()->MainColor();
    }
    SetLight(false);
}

void X_Weapon_Flashlight::OnStartScope() {
    if (IsHeldByPlayerHere() && weapon->Ammo->CurrentMagazineAmmo >= LeastChargeToSwitchOn) {
        SetLight(true);
        AddCharge(-SwitchOnCost);
    }
}

void X_Weapon_Flashlight::UpdateMe() {
    if (!IsHeldByPlayerHere()) {
        return;
    }
    flashlightDuration += Clock::DeltaTime();
    // At 4 a second, a cartridge goes after 0.25 seconds. At most one moves per call, and time
    // beyond that is dropped.
    if (flashlightDuration * (isLightActive ? UseAmmoPerSecond : ChargeAmmoPerSecond) >= 1) {
        flashlightDuration = 0;
        AddCharge(isLightActive ? -1 : 1);
    }
    const int charge = weapon->Ammo->CurrentMagazineAmmo;
    // Once empty it starts to recharge, but stays dark until the scope is raised again with at
    // least LeastChargeToSwitchOn cartridges.
    if (charge < 1) {
        SetLight(false);
    }
    // 5 cartridges give a quarter of the full brightness, 20 or more give all of it.
    SetBrightness(Clamp01(static_cast<float>(charge) / FadesBelowCharge));
}

void X_Weapon_Flashlight::AddCharge(int cartridges) {
    X_Weapon_Ammunition& battery = *weapon->Ammo;
    battery.CurrentMagazineAmmo = std::max(std::min(battery.CurrentMagazineAmmo + cartridges, battery.MagazinAmmo), 0);
    battery.CheckAmmoTexts();
}

void X_Weapon_Flashlight::SetLight(bool on) {
    isLightActive = on;
    lights->SetActive(on);
}

void X_Weapon_Flashlight::SetBrightness(float share) {
    // Scaling the recorded value, not the current one, keeps repeated dimming from adding up.
    spotLight->intensity = lightIntensity * share;
    if (ambient) {
        ambient->OwnMaterial()->SetMainColor(ambientColor.WithAlpha(ambientColor.a * share));
    }
}

void X_Weapon_Flashlight::OnRestoreSnapshot() {
    SetBrightness(1);
    SetLight(false);
}

}  // namespace tavrik
