/*
 * Carries an asset through being dragged in the editor, from pick-up to a valid resting place.
 * StartDragging measures the bounds, turns gravity off and puts the asset on the drag layer;
 * StopDragging undoes this and corrects the position, unless several assets are selected. The
 * correction depends on the edition and the placement settings: either a lift to terrain height,
 * or a solver that pushes the asset out of its neighbours. The solver relies on the bounds from
 * the last measurement. Selection itself is kept in TavrikSelection, which this code clears when
 * the asset is locked or removed.
 */
#include "assets/parts/x_asset_select_and_drag.h"

#include <algorithm>
#include <ranges>

#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_transform.h"
#include "controls/cameras/tavrik_camera.h"
#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_game_world.h"
#include "core/facades/tavrik_layers.h"
#include "core/facades/tavrik_selection.h"
#include "engine/io/text.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {
TAVRIK_REGISTER(X_Asset_SelectAndDrag);

void X_Asset_SelectAndDrag::Describe(Fields<X_Asset_SelectAndDrag>& fields) {
    fields.Add("IsDraggable", &X_Asset_SelectAndDrag::IsDraggable);
    fields.Add("IsSelectable", &X_Asset_SelectAndDrag::IsSelectable);
    fields.Add("IsRemovable", &X_Asset_SelectAndDrag::IsRemovable);
    fields.Add("SnappingType", &X_Asset_SelectAndDrag::SnappingType);
    fields.Add("MinWorldHeight", &X_Asset_SelectAndDrag::MinWorldHeight);
    fields.Add("customDragHeight", &X_Asset_SelectAndDrag::customDragHeight);
}

void X_Asset_SelectAndDrag::StartSnapping() {
    if (SnappingType != SnappingTypes::None) {
        Snapping = TavrikSelection::StartSnapping(*sceneObject);
    }
}

bool X_Asset_SelectAndDrag::IsSnapping() const {
    return Snapping && TavrikSelection::IsSnapping(*Snapping);
}

void X_Asset_SelectAndDrag::CalculateBounds() {
    const std::vector<Ref<Collider>> colliders = GetComponents<Collider>();
    if (colliders.empty()) {
        // Without colliders the earlier bounds stay in force.
        return;
    }
    // Starts from a real collider, because growing from default bounds would take in the world's
    // origin.
    internalBounds = colliders.front()->WorldBounds();
    for (const Collider* collider : colliders) {
        internalBounds.Encapsulate(collider->WorldBounds());
    }
    // Stored relative to the asset, so that Bounds can follow it without measuring again: a centre
    // at height 3 on an asset at height 2 is kept as 1. Turning or scaling the asset makes the
    // result stale until the next measurement.
    internalBounds.center -= transform->Position();
}

Bounds X_Asset_SelectAndDrag::Bounds() const {
    return {internalBounds.center + transform->Position(), internalBounds.extents};
}

void X_Asset_SelectAndDrag::StartDragging() {
    // Measured first, so that the bounds are up to date for the whole drag and for the solver at
    // its end.
    CalculateBounds();
    Asset->Rigid->Rigidbody->SetUsesGravity(false);
    Asset->SetLayer(TavrikLayers::AssetDragLayer(), true);
    IsDragging = true;
    intialDragPosition = transform->Position();
    Asset->OnStartDragging();
    // The rigidbody part's own drag handler frees the body, so it has to be held again after that
    // call.
    Asset->Rigid->SetKinematic(true);
}

void X_Asset_SelectAndDrag::StopDragging() {
    // Takes the asset off the drag layer and gives the head collider the layer that matches.
    Asset->Rigid->ForceUseHitbox(Asset->Rigid->HasHitbox);
    IsDragging = false;
    Asset->OnStopDragging();
    if (Snapping) {
        TavrikSelection::StopSnapping(*Snapping);
    }
    // A group is left exactly where it was dropped, since correcting each asset alone would change
    // their arrangement.
    if (TavrikSelection::IsMultiSelect()) {
        Asset->Transform->CalculateRelativeYPosToGround();
    } else {
        TavrikProduct::IsStudio() ? DropOnDesktop() : DropOnMobile();
    }
    // Recorded after the drop has corrected the position, so that it holds the final place.
    Asset->Transform->InitialPosition = transform->Position();
    Asset->Rigid->Rigidbody->SetUsesGravity(true);
    Asset->Rigid->SetKinematic(true);
}

void X_Asset_SelectAndDrag::DropOnDesktop() {
    // An asset that was picked up but not moved is left alone. Otherwise a mere click could shift
    // it to the grid or away from a neighbour.
    if (!IsSnapping() && !FreeMove && transform->Position() != intialDragPosition) {
        UiManager::Instance()->Placement().NewPositionSolver
            ? transform->SetPosition(PositionSolver(transform->Position()))
            : RaiseToHoverHeight();
    }
    if (MinY < transform->Position().y) {
        MinY = 0;
    }
    // Comes last, because the height above ground depends on the corrected position.
    Asset->Transform->CalculateRelativeYPosToGround();
}

