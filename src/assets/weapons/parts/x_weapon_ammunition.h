#pragma once

#include "assets/weapons/x_weapon_power.h"
#include "core/timing/update_roles.h"

namespace tavrik {

class TextLabel;

/// A magazine. Every attack of the holder takes a cartridge, and an empty magazine reloads by itself.
class X_Weapon_Ammunition : public X_Weapon_Power,
                            public ILateUpdate,
                            public IAttack,
                            public IRestoreSnapshot,
                            public IWeaponChange,
                            public ISetAlive {
public:
    static void Describe(Fields<X_Weapon_Ammunition>& fields);

    int MagazinAmmo = 30;  ///< With 0 or less it never runs out.
    float ReloadDuration = 1.3f;
    int CurrentMagazineAmmo = 0;
    bool IsReloading = false;  ///< Also while the bolt is cycled.

    bool HasAmmo() const { return MagazinAmmo > 0; }
    bool IsFullAmmo() const { return !HasAmmo() || CurrentMagazineAmmo == MagazinAmmo; }
    /// Falls from 1 to 0 during a reload.
    float CooldownFill() const;

    void Reload();
    void BoltActionReload();
    /// Sets the count to that many magazines.
    void ReloadAmmo(float multiplier);
    void OnReloaded();
    void SetAmmoTexts(std::vector<Ref<TextLabel>> texts);
    void CheckAmmoTexts();
    void ToggleAmmoClip(bool isShown);

    void Init() override;
    void LateUpdateMe() override;
    void OnAttack() override;
    void OnRestoreSnapshot() override { Refill(); }
    void OnWeaponChange(X_Weapon*, X_Weapon*) override { Refill(); }
    void OnSetAlive() override { Refill(); }

private:
    Task<> ReloadRoutine();
    Task<> BoltRoutine();
    void LowerWeapon(float seconds);
    void Refill();

    Ref<Transform> ammoBone;
    std::vector<Ref<TextLabel>> ammoTexts;
    float currentReloadTime = 0;
    bool isReloadingAmmo = false;  ///< The running reload fills the magazine.
    TaskHandle routine;
};

}  // namespace tavrik
