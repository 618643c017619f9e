#include "editor/multiselect/multi_select_manager.h"

#include <algorithm>
#include <unordered_set>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "editor/selection/select_and_drag.h"
#include "engine/object/immortal.h"
#include "engine/scene/transform.h"
#include "ui/editor/editor_buttons.h"

namespace tavrik {

namespace {

std::vector<Ref<X_Asset>> RegisteredAssetsOf(const std::vector<int>& ids) {
    std::vector<Ref<X_Asset>> assets;
    for (const int id : ids) {
        if (const Ref<X_Asset> asset = X_Assets::GetAssetById(id)) {
            assets.push_back(asset);
        }
    }
    return assets;
}

}  // namespace

MultiSelectManager& MultiSelectManager::Instance() {
    return Immortal<MultiSelectManager>();
}

bool MultiSelectManager::SetIsMultiSelect(bool on) {
    IsMultiSelect = on;
    if (on) {
        HasFinishedSelecting = false;
        SelectAndDrag::SelectAsset(nullptr, true);
    }
    if (const Ref<EditorButtons> buttons = EditorButtons::Instance()) {
        buttons->SetMultiselectMode(on);
    }
    CleanCurrentlySelected();
    OnMultiSelectToggleChanged(on);
    return IsMultiSelect;
}

void MultiSelectManager::SetCurrentSelection(std::vector<int> ids) {
    if (ids == CurrentlySelectedIds) {
        return;
    }
    const std::unordered_set<int> kept(ids.begin(), ids.end());
    RemovedSelectedIds = std::exchange(CurrentlySelectedIds, std::move(ids));
    std::erase_if(RemovedSelectedIds, [&](int id) { return kept.contains(id); });
    AnnounceSelection();
}

void MultiSelectManager::SetCurrentSelection(const std::vector<Ref<X_Asset>>& assets) {
    std::vector<int> ids;
    for (const Ref<X_Asset>& asset : assets) {
        ids.push_back(asset->id);
    }
    SetCurrentSelection(std::move(ids));
}

void MultiSelectManager::CleanCurrentlySelected() {
    RemovedSelectedIds = std::exchange(CurrentlySelectedIds, {});
    AnnounceSelection();
}

void MultiSelectManager::AnnounceSelection() {
    CurrentlySelectedAssets = RegisteredAssetsOf(CurrentlySelectedIds);
    RemovedSelectedAssets = RegisteredAssetsOf(RemovedSelectedIds);
    // TODO(studio): outline the current assets, and take the outline off the removed ones but the single selection.
    OnUpdateSelected(CurrentlySelectedIds, RemovedSelectedIds);
}

void MultiSelectManager::SetUpdateSelectArea(Vector2 start, Vector2 end) {
    if (HasFinishedSelecting || (start == StartPoint && end == EndPoint)) {
        return;
    }
    StartPoint = start;
    EndPoint = end;
    OnUpdateSelectArea(start, end);
}

void MultiSelectManager::FinishedSelecting() {
    HasFinishedSelecting = true;
    OnFinishedSelecting();
    if (CurrentlySelectedIds.size() == 1) {
        SelectAndDrag::SelectAsset(X_Assets::GetAssetById(CurrentlySelectedIds.front()));
    } else if (CurrentlySelectedIds.empty()) {
        SetIsMultiSelect(false);
    }
}

bool MultiSelectManager::IsSelected(const X_Asset* asset) const {
    return asset && std::ranges::any_of(CurrentlySelectedAssets, [asset](const auto& one) { return one == asset; });
}

Bounds MultiSelectManager::GetSelectedBounds() const {
    std::optional<Bounds> all;
    for (const X_Asset* asset : CurrentlySelectedAssets) {
        if (asset) {
            const Bounds bounds = asset->CalculateBounds();
            all = all.value_or(bounds);
            all->Encapsulate(bounds);
        }
    }
    return all.value_or(Bounds{});
}

std::vector<UndoRemoveAssetCachedData> MultiSelectManager::RemoveAllSelectedAssets() {
    IsMultiSelect = false;
    std::vector<UndoRemoveAssetCachedData> removed;
    for (X_Asset* asset : std::vector(CurrentlySelectedAssets)) {
        // TODO(editor): during a gizmo input, the position is the one from which that began.
        if (auto data =
                asset ? UndoRemoveAssetCachedData::Remove(*asset, asset->transform->Position()) : std::nullopt) {
            removed.push_back(std::move(*data));
        }
    }
    SetIsMultiSelect(false);
    return removed;
}

}  // namespace tavrik
