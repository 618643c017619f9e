/*
 * Keeps a small toolbar beside the editor's current selection. A start-up routine waits for the
 * editor's interface, subscribes to drag, selection and group events, and only then sets the
 * registered flag, without which Update does nothing. From then on Update decides whether
 * gizmoRoot shows, where it stands and whether reset is offered. The selection events decide which
 * handles may be used. ChangeControl switches the gizmo and brings the toggles into line with it,
 * and a reset records the earlier poses for undo.
 */
#include "ui/editor/studio/selected_object_view_controller.h"

#include <algorithm>
#include <map>
#include <optional>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/asset_pose.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_transform.h"
#include "controls/controls.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/placement/grid.h"
#include "editor/selection/select_and_drag.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/layout/ui_rect.h"
#include "savegames/save_game_controller.h"
#include "savegames/undo/undo_command.h"
#include "ui/editor/editor_buttons.h"
#include "ui/editor/gizmos/extended_gizmo.h"
#include "ui/editor/gui_editor.h"
#include "ui/editor/inventory/inventory.h"
#include "ui/editor/studio/foldouts.h"
#include "ui/editor/studio/gizmo_toggles.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/gui.h"

namespace tavrik {

TAVRIK_REGISTER(SelectedObjectViewController);

namespace {

constexpr float PanelGap = 12;  ///< Between the toolbar and the side panel.

// Null while the editor's buttons or their inventory do not exist, so callers test the result and
// fall back on another place.
Ref<UiRect> InventoryRect() {
    const Ref<EditorButtons> buttons = EditorButtons::Instance();
    return buttons && buttons->Inventory ? buttons->Inventory->GetComponent<UiRect>() : nullptr;
}

}  // namespace

void SelectedObjectViewController::Describe(Fields<SelectedObjectViewController>& fields) {
    fields.Add("topBarOptions", &SelectedObjectViewController::topBarOptions);
    // The toggle and the two buttons named as Required are used further down without a null test.
    // The single references given with Add, topBarOptions and fixedGizmoPosition, may be left out,
    // and each use of them tests first.
    fields.Required("gizmoRoot", &SelectedObjectViewController::gizmoRoot);
    fields.Required("gizmoContextMenu", &SelectedObjectViewController::gizmoContextMenu);
    fields.Required("freeTransformToggle", &SelectedObjectViewController::freeTransformToggle);
    fields.Add("handleToggles", &SelectedObjectViewController::handleToggles);
    fields.Required("duplicateHandle", &SelectedObjectViewController::duplicateHandle);
    fields.Add("fixedGizmoPosition", &SelectedObjectViewController::fixedGizmoPosition);
    fields.Required("resetHandle", &SelectedObjectViewController::resetHandle);
    fields.Add("multiselectObjects", &SelectedObjectViewController::multiselectObjects);
    fields.Add("additionalGizmoPositionOffset", &SelectedObjectViewController::additionalGizmoPositionOffset);
    fields.Add("showGizmosAboveSelection", &SelectedObjectViewController::showGizmosAboveSelection);
    fields.Method("DuplicateAsset", &SelectedObjectViewController::DuplicateAsset);
    fields.Method("ResetScaleAndRotation", &SelectedObjectViewController::ResetScaleAndRotation);
}

void SelectedObjectViewController::OnFirstFrame() {
    StartRoutine(OnFirstFrameRoutine());
}

Task<> SelectedObjectViewController::OnFirstFrameRoutine() {
    freeTransformToggle->SetOn(true);
    // Hidden before the wait, because Update returns early until this routine has ended and would
    // not hide it.
    gizmoRoot->SetActive(false);
    if (topBarOptions) {
        topBarOptions->SetActive(false);
    }
    // The gizmos and the buttons are reached through GuiEditor, which may not exist in the first
    // frame. Its EditorButtons is dereferenced straight after, so it has to be set by the time
    // GuiEditor is.
    co_await Until([] { return static_cast<bool>(Gui::GuiEditor); });
    EditorButtons& buttons = *Gui::GuiEditor->EditorButtons;
    // Other screens find the toolbar through this pointer; the Studio editor screen asks it for
    // ShownRect.
    buttons.SelectedObjectViewController = this;
    SelectAndDrag::OnStartDrag.Add(this, &SelectedObjectViewController::OnStartDragAsset);
    SelectAndDrag::OnStopDrag.Add(this, &SelectedObjectViewController::OnStopDragAsset);
    buttons.CurrentGizmo().ExecuteOnAssetSelected().Add(this, &SelectedObjectViewController::OnAssetSelected);
    MultiSelectManager& group = MultiSelectManager::Instance();
    group.OnUpdateSelected.Add(this, &SelectedObjectViewController::OnUpdateSelected);
    group.OnFinishedSelecting.Add(this, &SelectedObjectViewController::OnFinishedSelecting);
    extendedGizmo = buttons.GetExtendedGizmo();
    gizmoRectTransform = gizmoRoot->GetComponent<UiRect>();
    // A pivot y of 0 puts the toolbar's bottom edge on the point that Update computes, so it grows
    // upward from there; 1 puts its top edge there, so it hangs below.
    gizmoRectTransform->SetPivot({gizmoRectTransform->Pivot().x, showGizmosAboveSelection ? 0.f : 1.f});
    gizmoRectTransform->SetAnchoredPosition({0, 0});
    gizmoContextMenuRectTransform = gizmoContextMenu->subMenuRoot->GetComponent<UiRect>();
    // Comes last: Update and CheckSnapHotkey may then count on the rects and the extended gizmo
    // having been looked up.
    registered = true;
}

// The drag events are static and the group manager is shared, so both outlast this component and
// would go on calling it if its handlers stayed. The editor's interface may already be gone when a
// scene closes, hence the test before its gizmo is reached.
void SelectedObjectViewController::OnDestroy() {
    if (Gui::GuiEditor && Gui::GuiEditor->EditorButtons) {
        Gui::GuiEditor->EditorButtons->CurrentGizmo().ExecuteOnAssetSelected().RemoveAll(this);
    }
    SelectAndDrag::OnStartDrag.RemoveAll(this);
    SelectAndDrag::OnStopDrag.RemoveAll(this);
    MultiSelectManager& group = MultiSelectManager::Instance();
    group.OnUpdateSelected.RemoveAll(this);
    group.OnFinishedSelecting.RemoveAll(this);
}

bool SelectedObjectViewController::Active() const {
    return gizmoRoot && gizmoRoot->IsActiveInHierarchy();
}

// Looked up on first use and kept; a further lookup happens only while the kept reference is
// empty. The result can still be null, and callers test it.
Ref<Camera> SelectedObjectViewController::MainCamera() {
    if (!mainCam) {
        mainCam = Camera::Main();
    }
    return mainCam;
}

bool SelectedObjectViewController::AssetsAreSelected() {
    return !MultiSelectManager::Instance().CurrentlySelectedAssets.empty() ||
           static_cast<bool>(SelectAndDrag::SelectedAsset);
}

// The order matters here: visibility is settled first, then the position, and a single asset out
// of view may hide the toolbar again. Everything is worked out anew on each call, so nothing has
// to be undone when the selection changes.
void SelectedObjectViewController::Update() {
    if (!registered) {
        return;
    }
    if (Gui::GuiEditor) {
        const Ref<EditorButtons> buttons = Gui::GuiEditor->EditorButtons;
        // The toolbar gives way while a gizmo or a drag is moving the asset, and comes back by
        // itself once neither is active and something is still selected.
        if ((buttons && buttons->CurrentGizmo().IsManipulating()) || SelectAndDrag::IsDragActive()) {
            gizmoRoot->SetActive(false);
        } else {
            gizmoRoot->SetActive(AssetsAreSelected());
        }
    }
    const MultiSelectManager& group = MultiSelectManager::Instance();
    bool canReset = false;
    // Two or more assets count as a group, which gets a fixed place above the inventory bar
    // instead of one that follows an asset. Reset is offered as soon as one of them can be reset.
    if (group.CurrentlySelectedAssets.size() >= 2) {
        for (const Ref<X_Asset>& asset : group.CurrentlySelectedAssets) {
            canReset = canReset || (asset && asset->Transform->CanReset());
        }
        // Without an inventory bar the configured transform is used, and without that the toolbar
        // stays where it is.
        gizmoRoot->transform->SetPosition(InventoryRect()      ? GetFixedPosition()
                                          : fixedGizmoPosition ? fixedGizmoPosition->Position()
                                                               : gizmoRoot->transform->Position());
    } else if (const Ref<X_Asset> asset = SelectAndDrag::SelectedAsset) {
        canReset = asset->Transform->CanReset();
        if (const Ref<Camera> camera = MainCamera()) {
            Vector3 place =
                GetFixedScreenPointUnderAsset(*camera, asset->Anatomy->GetBounds(false), asset->transform->Position());
            place.x += additionalGizmoPositionOffset.x;
            place.y += additionalGizmoPositionOffset.y;
            // An asset that draws nothing of its own, as a path painted into the ground, is placed as one in view.
            const Ref<Renderer> renderer = asset->GetComponentInChildren<Renderer>();
            // The frustum test matters because a point behind the camera can still project onto
            // the screen, which would leave the toolbar floating over nothing.
            if (!renderer || InsideCameraFrustum(*renderer)) {
                gizmoRoot->transform->SetPosition({place.x, place.y, 0});
                // CheckIfOffScreen reads the toolbar's present position, so the uncorrected place
                // has to be set first. The correction is then added to that place, not to last
                // frame's, so it does not build up.
                Vector2 correction;
                CheckIfOffScreen(correction);
                gizmoRoot->transform->SetPosition({place.x + correction.x, place.y + correction.y, 0});
            } else {
                gizmoRoot->SetActive(false);
            }
        }
    }
    // With nothing selected canReset is still false, so the button is hidden then as well.
    resetHandle->sceneObject->SetActive(canReset);
    CheckSnapHotkey();
}

// Runs at the press and at the release alike. Since each is a flip, snapping that was off before
// the press is on while the key is held. The placement grid flips along with it only if the
// desktop placement settings say so, which keeps the two in step.
void SelectedObjectViewController::CheckSnapHotkey() {
    if (!extendedGizmo || !(extendedGizmo->DisableSnapHotkeyDown() || extendedGizmo->DisableSnapHotkeyUp())) {
        return;
    }
    extendedGizmo->ToggleSnapping();
    if (UiManager::Instance()->DesktopPlacement.snappingAffectsGizmoAndFreeform && Controls::Grid) {
        Controls::Grid->SwitchGridToggle();
    }
}

// Without a camera nothing counts as in view, and Update then hides the toolbar.
bool SelectedObjectViewController::InsideCameraFrustum(const Renderer& renderer) {
    const Ref<Camera> camera = MainCamera();
    return camera && camera->GetFrustum().Intersects(renderer.WorldBounds());
}

// Also serves as the lowest y that CheckIfOffScreen allows. Heights are in the rects' own units
// and are multiplied by world scale to get screen units: a bar at y 0 that is 100 high and a
// toolbar 40 high, both at scale 1.5, give 0 + 150 + 60 = 210.
Vector3 SelectedObjectViewController::GetFixedPosition() {
    const Ref<UiRect> bar = InventoryRect();
    if (!bar) {
        return fixedGizmoPosition ? fixedGizmoPosition->Position() : Vector3::Zero;
    }
    const Vector3 position = bar->transform->Position();
    const float toolbar = gizmoRectTransform ? gizmoRectTransform->Height() * gizmoRoot->transform->WorldScale().y : 0;
    return {position.x, position.y + bar->Height() * bar->transform->WorldScale().y + toolbar, position.z};
}

Vector3 SelectedObjectViewController::GetFixedScreenPointUnderAsset(const Camera& camera, const Bounds& bounds,
                                                                    Vector3 centre) {
    const Vector3 screenCentre = camera.WorldToScreen(centre);
    // Starting from the centre means the result is never above it, whatever the corners project
    // to.
    float lowest = screenCentre.y;
    const Vector3 min = bounds.Min();
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            for (int k = 0; k < 2; ++k) {
                // Each index picks the near or far side on one axis. With min (0, 0, 0) and
                // extents (1, 2, 1), the indices 1, 0, 1 give the corner (2, 0, 2). All eight are
                // needed, since which one projects lowest depends on the camera's angle.
                const Vector3 corner =
                    min +
                    bounds.extents * 2 * Vector3{static_cast<float>(i), static_cast<float>(j), static_cast<float>(k)};
                lowest = std::min(lowest, camera.WorldToScreen(corner).y);
            }
        }
    }
    return {screenCentre.x, lowest, screenCentre.z};
}

