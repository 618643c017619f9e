/*
 * Keeps the group selection and tells the outlines, buttons and listeners about its changes. The
 * ids are the record; the asset lists are rebuilt from them at each announcement. An area passed
 * in goes out as an event, comes back as ids through SetCurrentSelection, and is closed by
 * FinishedSelecting, after which further areas are ignored until the mode is turned on again.
 */
#include "editor/multiselect/multi_select_manager.h"

#include <algorithm>
#include <unordered_set>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "editor/multiselect/multi_select_transformer.h"
#include "editor/selection/select_and_drag.h"
#include "editor/selection/selection_outline.h"
#include "engine/object/immortal.h"
#include "engine/scene/transform.h"
#include "ui/editor/buttons/remove_button.h"
#include "ui/editor/editor_buttons.h"
#include "ui/game/gui.h"

namespace tavrik {

namespace {

// Ids without a registered asset are skipped, so the result can be shorter than the list and its
// indices need not match.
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

MultiSelectManager::MultiSelectManager() : transformer(std::make_unique<MultiSelectTransformer>(*this)) {}

MultiSelectManager::~MultiSelectManager() = default;

void MultiSelectManager::Init() {
    transformer = std::make_unique<MultiSelectTransformer>(*this);
    IsMultiSelect = LockInput = false;
    CleanCurrentlySelected();
}

// Empties the group whichever way it is switched, even when the mode does not change, so a new
// selection has to be set after this call.
bool MultiSelectManager::SetIsMultiSelect(bool on) {
    IsMultiSelect = on;
    if (on) {
        HasFinishedSelecting = false;
        StartPoint = EndPoint = {};
        SelectAndDrag::SelectAsset(nullptr, true);
    }
    if (const Ref<EditorButtons> buttons = EditorButtons::Instance()) {
        buttons->SetMultiselectMode(on);
    }
    CleanCurrentlySelected();
    OnMultiSelectToggleChanged(on);
    return IsMultiSelect;
}

// Going from {3, 5, 8} to {5, 9} leaves {3, 8} as removed. The same ids in another order are still
// announced, with nothing removed.
void MultiSelectManager::SetCurrentSelection(std::vector<int> ids) {
    if (ids == CurrentlySelectedIds) {
        return;
    }
    // Filled before the move below takes the contents of ids.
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
    // Both lists are rebuilt before the event, so listeners can read them.
    CurrentlySelectedAssets = RegisteredAssetsOf(CurrentlySelectedIds);
    RemovedSelectedAssets = RegisteredAssetsOf(RemovedSelectedIds);
    for (const Ref<X_Asset>& asset : CurrentlySelectedAssets) {
        SelectionOutline::Select(asset);
    }
    for (const Ref<X_Asset>& asset : RemovedSelectedAssets) {
        // The asset held as the single selection keeps its outline when it leaves the group.
        if (asset != SelectAndDrag::SelectedAsset) {
            SelectionOutline::Set(asset, std::nullopt);
        }
    }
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

// One asset is handed on to the single selection, none ends the mode, and two or more stay a
// group.
void MultiSelectManager::FinishedSelecting() {
    HasFinishedSelecting = true;
    OnFinishedSelecting();
    if (CurrentlySelectedIds.size() == 1) {
        SelectAndDrag::SelectAsset(X_Assets::GetAssetById(CurrentlySelectedIds.front()));
    } else if (CurrentlySelectedIds.empty()) {
        SetIsMultiSelect(false);
    }
}

void MultiSelectManager::SelectGroup(std::vector<int> ids) {
    // Must come first: it clears the old group and lets areas in again. After the next line it
    // would wipe the new ids.
    SetIsMultiSelect(true);
    SetCurrentSelection(std::move(ids));
    FinishedSelecting();
}

void MultiSelectManager::SelectAll() {
    if (Gui::State == GuiState::Editor) {
        std::vector<int> ids;
        std::ranges::transform(X_Assets::Assets.Values(), std::back_inserter(ids),
                               [](const auto& one) { return one->id; });
        SelectGroup(std::move(ids));
    }
}

void MultiSelectManager::OnSubStateChanged(GuiState state) {
    if (state == GuiState::Play) {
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
            // The first asset's box is the starting value, so a default box never widens the
            // result: spans of 2 to 4 and 6 to 9 give 2 to 9.
            all = all.value_or(bounds);
            all->Encapsulate(bounds);
        }
    }
    return all.value_or(Bounds{});
}

// Looks the ids up afresh, so assets unregistered since the last announcement drop out. The
// measuring methods below rely on this and use the results without null checks.
std::vector<Ref<X_Asset>> MultiSelectManager::SelectedInScene() const {
    std::vector<Ref<X_Asset>> assets = RegisteredAssetsOf(CurrentlySelectedIds);
    std::erase_if(assets, [](const Ref<X_Asset>& asset) { return !asset->X_SelectAndDrag; });
    return assets;
}

float MultiSelectManager::GetAllSelectedHeight() const {
    float bottom = Infinity, top = -Infinity;
    for (const X_Asset* asset : SelectedInScene()) {
        const Bounds bounds = asset->GetAssetBound();
        bottom = std::min(bottom, bounds.Min().y);
        top = std::max(top, bounds.Max().y);
    }
    // The height of the whole group: spans of 0 to 2 and 1 to 5 give 5. With no assets the
    // difference is minus infinity, which becomes 0.
    return std::max(0.f, top - bottom);
}

Vector3 MultiSelectManager::GetMidPointOfSelectedAssets() const {
    const std::vector<Ref<X_Asset>> assets = SelectedInScene();
    Vector3 middle;
    for (const X_Asset* asset : assets) {
        middle += asset->Anatomy->bodyCenter->Position() / static_cast<float>(assets.size());
    }
    return middle;
}

Ref<X_Asset_Anatomy> MultiSelectManager::GetTallestAnatomyAmongSelected() const {
    const std::vector<Ref<X_Asset>> assets = SelectedInScene();
    const auto heightOf = [](const Ref<X_Asset>& asset) { return asset->Anatomy->GetExtents().y; };
    const auto tallest = std::ranges::max_element(assets, {}, heightOf);
    // A single asset is returned whatever its height, but among several the tallest must be above
    // 0, or the result is null. The emptiness check keeps the end iterator from being
    // dereferenced.
    return assets.size() == 1 || (!assets.empty() && heightOf(*tallest) > 0) ? (*tallest)->Anatomy : nullptr;
}

void MultiSelectManager::OnGizmosInputEnd(Vector2 pointer) {
    // Listeners run before the save, so the draft includes what they change.
    OnGizmosInputEndCallback(pointer);
    if (!RemoveButton::IsLockSave) {
        SelectAndDrag::SaveDraft();
    }
}

void MultiSelectManager::Duplicate() {
    transformer->Duplicate();
    SelectAndDrag::SaveDraft();
}

std::vector<UndoRemoveAssetCachedData> MultiSelectManager::RemoveAllSelectedAssets() {
    transformer->CancelInput();
    // Set directly because SetIsMultiSelect would empty the group before the loop could remove it.
    // That call follows at the end, to clear the ids and notify listeners.
    IsMultiSelect = false;
    std::vector<UndoRemoveAssetCachedData> removed;
    // Iterates over a copy, so the loop stays valid if a removal changes the selection.
    for (X_Asset* asset : std::vector(CurrentlySelectedAssets)) {
        if (auto data =
                asset ? UndoRemoveAssetCachedData::Remove(*asset, asset->transform->Position()) : std::nullopt) {
            removed.push_back(std::move(*data));
        }
    }
    SetIsMultiSelect(false);
    return removed;
}

}  // namespace tavrik
