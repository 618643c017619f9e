/*
 * Copy keeps references to the selected assets, and Paste selects those that still exist as a
 * group and has the editor clone that selection. Nothing is duplicated until then, and the buffer
 * outlasts a paste, so the same assets can be pasted again.
 */
#include "editor/selection/copy_and_paste_handler.h"

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "core/diagnostics/logging.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/selection/select_and_drag.h"
#include "ui/game/gui.h"

namespace tavrik {

void CopyAndPasteHandler::Copy() {
    const MultiSelectManager& group = MultiSelectManager::Instance();
    // With nothing selected it returns before clearing, so what was copied earlier stays
    // available.
    if (Gui::State != GuiState::Editor || !(group.IsMultiSelect || SelectAndDrag::SelectedAsset)) {
        return;
    }
    copiedAssets.clear();
    for (X_Asset* asset :
         group.IsMultiSelect ? group.CurrentlySelectedAssets : std::vector{SelectAndDrag::SelectedAsset}) {
        if (ValidAssetToCopy(asset)) {
            AddAssetToBuffer(asset);
        }
    }
}

void CopyAndPasteHandler::Paste() {
    if (Gui::State != GuiState::Editor) {
        return;
    }
    // A deleted asset lives on in the pool.
    std::erase_if(copiedAssets, [](const auto& asset) { return !asset || X_Assets::GetAssetById(asset->id) != asset; });
    // Returning here leaves the present selection untouched when none of the copied assets is
    // left.
    if (copiedAssets.empty()) {
        return;
    }
    MultiSelectManager& group = MultiSelectManager::Instance();
    // A single asset goes through the group as well, so one path serves both.
    group.SetIsMultiSelect(true);
    group.SetCurrentSelection(copiedAssets);
    group.FinishedSelecting();
    SelectAndDrag::OnCreatorClone(true);
}

bool CopyAndPasteHandler::ValidAssetToCopy(const X_Asset* asset) {
    return !SelectAndDrag::IsSpecialCaseDirtPath(asset);
}

void CopyAndPasteHandler::AddAssetToBuffer(X_Asset* asset) {
    if (asset) {
        copiedAssets.emplace_back(asset);
    } else {
        Logging::LogError("Attempted to copy a null asset!");
    }
}

}  // namespace tavrik
