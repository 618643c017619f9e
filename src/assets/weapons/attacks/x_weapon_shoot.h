#pragma once

#include "assets/weapons/attacks/x_weapon_attack.h"
#include "assets/weapons/projectiles/projectile_pool.h"

namespace tavrik {

class MuzzleFlash;

/// The attack of a bow, wand or thrown weapon: one projectile from each muzzle, when the animation lets go.
class X_Weapon_Shoot : public X_Weapon_Attack {
public:
    static void Describe(Fields<X_Weapon_Shoot>& fields);

    std::string ProjectileSlug;
    std::vector<Ref<Transform>> Muzzles;  ///< Without any, the model's point `Muzzle`, where the flash then goes.
    Ref<Projectile> ProjectileTemplate;   ///< The template's own, or else the loaded one of the slug.
    std::optional<float> CustomShootingRange;
    /// Every shot is sent to the other clients. Otherwise they fire for themselves while the trigger is held.
    bool HasExactProjectileSync = true;

    float InitialShootingRange() const { return shootingRange; }
    float ShootingRange() const { return CustomShootingRange.value_or(shootingRange); }

    /// `startTime` is the room's time of the shot.
    virtual void ShootWeapon(Vector3 startPos, Vector3 aimStartPos, Vector3 forward, double startTime);

    void Init() override;
    bool CheckAlreadyAttacking() override;
    void StartAttack() override;
    void EndAttack() override;
    void TriggerAttackByAnimation() override;
    void OnSubstateChange(GuiSubstate substate) override;
    void OnRestoreSnapshot() override;
    void OnRemove() override;
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;

protected:
    void OnDestroy() override;

    bool BeginCycle() override;
    void ShootAProjectile(Vector3 startPos, Vector3 aimStartPos, Vector3 forward, double startTime);
    void SendShot(Vector3 startPos, Vector3 aimStartPos, Vector3 forward, double startTime);
    /// The local player aims from the camera; anyone else from `otherwise`.
    Vector3 AimStart(Vector3 otherwise) const;
    bool IsReloading() const;
    void HideMuzzleFlash();

    ProjectilePool projectilePool;

private:
    Ref<MuzzleFlash> muzzleFlash;
    float shootingRange = 50;
};

}  // namespace tavrik
