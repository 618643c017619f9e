#pragma once

#include <optional>

#include "assets/model/x_power.h"

namespace tavrik {

/// An asset's attack power, and what a hit by it does: damage, knock-back, the hit marker, and the word to the room.
class X_Damage : public X_Power,
                 public IRecycle,
                 public IRestoreSnapshot,
                 public ICustomizableValues,
                 public IPlaySave {
public:
    static void Describe(Fields<X_Damage>& fields);

    std::optional<float> CustomBaseAttackPower;
    std::optional<float> CustomAttackPower;  ///< From older savegames, where it included the weapon's multiplier.
    Ref<X_Asset> CurrentDamageTaker;         ///< The asset that this one hit last.

    float InitialAttackPower() const { return attackPower; }
    /// With the Attack buff.
    float AttackPower() const;

    /// The owner of this asset passes the hit on to the other clients, so only one client may call this for a hit.
    void DealDamage(X_Asset* hitAsset, Vector3 direction, bool isHeadShot, float damageMulti, float forceMulti,
                    X_Asset* damageMaker = nullptr, bool hitAll = false);
    /// A hit that another client has passed on.
    void DealDamage(int hitAssetID, Vector3 direction, float damageMulti, float forceMulti);
    /// Hits what lies within the radius of this asset's body, the harder the nearer it is to `pos`. Every client runs
    /// it for itself, and nothing is passed on.
    void DealAOEDamage(Vector3 pos, float radius, float damageMulti, float forceMulti, X_Asset* damageMaker,
                       bool hitAll);
    /// A hit of that strength whatever the attack power, with the usual random spread.
    void DealAbsoluteDamage(X_Asset* hitAsset, Vector3 direction, float damage, float forceMulti, X_Asset* damageMaker);
    /// A hit that every client deals for itself, as a trap's strike. Nothing is passed on.
    void DealLocalDamage(X_Asset* hitAsset, Vector3 direction, float damageMulti, float forceMulti,
                         X_Asset* damageMaker = nullptr, bool hitAll = false);

    /// The value at `currentX` of the straight line through the two points.
    static float GetAttackForce(Vector2 firstPoint, Vector2 secondPoint, float currentX);

    void Recycle() override { CustomBaseAttackPower.reset(); }
    void OnRestoreSnapshot() override { CurrentDamageTaker = nullptr; }
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void OnPlaySave(PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const PlaySavegameAsset& saveAsset) override;

private:
    struct Hit;

    void Deal(const Hit& hit);
    void ShowHitMarker(const Hit& hit);
    void KnockBack(const Hit& hit, float force);
    void Report(const Hit& hit, float damage);
    float WeaponMultiplier() const;

    float attackPower = 20;
};

}  // namespace tavrik
