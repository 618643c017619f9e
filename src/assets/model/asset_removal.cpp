/*
 * Takes assets out of the scene, either into the pool for reuse or by destroying them.
 * `RemoveAsset` checks whether deletion is allowed, passes a composite's part on to its parent and
 * informs the network; `RemoveOneAsset` then does the actual work. The bulk methods finish with
 * `ForgetAssets`, which empties the tables and indexes together, so that no index leads to an
 * asset the main table has lost.
 */
#include "assets/model/x_assets.h"
#include "assets/model/x_composites.h"
#include "behaviours/graphs/graph_behaviour_utils.h"
#include "behaviours/graphs/x_ai_designer_agent.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_selection.h"
#include "core/messages/conditions.h"
#include "core/types/gui_state.h"
#include "engagement/tutorials/tavrik_tutorial_state.h"
#include "multiplayer/room/net_game.h"
#include "world/style/x_style.h"

namespace tavrik {
namespace {

Task<> AnnounceDeletion(Ref<X_Asset> asset) {
    co_await Seconds(1);
    X_Assets::OnDeleteAsset(asset);
}

}  // namespace

void X_Assets::RemoveAsset(X_Asset* asset, bool destroy) {
    if (TavrikTutorialState::IsRunning) {
        OnRequestRemoveAsset(asset);
    }
    if (!Ref(asset) || !ConditionHandler::AssetDeletion.IsAllowed()) {
        return;
    }
    // Part of a composite is never removed alone. The call is repeated for the parent's asset,
    // which does the checks and network message itself, and the selection is cleared.
    if (!asset->IsNotCompositeAssets() && asset->Composites->CompositeParent) {
        RemoveAsset(asset->Composites->CompositeParent->Asset, false);
        TavrikSelection::SelectAsset(nullptr);
        return;
    }
    // Only removal into the pool is announced to the other players; destroying stays local.
    if (!destroy) {
        NetGame::OnRemoveAssetInGame(asset);
    }
    RemoveOneAsset(asset, destroy);
    OnRemoveAsset(asset);
    if (asset->aiDesignerAgent) {
        asset->aiDesignerAgent->ClearTheGraph();
        RemoveFromCustomLogicAssetsList(asset);
    }
}

void X_Assets::RemoveOneAsset(X_Asset* asset, bool destroy) {
    if (!Ref(asset)) {
        return;
    }
    // Removal while editing takes the asset out of the saved game; removal during play leaves its
    // record alone, so it can come back.
    if (TavrikGameState::SubState() == GuiSubstate::EditorActive) {
        asset->IsSaved = false;
        asset->SavegameAsset = nullptr;
    }
    // The components are told while the asset is still registered and its object still exists.
    asset->OnRemove();
    Assets.Remove(asset->InstanceId());
    // An "On Death" that waits for a despawned enemy then succeeds.
    GraphBehaviourUtils::ForgetObject(asset->sceneObject);
    if (destroy) {
        RemoveFromNonStaticAssetsList(asset);
        Destroy(asset->sceneObject);
    } else {
        AddToAssetsPool(asset);
    }
}

void X_Assets::AssetManuallyDeleted(X_Asset* asset) {
    // The announcement follows a second later and holds a reference to the asset meanwhile.
    StartRoutine(AnnounceDeletion(asset));
    RemoveAsset(asset, false);
}

void X_Assets::RemoveAllAssets() {
    if (!ConditionHandler::AssetDeletion.IsAllowed()) {
        return;
    }
    for (X_Asset* asset : Assets.Values()) {
        // Assets that carry a style are not removed here, though `ForgetAssets` drops them from
        // the tables as well.
        if (asset && !asset->GetComponent<X_Style>()) {
            RemoveAsset(asset, false);
        }
    }
    ForgetAssets();
}

void X_Assets::DestroyAllAssets() {
    for (X_Asset* asset : Assets.Values()) {
        Destroy(asset ? asset->sceneObject : nullptr);
    }
    // The exchange empties `LoadedStyles` before the first style is destroyed, so the list never
    // holds destroyed ones.
    for (X_Style* style : std::exchange(LoadedStyles, {})) {
        Destroy(style ? style->sceneObject : nullptr);
    }
    // Must come before `ForgetAssets`, which empties the pool's tables.
    ClearAssetsPool();
    ForgetAssets();
}

void X_Assets::ForgetAssets() {
    Assets.Clear();
    AssetsPool.clear();
    GuidToAssetMap.clear();
    assetsBySlug.clear();
    pooledById.clear();
    pooledBySlug.clear();
    InitialAssetCount = 0;
}

void X_Assets::ClearListOfAssetsCompletely(const std::vector<PackItem>& items) {
    for (const PackItem& item : items) {
        TavrikAssetBundles::RemoveAssetFromLoadedList(item.slug);
    }
}

}  // namespace tavrik
