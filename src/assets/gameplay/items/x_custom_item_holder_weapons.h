#pragma once

#include "assets/gameplay/items/x_custom_item_holder.h"

namespace tavrik {

struct WeaponPickupCustomValues;

/// A character's two hands. A two-handed weapon is in both, and a hand without a weapon holds a fist.
class X_CustomItemHolder_Weapons : public X_CustomItemHolder {
public:
    static void Describe(Fields<X_CustomItemHolder_Weapons>& fields);

    // The holder indices.
    static constexpr int Right = 0;
    static constexpr int Left = 1;

    /// A selected weapon went to the other hand than the one asked for, which the weapon menus then show.
    static inline Event<X_CustomItemHolder_Weapons&> OnSelectedHandChanged;

    bool canDualWield = false;  ///< It may hold two weapons of one type.
    Ref<X_Weapon> weaponRight;
    Ref<X_Weapon> weaponLeft;

    using X_CustomItemHolder::SelectItem;
    /// The weapon may end in the other hand, and may push out what does not go with it.
    void SelectItem(const std::string& slug, int holderIndex, bool forceNew) override;
    void SetCurrentWeapon(int holderIndex, X_Weapon* newWeapon);
    Ref<X_Weapon> GetWeaponInHolder(int holderIndex) const { return holderIndex == Right ? weaponRight : weaponLeft; }
    int GetCurrentWeaponIndex(int holderIndex) const;
    /// The hand that would take it.
    int GetFreeHand(X_Weapon* weaponToEquip) const;

    /// `weapon` is the template; `customValues` may be null.
    void PickupWeapon(X_Weapon* weapon, int weaponPickupId, bool dropPreviousWeapon,
                      const WeaponPickupCustomValues* customValues, bool wasInventoryAssets, bool isEquippingLoadOut);
    void DropWeapons(bool dropRightWeapon, bool dropLeftWeapon, bool isEquippingLoadOut);
    void UnequipWeapon(X_Weapon* weapon, bool isEquippingLoadOut);

private:
    /// Empty when the slug is no loaded weapon.
    Ref<X_Weapon> Equip(const std::string& slug, int wantedHand);
    void MakeRoomFor(const X_Weapon& weapon, int hand);
    int PlaceFor(const X_Weapon& weapon, int hand) const;
    void EmptyHand(int hand);
    void PutInHand(X_Weapon& original, int hand);
    void DropReplacedBy(const X_Weapon& weapon, int hand, bool isEquippingLoadOut);
};

}  // namespace tavrik