// Dereferences gizmoRectTransform, so callers must first check that the start-up routine has set
// it.
Rect SelectedObjectViewController::GetCombinedGizmoRect() {
    // Turns a pivot-based position into a rect measured from its low corner. At x 500 with width
    // 200, scale 2 and pivot 0.5, the size is 400 and the left edge is 500 - 200 = 300.
    auto placed = [](UiRect& rect) {
        const Vector3 position = rect.transform->Position();
        const Vector3 scale = rect.transform->WorldScale();
        const Vector2 size{rect.Width() * scale.x, rect.Height() * scale.y};
        return Rect{position.x - rect.Pivot().x * size.x, position.y - rect.Pivot().y * size.y, size.x, size.y};
    };
    const Rect toolbar = placed(*gizmoRectTransform);
    if (!gizmoContextMenuRectTransform) {
        return toolbar;
    }
    const Rect menu = placed(*gizmoContextMenuRectTransform);
    const Vector2 low{std::min(toolbar.x, menu.x), std::min(toolbar.y, menu.y)};
    const Vector2 high{std::max(toolbar.Max().x, menu.Max().x), std::max(toolbar.Max().y, menu.Max().y)};
    return Rect::FromCorners(low, high);
}

// Empty before the start-up routine has found the rect and whenever the toolbar or a parent of it
// is inactive, so a caller need not ask Active first.
std::optional<Rect> SelectedObjectViewController::ShownRect() {
    if (!gizmoRectTransform || !gizmoRoot->IsActiveInHierarchy()) {
        return std::nullopt;
    }
    return GetCombinedGizmoRect();
}

