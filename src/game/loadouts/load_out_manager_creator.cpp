/*
 * Edits a working copy of the scene's loadout and loads the weapon bundles that the editor's cards
 * draw from. LoadLoadOutData copies the scene's data in, AddNewWeapon and RemoveWeapon change only
 * that copy and raise their events, and ApplyLoadOut writes it back. LoadWeaponBundlesRoutine runs
 * apart from this and raises IsLoadOutEditorBundlesLoaded at its end. LoadWeapon and
 * GetWeaponIconAsync wait for that flag, so cards may ask before the load has finished.
 */
#include "game/loadouts/load_out_manager_creator.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/gameplay/items/x_custom_item_holder_weapons.h"
#include "assets/model/x_assets.h"
#include "assets/weapons/x_weapon.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/elements/game_element_cache.h"
#include "core/config/constants.h"
#include "core/config/game_configs.h"
#include "core/diagnostics/logging.h"
#include "core/facades/x_asset_storage.h"
#include "core/helpers/x_asset_util.h"
#include "core/types/gui_state.h"
#include "engine/io/text.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "game/loadouts/load_out_manager_player.h"
#include "game/loadouts/weapon_order.h"
#include "game/play/scene.h"
#include "game/scenes/scene_controller.h"
#include "game/scenes/scene_settings.h"

