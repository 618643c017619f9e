/*
 * Runs one RuntimeTransformHandle for the selected asset or the group, and ties its drags to the
 * grid, the height line and undo. Initialization creates the handle and subscribes to it and to
 * MultiSelectManager. Selections then arrive through OnAssetSelectedComplete or
 * OnFinishedSelecting, and both pass their targets to SetTypeAndTargets. A drag goes from
 * OnStartDragging, which stores startPose, through UpdateGrid to OnStopDragging, which hands that
 * pose to undo. These drag steps work on the asset that CacheAsset stored, and do nothing without
 * it.
 */
#include "ui/editor/gizmos/extended_gizmo.h"

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_transform.h"
#include "controls/cameras/cameras.h"
#include "controls/controls.h"
#include "editor/handles/transform_handle.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/placement/grid.h"
#include "editor/placement/height_line.h"
#include "editor/selection/select_and_drag.h"
#include "editor/undo/gizmos_undo_controller.h"
#include "engine/math/scalar.h"
#include "engine/render/camera.h"
#include "engine/scene/loaded_scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "ui/editor/editor_buttons.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/widgets/motions.h"

namespace tavrik {

ExtendedGizmo::~ExtendedGizmo() {
    CleanUp();
}

void ExtendedGizmo::Initialization(std::shared_ptr<AssetSelectedEventHolder> eventHolder,
                                   const HandlesValues& handlesValues, Canvas* rootCanvas) {
    assetSelectedEventHolder = std::move(eventHolder);
    canvas = rootCanvas;
    // The handle is built and the events are subscribed once. A repeated call renews only the
    // event holder, the canvas and the camera, and hides the handle; subscribing again would run
    // each callback twice.
    if (!runtimeTransformHandle) {
        const Ref<UiManager> manager = UiManager::Instance();
        runtimeTransformHandle = RuntimeTransformHandle::Create(HandleType::POSITION, handlesValues,
                                                                manager ? &manager->InputMapping : nullptr);
        SceneObject& object = *runtimeTransformHandle->sceneObject;
        if (canvas) {
            object.MoveToScene(canvas->sceneObject->GetScene());
        }
        object.AddComponent<LockScreenSize>()->HeightOnScreen = handlesValues.LockedHeight;
        runtimeTransformHandle->startedDraggingHandle.Add(this, &ExtendedGizmo::OnStartDragging);
        runtimeTransformHandle->endedDraggingHandle.Add(this, &ExtendedGizmo::OnStopDragging);
        runtimeTransformHandle->isDraggingHandle.Add(this, &ExtendedGizmo::UpdateGrid);
        runtimeTransformHandle->OnSnappingChanged.Add(this, [this](bool on) { OnSnappingChanged(on); });
        MultiSelectManager& group = MultiSelectManager::Instance();
        group.OnUpdateSelected.Add(this, &ExtendedGizmo::OnUpdateSelected);
        group.OnFinishedSelecting.Add(this, &ExtendedGizmo::OnFinishedSelecting);
    }
    runtimeTransformHandle->handleCamera = Cameras::ActiveCamera;
    Enable(false);
}

// The group manager is shared and holds callbacks bound to this object, so they must go before the
// object does. Afterwards the handle is null, which the other methods test for. That also lets the
// destructor repeat this call, and lets Initialization build a new handle.
void ExtendedGizmo::CleanUp() {
    MultiSelectManager& group = MultiSelectManager::Instance();
    group.OnUpdateSelected.RemoveAll(this);
    group.OnFinishedSelecting.RemoveAll(this);
    if (runtimeTransformHandle) {
        Destroy(runtimeTransformHandle->sceneObject);
        runtimeTransformHandle = nullptr;
    }
}

void ExtendedGizmo::OnAssetSelected(X_Asset* newAsset, bool refreshToggles) {
    assetSelectedEventHolder->onAssetSelected(newAsset, refreshToggles);
}

void ExtendedGizmo::OnAssetSelectedComplete(X_Asset* newAsset, bool refreshToggles) {
    // During multi-selection OnFinishedSelecting sets the targets. Going on here would replace the
    // whole group with one asset.
    if (MultiSelectManager::Instance().IsMultiSelect || !runtimeTransformHandle) {
        return;
    }
    Enable(newAsset);
    assetSelectedEventHolder->onAssetSelected(newAsset, refreshToggles);
    // The handle keeps its present type, so a new selection doesn't change the tool in use. A null
    // asset becomes an empty target list.
    SetTypeAndTargets(runtimeTransformHandle->type(),
                      newAsset ? std::vector<Ref<X_Asset>>{newAsset} : std::vector<Ref<X_Asset>>{});
}

void ExtendedGizmo::CacheAsset(X_Asset* newAsset) {
    // A different asset hides the handle until something enables it again; caching the same asset
    // leaves it as it is.
    if (asset != newAsset) {
        Enable(false);
    }
    asset = newAsset;
}

bool ExtendedGizmo::IsManipulating() const {
    return runtimeTransformHandle && runtimeTransformHandle->IsInteracting();
}

bool ExtendedGizmo::IsReadyToChangeRotationOrScale() const {
    return runtimeTransformHandle && runtimeTransformHandle->sceneObject->IsActiveInHierarchy() &&
           runtimeTransformHandle->IsReadyToChangeRotationOrScale();
}

void ExtendedGizmo::Enable(bool enable) {
    if (!runtimeTransformHandle) {
        return;
    }
    // A request to show the handle also needs a canvas that is set and active. Without one,
    // Enable(true) hides the handle.
    runtimeTransformHandle->sceneObject->SetActive(enable && canvas && canvas->IsActiveAndEnabled());
}

void ExtendedGizmo::SetTypeAndTargets(HandleType type, std::vector<Ref<X_Asset>> targets) {
    if (!runtimeTransformHandle) {
        return;
    }
    RuntimeTransformHandle& handle = *runtimeTransformHandle;
    handle.SetType(type);
    handle.SetTargets(std::move(targets));
    // The Y axis is switched on first because an earlier call may have switched it off. It is then
    // taken away only from a position handle whose asset can't be lifted. The test reads the
    // cached asset and not the targets, so CacheAsset has to run before this.
    handle.EnableYAxis(true);
    if (type == HandleType::POSITION && asset && !asset->Transform->IsLiftable) {
        handle.EnableYAxis(false);
    }
}

Bounds ExtendedGizmo::GetBounds(HandleAxes axis) const {
    return runtimeTransformHandle ? runtimeTransformHandle->GetGizmoBounds(axis) : Bounds{};
}

bool ExtendedGizmo::IsEnabled() const {
    return runtimeTransformHandle && runtimeTransformHandle->sceneObject->IsActiveInHierarchy();
}

void ExtendedGizmo::ToggleSnapping() {
    if (runtimeTransformHandle) {
        runtimeTransformHandle->ToggleSnapping();
    }
}

bool ExtendedGizmo::DisableSnapHotkeyDown() const {
    return runtimeTransformHandle && runtimeTransformHandle->inputMapping &&
           runtimeTransformHandle->inputMapping->gizmoDisableSnap.Down();
}

bool ExtendedGizmo::DisableSnapHotkeyUp() const {
    return runtimeTransformHandle && runtimeTransformHandle->inputMapping &&
           runtimeTransformHandle->inputMapping->gizmoDisableSnap.Up();
}

bool ExtendedGizmo::IsCurrent() const {
    const Ref<EditorButtons> buttons = EditorButtons::Instance();
    // Compared as IGizmos pointers: with two base classes, that part of the object can have
    // another address than the object itself.
    return buttons && &buttons->CurrentGizmo() == static_cast<const IGizmos*>(this);
}

void ExtendedGizmo::OnFinishedSelecting() {
    if (!runtimeTransformHandle) {
        return;
    }
    const MultiSelectManager& group = MultiSelectManager::Instance();
    const bool any = !group.CurrentlySelectedAssets.empty() || SelectAndDrag::SelectedAsset;
    // When another gizmo is current the handle stays hidden, but its targets are still updated
    // below, so they are right when it is shown later.
    Enable(IsCurrent() && any);
    std::vector<Ref<X_Asset>> targets = group.CurrentlySelectedAssets;
    // An empty group list falls back to the single selected asset, so leaving multi-selection
    // still gives the handle a target.
    if (targets.empty() && SelectAndDrag::SelectedAsset) {
        targets.push_back(SelectAndDrag::SelectedAsset);
    }
    SetTypeAndTargets(runtimeTransformHandle->type(), std::move(targets));
}

void ExtendedGizmo::OnStartDragging() {
    if (!asset || !runtimeTransformHandle) {
        return;
    }
    if (Controls::Grid) {
        Controls::Grid->StartDrag();
    }
    // OnStopDragging passes this pose to undo as the state before the drag, so it is taken when
    // the drag starts.
    startPose = AssetPose::Of(*asset);
    if (runtimeTransformHandle->type() == HandleType::POSITION) {
        HeightLine::SetAsset(asset);
        // Places the grid at once, without waiting for the first drag event.
        UpdateGrid();
    }
}

void ExtendedGizmo::UpdateGrid() {
    if (MultiSelectManager::Instance().IsMultiSelect || !asset || !Controls::Grid || !Cameras::ActiveCamera) {
        return;
    }
    const Camera& camera = *Cameras::ActiveCamera;
    const Vector3 position = asset->transform->Position();
    const Vector3 screen = camera.WorldToScreen(position);
    const Ray ray = camera.ScreenRay(screen.XY());
    Vector3 point = ray.origin;
    if (!Approximately(ray.direction.y, 0)) {
        // Follows the ray through the asset's screen point to the level plane at the asset's
        // height. From a camera at height 10 with the asset at 2 and a direction.y of -0.5, the
        // factor is (2 - 10) / -0.5 = 16, and 10 - 0.5 * 16 is 2 again. A nearly level ray would
        // divide by almost zero, so it keeps the ray's origin.
        point = ray.PointAt((position.y - ray.origin.y) / ray.direction.y);
    }
    Controls::Grid->GridPosition(point);
}

void ExtendedGizmo::OnStopDragging() {
    if (!asset || !runtimeTransformHandle) {
        return;
    }
    // The grid and the height line are released before the test for a group, so they let go even
    // when no undo step is made here.
    if (Controls::Grid) {
        Controls::Grid->StopDrag();
    }
    const HandleType type = runtimeTransformHandle->type();
    if (type == HandleType::POSITION) {
        HeightLine::ResetAsset();
    }
    // A group's drag is its transformer's undo step.
    if (runtimeTransformHandle->targets().size() > 1 || type == HandleType::EVERYTHING) {
        return;
    }
    // EVERYTHING has already returned above, so a type that is neither position nor rotation is
    // recorded as a scale.
    const UndoType undo = type == HandleType::POSITION   ? UndoType::MovingSimple
                          : type == HandleType::ROTATION ? UndoType::Rotate
                                                         : UndoType::Scale;
    GizmosUndoController::StopDrag(asset, undo, startPose);
}

}  // namespace tavrik
