/*
 * Looks up registered assets by id, slug, distance or power. `Assets` is the main table, and the
 * slug index and the role lists lead back to the same objects by instance id. Lookups that find
 * nothing return null or an empty list. The power checks differ in whether they count inactive,
 * culled or dead assets and those still waiting to be instantiated, so one cannot stand in for
 * another.
 */
#include <algorithm>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/rules/x_win_when_passed_in_time.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_equipping.h"
#include "assets/parts/x_equipment_holder.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "core/facades/tavrik_layers.h"
#include "engine/physics/physics.h"
#include "game/scenes/scene_controller.h"
#include "world/style/x_style.h"

namespace tavrik {
namespace {

Ref<X_FactionAsset> ListedById(const InstanceMap<X_FactionAsset>& list, int id) {
    // The list is keyed by instance id, so the asset id is first resolved to its asset. An asset
    // that exists but is not in this list gives null.
    const Ref<X_Asset> asset = X_Assets::GetAssetById(id);
    const auto found = list.find(asset.InstanceId());
    return found == list.end() ? nullptr : found->second;
}

}  // namespace

Ref<X_Asset> X_Assets::GetAssetById(int id) {
    return Assets.TryGetValueSubKey(id).value_or(nullptr);
}

Ref<X_Item> X_Assets::GetItemById(int id) {
    // The style is not looked up among the assets; it is checked first and wins if the ids are
    // equal.
    return StyleAsset && StyleAsset->id == id ? Ref<X_Item>(StyleAsset) : Ref<X_Item>(GetAssetById(id));
}

Ref<X_FactionAsset> X_Assets::GetFactionAssetById(int id) {
    return ListedById(FactionAssets, id);
}

Ref<X_FactionAsset> X_Assets::GetPlayableAssetById(int id) {
    return ListedById(PlayableAssets, id);
}

Ref<X_Asset> X_Assets::GetAssetBySlug(const std::string& slug) {
    const auto& assets = RegisteredWithSlug(slug);
    // With several assets of one slug, this is the first in the map's order, not the nearest or
    // the newest.
    return assets.empty() ? nullptr : assets.begin()->second;
}

std::vector<Ref<X_Asset>> X_Assets::GetAssetsBySlug(const std::string& slug, bool includeStacked) {
    std::vector<Ref<X_Asset>> found;
    for (const auto& [instanceId, asset] : RegisteredWithSlug(slug)) {
        // An equipped asset counts as stacked and is left out unless the caller asks for it.
        if (includeStacked || !asset->Equipping || !asset->Equipping->IsEquipped) {
            found.push_back(asset);
        }
    }
    return found;
}

const InstanceMap<X_Asset>& X_Assets::RegisteredWithSlug(const std::string& slug) {
    // The index only grows when assets come; those that have gone are dropped here.
    InstanceMap<X_Asset>& assets = assetsBySlug[slug];
    // Being alive is not enough: a pooled asset still exists but has left `Assets`, so both tests
    // are needed.
    std::erase_if(assets, [](const auto& entry) { return !entry.second || !Assets.ContainsPrimaryKey(entry.first); });
    return assets;
}

// An empty slug searches all registered assets. Equipped ones take part as well. Returns null if
// there are none.
Ref<X_Asset> X_Assets::GetClosestAssetOfTypeToPoint(Vector3 point, const std::string& slug) {
    Ref<X_Asset> closest;
    float shortest = Infinity;
    for (X_Asset* asset : slug.empty() ? Assets.Values() : GetAssetsBySlug(slug, true)) {
        // A null entry counts as infinitely far and so is never chosen. On equal distances the
        // earlier one stays.
        if (const float distance = asset ? Distance(asset->transform->Position(), point) : Infinity;
            distance < shortest) {
            shortest = distance;
            closest = asset;
        }
    }
    return closest;
}

// Joins living assets in play with those still queued for instantiation. For a queued one the list
// holds the loaded original, not an instance in the scene, so callers must not take its position
// or state for that of a placed asset.
std::vector<Ref<X_Asset>> X_Assets::GetAssetsWithPower(PowerTest test) {
    std::vector<Ref<X_Asset>> found = Assets.Values();
    std::erase_if(found, [&](X_Asset* asset) {
        // A culled asset may be inactive in the hierarchy and is still part of the game.
        const bool isInPlay = asset && (asset->sceneObject->IsActiveInHierarchy() || asset->IsCulled);
        return !isInPlay || !test.isOnObjectOrBelow(*asset) || asset->IsDead();
    });
    for (const auto& waiting : SceneController::AssetsToInstantiateAsync) {
        const auto original = TavrikAssetBundles::GetLoadedItemBySlug(waiting->slug).As<X_Asset>();
        // The original is tested on its own object only, whereas placed assets are also searched
        // below.
        if (original && test.isOnObject(*original)) {
            found.push_back(original);
        }
    }
    return found;
}

Ref<X_FactionAsset> X_Assets::CheckIfUniquePowerAlreadyExists(PowerTest test) {
    // Inactive and dead assets count here too.
    const auto found = std::ranges::find_if(
        FactionAssets, [&](const auto& entry) { return entry.second && test.isOnObjectOrBelow(*entry.second); });
    return found == FactionAssets.end() ? nullptr : found->second;
}

bool X_Assets::CheckIfAssetWithPowerAndEquipmentExists(PowerTest test) {
    return std::ranges::any_of(EquipmentHolderAssets, [test](const auto& entry) {
        const X_Asset* asset = entry.second;
        // Having the power is not enough: at least one holder must have something stacked on it.
        // Unlike in `GetAssetsWithPower`, a culled asset that is inactive does not count.
        return asset && asset->sceneObject->IsActiveInHierarchy() && test.isOnObjectOrBelow(*asset) &&
               std::ranges::any_of(asset->Anatomy->allEquipmentHolders,
                                   [](const auto& holder) { return !holder->stackedItems.empty(); });
    });
}

std::vector<Ref<X_WinWhenPassedInTime>> X_Assets::CheckIfAssetWithWinWhenPassedInTimePowerExists() {
    std::vector<Ref<X_WinWhenPassedInTime>> checkpoints;
    for (X_Asset* asset : Assets.Values()) {
        if (asset && asset->WinWhenPassedInTime && !asset->IsDead() &&
            (asset->sceneObject->IsActiveInHierarchy() || asset->IsCulled)) {
            checkpoints.push_back(asset->WinWhenPassedInTime);
        }
    }
    return checkpoints;
}

float X_Assets::FindFlatBelowHeight(Vector3 origin) {
    constexpr float Reach = 2000;
    const auto hit = Physics::Raycast({origin, Vector3::Down}, Reach, TavrikLayers::GroundAndAssetLayerMask());
    // Returns height 0 if neither ground nor asset lies within `Reach` below the origin, which
    // callers cannot tell from a real hit at 0.
    return hit ? hit->point.y : 0;
}

}  // namespace tavrik
