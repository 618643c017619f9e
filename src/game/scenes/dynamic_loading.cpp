/*
 * Loads asset templates by slug while a scene is up, and hands them to a callback. A single load
 * awaits the bundles of the slug and its dependencies, then looks the item up; the list version
 * starts one such load per slug and gathers the results.
 */
#include "assets/model/x_asset.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "game/scenes/scene_controller.h"

namespace tavrik {

void SceneController::LoadAssetDynamically(const std::string& assetSlug, Handler<X_Asset*> onLoadedCallback) {
    instance->LoadAssetAndDependencies(assetSlug, std::move(onLoadedCallback));
}

Task<> SceneController::LoadAssetAndDependencies(std::string slugToLoad, Handler<X_Asset*> onAssetLoaded) {
    co_await TavrikAssetBundles::LoadAllRequiredAssetBundles(
        TavrikAssetBundles::GetRequiredAssetDependencies(slugToLoad));
    const Ref<X_Item> item = TavrikAssetBundles::GetLoadedItemBySlug(slugToLoad);
    if (X_Asset* assetTemplate = item ? item->As<X_Asset>() : nullptr) {
        onAssetLoaded(assetTemplate);
    }
}

void SceneController::LoadAssetsDynamically(const std::vector<std::string>& assetSlugs,
                                            Handler<const std::vector<Ref<X_Asset>>&> onLoadedCallback) {
    // Shared by the copies of `collect`, so that the loads fill one list. It is ordered by
    // arrival, not by `assetSlugs`; with three slugs, the third arrival runs the callback.
    const auto arrived = std::make_shared<std::vector<Ref<X_Asset>>>();
    const auto collect = [arrived, expected = assetSlugs.size(), onLoadedCallback](X_Asset* assetTemplate) {
        arrived->push_back(assetTemplate);
        if (arrived->size() == expected) {
            onLoadedCallback(*arrived);
        }
    };
    for (const std::string& slug : assetSlugs) {
        LoadAssetDynamically(slug, {instance, collect});
    }
}

}  // namespace tavrik