// The answer is delivered through offScreenAmount, which is zeroed first and so stays at no
// movement for an axis that already fits.
bool SelectedObjectViewController::CheckIfOffScreen(Vector2& offScreenAmount) {
    offScreenAmount = {0, 0};
    if (!gizmoRectTransform) {
        return true;
    }
    const bool menuOpen = gizmoContextMenu && gizmoContextMenu->subMenuRoot->IsActiveInHierarchy();
    const float width = menuOpen ? GetCombinedGizmoRect().width : gizmoRectTransform->Width();
    const float half = width * gizmoRoot->transform->WorldScale().x * 0.5f;
    const Vector3 place = gizmoRoot->transform->Position();
    float centre = place.x;
    if (menuOpen && gizmoContextMenuRectTransform) {
        // With the menu open, the two are kept on screen as one block around the midpoint of their
        // positions: 400 and 500 give 450.
        centre = (place.x + gizmoContextMenuRectTransform->transform->Position().x) / 2;
    }
    const Vector2 screen = Screen::Size();
    // The selection's side panel covers the right of the world: the toolbar stays left of it where it fits.
    float right = screen.x;
    if (const Ref<FoldoutsViewController> panel = FoldoutsViewController::Instance()) {
        // The panel's edge counts only if the whole toolbar fits to the left of it. With the edge
        // at 1500 and a toolbar 200 wide the limit becomes 1488; with the edge at 150 it stays at
        // the screen's right.
        if (const std::optional<float> edge = panel->LeftEdgeOnScreen(); edge && *edge - 2 * half >= 0) {
            right = std::min(right, *edge - PanelGap);
        }
    }
    // The left side is tested first and so wins when both sides overflow. A centre of 50 with a
    // half width of 100 gives +50; a centre of 1450 against a limit of 1488 gives 1488 - 1550 =
    // -62.
    if (centre - half < 0) {
        offScreenAmount.x = -(centre - half);
    } else if (centre + half > right) {
        offScreenAmount.x = right - (centre + half);
    }
    const float floor = GetFixedPosition().y;
    // A place at y 80 with the floor at 210 is raised by 130, which lifts the toolbar clear of the
    // inventory bar.
    if (place.y < floor) {
        offScreenAmount.y = floor - place.y;
    } else if (place.y > screen.y) {
        offScreenAmount.y = screen.y - place.y;
    }
    return true;
}

