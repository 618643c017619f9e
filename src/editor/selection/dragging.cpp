/*
 * Carries an asset, and the group selected with it, from the grab until the pointer lets go.
 * StartDragging notes the grab and the poses, DragPositioning turns the pointer into targetPoint,
 * DragDraggedAssetTowardsDestination moves the assets there, and StopDragging settles them and
 * records the move. These steps share draggedAsset and targetPoint, and do nothing while no asset
 * is dragged. Under a gizmo no target is worked out or followed.
 */
#include <algorithm>
#include <cmath>

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_equipping.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "controls/cameras/cameras.h"
#include "controls/controls.h"
#include "core/config/edition.h"
#include "core/facades/tavrik_layers.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/placement/grid.h"
#include "editor/placement/height_line.h"
#include "editor/placement/x_select_and_drag_snapping.h"
#include "editor/selection/select_and_drag.h"
#include "editor/selection/select_and_drag_subsystem.h"
#include "editor/undo/asset_undo.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "savegames/undo/undo_command.h"
#include "ui/editor/buttons/remove_button.h"
#include "ui/editor/properties/context_menu_asset.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/gui.h"
#include "world/ground/ground_height.h"

namespace tavrik {

namespace {

/// 0 for a ray along the plane. Unlike Plane::Raycast, it is negative for a plane behind the ray.
float DistanceAlongRay(const Ray& ray, Vector3 planePoint, Vector3 normal = Vector3::Up) {
    // From height 10 with a direction of -0.5 in y, level 0 is (0 - 10) / -0.5 = 20 away; with 0.5
    // it is -20, which tells the caller that the ray leads away from it.
    const float approach = Dot(normal, ray.direction);
    return Approximately(approach, 0) ? 0 : Dot(normal, planePoint - ray.origin) / approach;
}

std::optional<CastHit> CastForSurface(const Ray& ray) {
    return SelectAndDrag::SelectionCast(ray, SelectAndDrag::MaxRaycastDistance,
                                        Layers::GroundAndAssetLayerMask() | Layers::OccluderCollidersLayerMask() |
                                            Layers::PickupLayerMask() | Layers::WaterLayerMask());
}

std::optional<Vector3> SnapPointOf(const X_Asset& asset) {
    const X_SelectAndDrag_Snapping* snapping = asset.X_SelectAndDrag->Snapping;
    // The pair is asked for first, because SnapToPoint keeps an old position when there is none.
    return snapping && snapping->IsSnapping() ? std::optional(snapping->SnapToPoint()) : std::nullopt;
}

/// The group's assets, without the one that the pointer holds.
std::vector<Ref<X_Asset>> CarriedAlong() {
    std::vector<Ref<X_Asset>> others = SelectAndDrag::AdditionallySelected();
    // The list is a copy, so the selection stays whole. Without the held asset in it, that one is
    // not moved twice.
    std::erase_if(others, [](const Ref<X_Asset>& asset) { return !asset || asset == SelectAndDrag::DraggedAsset(); });
    return others;
}

// Needs a dragged asset. One delta goes to the whole group, so its members keep their distances.
void MoveDraggedAssets(Vector3 delta, bool immediate) {
    SelectAndDrag::DraggedAsset()->X_SelectAndDrag->DragMoveBy(delta, immediate);
    for (X_Asset* other : CarriedAlong()) {
        other->X_SelectAndDrag->DragMoveBy(delta, immediate);
    }
}

}  // namespace

bool SelectAndDrag::IsDragActive() {
    // A drag that a subsystem has taken over leaves draggedAsset null, so the subsystems are asked
    // too.
    return draggedAsset || FirstSubsystem(&SelectAndDragSubsystem::IsDragActive);
}

// Sets the height marker along with the asset, so null also hides the marker.
void SelectAndDrag::SetDraggedAsset(X_Asset* asset) {
    draggedAsset = asset;
    HeightLine::SetAsset(asset);
}

void SelectAndDrag::StartDragging(X_Asset* asset, bool startedFromInventory) {
    if (!asset || draggedAsset == asset) {
        return;
    }
    // A drag still under way is finished first, so that its move is recorded before
    // NoteStartOfDrag overwrites the poses.
    StopDragging();
    LastDragHandledSubsystem = FirstSubsystem([asset](auto& one) { return one.HandleDragStarting(*asset); });
    if (LastDragHandledSubsystem) {
        SelectAsset(asset, true);
        return;
    }
    // Grabbing an asset outside the group dissolves the group. This must come before the poses are
    // noted, or the group would be recorded and carried along.
    if (MultiSelectManager& group = MultiSelectManager::Instance(); group.IsMultiSelect && !group.IsSelected(asset)) {
        group.SetIsMultiSelect(false);
    }
    NoteStartOfDrag(*asset, startedFromInventory);
    Gui::StartDragging();
    OnStartDrag(asset);
    LastDraggedAsset = asset;
    Controls::Grid->StartDrag();
    // Even an asset that cannot be dragged has been noted by now, so StopDragging still winds the
    // drag down; DragPositioning leaves it where it is.
    if (!asset->X_SelectAndDrag->IsDraggable) {
        return;
    }
    asset->X_SelectAndDrag->StartDragging();
    asset->X_SelectAndDrag->StartSnapping();
    for (X_Asset* other : CarriedAlong()) {
        other->X_SelectAndDrag->StartDragging();
    }
    if (AdditionallySelected().empty()) {
        SelectAsset(asset, !startedFromInventory);
    }
    OnDragAsset();
}

void SelectAndDrag::NoteStartOfDrag(X_Asset& asset, bool startedFromInventory) {
    SetDraggedAsset(&asset);
    cachedStartedFromInventory = startedFromInventory;
    // Starting from the asset's own position means that a cast which hits nothing leaves it a
    // valid place.
    InitialDraggedAssetPosition = touchpointOnGround = asset.transform->Position();
    touchpointNormal = Vector3::Up;
    previousPointerPosition = Input::MousePosition();
    // From the inventory no point was grabbed, so the pivot stands in for it and the grab offset
    // becomes zero. Otherwise TouchpointOnAsset is used as it was set before.
    if (startedFromInventory) {
        TouchpointOnAsset = InitialDraggedAssetPosition;
        IntialScreenDragOffset = {};
    } else {
        IntialScreenDragOffset = Cameras::ActiveCamera->WorldToScreen(InitialDraggedAssetPosition) -
                                 Vector3{previousPointerPosition.x, previousPointerPosition.y};
    }
    Controls::Grid->GridPosition(InitialDraggedAssetPosition);

    // Taken before anything moves, for the whole group if there is one. The poses serve both the
    // return from the bin and the undo step.
    posesBeforeDrag.clear();
    for (X_Asset* moved : AdditionallySelected().empty() ? std::vector{Ref(&asset)} : AdditionallySelected()) {
        if (moved) {
            posesBeforeDrag.push_back(AssetPose::Of(*moved));
        }
    }
}

void SelectAndDrag::StopDragging() {
    const Ref<X_Asset> asset = draggedAsset;
    if (!asset) {
        return;
    }
    // Both are read before the drag is wound down, and the bin takes precedence over the holder.
    const bool isOverBin = RemoveButton::IsLockSave;
    const bool isOverHolder = !isOverBin && asset->Equipping && asset->Equipping->IsOverPotentialEquipment;
    // It lands where the pointer let go, however far behind it was gliding.
    if (targetPoint && !SnapPointOf(*asset) && !IsGizmoManipulating()) {
        MoveDraggedAssets(*targetPoint - asset->transform->Position(), true);
        KeepAboveLiftedHeight();
    }
    Controls::Grid->StopDrag();
    OnStopDrag(asset);
    // This must run before draggedAsset is cleared, since CarriedAlong leaves out the held asset
    // by comparing with it.
    for (X_Asset* other : CarriedAlong()) {
        other->X_SelectAndDrag->StopDragging();
    }
    TouchpointOnAsset = {};
    Gui::StopDragging();
    asset->X_SelectAndDrag->StopDragging();
    SetDraggedAsset(nullptr);
    targetPoint.reset();

    if (isOverBin) {
        // They are deleted from where they stood, and so come back there.
        std::ranges::for_each(posesBeforeDrag, &AssetPose::Restore);
    } else if (!isOverHolder) {
        // An asset over a holder gets neither a saved draft nor a move step here.
        RecordMove();
    }
    if (Gui::ContextMenuAsset) {
        Gui::ContextMenuAsset->UpdateMenu();
    }
    if (MultiSelectManager& group = MultiSelectManager::Instance(); group.IsMultiSelect) {
        group.FinishedSelecting();
    }
}

void SelectAndDrag::RecordMove() {
    SaveDraft();
    // An asset from the inventory has no earlier place to return to, and a drag that ends where it
    // began needs no undo step.
    if (cachedStartedFromInventory || std::ranges::all_of(posesBeforeDrag, &AssetPose::IsCurrent)) {
        return;
    }
    // The poses are captured by copy because the next drag clears the list. The name comes from
    // LastDraggedAsset, as draggedAsset is already null.
    AddAssetUndo(UndoDescriptionConstants::Moved, LastDraggedAsset->Name, [poses = posesBeforeDrag] {
        std::vector<Ref<X_Asset>> assets;
        std::ranges::transform(poses, std::back_inserter(assets), &AssetPose::Restore);
        SelectRestoredAssets(assets);
    });
}

void SelectAndDrag::DragPositioning() {
    if (!draggedAsset || !draggedAsset->X_SelectAndDrag->IsDraggable || IsGizmoManipulating()) {
        return;
    }
    // On mobile a snapped asset jumps to its place and positioning ends here. In the studio the
    // target goes on following the pointer, and the glide pulls it towards the snap point.
    if (const auto snapPoint = SnapPointOf(*draggedAsset); snapPoint && !TavrikProduct::IsStudio()) {
        MoveDraggedAssets(*snapPoint - draggedAsset->transform->Position(), true);
        draggedAsset->X_SelectAndDrag->DragTowardsSnappingPoint(*snapPoint);
        return;
    }
    const Vector2 pointer = Input::MousePosition();
    // Stores the new position and compares the old one. With the pointer at rest the last target
    // stays, so the glide towards it can continue.
    if (std::exchange(previousPointerPosition, pointer) == pointer) {
        return;
    }

    const PlacementSettings& settings = UiManager::Instance()->Placement();
    X_Asset_SelectAndDrag& dragPart = *draggedAsset->X_SelectAndDrag;
    if (!settings.ImprovedPlacement) {
        const Ray ray = Cameras::ActiveCamera->ScreenRay(pointer);
        // The pointer moves the grabbed point on a level plane. An asset at x 5 that was grabbed
        // at 6, with the pointer now at 9, goes to 5 - 6 + 9 = 8 before the grid applies.
        const Vector3 grabbed = ray.PointAt(DistanceAlongRay(ray, TouchpointOnAsset));
        targetPoint = Controls::Grid->GridPosition(InitialDraggedAssetPosition - TouchpointOnAsset + grabbed)
                          .WithY(dragPart.FindHoverDragHeight());
        return;
    }
    // Must come first: it sets the touchpoint and normal that ClearOfSurface reads.
    GetTouchDragPosition(pointer);
    targetPoint = settings.NewPositionSolver ? dragPart.PositionSolver(ClearOfSurface())
                                             : Controls::Grid->GridPosition(touchpointOnGround.WithY(
                                                   std::max(touchpointOnGround.y, dragPart.FindHoverDragHeight())));
}

void SelectAndDrag::GetTouchDragPosition(Vector2 pointer) {
    const PlacementSettings& settings = UiManager::Instance()->Placement();
    const X_Asset_SelectAndDrag& dragPart = *draggedAsset->X_SelectAndDrag;
    const Camera& camera = *Cameras::ActiveCamera;
    const Ray ray = camera.ScreenRay(pointer);

    // Leads from the grabbed point to the pivot.
    Vector3 grabOffset = InitialDraggedAssetPosition - TouchpointOnAsset;
    if (const MultiSelectManager& group = MultiSelectManager::Instance(); group.IsMultiSelect) {
        // For a group the height leads to its bottom instead. With the pivot at 3, the grabbed
        // point at 4 and the bottom at 1, it is -1 + (1 - 3) = -3.
        grabOffset.y += group.GetSelectedBounds().Min().y - draggedAsset->transform->Position().y;
    }

    if (!settings.DragRelativeToPivot) {
        if (const auto hit = CastForSurface(ray)) {
            // An offset of -3 over level ground at 0 puts this plane at 3. The ray meets it at the
            // grabbed height, and adding the offset leads back to 0, so the grabbed point stays
            // under the pointer.
            const Vector3 grabbedLevel = hit->point - hit->normal * grabOffset.y;
            touchpointOnGround = ray.PointAt(DistanceAlongRay(ray, grabbedLevel, hit->normal)) + grabOffset;
            touchpointNormal = Vector3::Up;
        }
        return;
    }

    // Beyond the horizon of the grabbed point's level, it keeps its distance from the camera.
    const float toLevel = DistanceAlongRay(ray, TouchpointOnAsset);
    const float distance = toLevel > 0 ? toLevel : Distance(ray.origin, TouchpointOnAsset);
    // Where the middle of the asset appears on the screen at pivot height. Casting through it, and
    // not through the pointer, finds the surface beneath the asset itself; the centre is
    // subtracted again to get back to the pivot.
    const Vector3 foot = camera.WorldToScreen(ray.PointAt(distance) + grabOffset + dragPart.LocalXZCenter());
    const Ray footRay = camera.ScreenRay(foot.XY());
    const auto hit = CastForSurface(footRay);
    if (!hit) {
        return;
    }
    touchpointOnGround = hit->point - dragPart.LocalXZCenter();
    touchpointNormal = hit->normal;
    // A MinY of 0 counts as not lifted. With 3 above ground at 0, the foot ray is followed only to
    // level 3, so the asset keeps its height and still lines up with the pointer.
    if (settings.LiftedMinimumHeight && dragPart.MinY != 0 && dragPart.MinY > hit->point.y) {
        const float toLiftedLevel =
            Plane::Through(Vector3::Up * dragPart.MinY, Vector3::Up).Raycast(footRay).value_or(distance);
        touchpointOnGround = footRay.PointAt(toLiftedLevel) - dragPart.LocalXZCenter();
        touchpointNormal = Vector3::Up;
    }
}

Vector3 SelectAndDrag::ClearOfSurface() {
    const X_Asset_SelectAndDrag& dragPart = *draggedAsset->X_SelectAndDrag;
    const Ray outwards{touchpointOnGround, touchpointNormal.Normalized()};
    Vector3 place = touchpointOnGround;
    if (place.y > 0) {
        const Bounds body{place + dragPart.LocalCenter(), dragPart.Bounds().extents};
        // Subtracting a negative entry distance pushes outwards: -1 on level ground raises the
        // place by 1. Without a hit it stays.
        place -= touchpointNormal * body.Raycast(outwards).value_or(0);
    }

    if (const MultiSelectManager& group = MultiSelectManager::Instance(); group.IsMultiSelect) {
        const Bounds all = group.GetSelectedBounds();
        const float aboveBottom = draggedAsset->transform->Position().y - all.Min().y;
        if (const auto entry = Bounds{place, all.extents}.Raycast(outwards); entry && aboveBottom > 0) {
            const float bottom = place.y - touchpointNormal.y * *entry - all.extents.y;
            // The bottom of the group may not sink below the ground, and the pivot keeps its
            // height above it: with a bottom of -0.5, ground at 0 and the pivot 2 above the
            // bottom, y becomes 2.
            place.y = std::max(GroundHeight::GetHeightAtWorldPosExact(place.XZ()), bottom) + aboveBottom;
        }
    }
    return place;
}

void SelectAndDrag::DragDraggedAssetTowardsDestination() {
    if (!draggedAsset || !targetPoint || IsGizmoManipulating()) {
        return;
    }
    if (const auto snapPoint = SnapPointOf(*draggedAsset)) {
        const float step = Clock::DeltaTime() * UiManager::Instance()->Placement().snapSpeed;
        // The target itself is moved, by at most one step a frame: a snapSpeed of 10 and a frame
        // of 0.02 s give 0.2 units.
        targetPoint = MoveTowards(*targetPoint, *snapPoint, step);
    }
    if (const Vector3 delta = *targetPoint - draggedAsset->transform->Position(); delta != Vector3::Zero) {
        MoveDraggedAssets(delta, false);
    }
}

void SelectAndDrag::KeepAboveLiftedHeight() {
    if (!draggedAsset || !UiManager::Instance()->Placement().LiftedMinimumHeight) {
        return;
    }
    // The actual position counts here, so StopDragging calls this after it has moved the assets at
    // once.
    const Vector3 position = draggedAsset->transform->Position();
    // Raises only the held asset, and does not lower one that is already above the limit.
    if (const float lowest = draggedAsset->X_SelectAndDrag->MinY; position.y < lowest) {
        draggedAsset->transform->SetPosition(position.WithY(lowest));
    }
}

}  // namespace tavrik
