/*
 * Shows a bare hand in first person and moves it with the fighting. Weapon changes, coming alive,
 * dying and SetVisible lead to CheckVisible, which switches the two models and sets areFistsShown.
 * UpdateMe reads that flag and leaves the hand where it is while the flag is false.
 */
#include "assets/weapons/x_weapon_fist.h"

#include "assets/gameplay/combat/combatant.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/model/x_asset.h"
#include "controls/cameras/tavrik_camera.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(X_Weapon_Fist);
TAVRIK_REGISTER(X_WeaponSwitch);

void X_Weapon_Fist::Describe(Fields<X_Weapon_Fist>& fields) {
    fields.Base<X_Weapon>();
    fields.Required("modelLeft", &X_Weapon_Fist::modelLeft);
    fields.Required("modelRight", &X_Weapon_Fist::modelRight);
    fields.Add("weaponModelHolder", &X_Weapon_Fist::weaponModelHolder);
}

void X_Weapon_Fist::Init() {
    X_Weapon::Init();
    CheckVisible();
}

void X_Weapon_Fist::SetVisible(bool isVisible) {
    X_Weapon::SetVisible(isVisible);
    CheckVisible();
}

void X_Weapon_Fist::CheckVisible() {
    const X_Attack* hands = Asset ? Asset->Attack.Get() : nullptr;
    areFistsShown = hands && Combatant::IsInFirstPerson(Asset) && hands->CurrentWeapon &&
                    hands->CurrentWeapon->Type == WeaponTypes::Fist;
    // areFistsShown can only be true when hands is not null, so the && keeps both lines from
    // reading through a null pointer. UpdateMe relies on the same flag before it reads
    // Asset->Attack.
    modelLeft->SetActive(areFistsShown && hands->CurrentWeaponLeft == this);
    modelRight->SetActive(areFistsShown && hands->CurrentWeapon == this);
}

void X_Weapon_Fist::UpdateMe() {
    constexpr float GuardSeconds = 3;
    constexpr float LoweredBy = 0.3f;
    if (!areFistsShown || !weaponModelHolder) {
        return;
    }
    const bool isFighting = Asset->Attack->TimeSinceLastAttack() < GuardSeconds;
    const Vector3 goal = isFighting ? Vector3::Zero : Vector3::Down * LoweredBy;
    // The larger share brings the hand up quickly for a fight; the smaller one lets it sink slowly
    // afterwards.
    const float share = ShareThisFrame(isFighting ? 0.25f : 0.05f, Clock::FixedStep());
    weaponModelHolder->SetLocalPosition(Lerp(weaponModelHolder->LocalPosition(), goal, share));
}

void X_WeaponSwitch::Describe(Fields<X_WeaponSwitch>& fields) {
    fields.Add("CanHoldWeapons", &X_WeaponSwitch::CanHoldWeapons);
}

}  // namespace tavrik
