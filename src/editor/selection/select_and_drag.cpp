/*
 * Holds which asset is selected and keeps its flag, outline, editor buttons and context menu in
 * step. Changes go through SelectAsset, which may be refused by a subsystem and ends in
 * ShowSelection or ClearSelection. Initialization subscribes to the input buttons, which lead to
 * multi-selecting, cloning and deleting. Where MultiSelectManager has a group, cloning, deleting
 * and Focus work on that group instead of SelectedAsset.
 */
#include "editor/selection/select_and_drag.h"

#include <algorithm>
#include <cmath>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/editor_camera.h"
#include "controls/controls.h"
#include "controls/input/input_controller.h"
#include "core/config/edition.h"
#include "core/messages/conditions.h"
#include "core/types/game_button.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/selection/select_and_drag_subsystem.h"
#include "editor/selection/selection_outline.h"
#include "editor/splines/spline_editor.h"
#include "editor/undo/asset_undo.h"
#include "engine/input/input.h"
#include "engine/math/scalar.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"
#include "savegames/save_game_controller.h"
#include "ui/editor/behaviours/behaviour_panels.h"
#include "ui/editor/editor_buttons.h"
#include "ui/editor/properties/context_menu_asset.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/gui.h"
#include "ui/publishing/cover/game_cover_creator_manager.h"
#include "world/effects/outline/post_outline.h"

