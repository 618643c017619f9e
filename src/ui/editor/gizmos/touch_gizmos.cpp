/*
 * Keeps a frame with handles on the screen around the selected asset, and turns drags of the
 * handles into scaling, turning and lifting. A handle's begin method goes through Begin, which
 * stores the kind and the start pose; Update then feeds pointer travel to Manipulate until the
 * release, when StopDrag hands the change to undo. LateUpdate refits the frame to the asset's
 * projected bounds. Presses on the frame itself become selection and dragging in SelectAndDrag.
 * CacheAsset has to supply the asset before Enable can show anything.
 */
#include "ui/editor/gizmos/touch_gizmos.h"

#include <algorithm>
#include <cmath>

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "assets/parts/x_asset_transform.h"
#include "controls/cameras/cameras.h"
#include "controls/controls.h"
#include "core/config/edition.h"
#include "core/facades/tavrik_layers.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/selection/select_and_drag.h"
#include "editor/undo/gizmos_undo_controller.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/math/scalar.h"
#include "engine/physics/collider.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/events/pointer_event.h"
#include "engine/ui/graphics/image.h"
#include "ui/game/gui.h"

namespace tavrik {

namespace {

// A pointer travel of 100 pixels raises the asset by one unit.
constexpr float LiftPerPixel = 0.01f;
constexpr float ScaleRate = 0.5f;             ///< Of the asset's first size, for each pixel and second.
constexpr float FrameMarginShare = 1.f / 50;  ///< Of the screen.

// Scales pixel distances with the screen: 1 when width and height add up to 900, and about 3.3 at
// 1920 by 1080.
float ScreenFactor() {
    constexpr float UsualWidthPlusHeight = 900;
    return (Screen::Size().x + Screen::Size().y) / UsualWidthPlusHeight;
}

// Pickup layers are added to whatever the caller asks for, so both a press and a release can hit
// them. An active camera is required.
std::optional<CastHit> CastUnderFrame(Vector2 pointer, LayerMask layers) {
    return SelectAndDrag::SelectionCast(Cameras::ActiveCamera->ScreenRay(pointer), SelectAndDrag::MaxRaycastDistance,
                                        layers | Layers::PickupLayerMask());
}

}  // namespace

TAVRIK_REGISTER(TouchGizmos);
TAVRIK_REGISTER(GizmoHandle);
TAVRIK_REGISTER(TouchGizmosSwitcher);

void TouchGizmos::Describe(Fields<TouchGizmos>& fields) {
    fields.Add("minSpacingDistance", &TouchGizmos::minSpacingDistance);
    fields.Add("minGizmoVisibleDistance", &TouchGizmos::minGizmoVisibleDistance);
    fields.Required("frame", &TouchGizmos::frame);
    fields.Required("scaler", &TouchGizmos::scaler);
    fields.Required("duplicate", &TouchGizmos::duplicate);
    fields.Required("lifter", &TouchGizmos::lifter);
    fields.Required("rotationGizmoX", &TouchGizmos::rotationGizmoX);
    fields.Required("rotationGizmoY", &TouchGizmos::rotationGizmoY);
    fields.Method("BeginDragTopLeft", &TouchGizmos::BeginDragTopLeft);
    fields.Method("BeginDragTopRight", &TouchGizmos::BeginDragTopRight);
    fields.Method("BeginDragBottomLeft", &TouchGizmos::BeginDragBottomLeft);
    fields.Method("BeginDragBottomRight", &TouchGizmos::BeginDragBottomRight);
    fields.Method("BeginDragLift", &TouchGizmos::BeginDragLift);
    fields.Method("BeginDragRotateGizmosX", &TouchGizmos::BeginDragRotateGizmosX);
    fields.Method("BeginDragRotateGizmosY", &TouchGizmos::BeginDragRotateGizmosY);
    fields.Method("DuplicateAsset", &TouchGizmos::DuplicateAsset);
}

void TouchGizmos::Initialization(std::shared_ptr<AssetSelectedEventHolder> holder) {
    assetSelectedEventHolder = std::move(holder);
    // Needs the holder stored above, because it fires the holder's event. It starts the gizmo
    // hidden, with nothing selected.
    OnAssetSelected(nullptr, true);
}

void TouchGizmos::CacheAsset(X_Asset* target) {
    if (asset != target) {
        // Must run before the asset is replaced: StopDrag passes asset and startPose to undo, and
        // the two have to belong together.
        StopDrag();
    }
    asset = target;
}

void TouchGizmos::OnAssetSelected(X_Asset* selected, bool refreshToggles) {
    assetSelectedEventHolder->onAssetSelected(selected, refreshToggles);
    // Only tells Enable whether something is selected. Which asset gets the frame depends on the
    // last CacheAsset, and without one the frame stays hidden.
    Enable(selected);
}

void TouchGizmos::Enable(bool on) {
    isOn = on && asset && !TavrikProduct::IsStudio();
    frame->SetEnabled(isOn);
    ShowHandles();
}

// The limits are null while the gizmo is off and also during a drag, which hides all five handles
// at once. Otherwise each handle shows only if the asset allows its action. LateUpdate calls this
// every frame, so the handles return by themselves after a drag.
void TouchGizmos::ShowHandles() {
    // During a drag they would hide the place that the asset is going to.
    const X_Asset_Transform* limits = isOn && !SelectAndDrag::DraggedAsset() ? asset->Transform.Get() : nullptr;
    duplicate->sceneObject->SetActive(limits && !SelectAndDrag::IsSpecialCaseDirtPath(asset));
    scaler->sceneObject->SetActive(limits && limits->IsScaleable);
    lifter->sceneObject->SetActive(limits && limits->IsLiftable);
    rotationGizmoX->sceneObject->SetActive(limits && limits->IsRotatable);
    rotationGizmoY->sceneObject->SetActive(limits && limits->IsRotatable);
}

void TouchGizmos::OnDisable() {
    isDragging = false;
    // In build mode, a manipulation that is cut short still hands what it has done so far to undo.
    if (Gui::IsBuildMode()) {
        StopDrag();
    }
}

void TouchGizmos::Update() {
    // The asset can vanish, be disabled or lose its collider while it is selected. Letting go of
    // it here also ends a running manipulation.
    if (isOn && !(asset && asset->IsActiveAndEnabled() && asset->Collider)) {
        CacheAsset(nullptr);
        Enable(false);
    }
    // Measured in every frame, even when no handle is held. Otherwise the first step of a
    // manipulation would contain all the travel since the previous one.
    const Vector2 travel = Input::MousePosition() - std::exchange(lastPointer, Input::MousePosition());
    if (!IsManipulating()) {
        return;
    }
    // Applied before the release is looked for, so that the travel of the last frame still counts
    // and is part of the undo step.
    if (asset && travel != Vector2::Zero) {
        Manipulate(travel);
    }
    // On touch controls the manipulation goes on until no finger is left, so lifting one of two
    // doesn't end it.
    if (Controls::UseDesktopControls() ? !Input::IsHeld(KeyCode::MouseLeft) : Input::TouchCount() == 0) {
        StopDrag();
    }
}

void TouchGizmos::LateUpdate() {
    if (!isOn || !asset || !Cameras::ActiveCamera) {
        return;
    }
    ShowHandles();
    const Vector3 center = Cameras::ActiveCamera->WorldToScreen(asset->Anatomy->bodyCenter->Position());
    // An asset behind the camera has a negative depth, so this also hides the frame when the
    // camera turns away.
    frame->sceneObject->SetActive(center.z > minGizmoVisibleDistance);
    if (!frame->sceneObject->IsActiveSelf()) {
        return;
    }
    const Rect place = frameOnScreen(FrameAround(center.XY()));
    // The place is in pixels but the size is in canvas units: 300 pixels at a scale factor of 2
    // become 150.
    frame->GetRect().SetSize(place.Size() / Gui::CanvasScaleFactor());
    frame->transform->SetPosition({place.Center().x, place.Center().y, 0});
}

std::optional<Rect> TouchGizmos::ScreenExtent() const {
    if (!isOn || !frame->sceneObject->IsActiveInHierarchy()) {
        return std::nullopt;
    }
    const Rect place = frame->GetRect().ScreenRect();
    Vector2 low = place.Min(), high = place.Max();
    for (const Ref<Image>& handle : {scaler, duplicate, lifter, rotationGizmoX, rotationGizmoY}) {
        if (handle->sceneObject->IsActiveInHierarchy()) {
            const Rect handlePlace = handle->GetRect().ScreenRect();
            low = {std::min(low.x, handlePlace.Min().x), std::min(low.y, handlePlace.Min().y)};
            high = {std::max(high.x, handlePlace.Max().x), std::max(high.y, handlePlace.Max().y)};
        }
    }
    return Rect::FromCorners(low, high);
}

Rect TouchGizmos::FrameAround(Vector2 center) const {
    // However small the asset looks, the handles keep apart; and however large, they stay within reach.
    const Vector2 room = (scaler->GetRect().Size() / 2 + Vector2::One * minSpacingDistance) * ScreenFactor();
    const Rect bounds = ProjectedBounds(), reach = GetComponent<UiRect>()->ScreenRect();
    Vector2 low, high;
    // Each axis is worked out alone. The half size is the mean of the distances to both sides,
    // each at least room, which keeps the frame centred on the asset. With 30 pixels to one side,
    // 10 to the other and a room of 25, it is (30 + 25) / 2 = 27.5.
    for (const int axis : {0, 1}) {
        const float half = (std::max(bounds.Max()[axis] - center[axis], room[axis]) +
                            std::max(center[axis] - bounds.Min()[axis], room[axis])) /
                           2;
        const float start = center[axis] - half, end = center[axis] + half;
        // Pulls the edges in to the reachable area but leaves at least 2 * room between them. With
        // a reach from 0 to 1000, a room of 25 and a frame from -150 to 250, the result is 0 to
        // 250. An asset wholly outside, from -150 to -50, gets -100 to -50, so its frame leaves
        // the screen with it. As half is never below room, the limits can't cross.
        low[axis] = Clamp(reach.Min()[axis], start, end - 2 * room[axis]);
        high[axis] = Clamp(reach.Max()[axis], low[axis] + 2 * room[axis], end);
    }
    return Rect::FromCorners(low, high);
}

Rect TouchGizmos::ProjectedBounds() const {
    const Bounds body = asset->Anatomy->GetBounds();
    Bounds seen{Cameras::ActiveCamera->WorldToScreen(body.center), {}};
    for (const Vector3 side :
         {Vector3::Right, Vector3::Left, Vector3::Up, Vector3::Down, Vector3::Forward, Vector3::Back}) {
        // Each side has one component that isn't zero, so the product leads from the centre to the
        // middle of one face.
        seen.Encapsulate(Cameras::ActiveCamera->WorldToScreen(body.center + side * body.extents));
    }
    const Vector2 margin = Screen::Size() * FrameMarginShare;
    return Rect::FromCorners(seen.Min().XY() - margin, seen.Max().XY() + margin);
}

// Refuses when there is no asset, when another manipulation is running or when other buttons are
// pressed. Callers set up their own values only on true, so a second handle can't overwrite the
// weights or the start pose of the first.
bool TouchGizmos::Begin(Manipulation kind) {
    if (!asset || IsManipulating() || !Controls::IsOnlyLeftMouseButtonPressed()) {
        return false;
    }
    manipulation = kind;
    startPose = AssetPose::Of(*asset);
    return true;
}

void TouchGizmos::BeginDragScaleGizmos(Vector2 alignment) {
    if (Begin(Manipulation::Scaling)) {
        const Vector2 size = ProjectedBounds().Size();
        // The longer side gets the larger weight, and the signs make outward travel positive. For
        // bounds of 300 by 100 pixels, the top right corner gets 0.75 and 0.25, so 10 pixels right
        // and 10 up count as 10. The top left corner gets -0.75, so travel to the left enlarges.
        // The weights stay fixed during the drag, although the bounds change.
        scaleWeights = alignment * size / (size.x + size.y);
    }
}

void TouchGizmos::BeginDragLift() {
    if (Begin(Manipulation::Lifting)) {
        asset->X_SelectAndDrag->IsLifting = true;
        asset->X_SelectAndDrag->StartSnapping();
    }
}

void TouchGizmos::Manipulate(Vector2 travel) {
    switch (manipulation) {
        case Manipulation::Scaling:
            return Scale(Dot(travel, scaleWeights) * Clock::DeltaTime() * ScaleRate);
        case Manipulation::RotatingX:
            // A pixel turns the asset by one degree. Travel up or down tilts it about the camera's
            // right axis, and so as the user sees it, while sideways travel turns it about the
            // world's vertical.
            return Rotate(travel.y, Cameras::ActiveCamera->transform->Right());
        case Manipulation::RotatingY:
            return Rotate(-travel.x, Vector3::Up);
        case Manipulation::Lifting:
            return Lift(travel.y * LiftPerPixel);
        case Manipulation::None:
            return;
    }
}

void TouchGizmos::Scale(float amount) {
    asset->Transform->ScaleRelatively(amount);
    for (X_Asset* other : SelectAndDrag::AdditionallySelected()) {
        // The additional selection may hold nulls or the asset itself, which must not be scaled
        // twice.
        if (other && asset != other) {
            other->Transform->ScaleRelatively(amount);
        }
    }
}

void TouchGizmos::Rotate(float degrees, Vector3 axis) {
    if (degrees != 0) {
        asset->Transform->RotateRelatively(degrees, axis);
        asset->X_SelectAndDrag->MinY = asset->transform->Position().y;
    }
}

void TouchGizmos::Lift(float height) {
    asset->transform->Move(Vector3::Up * height);
    asset->Transform->CorrectY();
    // Read after CorrectY, so that MinY takes the height the asset ends up with and not the raw
    // one from the pointer.
    asset->X_SelectAndDrag->MinY = asset->transform->Position().y;
    AssetPose::Settle(*asset);
}

void TouchGizmos::StopDrag() {
    // Cleared before undo is called, so a second call finds nothing to end. Update, CacheAsset and
    // OnDisable can thus all call this without knowing whether a manipulation is running.
    const Manipulation ended = std::exchange(manipulation, Manipulation::None);
    if (ended != Manipulation::None) {
        const UndoType type = ended == Manipulation::Lifting   ? UndoType::Lifting
                              : ended == Manipulation::Scaling ? UndoType::Scale
                                                               : UndoType::Rotate;
        GizmosUndoController::StopDrag(asset, type, startPose);
    }
}

void TouchGizmos::DuplicateAsset() {
    if (asset) {
        asset->Clone(true, false, false);
        SelectAndDrag::StopDragging();
    }
}

void TouchGizmos::OnPointerDown(PointerEvent& event) {
    // Studio goes by the mouse button, other editions by the first finger. A further finger also
    // resets the double click, so it can't count as the second tap.
    if (TavrikProduct::IsStudio() ? event.button != PointerButton::Left : event.pointerId != 0) {
        SelectAndDrag::ResetDoubleClick();
        return;
    }
    isDragging = SelectAndDrag::JustCloned = false;
    const auto hit = CastUnderFrame(event.position, Layers::GroundAndAssetLayerMask() | Layers::WaterLayerMask());
    if (hit) {
        SelectAndDrag::TouchpointOnAsset = hit->point;
    } else if (asset) {
        // When the ray hits nothing, the asset's own position stands in for the touched point.
        SelectAndDrag::TouchpointOnAsset = asset->transform->Position();
    }
    SelectAndDrag::StartClick();
    // Studio selects on the press. Other editions wait for OnPointerUp, when it is known whether
    // the press became a drag.
    if (hit && TavrikProduct::IsStudio()) {
        SelectAndDrag::SelectAsset(hit->collider->GetComponentInParent<X_Asset>());
    }
}

void TouchGizmos::OnPointerUp(PointerEvent& event) {
    SelectAndDrag::TouchpointToPivotOffset = {};
    // JustCloned is cleared as it is read, so it suppresses one release only. If an earlier
    // condition returns first, the next accepted press clears it.
    if (isDragging || TavrikProduct::IsStudio() || std::exchange(SelectAndDrag::JustCloned, false)) {
        return;
    }
    if (const auto hit = CastUnderFrame(event.position, Layers::AssetLayerMask())) {
        SelectAndDrag::SelectAsset(hit->collider->GetComponentInParent<X_Asset>());
    }
}

void TouchGizmos::OnBeginDrag(PointerEvent& event) {
    if (event.button != PointerButton::Left || !asset) {
        return;
    }
    // Set for a gesture with two fingers as well, so that a release during it isn't taken for a
    // tap that selects.
    isDragging = true;
    // With a second finger down, this is a gesture for the camera.
    if (Input::TouchCount() <= 1) {
        SelectAndDrag::StartDragging(asset, false);
    }
}

void GizmoHandle::Describe(Fields<GizmoHandle>& fields) {
    fields.Add("onBeginDrag", &GizmoHandle::onBeginDrag);
}

void GizmoHandle::OnPointerDown(PointerEvent& event) {
    // A handle with a drag action reacts from the first pixel. One without keeps the threshold, so
    // a slightly shaky tap on it doesn't turn into a drag.
    event.usesDragThreshold = onBeginDrag.IsEmpty();
}

void TouchGizmosSwitcher::Describe(Fields<TouchGizmosSwitcher>& fields) {
    fields.Required("touchGizmos", &TouchGizmosSwitcher::touchGizmos);
    fields.Required("multiSelectTouchGizmos", &TouchGizmosSwitcher::multiSelectTouchGizmos);
}

void TouchGizmosSwitcher::OnWake() {
    MultiSelectManager::Instance().OnMultiSelectToggleChanged.Add(this, &TouchGizmosSwitcher::ToggleGizmos);
    // Starts with the gizmo for one asset; the event subscribed above switches it from then on.
    ToggleGizmos(false);
}

void TouchGizmosSwitcher::OnScroll(PointerEvent& event) {
    InputFeed::Pinch(event.scroll.y);
}

void TouchGizmosSwitcher::ToggleGizmos(bool isMultiSelect) {
    touchGizmos->SetActive(!isMultiSelect);
    multiSelectTouchGizmos->SetActive(isMultiSelect);
}

}  // namespace tavrik
