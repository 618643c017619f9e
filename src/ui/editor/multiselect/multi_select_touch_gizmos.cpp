/*
 * Draws the frame and the handles around the selected group on the phone, turns presses on the
 * handles into input of the group's transformer, and draws the selection rectangle. In each
 * LateUpdate the bounds of the selected assets are projected to the screen, and the frame and the
 * handles' area are laid over the result. A handle takes the manager's LockInput at the press and
 * gives it back at the release, so one pointer drives one handle at a time. The selection
 * rectangle follows the manager's events instead.
 */
#include "ui/editor/multiselect/multi_select_touch_gizmos.h"

#include <algorithm>
#include <array>

#include "assets/model/x_asset.h"
#include "controls/cameras/cameras.h"
#include "core/config/edition.h"
#include "core/facades/tavrik_layers.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/multiselect/multi_select_math_utility.h"
#include "editor/multiselect/multi_select_transformer.h"
#include "editor/selection/select_and_drag.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "ui/game/gui.h"

namespace tavrik {

namespace {

void CoverScreenArea(UiRect& rect, const Rect& area) {
    // The area is in screen pixels and the size in canvas units: at a scale factor of 2, an area
    // 300 pixels wide gets a size of 150. The position takes the pixels as they are.
    rect.SetSize(area.Size() / Gui::CanvasScaleFactor());
    rect.transform->SetPosition({area.Center().x, area.Center().y, 0});
}

/// The part of the area that is inside the room, grown to the least size.
Rect FittedInto(const Rect& area, const Rect& room, float leastSize) {
    Vector2 min, max;
    for (const Axis axis : {AxisX, AxisY}) {
        const float low = room.Min()[axis], high = room.Max()[axis];
        // Each axis is cut to the room, then grown about its middle, then pushed back inside. With
        // a room of 0 to 1000 and a least size of 64, an area of -50 to 20 is cut to 0 to 20; half
        // is 32, the middle moves from 10 to 32, and the result is 0 to 64. The room must be at
        // least leastSize long, or the bounds of the last clamp cross.
        const float from = Clamp(area.Min()[axis], low, high), to = Clamp(area.Max()[axis], low, high);
        const float half = std::max(to - from, leastSize) / 2;
        const float middle = Clamp((from + to) / 2, low + half, high - half);
        min[axis] = middle - half;
        max[axis] = middle + half;
    }
    return Rect::FromCorners(min, max);
}

MultiSelectTransformer& GroupTransformer() {
    return MultiSelectManager::Instance().Transformer();
}

}  // namespace

TAVRIK_REGISTER(MultiSelectTouchGizmos);
TAVRIK_REGISTER(MultiSelectGizmosFrame);
TAVRIK_REGISTER(MultiSelectMoveButton);
TAVRIK_REGISTER(MultiSelectLifterButton);
TAVRIK_REGISTER(MultiSelectRotationXButton);
TAVRIK_REGISTER(MultiSelectRotationYButton);
TAVRIK_REGISTER(MultiSelectScaleButton);
TAVRIK_REGISTER(MultiSelectDuplicateButton);
TAVRIK_REGISTER(MultiSelectAreaDrawer);

void MultiSelectTouchGizmos::Describe(Fields<MultiSelectTouchGizmos>& fields) {
    fields.Base<UiComponent>();
    fields.Required("canvasGroup", &MultiSelectTouchGizmos::canvasGroup);
    fields.Required("frame", &MultiSelectTouchGizmos::frame);
    fields.Required("handles", &MultiSelectTouchGizmos::handles);
    fields.Required("handleRoom", &MultiSelectTouchGizmos::handleRoom);
}

void MultiSelectTouchGizmos::OnDisable() {
    // The exit from the trash may not be reported once this is disabled, and a flag left set would
    // keep the group's frame hidden at the next use.
    isOverTrash = false;
}

void MultiSelectTouchGizmos::LateUpdate() {
    // In canvas units; FittedInto works in pixels, so it is multiplied by the scale factor below,
    // giving 128 at a factor of 2.
    constexpr float LeastHandleSpan = 64;
    const MultiSelectManager& group = MultiSelectManager::Instance();
    // Emptied but kept as a member, so its memory is used again in the next frame.
    allScreenVertices.clear();
    // When this fails the list stays empty, and whether anything shows then depends on the area
    // that GetFittingDiagonal gives for no points.
    if (Active && !isOverTrash && !TavrikProduct::IsStudio()) {
        for (const X_Asset* asset : group.SelectedInScene()) {
            MultiSelectMathUtility::ProjectBoundsVerticesToScreen(asset->GetAssetBound(), allScreenVertices);
        }
    }
    const Rect area = MultiSelectMathUtility::GetFittingDiagonal(allScreenVertices);
    // It only fades, so that a handle that is being held still hears its release.
    const bool shows = area.Overlaps(GetRect().ScreenRect());
    canvasGroup->alpha = shows ? 1 : 0;
    // While the area is still being selected, the handles let the pointer through.
    canvasGroup->blocksPointer = shows && group.HasFinishedSelecting;
    if (shows) {
        CoverScreenArea(*frame, area);
        CoverScreenArea(*handles,
                        FittedInto(area, handleRoom->ScreenRect(), LeastHandleSpan * Gui::CanvasScaleFactor()));
    }
}

void MultiSelectTouchGizmos::TapInFrame(Vector2 point) {
    // Cleared even when the tap hits nothing, so no offset from an earlier drag remains.
    SelectAndDrag::TouchpointToPivotOffset = {};
    const auto hit = Physics::Raycast(Cameras::ActiveCamera->ScreenRay(point), SelectAndDrag::MaxRaycastDistance,
                                      TavrikLayers::AssetLayerMask());
    // The collider may sit on a child of the asset, hence the look through its parents.
    if (const Ref<X_Asset> asset = hit ? hit->collider->GetComponentInParent<X_Asset>() : nullptr) {
        SelectAndDrag::SelectAsset(asset);
    }
}

void MultiSelectGizmosFrame::Describe(Fields<MultiSelectGizmosFrame>& fields) {
    fields.Required("gizmos", &MultiSelectGizmosFrame::gizmos);
}

void MultiSelectGizmosFrame::OnPointerUp(PointerEvent& event) {
    // The release that ends a drag is not a tap.
    if (event.canClick && !event.isDragging) {
        gizmos->TapInFrame(event.position);
    }
}

void MultiSelectButtonBase::OnPointerDown(PointerEvent& event) {
    // A second finger finds the lock taken, here or on another handle. heldBy is then left as it
    // was, so that finger's drag and release are ignored too.
    if (MultiSelectManager& group = MultiSelectManager::Instance(); !group.LockInput) {
        heldBy = event.pointerId;
        group.OnGizmosInputStart(event.position);
        group.LockInput = true;
    }
}

void MultiSelectButtonBase::OnDrag(PointerEvent& event) {
    if (heldBy == event.pointerId) {
        // The drag is the whole way from the press, not the step since the last event: pressed at
        // (100, 100), the pointer at (130, 90) gives (30, -10), and then at (140, 90) gives (40,
        // -10). The manager hears of it before the transformer does.
        MultiSelectManager::Instance().OnGizmosInputCallback(event.position - event.pressPosition);
        OnGizmosInput(event.position - event.pressPosition);
    }
}

void MultiSelectButtonBase::OnPointerUp(PointerEvent& event) {
    if (heldBy == event.pointerId) {
        EndInput(event.position);
    }
}

void MultiSelectButtonBase::OnDisable() {
    // A handle that is disabled while held may never get its release. Without this the lock would
    // stay taken, and no handle could be pressed again. There is no event to read, so the position
    // comes from the input.
    if (heldBy) {
        EndInput(Input::MousePosition());
    }
}

void MultiSelectButtonBase::EndInput(Vector2 position) {
    // Reset first, so that if ending the input disables this handle, OnDisable does not end it a
    // second time.
    heldBy.reset();
    MultiSelectManager::Instance().LockInput = false;
    MultiSelectManager::Instance().OnGizmosInputEnd(position);
}

void MultiSelectMoveButton::OnGizmosInput(Vector2 drag) {
    GroupTransformer().Move(drag);
}

void MultiSelectLifterButton::OnGizmosInput(Vector2 drag) {
    // Only the vertical part counts: a drag of (30, -10) lifts by -10.
    GroupTransformer().Lift(drag.y);
}

void MultiSelectRotationXButton::OnGizmosInput(Vector2 drag) {
    GroupTransformer().RotateX(drag.y);
}

void MultiSelectRotationYButton::OnGizmosInput(Vector2 drag) {
    // This axis follows the sideways part of the drag, while RotateX follows the vertical one.
    GroupTransformer().RotateY(drag.x);
}

void MultiSelectScaleButton::OnGizmosInput(Vector2 drag) {
    GroupTransformer().Scale(drag);
}

void MultiSelectDuplicateButton::Describe(Fields<MultiSelectDuplicateButton>& fields) {
    fields.Required("duplicatedButton", &MultiSelectDuplicateButton::duplicatedButton);
}

void MultiSelectDuplicateButton::OnWake() {
    // The manager's own method handles the click, so the manager and not this component is given
    // as the listener.
    duplicatedButton->onClick.Add(&MultiSelectManager::Instance(), &MultiSelectManager::Duplicate);
}

void MultiSelectAreaDrawer::Describe(Fields<MultiSelectAreaDrawer>& fields) {
    fields.Base<UiComponent>();
    fields.Required("imageRect", &MultiSelectAreaDrawer::imageRect);
}

void MultiSelectAreaDrawer::OnWake() {
    MultiSelectManager& group = MultiSelectManager::Instance();
    group.OnUpdateSelectArea.Add(this, &MultiSelectAreaDrawer::UpdateDrawArea);
    // Either a change of the toggle or the end of the selecting takes the rectangle away, and it
    // starts out hidden.
    group.OnMultiSelectToggleChanged.Add(this, &MultiSelectAreaDrawer::Hide);
    group.OnFinishedSelecting.Add(this, &MultiSelectAreaDrawer::Hide);
    Hide();
}

void MultiSelectAreaDrawer::UpdateDrawArea(Vector2 start, Vector2 end) {
    // A press that has not moved yet has no area to show, and updates that come outside a
    // multi-selection leave the rectangle hidden.
    imageRect->sceneObject->SetActive(start != end && MultiSelectManager::Instance().IsMultiSelect);
    CoverScreenArea(*imageRect, MultiSelectMathUtility::GetFittingDiagonal(std::array{start, end}));
}

void MultiSelectAreaDrawer::Hide() {
    imageRect->sceneObject->SetActive(false);
}

}  // namespace tavrik
