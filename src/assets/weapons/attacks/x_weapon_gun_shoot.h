#pragma once

#include "assets/weapons/attacks/x_weapon_shoot.h"
#include "core/timing/update_roles.h"
#include "core/types/weapon_types.h"

namespace tavrik {

class TankGunController;

/// A firearm: it fires at its rate while the trigger is held, and each shot adds recoil, which spreads the next.
class X_Weapon_GunShoot : public X_Weapon_Shoot, public IMount, public IDead, public ILateUpdate, public IWeaponChange {
public:
    static void Describe(Fields<X_Weapon_GunShoot>& fields);

    ShootTypes ShootType = ShootTypes::Automatic;
    bool HasAutomaticScope = true;
    bool isRecoil = true;
    float RecoilPerShotIncrease = 0.2f;
    float MaxRecoilAngle = 6;
    float MinRecoil = 0;
    float projectilesPerShot = 1;
    float InitialShotsPerSecond = 10;
    std::optional<float> CustomShotsPerSecond;

    bool IsShooting = false;  ///< The trigger is held.
    float CurrentRecoil = 0;  ///< 0..1

    float ShotsPerSecond() const;
    /// The most that a shot strays now, in degrees about each axis. From above, it strays less.
    float SpreadAngle() const;
    Vector3 DeviationFromTarget(Vector3 forward) const;

    void SetShooting(bool on);
    void CalcHasExactProjectileSync();

    void ShootWeapon(Vector3 startPos, Vector3 aimStartPos, Vector3 forward, double startTime) override;
    void StartAttack() override;
    void EndAttack() override;
    void CancelAttack() override;
    void TriggerAttackByAnimation() override;
    void LateUpdateMe() override;
    void OnMount() override { LetGo(); }
    void OnDismount() override { LetGo(); }
    void OnDead() override { LetGo(); }
    void OnWeaponChange(X_Weapon*, X_Weapon*) override { CalcBirdviewChange(); }
    void OnRestoreSnapshot() override;
    void OnSubstateChange(GuiSubstate substate) override;
    void OnRemove() override;
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;

protected:
    bool BeginCycle() override;

private:
    static constexpr float ReadyToFire = 2;

    void FireIfDue();
    void ShootPellets(Vector3 startPos, Vector3 aimStartPos, Vector3 forward, double startTime);
    void CalcBirdviewChange();
    /// Releases the trigger without a word to the room.
    void LetGo();

    float currentShootDelayTime = ReadyToFire;  ///< Since the last shot.
    float birdviewChange = 1;
    bool isLastShot = false;  ///< The attack has been ended, but its one shot is still to come.
};

/// A tank's firearm, which fires only when the tank's gun is ready.
class X_Weapon_Tank : public X_Weapon_GunShoot {
public:
    Ref<TankGunController> gunController;  ///< Under the holder.

    void Init() override;
    void StartAttack() override;

private:
    bool BeginCycle() override;

    float shellDamageMultiplier = 1;  ///< The template's, before a shell's kind multiplies it.
};

}  // namespace tavrik
