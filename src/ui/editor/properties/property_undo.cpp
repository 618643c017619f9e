/*
 * Builds undo steps for property edits and hands them to the save game controller. A caller wraps
 * an asset action with ForAsset and gives the result to RecordChange, which adds the usual
 * description and goes on through RecordUndo.
 */
#include "ui/editor/properties/property_undo.h"

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "catalogue/localization/main_localization_service.h"
#include "editor/selection/select_and_drag.h"
#include "savegames/save_game_controller.h"
#include "savegames/undo/undo_command.h"
#include "ui/editor/properties/context_menu_asset.h"
#include "ui/game/gui.h"

namespace tavrik {

void RecordUndo(std::function<void()> undo, std::string_view descriptionKey, const TextParameters& parameters) {
    SaveGameController::AddUndoCommand(
        std::make_shared<GenericUndoCommand>(std::move(undo), descriptionKey, parameters));
}

void RecordChange(std::string_view labelKey, std::function<void()> undo) {
    // An empty key gives an empty property name and is not looked up.
    RecordUndo(std::move(undo), UndoDescriptionConstants::Changed,
               {{UndoDescriptionConstants::PropertyName, labelKey.empty() ? "" : Localize(labelKey)}});
}

std::function<void()> ForAsset(const X_Asset& asset, AssetAction undo) {
    return [id = asset.id, undo = std::move(undo)] {
        // If the asset is gone, the action is skipped but an open menu is still updated.
        if (const Ref<X_Asset> found = X_Assets::GetAssetById(id)) {
            undo(*found);
        }
        if (SelectAndDrag::IsContextAssetMainMenuOpen()) {
            Gui::ContextMenuAsset->UpdateMenu();
        }
    };
}

}  // namespace tavrik
