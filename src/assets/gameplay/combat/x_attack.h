#pragma once

#include <optional>

#include "assets/model/x_power.h"
#include "core/types/weapon_types.h"

namespace tavrik {

class X_Weapon_Attack;
enum class Archetype;

/// The two hands of a fighter: it holds the weapons, starts and ends their attacks, and tells them where to aim.
class X_Attack : public X_Power,
                 public ISubstateChange,
                 public IWeaponChange,
                 public IDead,
                 public IRecycle,
                 public IControls {
public:
    static void Describe(Fields<X_Attack>& fields);

    static constexpr float WeaponXRotationOffset = 90;

    bool isAnimatorRequired = true;
    bool PlayAttackAnimationThirdperson = true;
    bool ForceAutomaticWeaponThirdperson = false;
    bool hideWeaponThirdperson = false;

    /// One that the template leaves empty is the model's `RightGrip` or `LeftGrip`, where it has that.
    Ref<Transform> WeaponHolderThirdperson;
    Ref<Transform> WeaponHolderLeftThirdperson;
    Ref<Transform> WeaponHolderShieldThirdperson;
    Ref<Transform> weaponHolderFirstperson;
    Ref<Transform> weaponHolderLeftFirstperson;

    Ref<X_Weapon> CurrentWeapon;
    Ref<X_Weapon> CurrentWeaponLeft;       ///< The same as the right one when that is two-handed.
    Ref<X_Weapon> CurrentAttackingWeapon;  ///< The one whose attack runs next.
    bool LoopAttack = false;               ///< An attack repeats until it is ended.

    bool IsAnimatorRequired() const { return isAnimatorRequired; }
    bool IsAttacking() const;
    bool IsMeele() const;
    float TimeSinceLastAttack() const;
    bool HasShotRecently() const;
    Archetype CharacterArchetype() const;
    virtual Vector3 GetAttackDirection() const;
    /// The factor on a character's speed while it attacks or aims.
    float GetMovementSpeedMultiplier() const;

    void StartAttack();
    void EndAttack();
    void CancelAttack();
    /// Gives the next attack to the other hand, unless the hands hold different types of weapon.
    bool CheckSwitchWeaponToOther();
    void CheckLoopAttack();

    void FindWeaponIfNull();
    void SetupWeapon();
    /// Puts the weapons into the holders of the present view.
    void SwitchFirstThirdperson();
    void SwitchShootTypeIfNeeded();

    void DropWeapon(X_Weapon* weapon, bool isEquippingLoadOut = false);
    void DropAllWeapons();
    static bool CanWeaponBeCarriedByAnyPlayer(X_Weapon* weapon);
    Ref<X_Weapon> GetCurrentWeaponByPickupId(int id) const;
    Ref<X_Weapon> GetCurrentWeaponByPickupSlug(const std::string& slug) const;

    void Init() override;
    void OnSubstateChange(GuiSubstate substate) override;
    void OnWeaponChange(X_Weapon* weaponRight, X_Weapon* weaponLeft) override;
    void OnDead() override { CancelAttack(); }
    void Recycle() override;
    void OnStartControls(ControlsInterface* controls) override;
    void OnEndControls(ControlsInterface*) override {}

private:
    void FindGrips();
    void SetupWeaponTransforms(X_Weapon* weapon, bool isLeftSide, bool isFirstPerson);
    void RememberShootType();
    void ForEachAttackPart(void (X_Weapon_Attack::*action)());
    X_Asset* FindInventoryItem(int id) const;
    void ThrowPickup(X_Weapon& weapon, X_Asset* original, const std::string& pickupSlug);

    std::optional<ShootTypes> originalWeaponShootType;
    Ref<X_Weapon> weaponWithShootType;
};

}  // namespace tavrik
