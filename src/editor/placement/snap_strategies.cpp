/*
 * Each frame, ExecuteLateUpdate keeps the current pair of snapping points or searches for another,
 * and derives from it the position at which the asset would join. It moves nothing itself: callers
 * read the pair and SnapToPoint. The base class does the search, while the two strategies decide
 * how far it reaches, when a pair holds and which pairs are acceptable. Note comes last, because
 * it stores the pointer state that the following frames compare with.
 */
#include "editor/placement/snap_strategies.h"

#include <algorithm>

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/editor_camera.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/selection/select_and_drag.h"
#include "engine/input/input.h"
#include "engine/math/scalar.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "ui/framework/ui_manager.h"
#include "world/ground/ground_height.h"

namespace tavrik {

namespace {

constexpr float CameraDistanceToReach = 1.f / 15;

Vector3 GapOf(const SnappingPointPair& pair) {
    return pair.otherPoint.Position() - pair.myPoint.Position();
}

Vector3 EditorEye() {
    return Cameras::EditorCamera->Camera->transform->Position();
}

}  // namespace

// The points are gathered once and in local coordinates, so they follow the asset, but not a later
// change of its colliders.
ISnapStrategy::ISnapStrategy(X_Asset& asset) : Asset(&asset), snappingPoints(X_SnappingPoint::AllOf(asset)) {}

void ISnapStrategy::ExecuteLateUpdate(Vector3 snappingAxis) {
    axis = snappingAxis;
    if (!SelectAndDrag::IsSnappingActive) {
        CurrentSnappingPointPair.reset();
        pointerBefore.reset();
        return;
    }
    const bool holds = CurrentSnappingPointPair && CurrentSnappingPointPair->otherPoint.Asset && Holds();
    if (!holds) {
        CurrentSnappingPointPair = FindNearestPair();
    }
    if (CurrentSnappingPointPair) {
        // Worked out every frame, as either asset may move. With the asset at x 3, its point at 4
        // and the other at 4.5, it is 3.5. Without a pair the old value stays and means nothing.
        SnapToPoint = Asset->transform->Position() + GapOf(*CurrentSnappingPointPair);
    }
    Note(!holds);
}

std::optional<SnappingPointPair> ISnapStrategy::FindNearestPair() const {
    const float reach = SnapDistance();
    std::optional<SnappingPointPair> nearest;
    for (const X_SnappingPoint& mine : snappingPoints) {
        const std::vector<X_SnappingPoint> neighbours = mine.Neighbours(reach);
        for (const X_SnappingPoint& other : neighbours) {
            const SnappingPointPair pair{mine, other};
            const float gap = GapOf(pair).Length();
            // Along an axis it reaches through a box, and else through a ball.
            const bool isNear = axis != Vector3::Zero || gap <= reach;
            // Neighbours searches a box, so with a reach of 1 a corner point may be 1.73 away;
            // without an axis such a pair is dropped here. On equal gaps the first one found
            // stays.
            if (isNear && (!nearest || gap < GapOf(*nearest).Length()) && Accepts(pair, neighbours)) {
                nearest = pair;
            }
        }
    }
    return nearest;
}

bool ISnapStrategy::IsFullySnapped() const {
    // Holds and the search ask before SnapToPoint is renewed, so this compares with the place
    // worked out in an earlier frame.
    return CurrentSnappingPointPair && Asset->transform->Position() == SnapToPoint;
}

bool ISnapStrategy::IsMovingTowards(const SnappingPointPair& pair) const {
    // Until Note has stored a pointer position there is no direction to judge.
    if (!pointerBefore) {
        return false;
    }
    const Vector2 pointer = Input::MousePosition();
    if (IsFullySnapped() && axis == Vector3::Zero) {
        // Half the longer side of the screen per second: at 2000 pixels and a frame of 0.02 s, a
        // movement of up to 20 pixels keeps the hold.
        const float flickSpeed = (Screen::IsPortrait() ? Screen::Size().y : Screen::Size().x) / 2;
        return Distance(*pointerBefore, pointer) <= flickSpeed * Clock::DeltaTime();
    }
    if (Asset->X_SelectAndDrag->IsDragging) {
        const Vector2 other = Cameras::ActiveCamera->WorldToScreen(pair.otherPoint.Asset->transform->Position()).XY();
        return Distance(pointer, other) < Distance(*pointerBefore, other);
    }
    // When lifting, only the vertical direction counts: pointer and gap must have the same sign,
    // and a pointer at rest gives 0 and fails.
    return (pointer.y - pointerBefore->y) * GapOf(pair).y > 0;
}

float MobileSnapStrategy::SnapDistance() const {
    constexpr float Shortest = 0.4f, Longest = 2;
    // An eye at height 15 gives 1; below 6 the reach stays at 0.4, above 30 at 2.
    return Clamp(EditorEye().y * CameraDistanceToReach, Shortest, Longest);
}

bool MobileSnapStrategy::Holds() const {
    return IsFullySnapped() && IsMovingTowards(*CurrentSnappingPointPair);
}

bool MobileSnapStrategy::Accepts(const SnappingPointPair& pair, const std::vector<X_SnappingPoint>&) const {
    return IsMovingTowards(pair);
}

void MobileSnapStrategy::Note(bool) {
    pointerBefore = Input::MousePosition();
}

float TavrikStudioSnapStrategy::SnapDistance() const {
    const float size = Asset->CalculateBounds().extents.Length();
    // The extents' length is half the diagonal of the box: if it is 2, the reach stays between 0.5
    // and 1.
    return Clamp(Distance(Asset->transform->Position(), EditorEye()) * CameraDistanceToReach, size / 4, size / 2);
}

bool TavrikStudioSnapStrategy::Holds() const {
    return (IsFullySnapped() || IsSnappedAlongAxis()) && IsWanted(*CurrentSnappingPointPair);
}

bool TavrikStudioSnapStrategy::Accepts(const SnappingPointPair& pair,
                                       const std::vector<X_SnappingPoint>& neighbours) const {
    const MultiSelectManager& group = MultiSelectManager::Instance();
    const bool movesAlong = group.IsSelected(Asset) && group.IsSelected(pair.otherPoint.Asset);
    // The list contains the other point itself, so only a second one at the same position shows
    // that pieces already meet there.
    const bool isTaken = std::ranges::count(neighbours, pair.otherPoint.Position(), &X_SnappingPoint::Position) > 1;
    return !movesAlong && !isTaken && IsWanted(pair);
}

void TavrikStudioSnapStrategy::Note(bool searched) {
    // Renewed only after a search, so a pair that holds is measured from where the pointer was
    // when it was found.
    if (searched) {
        startSnapWorldMouse = CurrentSnappingPointPair ? std::optional(GetScreenToWorldSnapPoint()) : std::nullopt;
    }
    // Keeps the first position until snapping is switched off, whereas the mobile strategy
    // replaces it every frame.
    pointerBefore = pointerBefore.value_or(Input::MousePosition());
}

bool TavrikStudioSnapStrategy::IsWanted(const SnappingPointPair& pair) const {
    constexpr float RoundingError = 1e-4f;
    if (UiManager::Instance()->Placement().ImprovedPlacement) {
        const float height = Asset->transform->Position().y + GapOf(pair).y;
        const float ground = GroundHeight::GetHeightAtWorldPosExact(pair.otherPoint.Position().XZ());
        // Normals (1, 0, 0) and (-1, 0, 0) give -1 and pass; at a right angle they give 0 and
        // fail. The tolerance lets a piece stand exactly at ground height.
        if (Dot(pair.myPoint.Normal(), pair.otherPoint.Normal()) >= 0 || height < ground - RoundingError) {
            return false;
        }
    }
    if (IsSnappedAlongAxis() && startSnapWorldMouse) {
        // Along an axis the direction is ignored: with a reach of 0.5, the pair lasts until the
        // pointer is 1 unit from its start.
        return Distance(*startSnapWorldMouse, GetScreenToWorldSnapPoint()) < 2 * SnapDistance();
    }
    return IsMovingTowards(pair);
}

bool TavrikStudioSnapStrategy::IsSnappedAlongAxis() const {
    return CurrentSnappingPointPair && axis != Vector3::Zero &&
           Project(Asset->transform->Position(), axis) == Project(SnapToPoint, axis);
}

Vector3 TavrikStudioSnapStrategy::GetScreenToWorldSnapPoint() const {
    const Camera& camera = *Cameras::ActiveCamera;
    const Vector2 pointer = Input::MousePosition();
    return camera.ScreenToWorld({pointer.x, pointer.y, Distance(camera.transform->Position(), SnapToPoint)});
}

}  // namespace tavrik