void X_Asset_SelectAndDrag::DropOnMobile() {
    if (!IsSnapping()) {
        RaiseToHoverHeight();
    }
    Asset->Transform->CalculateRelativeYPosToGround();
}

void X_Asset_SelectAndDrag::RaiseToHoverHeight() {
    const Vector3 position = transform->Position();
    // Only ever lifts: with a terrain height of 3, an asset at 1 goes to 3 and one at 5 stays.
    transform->SetPosition(position.WithY(std::max(position.y, TavrikGameWorld::GetHeightOnTerrain(Asset))));
}

void X_Asset_SelectAndDrag::DragMoveBy(Vector3 delta, bool immediate) {
    // The share of the way covered in one fixed step. A speed of 10 at a step of 0.02 gives 0.2,
    // and the cap at 1 keeps a high speed from overshooting.
    const float shareOfStep = std::min(1.f, UiManager::Instance()->Placement().dragSpeed * Clock::FixedStep());
    transform->Move(delta * (immediate ? 1 : ShareThisFrame(shareOfStep, Clock::FixedStep())));
}

void X_Asset_SelectAndDrag::DragTowardsSnappingPoint(Vector3 point) {
    transform->SetPosition(point);
}

float X_Asset_SelectAndDrag::FindFlatBelowHeight() {
    return X_Assets::FindFlatBelowHeight(transform->Position());
}

float X_Asset_SelectAndDrag::FindHoverDragHeight() {
    constexpr double KeptSeconds = 0.1;
    constexpr float SmallestChange = 0.02f;
    // The terrain is asked at most about ten times a second, as this may be called each frame of a
    // drag.
    if (!hoverDragHeight || Clock::Now() - lastDragHeightCalcTime > KeptSeconds) {
        const float height = TavrikGameWorld::GetHeightOnTerrain(Asset) + customDragHeight;
        // Small changes are ignored so that the asset does not jitter: with 2.00 kept, 2.01
        // changes nothing and 2.03 replaces it. The time is renewed in both cases.
        if (!hoverDragHeight || std::abs(height - *hoverDragHeight) >= SmallestChange) {
            hoverDragHeight = height;
        }
        lastDragHeightCalcTime = Clock::Now();
    }
    return *hoverDragHeight;
}

Vector3 X_Asset_SelectAndDrag::PositionSolver(Vector3 desiredPosition) {
    const auto box =
        Physics::Volume::Box(desiredPosition + LocalCenter(), internalBounds.extents, transform->Rotation());
    // Neighbours are gathered once, around the wished position. Those that only come within reach
    // through a later push are not looked for.
    const auto neighbours = Physics::Overlap(
        box, {TavrikLayers::AssetLayerMask() | TavrikLayers::HeadShotLayerMask(), Physics::Triggers::Ignore});
    for (const Collider* other : neighbours | std::views::reverse) {
        // The asset's own colliders overlap the box too, and must not push it away from itself.
        if (other->transform->IsChildOf(transform)) {
            continue;
        }
        if (const auto way = Physics::Penetration(*Asset->Collider, desiredPosition, transform->Rotation(), *other,
                                                  other->transform->Position(), other->transform->Rotation())) {
            // Pushes add up: the next neighbour is tested against the position already moved by
            // this one, so their order can affect the result.
            desiredPosition += way->direction * way->distance;
        }
    }
    // A push may point downwards, so the ground is checked after all of them. The grid comes last
    // and has the final word.
    desiredPosition.y = std::max(desiredPosition.y, TavrikGameWorld::GetHeightAtWorldPosExact(desiredPosition.XZ()));
    return TavrikSelection::GridPosition(desiredPosition);
}

void X_Asset_SelectAndDrag::SetActiveAfterOutOfInventory() {
    // Placed on the terrain while still inactive, so that it does not appear at its old height
    // first.
    transform->SetPosition(transform->Position().WithY(TavrikGameWorld::GetHeightOnTerrain(Asset)));
    Asset->IsSaved = true;
    sceneObject->SetActive(true);
}

void X_Asset_SelectAndDrag::Lock() {
    // Clears whatever is selected, even if that is another asset.
    TavrikSelection::SelectAsset(nullptr);
    IsSelectable = false;
}

void X_Asset_SelectAndDrag::OnRemove() {
    // Removing an asset that is not selected leaves the user's selection alone.
    if (Asset == TavrikSelection::SelectedAsset()) {
        TavrikSelection::SelectAsset(nullptr);
    }
}

void X_Asset_SelectAndDrag::TestStore() const {
    Logging::Log(Join(InspectFields(*this), ", "), LogLevel::Debug);
}

}  // namespace tavrik
