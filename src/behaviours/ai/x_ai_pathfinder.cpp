/*
 * Turns a goal into a level walking direction by casting short rays from the body's bounds,
 * without planning a path. GetDirectionTo looks for an abyss first, goes straight if the way is
 * free, and otherwise turns away from what FindObstacle meets or skirts along it.
 * CurrentMoveDirection is both the result of one look and the input of the next, so a detour
 * builds up over several calls. The timers advance by one step's time in a call, so skipped steps
 * delay the next look.
 */
#include "behaviours/ai/x_ai_pathfinder.h"

#include <algorithm>

#include "assets/gameplay/movement/x_jump.h"
#include "assets/gameplay/movement/x_move.h"
#include "assets/gameplay/movement/x_under_water.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "behaviours/ai/ai_helpers.h"
#include "core/facades/tavrik_layers.h"
#include "engine/math/scalar.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

namespace {

constexpr float AbyssMemory = 0.5f;
constexpr float WayBetweenAbyssChecks = 0.75f;
constexpr float AbyssDepthInHalfHeights = 5;
constexpr float ProbeInset = 0.04f;
constexpr int LowProbeCount = 2;

bool IsSwimming(const X_Asset& asset) {
    return asset.UnderWater && asset.UnderWater->IsUnderWater();
}

}  // namespace

TAVRIK_REGISTER(X_AI_Pathfinder);

Vector3 X_AI_Pathfinder::GetDirectionTo(X_Asset* target, bool checkAbyss) {
    return target && target->Anatomy ? GetDirectionTo(BodyCenterOf(*target), target->sceneObject, checkAbyss)
                                     : Vector3::Zero;
}

Vector3 X_AI_Pathfinder::GetDirectionTo(Vector3 target, SceneObject* targetObject, bool checkAbyss, bool force) {
    // Runs ahead of the timer, so an edge can stop the character between two looks. The force flag
    // skips the timer below, not this check.
    IsAbyss = checkAbyss && CheckAbyss(BodyCenterOf(*Asset), false);
    if (IsAbyss) {
        return CurrentMoveDirection = {};
    }
    updateTimer -= Clock::DeltaTime();
    if (updateTimer > 0 && !force) {
        return CurrentMoveDirection.WithY(0);
    }
    updateTimer = Random::Range(0.12f, 0.3f);

    const Vector3 way = target - Asset->transform->Position();
    if (IsSwimming(*Asset) && way.y > 1) {
        TryJump();
    }
    if (!IsBlocked(target, targetObject)) {
        currentObstacle = nullptr;
        return CurrentMoveDirection = way.WithY(0).Normalized();
    }
    // This looks along the present direction and at the world layers, while IsBlocked looked
    // towards the goal and at assets too, so it can find nothing although the way is blocked.
    const auto obstacle = FindObstacle(CurrentMoveDirection);
    return CurrentMoveDirection = (obstacle ? Avoid(*obstacle) : SkirtTowards(way.WithY(0))).Normalized();
}

// Turns back towards the goal by at most DIR_CHANGE degrees, and only if the turned direction
// meets no obstacle. Without an obstacle to get round, or a direction to turn from, it takes the
// straight way.
Vector3 X_AI_Pathfinder::SkirtTowards(Vector3 way) const {
    if (!currentObstacle || CurrentMoveDirection == Vector3::Zero) {
        return way;
    }
    // Heading straight for the goal again would lead back into the wall that it is walking along.
    const Vector3 nearer = RotateTowards(CurrentMoveDirection, way, DIR_CHANGE).WithY(0);
    return FindObstacle(nearer) ? CurrentMoveDirection : nearer;
}

bool X_AI_Pathfinder::IsBlocked(Vector3 target, SceneObject* targetObject) const {
    // An asset is aimed at by its body, and a place lies on the ground.
    const Vector3 way = target - (targetObject ? BodyCenterOf(*Asset) : Asset->transform->Position());
    return std::ranges::any_of(ReloadBoundPoints(way), [&](Vector3 from) {
        // Side by side, so that a corner which only a shoulder would meet counts too.
        return Probe(from, way, TavrikLayers::GroundAndAssetLayerMask(), targetObject).has_value();
    });
}

// Gives the first hit in the order middle, top, low, which need not be the nearest. isLow thus
// means that the middle and both top rays met nothing.
std::optional<X_AI_Pathfinder::Obstacle> X_AI_Pathfinder::FindObstacle(Vector3 direction) const {
    const Probes probes = ReloadBoundPoints(direction);
    // The low ones come last: what only they meet can be jumped.
    for (int index = static_cast<int>(probes.size()) - 1; index >= 0; --index) {
        if (const auto hit = Probe(probes[index], direction, TavrikLayers::WorldLayerMask(), nullptr)) {
            return Obstacle{*hit, index < LowProbeCount};
        }
    }
    return std::nullopt;
}

