/*
 * Runs the bin that appears while an asset is dragged in the editor and deletes the asset when the
 * pointer is released over it. Starting a drag makes the bin visible, and entering it arms it.
 * Each frame Update eases its size and, if it is armed and the pointer has just been released,
 * removes what was dragged and disarms it. Two small button components at the end only bind their
 * fields and a click handler.
 */
#include "ui/editor/buttons/remove_button.h"

#include <cmath>

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_equipping.h"
#include "controls/controls.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/selection/select_and_drag.h"
#include "editor/selection/select_and_drag_subsystem.h"
#include "editor/undo/asset_undo.h"
#include "engine/input/input.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "ui/editor/editor_buttons.h"
#include "ui/editor/multiselect/multi_select_touch_gizmos.h"
#include "ui/editor/splines/spline_touch_gizmos.h"

namespace tavrik {

namespace {

/// A release this soon after leaving the bin still counts. A finger leaves it by lifting.
constexpr float BinGraceSeconds = 0.1f;

bool WasPointerReleased() {
    if (Controls::UseDesktopControls()) {
        return Input::WasReleased(KeyCode::MouseLeft);
    }
    // Only the first touch counts, so with two fingers down, lifting the second is no release.
    return Input::TouchCount() > 0 && Input::Touches().front().phase == TouchPhase::Ended;
}

void ShrinkDraggedAsset(bool shrink) {
    if (const Ref<X_Asset> asset = SelectAndDrag::DraggedAsset(); asset && asset->Equipping) {
        asset->Equipping->SmallAssetDown(shrink);
    }
}

}  // namespace

TAVRIK_REGISTER(RemoveButton);
TAVRIK_REGISTER(HandlerButtons);
TAVRIK_REGISTER(RemoveAssetButton);

void RemoveButton::Describe(Fields<RemoveButton>& fields) {
    fields.Required("image", &RemoveButton::image);
    fields.Add("colorDefault", &RemoveButton::colorDefault);
    fields.Add("colorActive", &RemoveButton::colorActive);
}

void RemoveButton::Initialization() {
    // The scale has to be read before it is zeroed, since Scaling grows the bin back to this
    // value.
    startScale = transform->LocalScale();
    transform->SetLocalScale(Vector3::Zero);
    image->color = colorDefault;
    visible = false;
}

void RemoveButton::OnDisable() {
    SetActive(false);
}

void RemoveButton::StartDragging() {
    SetActive(false);
    visible = true;
}

void RemoveButton::StopDragging() {
    visible = false;
    // On the frame of the release the bin stays armed, because Update still needs the active flag
    // to carry out the removal. A drag that ends in another way disarms it here.
    if (!WasPointerReleased()) {
        SetActive(false);
    }
}

void RemoveButton::SetActive(bool isActive) {
    // Stops a pending grace period, so that a pointer that comes back within it is not disarmed by
    // the old routine.
    leaving.Stop();
    active = IsHovering = IsLockSave = isActive;
    if (image) {
        image->color = isActive ? colorActive : colorDefault;
    }
}

Task<> RemoveButton::DeactivateSoon() {
    co_await Seconds(BinGraceSeconds);
    // Clears the flags directly, as SetActive would stop the very routine that is running here.
    // The colour was already reset in PointerExit.
    active = IsHovering = IsLockSave = false;
}

void RemoveButton::PointerEnter() {
    if (ForceDisable || !visible) {
        return;
    }
    SetActive(true);
    ShrinkDraggedAsset(true);
    if (MultiSelectManager::Instance().IsMultiSelect) {
        EditorButtons::Instance()->multiSelectTouchGizmos->PointerEnterTrash();
    } else {
        EditorButtons::Instance()->CurrentGizmo().PointerEnterTrash();
    }
    if (const Ref<SplineTouchGizmos> spline = EditorButtons::Instance()->splineTouchGizmos; spline && spline->IsOn()) {
        spline->PointerEnterTrash();
    }
}

void RemoveButton::PointerExit() {
    if (ForceDisable || !EditorButtons::Instance()) {
        return;
    }
    // A second exit during the grace period neither restarts the timer nor resizes the asset
    // again.
    if (active && !leaving.IsRunning()) {
        leaving = StartRoutine(DeactivateSoon());
        ShrinkDraggedAsset(false);
    }
    image->color = colorDefault;
    EditorButtons::Instance()->multiSelectTouchGizmos->PointerExitTrash();
    EditorButtons::Instance()->CurrentGizmo().PointerExitTrash();
    if (const Ref<SplineTouchGizmos> spline = EditorButtons::Instance()->splineTouchGizmos) {
        spline->PointerExitTrash();
    }
}

void RemoveButton::Update() {
    if (ForceDisable) {
        return;
    }
    Scaling();
    if (active && WasPointerReleased()) {
        RemoveAsset();
        SetActive(false);
    }
}

void RemoveButton::Scaling() {
    constexpr float Swell = 1.2f, PulseRate = 10, PulseSize = 0.05f, EasingRate = 10;
    Vector3 target = visible ? startScale : Vector3::Zero;
    if (visible && active) {
        // The sine swings the size around the swollen one: with a start scale of 1 the target runs
        // from 1.15 to 1.25.
        target = target * Swell + Vector3::One * (std::sin(PulseRate * Clock::Now()) * PulseSize);
    }
    if (transform->LocalScale() != target) {
        transform->SetLocalScale(Lerp(transform->LocalScale(), target, Clock::DeltaTime() * EasingRate));
    }
    // A hidden bin must not catch the pointer, even while it is still shrinking.
    image->hitTarget = visible;
}

void RemoveButton::RemoveAsset() {
    // A subsystem that handled the last drag does its own removal, and the asset path below, with
    // its StopDragging and undo record, is skipped.
    if (const auto subsystem = SelectAndDrag::LastDragHandledSubsystem) {
        subsystem->HandleDragRemove();
        return;
    }
    SelectAndDrag::StopDragging();
    if (MultiSelectManager& group = MultiSelectManager::Instance(); group.IsMultiSelect) {
        // The group is removed first, and what that call returns becomes the undo record.
        UndoRemoveAssetCachedData::RecordUndo(group.RemoveAllSelectedAssets());
    } else if (SelectAndDrag::LastDraggedAsset) {
        UndoRemoveAssetCachedData::Delete(*SelectAndDrag::LastDraggedAsset);
    }
}

void HandlerButtons::Describe(Fields<HandlerButtons>& fields) {
    fields.Required("removeButton", &HandlerButtons::removeButton);
    fields.Add("gameSettingsButton", &HandlerButtons::gameSettingsButton);
}

void RemoveAssetButton::Describe(Fields<RemoveAssetButton>& fields) {
    fields.Required("button", &RemoveAssetButton::button);
}

void RemoveAssetButton::OnWake() {
    // The click turns the button off, so a quick second click has no effect until it is made
    // interactable again.
    button->onClick.Add(this, [this] { button->SetInteractable(false); });
}

}  // namespace tavrik
