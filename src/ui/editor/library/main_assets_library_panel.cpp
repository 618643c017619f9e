/*
 * Sets up the library so that it opens with the inventory bar's elements, and supplies the base
 * panel with the actions and repositories it works with. Opening fills the selection before the
 * base panel's own opening runs. While enabled the panel can block the map and camera controls,
 * and it reports its opening, loading, ticking and closing through events. A second, small
 * component reports when its own object is enabled.
 */
#include "ui/editor/library/main_assets_library_panel.h"

#include "core/diagnostics/logging.h"
#include "core/messages/conditions.h"
#include "engine/templates/fields.h"
#include "ui/editor/inventory/inventory.h"
#include "ui/editor/inventory/inventory_item.h"
#include "ui/editor/library/asset_library_item.h"

namespace tavrik {

TAVRIK_REGISTER(MainAssetsLibraryPanel);
TAVRIK_REGISTER(GameElementCategories);

void MainAssetsLibraryPanel::Describe(Fields<MainAssetsLibraryPanel>& fields) {
    fields.Base<BaseAssetsLibraryPanel>();
    fields.Add("blockCameraControls", &MainAssetsLibraryPanel::blockCameraControls);
}

Task<> MainAssetsLibraryPanel::Open() {
    // Cleared first, so that ticks left from an earlier opening do not mix with what the bar holds
    // now.
    selectedAssetsRepository->Clear();
    for (const InventoryItem* entry : Inventory::Instance()->Items()) {
        selectedAssetsRepository->Add(entry->Element);
    }
    return BaseAssetsLibraryPanel::Open();
}

void MainAssetsLibraryPanel::OnEnable() {
    Logging::LogCrashReport("BuildMode>Collection>Open");
    OnShowCollection();
    if (blockCameraControls) {
        // The panel's own id marks the block, and OnDisable must pass the same one to lift it.
        ConditionHandler::MoveMap.Block(InstanceId());
        ConditionHandler::EditorCamera.Block(InstanceId());
    }
    BaseAssetsLibraryPanel::OnEnable();
}

void MainAssetsLibraryPanel::OnDisable() {
    Logging::LogCrashReport("BuildMode>Collection>Close");
    // Lifted without a look at blockCameraControls, so a flag switched off while the panel is open
    // cannot leave the controls blocked.
    ConditionHandler::MoveMap.Allow(InstanceId());
    ConditionHandler::EditorCamera.Allow(InstanceId());
    OnClose();
}

void MainAssetsLibraryPanel::OnFinishLoadingAssets() {
    // Listeners hear of the finished load before the base panel does its own part.
    OnLoadComplete();
    BaseAssetsLibraryPanel::OnFinishLoadingAssets();
}

// Looks at the front of the pool alone: an empty pool, or a front tile that is not in use, gives
// null.
Ref<AssetLibraryItem> MainAssetsLibraryPanel::FirstCollectionItem() const {
    return !assetItemPool.empty() && assetItemPool.front()->InUse ? assetItemPool.front() : nullptr;
}

std::unique_ptr<IAssetCategoryProvider> MainAssetsLibraryPanel::GetCategoryProvider() {
    return std::make_unique<MainAssetCategoryProvider>();
}

std::shared_ptr<ISelectAssetAction> MainAssetsLibraryPanel::GetSelectAssetAction(
    std::shared_ptr<IAssetsRepository> repository) {
    const auto action = std::make_shared<SelectAssetAction>(std::move(repository));
    // Passes the action's events on as the panel's, so that outside listeners can subscribe to the
    // panel and need not know the action.
    action->OnSelect.Add(this, [this](AssetLibraryItem* item) { OnSelectedAsset(item); });
    action->OnDeselect.Add(this, [this](AssetLibraryItem* item) { OnDeselectedAsset(item); });
    return action;
}

std::shared_ptr<ISearchAssetsAction> MainAssetsLibraryPanel::GetSearchAssetsAction() {
    // Without categories the search covers the whole catalogue.
    return std::make_shared<SearchAssetsAction>();
}

std::shared_ptr<IAssetsRepository> MainAssetsLibraryPanel::GetLoadedAssetsRepository() {
    // A new repository, which starts from the elements selected at the time of the call.
    return std::make_shared<AssetsRepository>(selectedAssetsRepository->Get());
}

std::unique_ptr<ILoadAssetsAction> MainAssetsLibraryPanel::GetLoadAssetsAction(
    std::shared_ptr<IAssetsRepository> repository) {
    return std::make_unique<AssetLibraryLoadAssetsAction>(std::move(repository));
}

void GameElementCategories::Describe(Fields<GameElementCategories>& fields) {
    fields.Add("onShowCategories", &GameElementCategories::onShowCategories);
}

}  // namespace tavrik
