/*
 * Ends a gizmo drag by counting the edit and, if the asset's pose changed, adding an undo step
 * that returns to the earlier pose.
 */
#include "editor/undo/gizmos_undo_controller.h"

#include "assets/model/x_asset.h"
#include "assets/parts/asset_pose.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "editor/undo/asset_undo.h"
#include "savegames/save_game_controller.h"
#include "savegames/undo/undo_command.h"

namespace tavrik {

void GizmosUndoController::StopDrag(X_Asset* asset, UndoType type, const AssetPose& previous) {
    // Counted even without an asset, before the early return.
    SaveGameController::RegisterEdit();
    if (!asset) {
        return;
    }
    asset->X_SelectAndDrag->IsLifting = false;
    // A gizmo grabbed and let go without a change adds no step.
    if (!previous.IsCurrent()) {
        AssetPose::Settle(*asset);
        const char* key = type == UndoType::Rotate  ? UndoDescriptionConstants::Rotated
                          : type == UndoType::Scale ? UndoDescriptionConstants::Scaled
                                                    : UndoDescriptionConstants::Moved;
        // Captures the pose by value, as the caller's reference may be gone when the undo runs.
        AddAssetUndo(key, asset->Name, [previous] { previous.Restore(); });
    }
}

}  // namespace tavrik