namespace tavrik {

TAVRIK_REGISTER(LoadOutManagerCreator);

void LoadOutManagerCreator::OnWake() {
    LoadOutConfig = &GameConfigService::GetLoadOutConfig();
}

void LoadOutManagerCreator::LoadLoadOutData() {
    CachedLoadOutCreatorData = Scene::Settings.LoadOutCreatorData;
}

// The scene's settings are written first because LoadSaveData(nullptr) rebuilds the player's slots
// from the ids found there; the other way round it would use the old list.
void LoadOutManagerCreator::ApplyLoadOut() {
    Scene::Settings.LoadOutCreatorData = CachedLoadOutCreatorData;
    if (const Ref<LoadOutManagerPlayer> player = Scene::LoadOutManagerPlayer()) {
        player->LoadSaveData(nullptr);
    }
}

void LoadOutManagerCreator::RemoveAllLoadOuts() {
    // Starting again from the scene's data drops edits not yet applied.
    LoadLoadOutData();
    CachedLoadOutCreatorData.RemoveAllLoadOuts();
    ApplyLoadOut();
}

bool LoadOutManagerCreator::IsLoadOutEnabled() {
    return !Scene::Settings.LoadOutCreatorData.weapons.empty();
}

void LoadOutManagerCreator::AddNewWeapon() {
    if (!IsLoadOutEditorBundlesLoaded) {
        return;
    }
    const LoadOutWeaponData weapon(GetAvailableLoadOutWeaponId(), LoadOutConfig->DefaultCreatorWeaponSlug);
    CachedLoadOutCreatorData.AddWeapon(weapon);
    onWeaponAdded(weapon);
}

// With ids 0, 1 and 3 in use this gives 2, so the id of a removed weapon is handed out again.
int LoadOutManagerCreator::GetAvailableLoadOutWeaponId() const {
    for (int id = 0; id < std::numeric_limits<int>::max(); ++id) {
        if (!CachedLoadOutCreatorData.HasLoadOutId(id)) {
            return id;
        }
    }
    throw std::overflow_error("Weapon LoadOutId overflow");
}

void LoadOutManagerCreator::RemoveWeapon(const LoadOutWeaponData& weapon) {
    // The argument may refer to an element of the working copy's own list, which the removal
    // changes; the copy keeps the value intact for the search and for the listeners.
    const LoadOutWeaponData removed = weapon;
    CachedLoadOutCreatorData.RemoveWeapon(removed);
    onWeaponRemoved(removed);
}

void LoadOutManagerCreator::LoadWeaponBundles() {
    StartRoutine(LoadWeaponBundlesRoutine());
}

Task<> LoadOutManagerCreator::LoadWeaponBundlesRoutine() {
    std::vector<std::string> slugs = co_await GameElementCache::GetWeaponsSlugs();
    if (slugs.empty()) {
        // The catalogue could not be reached: no weapon can load, and the page must not wait for them.
        Logging::LogError("[LoadOutManagerCreator] The weapons of the catalogue could not be listed");
        OnWeaponBundlesMissing(std::vector<std::string>{});
        co_return;
    }
    for (std::string& slug : slugs) {
        slug = XAssetUtil::CleanSlug(slug);
    }
    std::vector<PackItem> weapons;
    std::vector<PackItem> pickups;
    for (const std::string& slug : slugs) {
        weapons.push_back(PackItem::WithSlug(slug));
        pickups.push_back(PackItem::WithSlug(slug + TavrikWeaponConstants::PickupSlugSuffix));
    }
    std::vector<PackItem> items = weapons;
    items.insert(items.end(), pickups.begin(), pickups.end());
    // All or nothing: one missing weapon or pickup ends the load here, with the flag and
    // LoadedWeaponBundles as they were before the call.
    const std::vector<std::string> missing = co_await LoadWeaponsForMenus(items);
    if (!missing.empty()) {
        OnWeaponBundlesMissing(missing);
        co_return;
    }
    // Only the weapons are listed, not the pickups. The list is filled before the flag goes up,
    // since GetWeaponIconRoutine searches it as soon as it sees the flag.
    LoadedWeaponBundles = LoadedWeaponsForMenus(weapons);
    IsLoadOutEditorBundlesLoaded = true;
}

void LoadOutManagerCreator::LoadWeapon(const std::string& slug, Ref<SceneObject> card, Handler<X_Weapon&> onLoaded) {
    StartRoutine(LoadWeaponRoutine(slug, std::move(card), std::move(onLoaded)));
}

// The parameters are taken by value because the routine outlives the call that started it, and
// references to the caller's objects could dangle after the wait.
Task<> LoadOutManagerCreator::LoadWeaponRoutine(std::string slug, Ref<SceneObject> card, Handler<X_Weapon&> onLoaded) {
    co_await Until([this] { return IsLoadOutEditorBundlesLoaded; });
    const Ref<X_Weapon> weapon = XAssetStorage::GetCustomItemBySlug(slug).As<X_Weapon>();
    if (!weapon) {
        Logging::LogError("No weapon of the slug " + slug + " is loaded");
        co_return;
    }
    weapon->FindParts();
    if (card.IsAlive()) {
        onLoaded(*weapon);
    }
}

void LoadOutManagerCreator::GetWeaponIconAsync(const std::string& slug, Handler<std::shared_ptr<Texture>> callback) {
    StartRoutine(GetWeaponIconRoutine(slug, std::move(callback)));
}

Task<> LoadOutManagerCreator::GetWeaponIconRoutine(std::string slug, Handler<std::shared_ptr<Texture>> callback) {
    co_await Until([this] { return IsLoadOutEditorBundlesLoaded; });
    const auto found = std::ranges::find_if(
        LoadedWeaponBundles, [&](const Ref<X_Weapon>& weapon) { return weapon.IsAlive() && weapon->slug == slug; });
    if (found != LoadedWeaponBundles.end()) {
        callback((*found)->icon);
    }
}

std::vector<std::string> LoadOutManagerCreator::GetAllEquippableSlugsFromCharactersInScene() {
    std::vector<std::string> slugs;
    for (const auto& [key, asset] : X_Assets::PlayableAssets) {
        const X_CharacterAsset* character = asset ? asset->CharacterAsset.Get() : nullptr;
        if (!character || !character->Custom || !character->Custom->WeaponsHolder) {
            continue;
        }
        for (const std::string& slug : character->Custom->WeaponsHolder->AvailableItemSlugs) {
            // The linear search keeps the order of first appearance: holders with {sword, bow} and
            // {bow, axe} give sword, bow, axe.
            if (std::ranges::find(slugs, slug) == slugs.end()) {
                slugs.push_back(slug);
            }
        }
    }
    return slugs;
}

void LoadOutManagerCreator::ReBuildLayOut() {
    // The cast gives null for an unset menu as well as for a component that is no ILoadOutMenu, so
    // both do nothing.
    if (auto* menu = dynamic_cast<ILoadOutMenu*>(LoadOutMenu.Get())) {
        menu->ForceRebuildLayoutImmediate(false);
    }
}

}  // namespace tavrik