// The two tests are independent and the second one wins: a single SelectedAsset hides the group's
// controls even if a group is recorded. With group mode on, fewer than two assets and no
// SelectedAsset, neither applies and the controls stay as they were.
void SelectedObjectViewController::UpdateMultiselect() {
    const MultiSelectManager& group = MultiSelectManager::Instance();
    if (group.IsMultiSelect && group.CurrentlySelectedAssets.size() >= 2) {
        for (const Ref<SceneObject>& object : multiselectObjects) {
            object->SetActive(true);
        }
    }
    if (!group.IsMultiSelect || SelectAndDrag::SelectedAsset) {
        for (const Ref<SceneObject>& object : multiselectObjects) {
            object->SetActive(false);
        }
    }
}

// A null asset means there is nothing to prepare the handles for; the group's controls are still
// brought up to date.
void SelectedObjectViewController::OnAssetSelected(X_Asset* selectedAsset, bool) {
    UpdateMultiselect();
    if (selectedAsset) {
        PrepareForNewSelected(selectedAsset);
    }
}

bool SelectedObjectViewController::IsSpecialCaseDirtPath(const X_Asset* asset) {
    return SelectAndDrag::IsSpecialCaseDirtPath(asset);
}

void SelectedObjectViewController::SetEnableForAllHandles(bool on) {
    for (const Ref<HandleToggle>& toggle : handleToggles) {
        toggle->SetEnabled(on);
    }
}

