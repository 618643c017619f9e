/*
 * Makes placing and deleting assets undoable. Remove records an asset while it still exists and
 * then deletes it; RecordUndo wraps such records in a step, whose undo calls Restore on each and
 * selects the results. The records hold ids and saved data rather than pointers to the deleted
 * objects.
 */
#include "editor/undo/asset_undo.h"

#include <algorithm>

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/model/x_composites.h"
#include "assets/parts/asset_pose.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/parts/x_equipment_holder.h"
#include "behaviours/graphs/ai_designer_save.h"
#include "behaviours/graphs/x_ai_designer_agent.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "core/messages/conditions.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/terrain/terraforming_controls.h"
#include "game/scenes/scene_controller.h"
#include "game/scenes/scene_snapshot.h"
#include "savegames/records/save_game.h"
#include "savegames/records/save_game_asset.h"
#include "savegames/save_game_controller.h"
#include "savegames/undo/undo_command.h"

namespace tavrik {

void AddPlacementUndo(const X_Asset& asset) {
    // The step keeps the id and not the asset, because a deletion and its undo may have put a new
    // object under that id by then.
    AddAssetUndo(UndoDescriptionConstants::Added, asset.Name,
                 [id = asset.id] { X_Assets::RemoveAsset(X_Assets::GetAssetById(id), false); });
}

void SelectRestoredAssets(std::vector<Ref<X_Asset>> assets) {
    if (TerraformingControls::IsControlled) {
        return;
    }
    // Restore gives an empty reference when it fails, and those must not reach the selection.
    std::erase(assets, nullptr);
    MultiSelectManager& group = MultiSelectManager::Instance();
    group.SetIsMultiSelect(true);
    group.SetCurrentSelection(assets);
    group.FinishedSelecting();
}

UndoRemoveAssetCachedData::UndoRemoveAssetCachedData(X_Asset& asset)
    : Name(asset.Name), Slug(asset.slug), Id(asset.id), wasPlayer(asset.IsCurrentPlayerAsset()) {
    // It may be on its way to another size.
    asset.Transform->ScaleDirectly(asset.Transform->CreatedScale);
    auto saved = std::make_shared<SaveGame>("");
    record = std::make_shared<SaveGameSceneAsset>(SceneSnapshot::CreateSaveAssetFromAsset(asset, *saved));
    graphs = std::move(saved);
    for (const X_EquipmentHolder* holder : asset.Anatomy->allEquipmentHolders) {
        for (X_Asset* item : holder->stackedItems) {
            if (item) {
                // Recurses, so items stacked on a stacked item are recorded too.
                stacked.push_back(UndoRemoveAssetCachedData(*item));
            }
        }
    }
}

std::optional<UndoRemoveAssetCachedData> UndoRemoveAssetCachedData::Remove(X_Asset& asset, Vector3 position) {
    const bool isPart = !asset.IsNotCompositeAssets() && asset.Composites->CompositeParent;
    X_Asset& whole = isPart ? *asset.Composites->CompositeParent->Asset : asset;
    // Compares the object as well as the id, so an asset that is not the one registered under its
    // id is refused. Nothing has been changed at this point.
    if (X_Assets::GetAssetById(whole.id) != &whole || !ConditionHandler::AssetDeletion.IsAllowed()) {
        return std::nullopt;
    }
    AssetPose pose = AssetPose::Of(asset);
    pose.position = position;
    // Moves the asset before the record is made, which is how the given position gets into it.
    // Removal comes last, as the snapshot reads the living asset.
    pose.Restore();
    UndoRemoveAssetCachedData removed(whole);
    X_Assets::RemoveAsset(&asset, false);
    return removed;
}

void UndoRemoveAssetCachedData::Delete(X_Asset& asset) {
    if (auto removed = Remove(asset, AssetPose::Of(asset).position)) {
        RecordUndo({std::move(*removed)});
    }
}

void UndoRemoveAssetCachedData::RecordUndo(std::vector<UndoRemoveAssetCachedData> removed) {
    SaveGameController::RegisterEdit();
    if (removed.empty()) {
        return;
    }
    const char* key = removed.size() == 1 ? UndoDescriptionConstants::Deleted : UndoDescriptionConstants::MultiDeleted;
    // Copied out first: the capture below empties the list, and function arguments have no fixed
    // order of evaluation.
    const std::string name = removed.front().Name;
    AddAssetUndo(key, name, [removed = std::move(removed)] {
        std::vector<Ref<X_Asset>> assets;
        std::ranges::transform(removed, std::back_inserter(assets), &UndoRemoveAssetCachedData::Restore);
        SelectRestoredAssets(assets);
    });
}

Ref<X_Asset> UndoRemoveAssetCachedData::Restore() const {
    const auto original = TavrikAssetBundles::GetLoadedItemBySlug(Slug).As<X_Asset>();
    // Registers the old id again, so that other undo steps that look the asset up by id find it.
    if (!X_Assets::AddAsset(original, record->position, Slug, false, Id, X_Assets::NoId, record->Guid)) {
        return nullptr;
    }
    const Ref<X_Asset> asset = SceneController::AddSceneAsset(*record, false);
    if (!asset) {
        return nullptr;
    }
    if (!graphs->BehaviourGraphData.empty()) {
        AiDesignerSave::RestoreGraph(*record, graphs, *asset);
        asset->aiDesignerAgent->CanStart = true;
    }
    // Items come back before RestoreStacks, which needs them in the scene. One that fails is
    // passed over and the rest still return.
    std::ranges::for_each(stacked, &UndoRemoveAssetCachedData::Restore);
    X_EquipmentHolder::RestoreStacks(*asset);
    if (wasPlayer) {
        X_Assets::SetPlayerAsset(asset->FactionAsset);
    }
    return asset;
}

}  // namespace tavrik
