#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/event.h"
#include "engine/scene/component.h"
#include "savegames/records/save_game.h"

namespace tavrik {

class LoadOutConfig;
class Texture;
class X_Weapon;

/// What the manager asks of the editor's loadout page, which lies above it.
class ILoadOutMenu {
public:
    virtual ~ILoadOutMenu() = default;
    /// Lays the cards out at once, and scrolls to the last when asked.
    virtual void ForceRebuildLayoutImmediate(bool scrollToBottom) = 0;
};

/// The editor's side of loadouts: a working copy of the game's loadout, which reaches the scene through ApplyLoadOut.
/// It is TavrikObjectRegistry::GetLoadOutManagerCreator().
class LoadOutManagerCreator : public Component {
public:
    std::vector<Ref<X_Weapon>> LoadedWeaponBundles;  ///< Of every weapon that may be chosen.
    const tavrik::LoadOutConfig* LoadOutConfig = nullptr;
    bool IsLoadOutEditorBundlesLoaded = false;  ///< Goes true once.
    Ref<Component> LoadOutMenu;                 ///< Set by the menu when it wakes; an ILoadOutMenu.
    LoadOutCreatorData CachedLoadOutCreatorData;
    /// Raised with the slugs whose bundles did not load, once the loading was cancelled. The screens that started the
    /// load tell the user.
    Event<const std::vector<std::string>&> OnWeaponBundlesMissing;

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

    /// Starts loading the bundles of every weapon of the catalogue and of its pickup, without waiting. Each call loads
    /// again and then renews LoadedWeaponBundles.
    void LoadWeaponBundles();
    /// Once the bundles are in, gives the weapon's template, unless the card is gone by then.
    void LoadWeapon(const std::string& slug, Ref<SceneObject> card, Handler<X_Weapon&> onLoaded);
    /// Once the bundles are in, gives the icon of the first loaded weapon of that slug; nothing when there is none.
    void GetWeaponIconAsync(const std::string& slug, Handler<std::shared_ptr<Texture>> callback);
    /// Of every playable character that can hold weapons, in order of first appearance.
    static std::vector<std::string> GetAllEquippableSlugsFromCharactersInScene();
    /// Without scrolling.
    void ReBuildLayOut();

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
    Task<> LoadWeaponBundlesRoutine();
    Task<> LoadWeaponRoutine(std::string slug, Ref<SceneObject> card, Handler<X_Weapon&> onLoaded);
    Task<> GetWeaponIconRoutine(std::string slug, Handler<std::shared_ptr<Texture>> callback);

    Event<const LoadOutWeaponData&> onWeaponAdded;
    Event<const LoadOutWeaponData&> onWeaponRemoved;
};

}  // namespace tavrik