Vector3 X_AI_Pathfinder::Avoid(const Obstacle& obstacle) {
    if ((Asset->Jump && Asset->Jump->IsJumping()) || (obstacle.isLow && TryJump())) {
        return CurrentMoveDirection;
    }
    // The side is chosen once for an obstacle and then kept, as the changing angle to the wall
    // could otherwise send the character back and forth. Further looks add 30 degrees each, so a
    // wall straight ahead is left sideways after three.
    if (SceneObject* object = obstacle.hit.collider->sceneObject; currentObstacle != object) {
        currentObstacle = object;
        isTurningRight = SignedAngle(obstacle.hit.normal.XZ(), CurrentMoveDirection.XZ()) < 0;
    }
    return Quaternion::Euler(0, isTurningRight ? -DIR_CHANGE : DIR_CHANGE, 0) * CurrentMoveDirection;
}

std::optional<CastHit> X_AI_Pathfinder::Probe(Vector3 from, Vector3 direction, LayerMask layers,
                                              SceneObject* ignored) const {
    const float reach = 2 * Asset->Anatomy->GetMaxExtents() + Asset->Anatomy->GetCachedMaxWidthBounds();
    return Physics::RaycastFirst({from, direction.Normalized()}, reach, layers, [&](const Collider& collider) {
        const Transform& met = *collider.transform;
        return !met.IsChildOf(Asset->transform) && !(ignored && met.IsChildOf(ignored->transform));
    });
}

X_AI_Pathfinder::Probes X_AI_Pathfinder::ReloadBoundPoints(Vector3 direction) const {
    const Bounds bounds = Asset->Anatomy->GetBounds();
    // From within the body: a ray that started in a wall which the body touches would not see it.
    const float halfWidth = Asset->Anatomy->GetCachedMaxWidthBounds() - ProbeInset;
    const Vector3 aside = Cross(Vector3::Up, direction.WithY(0).Normalized()) * halfWidth;
    const Vector3 middle = bounds.center;
    // The extents are half sizes, so this lies a sixth of the height up: 0.3 above the bottom of a
    // body 1.8 high. LowProbeCount relies on the low points being first in the array below.
    const Vector3 low = middle.WithY(bounds.Min().y + bounds.extents.y / 3);
    const Vector3 top = middle.WithY(bounds.Max().y);
    return {low - aside, low + aside, top - aside, top + aside, middle};
}

bool X_AI_Pathfinder::CheckAbyss(Vector3 bodyCenter, bool force) {
    if (!force) {
        if (Clock::Now() < abyssRememberedUntil) {
            return true;
        }
        checkAbyssCounter += Clock::DeltaTime();
        const float speed = std::max(Asset->Rigid->VelocityXZ().Length(), 0.001f);
        // Waits for as long as it takes to cover 0.75 of way: 0.25 seconds at a speed of 3. At
        // rest the quotient is 750, which the clamp brings down to 0.5.
        if (checkAbyssCounter < Clamp(WayBetweenAbyssChecks / speed, 0.02f, 0.5f)) {
            return IsAbyss;
        }
    }
    checkAbyssCounter = 0;
    const Vector3 ahead = CurrentMoveDirection == Vector3::Zero ? -Asset->transform->Forward() : CurrentMoveDirection;
    // Once at an abyss it looks half a width further ahead, so that the answer does not flip at
    // the limit. Movement adds to that: at 4, the probe is 4.5 widths away instead of 2.5.
    const float widths = (IsAbyss ? 3 : 2.5f) + Asset->Move->CurrentMovementXZ().Length() / 2;
    const Vector3 probe = bodyCenter + ahead * Asset->Anatomy->GetCachedMaxWidthBounds() * widths;
    const float depth = AbyssDepthInHalfHeights * Asset->Anatomy->GetHeightExtents();
    const LayerMask world = TavrikLayers::WorldLayerMask();
    // A ray that starts inside a wall or a slope meets nothing below, and that is no abyss.
    const bool isAbyss =
        !Physics::Raycast({probe, Vector3::Down}, depth, world) && !Physics::Linecast(bodyCenter, probe, world);
    abyssRememberedUntil = isAbyss ? Clock::Now() + AbyssMemory : 0;
    return isAbyss;
}

bool X_AI_Pathfinder::TryJump() {
    // A swimmer may jump without ground below. StartJump stands last, so it is called just when a
    // jump is allowed, and its result tells Avoid whether to keep the direction.
    return Asset->Jump && (IsSwimming(*Asset) || (Asset->Anatomy->IsGrounded() && !Asset->Jump->IsJumping())) &&
           Asset->Jump->StartJump();
}

}  // namespace tavrik
