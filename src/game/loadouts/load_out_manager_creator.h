#pragma once

#include <vector>

#include "engine/object/event.h"
#include "engine/scene/component.h"
#include "savegames/records/save_game.h"

namespace tavrik {

class LoadOutConfig;
class X_Weapon;

/// The editor's side of loadouts: a working copy of the game's loadout, which reaches the scene through ApplyLoadOut.
/// It is TavrikObjectRegistry::GetLoadOutManagerCreator().
class LoadOutManagerCreator : public Component {
public:
    std::vector<Ref<X_Weapon>> LoadedWeaponBundles;  ///< Of every weapon that may be chosen.
    const tavrik::LoadOutConfig* LoadOutConfig = nullptr;
    bool IsLoadOutEditorBundlesLoaded = false;  ///< Goes true once.
    Ref<Component> LoadOutMenu;                 ///< Set by the menu when it wakes.
    LoadOutCreatorData CachedLoadOutCreatorData;

    /// Takes the scene's loadout, or an empty one, as the working copy.
    void LoadLoadOutData();
    /// Makes the working copy the scene's, and rebuilds the player's choice from it.
    void ApplyLoadOut();
    /// Turns loadouts off.
    void RemoveAllLoadOuts();
    static bool IsLoadOutEnabled();

    /// Nothing until the weapon bundles are in. Adds the default weapon with the next free id to the working copy.
    void AddNewWeapon();
    /// The smallest id from 0 that the working copy does not use.
    int GetAvailableLoadOutWeaponId() const;
    void RemoveWeapon(const LoadOutWeaponData& weapon);

    void AddWeaponAddedListener(const Handler<const LoadOutWeaponData&>& listener) { onWeaponAdded.Add(listener); }
    void RemoveWeaponAddedListener(const Handler<const LoadOutWeaponData&>& listener) {
        onWeaponAdded.Remove(listener);
    }
    void AddWeaponRemovedListener(const Handler<const LoadOutWeaponData&>& listener) { onWeaponRemoved.Add(listener); }
    void RemoveWeaponRemovedListener(const Handler<const LoadOutWeaponData&>& listener) {
        onWeaponRemoved.Remove(listener);
    }

private:
    void OnWake() override;

    Event<const LoadOutWeaponData&> onWeaponAdded;
    Event<const LoadOutWeaponData&> onWeaponRemoved;
};

}  // namespace tavrik