void SelectedObjectViewController::PrepareForNewSelected(X_Asset* asset) {
    // Everything is enabled first, because the previous selection may have left handles or
    // duplication switched off.
    duplicateHandle->SetInteractable(true);
    SetEnableForAllHandles(true);
    if (IsSpecialCaseDirtPath(asset)) {
        SetEnableForAllHandles(false);
        duplicateHandle->SetInteractable(false);
        return;
    }
    // Stays at EVERYTHING when no handle toggle is on, and that value matches neither test below.
    HandleType active = HandleType::EVERYTHING;
    for (const Ref<HandleToggle>& toggle : handleToggles) {
        if (toggle->IsOn()) {
            active = toggle->type;
        }
    }
    const X_Asset_Transform& power = *asset->Transform;
    // If the handle in use is one this asset does not allow, control falls back to free transform.
    // For example, with the rotation toggle on, selecting an asset that is not rotatable turns the
    // free toggle on, and the loop below then disables the rotation toggle.
    if ((active == HandleType::ROTATION && !power.IsRotatable) || (active == HandleType::SCALE && !power.IsScaleable)) {
        freeTransformToggle->SetOn(true);
    }
    for (const Ref<HandleToggle>& toggle : handleToggles) {
        if (toggle->type == HandleType::ROTATION) {
            toggle->SetEnabled(power.IsRotatable);
        } else if (toggle->type == HandleType::SCALE) {
            toggle->SetEnabled(power.IsScaleable);
        }
    }
}

