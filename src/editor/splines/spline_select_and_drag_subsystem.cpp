/*
 * Routes presses, releases, drags, selections and drops on the bin to the spline editor when they
 * concern a path, and keeps in ControlState whether the editor holds control. Taking a press, a
 * new path or a dragged path sets it to Inclusive; letting go, another selection or the editor's
 * EditingStopped event sets it back to None. The returned bool tells the caller whether the action
 * was taken.
 */
#include "editor/splines/spline_select_and_drag_subsystem.h"

#include "assets/model/x_asset.h"
#include "editor/splines/spline_editor.h"
#include "editor/splines/spline_states.h"
#include "ui/editor/inventory/inventory.h"

namespace tavrik {

using ControlState = SelectAndDragSubsystemControlState;

SplineSelectAndDragSubsystem::SplineSelectAndDragSubsystem(SplineEditor& editor) : editor(editor) {
    editor.EditingStopped.Add(this, &SplineSelectAndDragSubsystem::OnEditingStopped);
}

bool SplineSelectAndDragSubsystem::IsDragActive() const {
    return editor.IsDragActive();
}

bool SplineSelectAndDragSubsystem::HandleTouch() {
    const bool taken = editor.HandleTouch();
    if (taken) {
        ControlState = ControlState::Inclusive;
    }
    return taken;
}

bool SplineSelectAndDragSubsystem::HandleTouchRelease(float travelDistance) {
    // A release that does nothing is still claimed while a path is being edited.
    return editor.HandleTouchRelease(travelDistance) || editor.IsEditing();
}

bool SplineSelectAndDragSubsystem::ReleaseControl() {
    editor.StopEditing();
    ControlState = ControlState::None;
    return true;
}

bool SplineSelectAndDragSubsystem::AssetSelectionChange(X_Asset* selection) {
    // Selecting the path already being edited leaves its edit running.
    if (editor.ActiveSplineAsset.Get() != selection) {
        editor.StopEditing();
        ControlState = ControlState::None;
    }
    return true;
}

bool SplineSelectAndDragSubsystem::HandleAssetInstantiated(X_Asset& asset) {
    if (!asset.TerrainSpline) {
        return false;
    }
    editor.SelectSplineAsset(&asset, true);
    ControlState = ControlState::Inclusive;
    // The next taps lead the new path on, rather than adding more paths.
    if (const Ref<Inventory> bar = Inventory::Instance()) {
        bar->SetSelectedItem(nullptr);
    }
    return true;
}

bool SplineSelectAndDragSubsystem::HandleDragStarting(X_Asset& asset) {
    // This comes before the path check, so dragging another kind of asset also ends the current
    // edit.
    editor.StopEditing();
    if (!asset.TerrainSpline) {
        return false;
    }
    editor.SelectSplineAsset(&asset, true);
    editor.ForceDragState(0);
    ControlState = ControlState::Inclusive;
    return true;
}

bool SplineSelectAndDragSubsystem::HandleDragRemove() {
    if (!editor.IsEditing()) {
        return false;
    }
    // The drag ends first, so that its move is the step below the removal.
    const bool dragged = editor.IsDragActive();
    if (auto* selected = editor.Machine().Find<EditingSelectedState>(); selected && dragged) {
        selected->Release();
        // Run now rather than on the next update, because leaving the drag state is what records
        // the move.
        editor.Machine().ProcessTransitions();
    }
    return editor.RemoveSelectedKnot(dragged);
}

}  // namespace tavrik