namespace tavrik {

namespace {

constexpr float CameraFocusSeconds = 0.25f;

bool IsBuilding() {
    return Gui::State == GuiState::Editor && Gui::IsBuildMode();
}

void UnmarkSelected(X_Asset* asset) {
    if (asset) {
        asset->X_SelectAndDrag->IsSelected = false;
        const MultiSelectManager& group = MultiSelectManager::Instance();
        // An asset that is still in the group keeps its outline, though it is no longer the single
        // selected one.
        if (!group.IsMultiSelect || !group.IsSelected(asset)) {
            SelectionOutline::Set(asset, std::nullopt);
        }
    }
}

Bounds BoundsOfSelection() {
    const MultiSelectManager& group = MultiSelectManager::Instance();
    // Without a group SelectedAsset must be set; Focus checks this before it calls.
    return group.IsMultiSelect ? group.GetSelectedBounds() : SelectAndDrag::SelectedAsset->CalculateBounds();
}

}  // namespace

TAVRIK_REGISTER(SelectAndDrag);

void SelectAndDrag::Initialization() {
    // Found first, because the subscriptions below bind to it.
    instance = FindComponent<SelectAndDrag>();
    PostOutlineCamera::SetOutlinesInUse(UseOutline());
    useDesktopControls = Controls::UseDesktopControls();
    Controls::InputController->SubscribeButtonReleased({instance, &SelectAndDrag::OnReleasedButton});
    Controls::InputController->SubscribeButtonPressed({instance, &SelectAndDrag::OnPressedButton});
    Controls::InputController->SubscribeButtonHeldState({instance, &SelectAndDrag::OnButton});
}

void SelectAndDrag::OnDestroy() {
    // Static Refs outlive the component, so without this the next scene would start with assets of
    // the old one. The list of subsystems is left as it is and changes only through registering
    // and unregistering.
    SelectedAsset = TouchedAsset = LastDraggedAsset = draggedAsset = hoverAsset = nullptr;
    targetPoint.reset();
    ResetDoubleClick();
    JustCloned = touchingOverButton = canMultiSelect = isMultiSelecting = shiftOverrideMultiSelect = false;
}

void SelectAndDrag::RegisterSubsystem(SelectAndDragSubsystem* subsystem) {
    // Duplicates are not checked: a subsystem registered twice is asked twice, and unregistering
    // it once removes both entries.
    Subsystems.emplace_back(subsystem);
}

bool SelectAndDrag::UnregisterSubsystem(SelectAndDragSubsystem* subsystem) {
    return std::erase(Subsystems, subsystem) > 0;
}

Ref<SelectAndDragSubsystem> SelectAndDrag::FirstSubsystem(const std::function<bool(SelectAndDragSubsystem&)>& test) {
    // Walks over a copy, so that a test may register or unregister subsystems without breaking the
    // loop. The first one to pass ends the search, and later ones are not asked.
    for (const Ref<SelectAndDragSubsystem>& subsystem : std::vector(Subsystems)) {
        if (subsystem && test(*subsystem)) {
            return subsystem;
        }
    }
    return nullptr;
}

void SelectAndDrag::SelectAsset(X_Asset* asset, bool drag, bool refreshToggles) {
    if (!drag) {
        // Happens before the checks below, so the group is dropped even when the selection itself
        // is then refused.
        MultiSelectManager::Instance().SetIsMultiSelect(false);
    }
    // Only selecting is blocked during a capture; null still goes on to clear the selection.
    if (asset && GameCoverCreatorManager::IsCapturingCover()) {
        return;
    }
    // A tap while a point is picked names a place, not an asset.
    if (VectorSelectionUiPanel::IsPickingPosition) {
        return;
    }
    // One refusal is enough to leave the selection as it was. Subsystems earlier in the list have
    // already been told of the change by then.
    if (FirstSubsystem([asset](auto& subsystem) { return !subsystem.AssetSelectionChange(asset); })) {
        return;
    }
    if (asset && asset->X_SelectAndDrag && asset->X_SelectAndDrag->IsSelectable) {
        ShowSelection(*asset, drag, refreshToggles);
    } else {
        ClearSelection(drag, refreshToggles);
    }
}

void SelectAndDrag::ShowSelection(X_Asset& asset, bool drag, bool refreshToggles) {
    // Selecting the same asset again skips the unmarking but still refreshes buttons and menu.
    if (SelectedAsset != &asset) {
        UnmarkSelected(SelectedAsset);
    }
    asset.X_SelectAndDrag->IsSelected = true;
    SelectedAsset = &asset;
    SelectionOutline::Select(&asset);
    TellButtonsOfSelection(drag, refreshToggles);
    if (Gui::ContextMenuAsset) {
        Gui::ContextMenuAsset->Show();
        Gui::ContextMenuAsset->UpdateMenu();
    }
    // Raised last, so listeners find SelectedAsset, buttons and menu already up to date.
    // ClearSelection raises no such event.
    OnSelectAsset(&asset);
}

void SelectAndDrag::ClearSelection(bool drag, bool refreshToggles) {
    // SelectedAsset is already null when the old asset is unmarked and the buttons are told.
    UnmarkSelected(std::exchange(SelectedAsset, nullptr));
    InitialDraggedAssetPosition = {};
    TellButtonsOfSelection(drag, refreshToggles);
    if (Gui::ContextMenuAsset) {
        Gui::ContextMenuAsset->ResetMenu();
        Gui::ContextMenuAsset->Hide();
    }
}

void SelectAndDrag::TellButtonsOfSelection(bool drag, bool refreshToggles) {
    if (const Ref<EditorButtons> buttons = EditorButtons::Instance()) {
        // With nothing selected the toggles are refreshed even if the caller passed false.
        buttons->OnAssetSelected(SelectedAsset, refreshToggles || !SelectedAsset);
        // For a drag the completing call is held back; ReleaseMouse makes it when the button comes
        // up.
        if (!drag) {
            buttons->OnAssetSelectedComplete(SelectedAsset, refreshToggles);
        }
    }
}

bool SelectAndDrag::DeselectAsset() {
    if (!SelectedAsset || GameCoverCreatorManager::IsCapturingCover()) {
        return false;
    }
    SelectAsset(nullptr);
    return true;
}

Task<> SelectAndDrag::SelectAssetAfterInstantiation(Ref<X_Asset> asset) {
    // The Ref is taken by value, since the caller's own variable may be gone when the next frame
    // resumes this.
    co_await NextFrame();
    SelectAsset(asset);
}

bool SelectAndDrag::IsAssetSelected(X_Asset* asset) {
    const MultiSelectManager& group = MultiSelectManager::Instance();
    return asset && (SelectedAsset == asset || (group.IsMultiSelect && group.IsSelected(asset)));
}

const std::vector<Ref<X_Asset>>& SelectAndDrag::AdditionallySelected() {
    return MultiSelectManager::Instance().CurrentlySelectedAssets;
}

void SelectAndDrag::Focus() {
    if (Gui::State != GuiState::Editor || !(SelectedAsset || MultiSelectManager::Instance().IsMultiSelect)) {
        return;
    }
    const Bounds bounds = BoundsOfSelection();
    const CameraSettings& settings = UiManager::Instance()->EditorCameraSettings;
    const Camera& camera = *Cameras::EditorCamera->Camera;
    // Half the diagonal of the bounds serves as the radius of a sphere around the selection.
    const float radius = bounds.extents.Length() * settings.focusDistanceRadiusMultiplier + settings.focusDistanceAdd;
    // At this distance the sphere just fits the field of view. A radius of 6 with a 60 degree view
    // gives 6 / sin(30°) = 12, and a near distance of 0.3 makes it 12.3.
    const float distance = radius / std::sin(camera.fieldOfView / 2 * DegreesToRadians) + camera.nearDistance;
    // Backs off from the centre along the present line of sight, so the camera moves but does not
    // turn.
    Cameras::EditorCamera->SmoothGoTo(bounds.center - camera.transform->Forward() * distance,
                                      camera.transform->Rotation(), CameraFocusSeconds);
}

void SelectAndDrag::OnButton(GameButton button, bool state) {
    if (button == GameButton::CreatorMultiselect && IsBuilding()) {
        shiftOverrideMultiSelect = state;
    }
}

void SelectAndDrag::OnReleasedButton(GameButton button) {
    OnButton(button, false);
    if (!IsBuilding()) {
        return;
    }
    // Deleting and cloning act on the release, so holding the button down does not repeat them.
    if (button == GameButton::CreatorDelete) {
        OnCreatorDelete();
    } else if (button == GameButton::CreatorClone) {
        OnCreatorClone(true);
    }
}

void SelectAndDrag::OnDoubleClick() {
    isDoubleClick = true;
    if (!SelectedAsset) {
        return;
    }
    // In Studio, and for dirt paths, a double click copies nothing but still raises OnDoubleTap.
    if (!TavrikProduct::IsStudio() && !IsSpecialCaseDirtPath(SelectedAsset)) {
        // Set ahead of Clone, so it already holds for whatever runs during the call.
        JustCloned = true;
        SelectedAsset->Clone(true, false, false);
    }
    OnDoubleTap(SelectedAsset);
}

void SelectAndDrag::OnCreatorClone(bool cloneWithNewHeight) {
    if (MultiSelectManager& group = MultiSelectManager::Instance(); group.IsMultiSelect) {
        group.Duplicate();
    } else if (SelectedAsset && ConditionHandler::Controls.IsAllowed() && !IsSpecialCaseDirtPath(SelectedAsset)) {
        // If no copy was made, the original stays selected.
        if (const Ref<X_Asset> duplicate = SelectedAsset->Clone(false, false, cloneWithNewHeight)) {
            SelectAsset(duplicate);
        }
    }
}

void SelectAndDrag::OnCreatorDelete() {
    // A path being edited loses its active knot; one that is only selected goes as a whole.
    if (SplineEditor* splines = SplineEditor::Instance();
        IsSpecialCaseDirtPath(SelectedAsset) && splines && splines->RemoveSelectedKnot()) {
        return;
    }
    // Ends a drag first, so that no asset is removed while it is being carried.
    StopDragging();
    if (MultiSelectManager& group = MultiSelectManager::Instance(); group.IsMultiSelect) {
        UndoRemoveAssetCachedData::RecordUndo(group.RemoveAllSelectedAssets());
    } else if (SelectedAsset) {
        UndoRemoveAssetCachedData::Delete(*SelectedAsset);
    }
}

bool SelectAndDrag::IsSpecialCaseDirtPath(const X_Asset* asset) {
    // Null gives false, so SelectedAsset can be passed without a check.
    return asset && asset->TerrainSpline.IsAlive();
}

bool SelectAndDrag::IsContextAssetMainMenuOpen() {
    return Gui::ContextMenuAsset && Gui::ContextMenuAsset->MenuMain()->IsActiveAndEnabled();
}

bool SelectAndDrag::KeyboardNavigationMode() {
    return Input::IsControlHeld() || Input::IsAltHeld();
}

bool SelectAndDrag::UseOutline() {
    return TavrikProduct::IsStudio();
}

void SelectAndDrag::SaveDraft() {
    SaveGameController::RegisterEdit();
}

}  // namespace tavrik
