/*
 * Reads the mouse or the touches once a frame and turns them into presses, drags, releases and
 * hovering. Update first moves an asset that is already carried, then hands the pointer to
 * HandleMouse or HandleTouches unless a subsystem has Exclusive control. Press casts a ray and
 * either adds the highlighted inventory asset or sets TouchedAsset. Later frames measure the way
 * from touchpointOnScreenDown to tell a tap from a drag, and the release selects, ends the drag or
 * closes the box. Registered subsystems can claim presses and releases along the way.
 */
#include <algorithm>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/player_cameras.h"
#include "controls/controls.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_layers.h"
#include "core/helpers/control_utils.h"
#include "core/messages/message_broker.h"
#include "core/messages/messages.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/placement/grid.h"
#include "editor/placement/height_line.h"
#include "editor/placement/new_asset_facing.h"
#include "editor/selection/select_and_drag.h"
#include "editor/selection/select_and_drag_subsystem.h"
#include "editor/selection/selection_outline.h"
#include "editor/terrain/terraforming_controls.h"
#include "editor/undo/asset_undo.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/ui/events/pointers.h"
#include "ui/editor/editor_buttons.h"
#include "ui/editor/inventory/inventory.h"
#include "ui/editor/inventory/inventory_item.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/gui.h"

namespace tavrik {

namespace {

using ControlState = SelectAndDragSubsystemControlState;

constexpr double DoubleClickSeconds = 0.2;

/// A touch that travels less is a tap, and one that travels more a drag.
float TapTravel() {
    // Grows with the screen: 1000 pixels of width give 1000 * 2 / 250 = 8 pixels, and 2000 give
    // 16.
    return Screen::Size().x * SelectAndDrag::MAX_TOUCH_DELTA_TO_SELECT / 250;
}

LayerMask TouchableLayers() {
    return Layers::GroundAndAssetLayerMask() | Layers::PickupLayerMask() | Layers::WaterLayerMask();
}

LayerMask ClickableLayers() {
    // The gizmo layer is included so that SelectionCast can see a handle on the ray and give way
    // to it.
    return TouchableLayers() | Layers::GizmoLayerMask() | Layers::OccluderCollidersLayerMask();
}

Ref<X_Asset> AssetOfHit(const std::optional<CastHit>& hit) {
    // The collider may sit on a child of the asset, so the search goes up through its parents.
    // Null means either no hit or a hit on something that is no asset, such as the ground; callers
    // that care look at the hit itself.
    return hit ? hit->collider->GetComponentInParent<X_Asset>() : nullptr;
}

/// A trigger counts only for an asset that has nothing solid.
bool CanBeTouched(const Collider& collider) {
    if (!collider.IsTrigger()) {
        return true;
    }
    const Ref<X_Asset> asset = collider.GetComponentInParent<X_Asset>();
    // A trigger without an asset is passed over, and the ray goes on to what lies behind it.
    return asset && asset->Collider && asset->Collider->IsTrigger() && asset->colliders.empty();
}

/// The template of the inventory bar's highlighted entry.
Ref<X_Asset> AssetToAdd() {
    const Ref<InventoryItem> entry = Inventory::Instance()->SelectedItem();
    return entry ? entry->Item.As<X_Asset>() : nullptr;
}

}  // namespace

std::optional<CastHit> SelectAndDrag::SelectionCast(const Ray& ray, float maxDistance, LayerMask layers) {
    const std::vector<CastHit> hits = Physics::RaycastAll(ray, maxDistance, layers);
    const auto isGizmo = [](const CastHit& hit) { return hit.collider->sceneObject->Layer() == Layers::GizmosLayer(); };
    // Takes the first hit that passes, so it relies on the hits being ordered from near to far.
    const auto nearest = std::ranges::find_if(hits, [](const CastHit& hit) { return CanBeTouched(*hit.collider); });
    // A handle anywhere on the ray cancels the result, even one that lies behind the asset.
    return nearest == hits.end() || std::ranges::any_of(hits, isGizmo) ? std::nullopt : std::optional(*nearest);
}

std::optional<Ref<SceneObject>> SelectAndDrag::TryGetClickedObject() {
    if (!Input::IsHeld(KeyCode::MouseLeft)) {
        return std::nullopt;
    }
    const Ray ray = Cameras::PlayerCameraThirdperson->Camera->ScreenRay(Input::MousePosition());
    const auto hit = Physics::Raycast(ray, MaxRaycastDistance, TouchableLayers());
    const Ref<X_Asset> asset = AssetOfHit(hit);
    // Three outcomes: nullopt when the ray meets nothing, a null Ref for a hit without an asset,
    // otherwise the asset's object. Unlike SelectionCast, this plain cast does not sort out
    // triggers.
    return hit ? std::optional(Ref(asset ? asset->sceneObject : nullptr)) : std::nullopt;
}

void SelectAndDrag::StartClick() {
    // After a press at 10.00 s, one at 10.15 s is a double click, while one at 10.30 s only
    // restarts the count.
    if (firstClickTime && Clock::Now() - *firstClickTime < DoubleClickSeconds) {
        // Must come before OnDoubleClick, which sets the isDoubleClick that this clears.
        // Forgetting the first time also makes a third quick press start a new pair.
        ResetDoubleClick();
        OnDoubleClick();
    } else {
        firstClickTime = Clock::Now();
    }
}

void SelectAndDrag::ResetDoubleClick() {
    firstClickTime.reset();
    isDoubleClick = false;
}

bool SelectAndDrag::IsGizmoManipulating() {
    const Ref<EditorButtons> buttons = EditorButtons::Instance();
    return buttons && buttons->CurrentGizmo().IsManipulating();
}

bool SelectAndDrag::IsSubsystemIn(ControlState state) {
    return FirstSubsystem([state](auto& subsystem) { return subsystem.ControlState == state; });
}

bool SelectAndDrag::ReleaseSubsystemControl() {
    // Asks the subsystems that hold control one after another and stops at the first refusal.
    // Those asked earlier have let go by then. With none in control the result is true.
    return !FirstSubsystem([](auto& one) { return one.ControlState != ControlState::None && !one.ReleaseControl(); });
}

bool SelectAndDrag::SubsystemTakesRelease(Vector2 pointer) {
    return FirstSubsystem([travel = Distance(touchpointOnScreenDown, pointer)](auto& subsystem) {
        // Read before the call, because the handler may drop its control while it handles the
        // release. A release that ends such control is still the subsystem's and must not select
        // anything.
        const bool hadControl = subsystem.ControlState != ControlState::None;
        return subsystem.HandleTouchRelease(travel) || hadControl;
    });
}

void SelectAndDrag::Update() {
    if (TerraformingControls::IsControlled || !Gui::IsEditorMode() || !Cameras::ActiveCamera) {
        return;
    }
    DragDraggedAssetTowardsDestination();
    KeepAboveLiftedHeight();
    // Leaving these states ends a drag even with the button still down. StopDragging is then
    // called every frame, so it has to cope with there being no drag.
    if (Gui::State != GuiState::Editor && Gui::State != GuiState::ObjectSelection) {
        StopDragging();
        return;
    }
    if (!IsSubsystemIn(ControlState::Exclusive)) {
        useDesktopControls ? HandleMouse() : HandleTouches();
    }
    // Hovering is updated even while a subsystem has Exclusive control.
    if (useDesktopControls && !IsDragActive()) {
        UpdateHover();
    }
}

void SelectAndDrag::HandleTouches() {
    const std::vector<Touch>& touches = Input::Touches();
    if (touches.size() == 1) {
        HandleTouch(touches.front());
        return;
    }
    // Two fingers belong to the camera, and so does the one of them that lifts last.
    touchingOverButton = !touches.empty();
    // With TouchedAsset gone, a finger left over from a two-finger gesture has nothing to drag,
    // and touchingOverButton makes ReleaseTouch ignore its lift. This also runs in frames without
    // touches, which is where a drag by touch ends.
    EndPress();
    StopDragging();
}

void SelectAndDrag::HandleTouch(const Touch& touch) {
    if (touch.HasEnded()) {
        // A touch that ended in any other phase, or while a gizmo is being moved, selects nothing.
        if (touch.phase == TouchPhase::Ended && !IsGizmoManipulating()) {
            if (SubsystemTakesRelease(touch.position)) {
                return;
            }
            ReleaseTouch();
        }
        DragPositioning();
        return;
    }
    // Checked throughout the touch: a finger that slides onto the UI loses its tap as well. An
    // asset already being carried may pass over the UI.
    if (!draggedAsset && Pointers::IsOverUi(touch.fingerId)) {
        touchingOverButton = true;
        return;
    }

    touchpointOnScreen = touch.position;
    if (touch.phase == TouchPhase::Began) {
        touchpointOnScreenDown = touch.position;
        touchingOverButton = false;
        // The gizmo's frame may have started a drag with this very press.
        if (!draggedAsset) {
            Press(touch.position, TouchableLayers());
        }
    } else if (TouchedAsset && !draggedAsset && Distance(touchpointOnScreenDown, touchpointOnScreen) > TapTravel()) {
        // By touch only an asset that is already selected can be dragged, so swiping across
        // another one does not pull it along. DragMouse has no such condition.
        if (const X_Asset_SelectAndDrag* part = TouchedAsset->X_SelectAndDrag;
            part && part->IsSelected && part->IsSelectable) {
            StartDragging(TouchedAsset, false);
        }
    }
    DragPositioning();
}

void SelectAndDrag::ReleaseTouch() {
    if (isDoubleClick) {
        ResetDoubleClick();
    }
    // The mark holds for one release only and is cleared as it is read.
    if (std::exchange(touchingOverButton, false)) {
        return;
    }
    if (!draggedAsset) {
        if (TouchedAsset) {
            // A touch clicks as it lifts, however far it went, provided no drag began. With the
            // mouse, Grab does this at the press.
            TouchedAsset->OnClick();
        }
        if (Distance(touchpointOnScreenDown, touchpointOnScreen) < TapTravel()) {
            // A tap that touched no asset passes null, which clears the selection.
            SelectAsset(TouchedAsset);
        }
    }
    TouchedAsset = nullptr;
    touchpointOnScreenDown = {};
}

void SelectAndDrag::HandleMouse() {
    // A drag or box that is already running goes on here; otherwise the press is left alone, and
    // no box can start from it.
    if (!draggedAsset && !isMultiSelecting && TavrikEventSystemHelper::IsPointerOverSceneObject()) {
        canMultiSelect = false;
        return;
    }
    const Vector2 pointer = Input::MousePosition();
    if (Input::WasPressed(KeyCode::MouseLeft)) {
        touchpointOnScreenDown = pointer;
        // Studio's handles step first: a press that took one is theirs to its release.
        gizmoTookPress = IsGizmoManipulating();
        // With the multi-select button held, the empty mask hits nothing, so a box can start even
        // on top of an asset and nothing is added from the inventory.
        Press(pointer, shiftOverrideMultiSelect ? LayerMask::None : ClickableLayers());
        canMultiSelect = !TouchedAsset && !gizmoTookPress;
    }
    const float travel = Distance(touchpointOnScreenDown, pointer);
    if (Input::WasReleased(KeyCode::MouseLeft)) {
        ReleaseMouse(travel);
    } else if (Input::IsHeld(KeyCode::MouseLeft)) {
        // With the dead zone at 10, a way of 8 pixels is still a click and 12 reaches DragMouse.
        if (travel > mouseMoveDeadZone && !IsGizmoManipulating()) {
            DragMouse();
        }
        DragPositioning();
    }
}

void SelectAndDrag::DragMouse() {
    MultiSelectManager& group = MultiSelectManager::Instance();
    // Inclusive control blocks only the box; a touched asset can still be dragged below.
    if (!IsSubsystemIn(ControlState::Inclusive)) {
        if (canMultiSelect && !isMultiSelecting) {
            StopDragging();
            group.SetIsMultiSelect(true);
            isMultiSelecting = true;
        }
        if (isMultiSelecting) {
            group.SetUpdateSelectArea(touchpointOnScreenDown, Input::MousePosition());
        }
    }
    if (TouchedAsset && !IsDragActive()) {
        StartDragging(TouchedAsset, false);
    }
}

void SelectAndDrag::ReleaseMouse(float travel) {
    // The flag is used up here. If a gizmo is still moving, the exchange is skipped, but the next
    // press sets the flag anew.
    const bool isFree = !IsGizmoManipulating() && !std::exchange(gizmoTookPress, false);
    if (isFree && SubsystemTakesRelease(Input::MousePosition())) {
        return;
    }
    // The order matters: a finished box or drag must not also count as a click on what lies
    // beneath.
    if (std::exchange(isMultiSelecting, false)) {
        MultiSelectManager::Instance().FinishedSelecting();
    } else if (draggedAsset) {
        StopDragging();
    } else if (isFree && !IsDragActive() && travel < mouseMoveDeadZone) {
        SelectAsset(TouchedAsset);
    } else if (isFree && SelectedAsset && TouchedAsset != SelectedAsset) {
        SelectAsset(nullptr);
    }
    // A selection made for a drag leaves this notice out, so it is given once the button is up.
    if (IsAssetSelected(TouchedAsset)) {
        EditorButtons::Instance()->OnAssetSelectedComplete(SelectedAsset, true);
    }
    if (isDoubleClick) {
        ResetDoubleClick();
    }
    // Last, since the steps above still need TouchedAsset.
    EndPress();
}

void SelectAndDrag::Press(Vector2 pointer, LayerMask layers) {
    const bool touchedOneBefore = TouchedAsset;
    const auto hit = SelectionCast(Cameras::ActiveCamera->ScreenRay(pointer), MaxRaycastDistance, layers);
    if (const Ref<X_Asset> original = AssetToAdd(); hit && original) {
        if (ReleaseSubsystemControl()) {
            AddByTap(*original, hit->point);
        }
    } else {
        const Ref<X_Asset> asset = AssetOfHit(hit);
        // Control is asked back only when an asset was hit, so a press on the ground leaves a
        // subsystem in charge. If it refuses, the press counts as touching nothing.
        TouchedAsset = asset && ReleaseSubsystemControl() ? asset : nullptr;
        if (TouchedAsset && !IsGizmoManipulating()) {
            Grab(hit->point);
        }
    }
    // An asset still held from an earlier press also keeps this one from the subsystems.
    if (!TouchedAsset && !touchedOneBefore) {
        if (const auto taker = FirstSubsystem(&SelectAndDragSubsystem::HandleTouch)) {
            LastDragHandledSubsystem = taker;
        }
    }
}

void SelectAndDrag::Grab(Vector3 point) {
    LastDragHandledSubsystem = nullptr;
    TouchpointOnAsset = point;
    TouchpointOnAssetGroundHeight = point.y;
    // From the pivot to the grabbed spot: a hit at (3, 1, 5) on an asset at (2, 0, 5) gives (1, 1,
    // 0).
    TouchpointToPivotOffset = point - TouchedAsset->transform->Position();
    // A quick tap on another asset selects that one, and copies nothing.
    if (SelectedAsset && SelectedAsset != TouchedAsset) {
        ResetDoubleClick();
    }
    StartClick();
    if (useDesktopControls) {
        TouchedAsset->OnClick();
    }
}

void SelectAndDrag::EndPress() {
    if (TouchedAsset) {
        TouchpointOnAsset = std::exchange(TouchedAsset, nullptr)->transform->Position();
    }
    touchpointOnScreenDown = {};
}

void SelectAndDrag::AddByTap(X_Asset& original, Vector3 point) {
    if (useDesktopControls) {
        Logging::LogCrashReport("AddAssetInSceneTap,slug=" + original.slug);
        // Nothing was grabbed, so values left by an earlier grab are cleared.
        TouchpointOnAssetGroundHeight = 0;
        TouchpointToPivotOffset = {};
        point = Controls::Grid->GridPosition(point);
    }
    const Ref<X_Asset> asset = X_Assets::AddAsset(&original, point, original.slug);
    // When nothing could be added, no event, undo step or edit is recorded.
    if (!asset) {
        return;
    }
    MessageBroker::Instance().Publish(AssetPlacedEvent{.PlacedAsset = asset});
    TurnNewPlayerIntoView(*asset);
    // The height is worked out from the asset itself, so it has to exist first. Only y changes:
    // (4, 0, 7) with a height of 1.5 becomes (4, 1.5, 7).
    const float height =
        useDesktopControls ? asset->X_SelectAndDrag->FindHoverDragHeight() : HeightLine::FindHoverDragHeight(*asset);
    asset->transform->SetPosition(point.WithY(height));
    AssetPose::Settle(*asset);
    asset->IsSaved = true;
    asset->OnStopDragging();
    FirstSubsystem([&asset](auto& subsystem) { return subsystem.HandleAssetInstantiated(*asset); });
    // Recorded after the asset has been moved to its height and settled.
    AddPlacementUndo(*asset);
    SaveDraft();
}

void SelectAndDrag::UpdateHover() {
    Ref<X_Asset> candidate;
    // In these modes the candidate stays null, which also removes an outline that is already
    // showing.
    if (!IsGizmoManipulating() && !shiftOverrideMultiSelect && !isMultiSelecting) {
        const Ray ray = Cameras::ActiveCamera->ScreenRay(Input::MousePosition());
        candidate = AssetOfHit(SelectionCast(ray, MaxRaycastDistance, ClickableLayers()));
    }
    // A selected asset keeps its own outline colour and never counts as hovered.
    const Ref<X_Asset> hovered = IsAssetSelected(candidate) ? nullptr : candidate;
    if (hovered != hoverAsset) {
        // Leaves the outline alone if the asset was selected since the last frame, as after a
        // click on it.
        SelectionOutline::Unselect(hoverAsset);
        if (const Ref<UiManager> ui = UiManager::Instance(); ui && hovered) {
            SelectionOutline::Set(hovered, ui->hoveredOutlineColour);
        }
    }
    hoverAsset = hovered;
}

}  // namespace tavrik
