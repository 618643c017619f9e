/*
 * Keeps the loaded objects in one map from slug to variant, held in the shared BundleState, and
 * looks them up by kind. The typed lookups all end in GetLoadedAssetBySlug, so an unknown slug and
 * a null entry look the same to callers. On the web player, removing and clearing leave the map as
 * it is.
 */
#include "assets/gameplay/items/x_custom_item.h"
#include "assets/model/x_item.h"
#include "catalogue/bundles/bundle_state.h"
#include "core/diagnostics/logging.h"
#include "core/helpers/x_asset_util.h"

namespace tavrik {
namespace {

// Gives an empty Kind when the slug holds another kind, where std::get alone would throw: a slug
// listed as a Texture gives a null Ref when asked for as a SceneObject.
template <class Kind>
Kind LoadedAs(std::string_view slug) {
    const LoadedAsset asset = TavrikAssetBundles::GetLoadedAssetBySlug(slug);
    return std::holds_alternative<Kind>(asset) ? std::get<Kind>(asset) : Kind{};
}

bool Exists(const LoadedAsset& asset) {
    return std::visit(
        []<class Kind>(const Kind& object) {
            if constexpr (std::is_same_v<Kind, std::monostate>) {
                return false;
            } else {
                return object != nullptr;
            }
        },
        asset);
}

}  // namespace

// The first live object under a slug stays. Adding a second one still gives true but changes
// nothing, while an entry that has become null is replaced.
bool TavrikAssetBundles::AddAssetToLoadedList(const std::string& slug, const LoadedAsset& asset) {
    if (!Exists(asset)) {
        Logging::LogError("[TavrikAssetBundles] Trying to add a null item to loaded asset list!");
        return false;
    }
    if (!HasLoadedAsset(slug)) {
        BundleState::Get().loadedAssets[slug] = asset;
    }
    return true;
}

bool TavrikAssetBundles::RemoveAssetFromLoadedList(const std::string& slug) {
    if (BundleState::KeepsEverything()) {
        return true;
    }
    BundleState::Get().AllLoadedBundles.erase(slug);
    return BundleState::Get().loadedAssets.erase(slug) > 0;
}

void TavrikAssetBundles::ClearLoadedAssets() {
    if (BundleState::KeepsEverything()) {
        return;
    }
    BundleState::Get().loadedAssets.clear();
    // The list is emptied before the first object is destroyed, so the loop runs over its own
    // copy.
    for (const Ref<SceneObject>& original : std::exchange(BundleState::Get().keptTemplates, {})) {
        DestroyNow(original);
    }
}

LoadedAsset TavrikAssetBundles::GetLoadedAssetBySlug(std::string_view slug) {
    const auto& loaded = BundleState::Get().loadedAssets;
    const auto found = loaded.find(slug);
    return found != loaded.end() && Exists(found->second) ? found->second : LoadedAsset{};
}

Ref<X_Item> TavrikAssetBundles::GetLoadedItemBySlug(std::string_view slug) {
    return GetLoadedCustomItemBySlug(slug) ? nullptr : LoadedAs<Ref<X_Item>>(slug);
}

Ref<X_CustomItem> TavrikAssetBundles::GetLoadedCustomItemBySlug(std::string_view slug) {
    // Asked for each asset made: the component's remembered answer spares a dynamic cast.
    X_Item* item = LoadedAs<Ref<X_Item>>(slug);
    return item ? item->As<X_CustomItem>() : nullptr;
}

// The result has one entry for each slug, in the same order, with null for those not found or
// custom.
std::vector<Ref<X_Item>> TavrikAssetBundles::GetLoadedItemsBySlug(const std::vector<std::string>& slugs) {
    std::vector<Ref<X_Item>> items;
    for (const std::string& slug : slugs) {
        items.push_back(GetLoadedItemBySlug(slug));
    }
    return items;
}

// Custom items are left out, because GetLoadedItemBySlug gives null for them.
std::vector<Ref<X_Item>> TavrikAssetBundles::LoadedItems() {
    std::vector<Ref<X_Item>> items;
    for (const auto& entry : BundleState::Get().loadedAssets) {
        if (const Ref<X_Item> item = GetLoadedItemBySlug(entry.first)) {
            items.push_back(item);
        }
    }
    return items;
}

Ref<SceneObject> TavrikAssetBundles::GetLoadedSceneObjectBySlug(std::string_view slug) {
    return LoadedAs<Ref<SceneObject>>(slug);
}

std::shared_ptr<Texture> TavrikAssetBundles::GetLoadedTextureBySlug(std::string_view slug) {
    return LoadedAs<std::shared_ptr<Texture>>(XAssetUtil::TextureNameToSlug(slug));
}

std::shared_ptr<AnimatorController> TavrikAssetBundles::GetLoadedAnimatorControllerBySlug(std::string_view slug) {
    return LoadedAs<std::shared_ptr<AnimatorController>>(slug);
}

}  // namespace tavrik
