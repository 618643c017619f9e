#pragma once

#include "assets/weapons/x_weapon.h"
#include "core/timing/update_roles.h"

namespace tavrik {

/// A bare hand. It is only seen in first person, where it sinks out of the way between fights.
class X_Weapon_Fist : public X_Weapon, public IWeaponChange, public IUpdate, public ISetAlive, public IDead {
public:
    static void Describe(Fields<X_Weapon_Fist>& fields);

    void Init() override;
    void SetVisible(bool isVisible) override;
    void UpdateMe() override;
    void OnWeaponChange(X_Weapon*, X_Weapon*) override { CheckVisible(); }
    void OnSetAlive() override { CheckVisible(); }
    void OnDead() override { CheckVisible(); }

private:
    void CheckVisible();

    Ref<SceneObject> modelLeft;
    Ref<SceneObject> modelRight;
    Ref<Transform> weaponModelHolder;
    bool areFistsShown = false;
};

/// The weapons that an asset may switch between.
class X_WeaponSwitch : public X_Power {
public:
    static void Describe(Fields<X_WeaponSwitch>& fields);

    std::vector<WeaponTypes> CanHoldWeapons;
    std::vector<Ref<X_Weapon>> Weapons;

    void AddWeapon(X_Weapon* weapon) { Weapons.emplace_back(weapon); }
};

}  // namespace tavrik
