/*
 * Readies the weapons of a menu in two steps: a task loads the items' bundles with those they
 * depend on, then a plain lookup gathers what is in memory and sorts it. The lookup leaves out
 * whatever is not loaded or is no weapon, so the task has to finish first.
 */
#include "game/loadouts/weapon_order.h"

#include <algorithm>
#include <tuple>

#include "assets/weapons/x_weapon.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "core/diagnostics/logging.h"
#include "core/types/gui_state.h"
#include "engine/io/text.h"
#include "game/scenes/scene_controller.h"

namespace tavrik {

void SortWeaponsForMenus(std::vector<Ref<X_Weapon>>& weapons) {
    std::ranges::stable_sort(weapons, [](const Ref<X_Weapon>& a, const Ref<X_Weapon>& b) {
        // Tuples compare member by member and false sorts before true, so (false, 3, 1) comes
        // before (true, 0, 0) whatever the type and rarity.
        const auto key = [](const X_Weapon& weapon) {
            return std::tuple(weapon.Name == "Fists", static_cast<int>(weapon.Type),
                              static_cast<int>(weapon.RarityType));
        };
        if (key(*a) != key(*b)) {
            return key(*a) < key(*b);
        }
        return a->Name > b->Name;
    });
}

Task<std::vector<std::string>> LoadWeaponsForMenus(std::vector<PackItem> items) {
    std::vector<PackItem> all = TavrikAssetBundles::GetXAssetDependencies(items, GuiState::Editor);
    all.insert(all.end(), items.begin(), items.end());
    co_await TavrikAssetBundles::LoadAllRequiredAssetBundles(all);
    std::vector<std::string> missing;
    // The check covers the dependencies too, so a slug given back may be one that the caller did
    // not ask for.
    for (const PackItem& item : TavrikAssetBundles::CheckLoadedItems(all)) {
        missing.push_back(item.slug);
    }
    if (!missing.empty()) {
        Logging::LogCrashReport("Cant load weapon because missing: " + Join(missing, ", "));
        SceneController::CancelLoading();
    }
    co_return missing;
}

std::vector<Ref<X_Weapon>> LoadedWeaponsForMenus(const std::vector<PackItem>& items) {
    std::vector<Ref<X_Weapon>> weapons;
    for (const PackItem& item : items) {
        if (const Ref<X_Weapon> weapon = TavrikAssetBundles::GetLoadedCustomItemBySlug(item.slug).As<X_Weapon>()) {
            weapons.push_back(weapon);
        }
    }
    SortWeaponsForMenus(weapons);
    return weapons;
}

}  // namespace tavrik
