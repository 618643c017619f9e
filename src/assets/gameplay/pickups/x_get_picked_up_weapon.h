#pragma once

#include "assets/gameplay/pickups/weapon_pickup_custom_values.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"

namespace tavrik {

class ActionNote_PickupWeapon;

/// A weapon that lies in the world. Nobody takes it by walking over it: the player asks for it.
class X_GetPickedUp_Weapon : public X_GetPickedUp {
public:
    Ref<X_Weapon> Weapon;  ///< The template of the weapon that it stands for.
    WeaponPickupCustomValues CustomValues;
    /// Bought in this game, or offered in the editor: the player may take it although the catalogue locks it.
    bool IsUnlocked = false;

    std::string GetWeaponSlug() const;
    /// The current player may take only a weapon that the catalogue does not lock, unless this pickup was unlocked.
    bool IsLockedFor(const X_Asset* picker);
    /// The template of its weapon, found once.
    X_Weapon* FindWeapon();
    /// Has the picker wield it at once when a fitting hand is bare.
    void CheckAutomaticEquipFromInventory(X_FactionAsset* picker);

    bool IsPickable(X_FactionAsset* picker) override;
    void GetPickedUp(X_Asset* picker, std::optional<int> loadOutId = std::nullopt) override;
    Task<> InitActionNote() override;

    void Init() override;
    void OnRemove() override;
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void OnPlaySave(PlaySavegameAsset& saveAsset) override;
    void OnPlayLoad(const PlaySavegameAsset& saveAsset) override;

private:
    void CheckPicking() override {}
    void FinishPickUp(X_FactionAsset* picker) override;

    Ref<ActionNote_PickupWeapon> actionNote;
};

}  // namespace tavrik