// Both refusals come before SwitchGizmos, so a rejected request changes neither the gizmo nor the
// toggles. Afterwards all toggles are set from the same two arguments: Extended with ROTATION
// leaves the rotation toggle on and the free toggle and other handles off.
void SelectedObjectViewController::ChangeControl(GizmosType gizmosType, HandleType handleType) {
    if (gizmosType == GizmosType::SimpleMobile && !freeTransformToggle->IsInteractable()) {
        return;
    }
    if (gizmosType == GizmosType::Extended) {
        for (const Ref<HandleToggle>& toggle : handleToggles) {
            if (toggle->type == handleType && !toggle->Interactable()) {
                return;
            }
        }
    }
    Gui::GuiEditor->EditorButtons->SwitchGizmos(gizmosType, handleType);
    freeTransformToggle->SetOnSilently(gizmosType == GizmosType::SimpleMobile);
    for (const Ref<HandleToggle>& toggle : handleToggles) {
        toggle->SetQuietly(gizmosType == GizmosType::Extended && toggle->type == handleType);
    }
}

void SelectedObjectViewController::DuplicateAsset() {
    SelectAndDrag::OnCreatorClone(true);
}

void SelectedObjectViewController::ResetScaleAndRotation() {
    // Turns and sizes come back on undo, places do not. Sizes go back through the created scale, so that the next
    // restore of the draft keeps them.
    std::vector<AssetPose> before;
    const MultiSelectManager& group = MultiSelectManager::Instance();
    std::string key;
    std::vector<std::pair<std::string, std::string>> parameters;
    // Group mode decides the branch, not the number of assets, and takes precedence over
    // SelectedAsset. Each pose is taken before its asset is reset, otherwise undo would have only
    // the reset values to restore.
    if (group.IsMultiSelect) {
        for (const Ref<X_Asset>& asset : group.CurrentlySelectedAssets) {
            if (asset) {
                before.push_back(AssetPose::Of(*asset));
                asset->Transform->ResetScaleAndRotation();
            }
        }
        key = "undo.description.reset_multiple_assets";
    } else if (const Ref<X_Asset> asset = SelectAndDrag::SelectedAsset) {
        before.push_back(AssetPose::Of(*asset));
        asset->Transform->ResetScaleAndRotation();
        key = "undo.description.reset_single_asset";
        parameters.emplace_back("asset_name", asset->Name);
    } else {
        // With nothing to reset, no entry is added to the undo history.
        return;
    }
    // The command runs long after this method has returned, so it keeps its own copy of the poses
    // and finds each asset by id. An asset that no longer exists by then is skipped.
    SaveGameController::AddUndoCommand(std::make_shared<GenericUndoCommand>(
        [before] {
            for (const AssetPose& pose : before) {
                if (const Ref<X_Asset> asset = X_Assets::GetAssetById(pose.id)) {
                    asset->Transform->SetInitialRotation(pose.rotation);
                    asset->Transform->ScaleDirectly(pose.scale);
                    AssetPose::Settle(*asset);
                }
            }
        },
        key, parameters));
}

// Hides the toolbar as soon as the drag starts, without waiting for the next Update.
void SelectedObjectViewController::OnStartDragAsset(X_Asset*) {
    gizmoRoot->SetActive(false);
}

// Shown provisionally; the next Update hides it again if nothing is selected or the asset is out
// of view.
void SelectedObjectViewController::OnStopDragAsset(X_Asset*) {
    gizmoRoot->SetActive(true);
}

}  // namespace tavrik
