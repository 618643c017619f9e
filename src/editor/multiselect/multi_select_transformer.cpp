/*
 * Applies gizmo input to a selected group by recording every asset's pose when the input starts
 * and working out each later step from those poses, never from the previous step. The manager's
 * start event fills the list, the move, turn and scale calls read it, and the end event or a
 * cancel empties it. Drags and angles are therefore totals since the start, and repeating a call
 * with the same value does not add up. On release, the recorded poses also become the undo step.
 * Duplicating stands apart from this and works on the current selection.
 */
#include "editor/multiselect/multi_select_transformer.h"

#include <algorithm>
#include <cmath>

#include "assets/model/x_assets.h"
#include "assets/model/x_composites.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "assets/parts/x_asset_transform.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/editor_camera.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/multiselect/multi_select_math_utility.h"
#include "editor/selection/select_and_drag.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "savegames/records/save_game_asset.h"
#include "savegames/save_game_controller.h"
#include "savegames/undo/undo_command.h"
#include "ui/editor/buttons/remove_button.h"
#include "ui/editor/editor_buttons.h"
#include "ui/game/gui.h"
#include "world/ground/ground_height.h"

namespace tavrik {

namespace {

using InteractionType = MultiSelectTransformer::InteractionType;

const char* DescriptionOf(InteractionType interaction) {
    return interaction == InteractionType::Scale    ? UndoDescriptionConstants::MultiScaled
           : interaction == InteractionType::Rotate ? UndoDescriptionConstants::MultiRotated
                                                    : UndoDescriptionConstants::MultiMoved;
}

float AssetMinHeight(const X_Asset& asset) {
    return GroundHeight::GetHeightAtWorldPosExact(asset.transform->Position().XZ());
}

// Writes the live position and the transform part's InitialPosition together, so that the two
// agree after every step of an input.
void PlaceGroupMember(X_Asset& asset, Vector3 position) {
    asset.transform->SetPosition(position);
    asset.Transform->InitialPosition = position;
}

/// The x axis alone decides.
float ClampedScaleFactor(const X_Asset& asset, Vector3 startScale, float factor) {
    // The limits are scales, so dividing by the start scale makes them factors: from a start of 2,
    // limits of 0.5 and 4 allow 0.25 to 2, and a wanted 3 becomes 2.
    const auto [largest, smallest] = asset.Transform->GetScaleLimits();
    return Clamp(factor, smallest.x / startScale.x, largest.x / startScale.x);
}

/// Along one axis: the common change so far, cut down to what one more asset allows.
float GetScaleDifferenceValue(float common, float oldScale, float newScale, float difference) {
    // A zero stays zero for all later assets: once one cannot follow along this axis, none does.
    if (common == 0 || Approximately(oldScale, newScale)) {
        return 0;
    }
    // Whichever change is nearer to zero wins: 0.5 against 0.2 gives 0.2 when growing, and -0.5
    // against -0.2 gives -0.2 when shrinking.
    return oldScale < newScale ? std::min(difference, common) : std::max(difference, common);
}

/// Puts the copy that high above its source, and a composite's parts likewise. Appends the ids of them all.
void StackCopy(X_Asset& copy, const X_Asset& source, float height, std::vector<int>& ids) {
    AssetPose pose = AssetPose::Of(source);
    // The pose is the source's, but with the copy's id, so that restoring it acts on the copy.
    pose.id = ids.emplace_back(copy.id);
    pose.position.y += height;
    pose.Restore();
    if (copy.Composites && copy.Composites->IsParentWithComposites()) {
        copy.Composites->DetachChildren({});
        for (std::size_t index = 0; index < copy.Composites->Composites.size(); ++index) {
            // Parts are paired by index, which relies on the copy listing its parts in the same
            // order and number as the source.
            StackCopy(*copy.Composites->Composites[index]->Asset, *source.Composites->Composites[index]->Asset, height,
                      ids);
        }
    }
}

}  // namespace

// The manager's events must already be constructed here; it declares them ahead of the pointer
// that owns this object.
MultiSelectTransformer::MultiSelectTransformer(MultiSelectManager& manager) : manager(manager) {
    manager.OnGizmosInputStartCallback.Add(this, &MultiSelectTransformer::OnGizmosInputStart);
    manager.OnGizmosInputEndCallback.Add(this, &MultiSelectTransformer::OnGizmosInputEnd);
}

void MultiSelectTransformer::OnGizmosInputStart(Vector2 pointer) {
    startPos = pointer;
    // Empty when the pointer starts at or above the horizon, and then Move does nothing for the
    // whole input.
    startGroundPos = MultiSelectMathUtility::GetGroundIntersection(pointer);
    starts.clear();
    Vector3 sum;
    for (X_Asset* asset : manager.SelectedInScene()) {
        sum += starts.emplace_back(asset, AssetPose::Of(*asset)).pose.position;
    }
    // The mean of the start positions: (0, 0, 0) and (4, 0, 2) give (2, 0, 1). It stays fixed for
    // the input, even if an asset goes away meanwhile.
    startMiddlePoint = starts.empty() ? sum : sum / static_cast<float>(starts.size());
}

const std::vector<MultiSelectTransformer::TransformData>& MultiSelectTransformer::Starts() {
    // Assets can be removed during an input, so dead references are dropped before each use.
    // Callers loop over the member itself, so nothing inside such a loop may call this again.
    std::erase_if(starts, [](const TransformData& start) { return !start.asset; });
    return starts;
}

void MultiSelectTransformer::OnGizmosInputEnd() {
    if (RemoveButton::IsHovering) {
        // The bin deletes them from where they stood, and so they come back there.
        CancelInput();
        return;
    }
    const std::vector<AssetPose> poses = ReleaseAssets();
    // A tap that changed nothing leaves no undo step. Nor does the end of an input that was
    // cancelled, since its list is already empty.
    if (!std::ranges::all_of(poses, &AssetPose::IsCurrent)) {
        // The poses are captured by value because the command outlives this call and the start
        // list has been cleared.
        SaveGameController::AddUndoCommand(std::make_shared<GenericUndoCommand>(
            [poses] { std::ranges::for_each(poses, &AssetPose::Restore); }, DescriptionOf(currentInteraction)));
    }
}

void MultiSelectTransformer::CancelInput() {
    // Dragging is stopped inside ReleaseAssets, before the poses are put back.
    std::ranges::for_each(ReleaseAssets(), &AssetPose::Restore);
}

std::vector<AssetPose> MultiSelectTransformer::ReleaseAssets() {
    // The flag is cleared even when there is no editor GUI to tell.
    if (std::exchange(isCarrying, false) && Gui::GuiEditor) {
        Gui::StopDragging();
    }
    lockPosition = false;
    std::vector<AssetPose> poses;
    for (const auto& [asset, pose] : Starts()) {
        // Lifting, turning and scaling never call StartDragging here, so a changed pose also
        // counts as something to finish. Untouched assets are left alone.
        if (asset->X_SelectAndDrag->IsDragging || !pose.IsCurrent()) {
            asset->X_SelectAndDrag->StopDragging();
        }
        poses.push_back(pose);
    }
    starts.clear();
    return poses;
}

void MultiSelectTransformer::Move(Vector2 drag) {
    // The exchange lets this run once per input. The lock holds after the second finger is lifted,
    // until the assets are released.
    if (Input::TouchCount() > 1 && !std::exchange(lockPosition, true)) {
        Gui::StopDragging();
    }
    const auto ground = MultiSelectMathUtility::GetGroundIntersection(startPos + drag);
    // Without a ground point the assets keep the places of the last step that had one.
    if (lockPosition || !ground || !startGroundPos || EditorButtons::Instance()->CurrentGizmo().IsManipulating()) {
        return;
    }
    currentInteraction = InteractionType::Move;
    // Dragging begins with the first step that really moves something, not with the touch itself.
    if (!std::exchange(isCarrying, true)) {
        SelectAndDrag::LastDragHandledSubsystem = nullptr;
        Gui::StartDragging();
    }
    for (const auto& [asset, pose] : Starts()) {
        if (X_Asset_SelectAndDrag& part = *asset->X_SelectAndDrag; part.IsDraggable) {
            if (!part.IsDragging) {
                part.StartDragging();
            }
            // Only the horizontal change is used, so each asset keeps its height: ground grabbed
            // at (2, 0, 3) and now at (5, 0, 4) shifts every draggable asset by (3, 0, 1).
            PlaceGroupMember(*asset, pose.position + (*ground - *startGroundPos).WithY(0));
        }
    }
}

void MultiSelectTransformer::Lift(float y) {
    MoveFromStartPosition(Vector3::Up * (y * MultiSelectConfig::LiftInputRatio));
}

void MultiSelectTransformer::MoveFromStartPosition(Vector3 offset) {
    currentInteraction = InteractionType::Move;
    const bool stopsTogether = manager.RelativeMode() == MultiSelectRelativeMode::Group;
    // Only a downward move can meet the ground. An asset at height 2 over ground at 0.5 cuts an
    // offset of -3 to -1.5 for the whole group.
    if (stopsTogether && offset.y < 0) {
        for (const auto& [asset, pose] : Starts()) {
            // One that is already below the ground holds the others, but does not push them up.
            offset.y = std::max(offset.y, std::min(0.f, AssetMinHeight(*asset) - pose.position.y));
        }
    }
    for (const auto& [asset, pose] : Starts()) {
        Vector3 position = pose.position + offset;
        // It still follows the others sideways.
        if (!asset->Transform->IsLiftable) {
            position.y = pose.position.y;
        } else if (!stopsTogether) {
            // The ground is read at the new place, after the sideways shift. Here an asset that
            // began below the ground is raised to it.
            position.y = std::max(position.y, GroundHeight::GetHeightAtWorldPosExact(position.XZ()));
        }
        PlaceGroupMember(*asset, position);
    }
}

void MultiSelectTransformer::RotateX(float angle) {
    RotateAloneAxis(angle, Cameras::EditorCamera->Camera->transform->Right());
}

void MultiSelectTransformer::RotateAloneAxis(float angle, Vector3 axis) {
    currentInteraction = InteractionType::Rotate;
    for (const TransformData& start : Starts()) {
        // One that may not be turned keeps its place too, rather than circling the middle.
        if (start.asset->Transform->IsRotatable) {
            Rotate(start, Quaternion::AngleAxis(angle, axis), startMiddlePoint);
        }
    }
}

void MultiSelectTransformer::RotateFromStartRotation(Vector3 axis, Vector3 middlePoint, float angle) {
    currentInteraction = InteractionType::Rotate;
    for (const TransformData& start : Starts()) {
        Rotate(start, Quaternion::AngleAxis(angle, axis), middlePoint);
    }
}

void MultiSelectTransformer::Rotate(const TransformData& start, Quaternion turn, Vector3 middlePoint) {
    // The turn multiplies from the left, so it is about a world axis and not the asset's own.
    start.asset->Transform->SetInitialRotation(turn * start.pose.rotation);
    if (manager.PivotMode() == MultiSelectPivotMode::Group) {
        // The offset from the middle turns with the asset: half a turn about up takes an asset
        // from 2 units on one side to 2 units on the other. With individual pivots the position is
        // left alone.
        PlaceGroupMember(*start.asset, middlePoint + turn * (start.pose.position - middlePoint));
    }
}

void MultiSelectTransformer::Scale(Vector2 drag) {
    currentInteraction = InteractionType::Scale;
    // The axis dragged further decides, sign included, and x wins a tie: a drag of (10, -50) gives
    // -50 * 0.006 + 1 = 0.7.
    const float wanted =
        (std::abs(drag.x) < std::abs(drag.y) ? drag.y : drag.x) * MultiSelectConfig::ScaleInputRatio + 1;
    float common = wanted;
    // Each asset narrows the factor left by the one before. While all of them start within their
    // limits, every range contains 1, so a later clamp cannot push the factor out of an earlier
    // range.
    for (const auto& [asset, pose] : Starts()) {
        common = ClampedScaleFactor(*asset, pose.scale, common);
    }
    const bool stopsTogether = manager.RelativeMode() == MultiSelectRelativeMode::Group;
    for (const auto& [asset, pose] : Starts()) {
        if (asset->Transform->IsScaleable) {
            asset->Transform->ScaleDirectly(pose.scale *
                                            (stopsTogether ? common : ClampedScaleFactor(*asset, pose.scale, wanted)));
        }
        // The spacing follows the common factor in both relative modes, and assets that cannot be
        // scaled are moved as well.
        if (manager.PivotMode() == MultiSelectPivotMode::Group) {
            PlaceGroupMember(*asset, startMiddlePoint + (pose.position - startMiddlePoint) * common);
        }
    }
}

void MultiSelectTransformer::ScaleNonUniformly(Vector3 middlePoint, Vector3 scaleDelta, Vector3 axis,
                                               bool snappingEnabled) {
    currentInteraction = InteractionType::Scale;
    // Taken from the start poses, before any asset is scaled.
    const Vector3 common = GetScaleDifferenceMax(scaleDelta, axis, snappingEnabled);
    for (const auto& [asset, pose] : Starts()) {
        X_Asset_Transform& part = *asset->Transform;
        if (part.IsScaleable && manager.RelativeMode() == MultiSelectRelativeMode::Group) {
            part.ScaleDirectly(part.GetClampedScale(pose.scale + common));
        } else if (part.IsScaleable) {
            part.ClampAndScale(pose.scale + scaleDelta, axis, snappingEnabled);
        }
        if (manager.PivotMode() == MultiSelectPivotMode::Group) {
            Vector3 spread = pose.position - middlePoint;
            for (const int along : {0, 1, 2}) {
                // Uses the scale the asset really reached, so it must come after the scaling
                // above: from 2 to 3 along x, an offset of 4 becomes 6. No start scale may be zero
                // on any axis.
                spread[along] *= part.CreatedScale[along] / pose.scale[along];
            }
            PlaceGroupMember(*asset, middlePoint + spread);
        }
    }
}

Vector3 MultiSelectTransformer::GetScaleDifferenceMax(Vector3 scaleDelta, Vector3 axis, bool snappingEnabled) {
    std::optional<Vector3> common;
    for (const auto& [asset, pose] : Starts()) {
        const Vector3 target = pose.scale + scaleDelta;
        const Vector3 snapped = asset->Transform->GetSnappedAndClampedScale(axis, target, snappingEnabled) - pose.scale;
        const Vector3 plain = asset->Transform->GetClampedScale(target);
        // The first asset supplies the starting value, and with no assets the result is zero.
        common = common.value_or(snapped);
        for (const int along : {0, 1, 2}) {
            (*common)[along] =
                GetScaleDifferenceValue((*common)[along], pose.scale[along], plain[along], snapped[along]);
        }
    }
    return common.value_or(Vector3::Zero);
}

void MultiSelectTransformer::Duplicate() {
    // Measured before cloning, so that the copies do not count towards the height they are raised
    // by.
    const float height = manager.GetAllSelectedHeight();
    const std::vector<int> sourceIds = manager.CurrentlySelectedIds;
    std::vector<int> cloneIds;
    for (X_Asset* source : manager.SelectedInScene()) {
        // StackCopy already handles the parts of a composite, so a part selected along with its
        // whole would otherwise be copied twice.
        const bool comesWithItsWhole =
            !source->IsNotCompositeAssets() && manager.IsSelected(source->Composites->CompositeParent->Asset);
        if (comesWithItsWhole || SelectAndDrag::IsSpecialCaseDirtPath(source)) {
            continue;
        }
        if (const Ref<X_Asset> clone = source->Clone(false, true, false)) {
            StackCopy(*clone, *source, height, cloneIds);
        }
    }
    // With no copies made, the selection and the undo history stay as they were.
    if (cloneIds.empty()) {
        return;
    }
    manager.SelectGroup(cloneIds);
    // Holds ids and asks for the manager when it runs, so it keeps no reference to an asset or to
    // this object.
    const auto undo = [sourceIds, cloneIds] {
        for (const int id : cloneIds) {
            X_Assets::RemoveAsset(X_Assets::GetAssetById(id), false);
        }
        MultiSelectManager::Instance().SelectGroup(sourceIds);
    };
    SaveGameController::AddUndoCommand(
        std::make_shared<GenericUndoCommand>(undo, UndoDescriptionConstants::MultiCopied));
}

}  // namespace tavrik
