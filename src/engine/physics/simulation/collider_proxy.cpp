#include "engine/physics/simulation/collider_proxy.h"

#include "engine/physics/simulation/body_proxy.h"
#include "engine/physics/simulation/collider_pair.h"
#include "engine/physics/simulation/physics_world.h"
#include "engine/scene/transform.h"

namespace tavrik {
namespace {

/// Going through world space leaves rounding errors, which must not count as moves within a body.
bool IsAlmost(Vector3 a, Vector3 b, float tolerance) {
    return (a - b).LengthSquared() <= tolerance * tolerance;
}

bool IsAlmost(Quaternion a, Quaternion b, float tolerance) {
    const Quaternion turn = a.Inverse() * b;
    return IsAlmost({turn.x, turn.y, turn.z}, Vector3::Zero, tolerance);
}

}  // namespace

Solid ColliderProxy::SolidAt(const Collider& collider, Vector3 position, Quaternion rotation) {
    const Vector3 scale = collider.transform->WorldScale();
    Solid solid = scale == Vector3::Zero ? Solid() : collider.MakeSolid(scale);
    solid.Place(ToBullet(position, rotation));
    return solid;
}

bool ColliderProxy::IsDynamic() const {
    return body && !body->owner.IsKinematic();
}

void ColliderProxy::MarkStale() {
    isStale = true;
    if (!std::exchange(isListed, true)) {
        Simulation().staleColliders.emplace_back(&owner);
    }
}

void ColliderProxy::WatchTransform() {
    owner.WatchTransform([](void* proxy) noexcept { static_cast<ColliderProxy*>(proxy)->HearTransform(); }, this);
}

void ColliderProxy::HearTransform() {
    const bool ownPoseStayed = isOnBodysChild && !isStale && HasSameBits(transform->LocalPosition(), ownPosition) &&
                               HasSameBits(transform->LocalRotation(), ownRotation) &&
                               HasSameBits(transform->LocalScale(), ownScale);
    if (isCarried) {
        // Its object, read since, was marked with its parent's change, which the body takes in or lets it go for: it
        // goes on hearing of its own changes alone.
        if (ownPoseStayed && transform->HearOwnNextChange()) {
            return;
        }
        StopBeingCarried();
        MarkStale();
        return;
    }
    if (ownPoseStayed && body->MayAwait()) {
        isStale = awaitsBody = true;
        body->Await(*this);
        return;
    }
    MarkStale();
}

void ColliderProxy::SettleAfterBody(bool isTurnTaken) {
    awaitsBody = false;
    // Listed meanwhile, it was changed otherwise, and catches up by itself.
    if (isTurnTaken && !isListed && !needsNewSolid && HasSameBits(transform->LocalPosition(), ownPosition) &&
        HasSameBits(transform->LocalRotation(), ownRotation) && HasSameBits(transform->LocalScale(), ownScale)) {
        isStale = false;
        // The transform is to tell of its next change, as it would have once read.
        transform->HearNextChange();
        return;
    }
    MarkStale();
}

void ColliderProxy::LeaveBody() {
    isCarried = false;
    MarkStale();
}

void ColliderProxy::FollowBody() {
    if (!isOnBodysChild) {
        StopBeingCarried();
        return;
    }
    if (!isCarried) {
        if (!body->MayCarry()) {
            // It hears of every change, and waits for the body at each (`HearTransform`).
            return;
        }
        body->Carry(*this);
        isCarried = true;
    }
    // Refused, it hears of every change, as the catching up has just read its object.
    if (!transform->HearOwnNextChange()) {
        StopBeingCarried();
    }
}

void ColliderProxy::StopBeingCarried() {
    if (std::exchange(isCarried, false)) {
        body->StopCarrying(*this);
    }
}

void ColliderProxy::MarkMoved() {
    if (body) {
        body->MayBeNoticed();
    }
    if (!std::exchange(hasMoved, true)) {
        Simulation().movedColliders.emplace_back(&owner);
    }
}

void ColliderProxy::Disturb() {
    isDisturbed = true;
    MarkMoved();
}

void ColliderProxy::JoinBody(BodyProxy* newBody) {
    StopBeingCarried();
    isOnBodysChild = false;
    if (std::exchange(awaitsBody, false)) {
        body->StopAwaiting(*this);
        MarkStale();
    }
    if (body && newBody != body) {
        body->SettleQuietPairs(Simulation().NextVisit());
    }
    // A collider on its body's own object is left to the body to hear of its transform.
    if (newBody && newBody->transform == owner.transform) {
        owner.UnwatchTransform();
    } else {
        WatchTransform();
    }
    if (newBody == body) {
        return;
    }
    // Its pairs' overlaps that nobody heard were unheard with the body it leaves.
    if (!pairs.empty()) {
        Simulation().HearingMayChange();
    }
    if (body) {
        std::erase(body->colliders, this);
        body->knowsMass = false;
    }
    body = newBody;
    if (body) {
        body->SettleDueRecords(Simulation().NextVisit());
        body->colliders.push_back(this);
        body->MayBeNoticed();
        // Its shape is put on the new body when next asked for, if not sooner.
        placedAtTurn = body->turns - 1;
    }
}

void ColliderProxy::CatchUp() {
    isStale = false;
    if (body) {
        body->SettleQuietPairs(Simulation().NextVisit());
    }
    const bool isNew = std::exchange(needsNewSolid, false);
    if (!owner.IsActiveAndEnabled()) {
        StopBeingCarried();
        if (IsInWorld()) {
            Simulation().tree.Remove(*this);
            Disturb();
        }
        return;
    }
    if (isNew) {
        const Ref<PhysicsBody> nearest = owner.Body();
        JoinBody(nearest && nearest->IsActiveAndEnabled() ? &BodyProxy::Of(*nearest) : nullptr);
        needsNewPairs = true;
    }

    const Transform& transform = *owner.transform;
    Vector3 newPosition = transform.Position();
    Quaternion newRotation = transform.Rotation();
    isOnBodysChild = body && body->transform != &transform && transform.Parent().Get() == body->transform;
    ownPosition = transform.LocalPosition();
    ownRotation = transform.LocalRotation();
    ownScale = transform.LocalScale();
    if (body) {
        const Quaternion intoBody = body->transform->Rotation().Inverse();
        newPosition = intoBody * (newPosition - body->transform->Position());
        newRotation = intoBody * newRotation;
    }
    const Vector3 newScale = transform.WorldScale();
    const bool keepsSolid = !isNew && IsAlmost(newScale, scale, 1e-5f * scale.Length());
    const float tolerance = body ? 2e-4f : 0;
    if (keepsSolid && IsAlmost(newPosition, position, tolerance) && IsAlmost(newRotation, rotation, tolerance)) {
        FollowBody();
        return;
    }

    position = newPosition;
    rotation = newRotation;
    if (!keepsSolid) {
        scale = newScale;
        solid = SolidAt(owner, position, rotation);
        if (IsDynamic()) {
            solid.MakeConvex();
        }
        // A box in the tree never shrinks by itself.
        Simulation().tree.Remove(*this);
    }
    if (body) {
        body->knowsMass = false;
    }
    Place();
    Disturb();
    FollowBody();
}

void ColliderProxy::SettleOnBody() {
    // At the body's own origin, its pose on the body is exactly none, so only its scale can have changed.
    if (needsNewSolid || !body || owner.transform != body->transform || !owner.IsActiveAndEnabled()) {
        return;
    }
    // Under a parent whose scale is the same along every axis, a turn leaves the object's scale along its own axes
    // as it was but for rounding, so while its own scale and its parent stay, a scale found well within the slack
    // holds still.
    const Transform& transform = *owner.transform;
    bool isUniform = false;
    const std::uint64_t parentStamp = Simulation().StampOfParent(transform.Parent().Get(), isUniform);
    if (scaleSettles && parentStamp == settledParent && HasSameBits(transform.LocalScale(), settledLocal) &&
        HasSameBits(scale, settledScale)) {
        return;
    }
    const float slack = 1e-5f * scale.Length();
    const Vector3 worldScale = transform.WorldScale();
    if (!IsAlmost(worldScale, scale, slack)) {
        isStale = true;
        scaleSettles = false;
        return;
    }
    scaleSettles = isUniform && (worldScale - scale).Length() < slack - 5e-6f * scale.Length();
    settledParent = parentStamp;
    settledLocal = transform.LocalScale();
    settledScale = scale;
}

void ColliderProxy::Place() {
    if (solid.IsEmpty() || !owner.IsActiveAndEnabled()) {
        return;
    }
    if (body) {
        PlaceOnBody();
    } else {
        solid.Place(ToBullet(position, rotation));
        bounds = solid.WorldBounds();
    }
    const btDbvtVolume wanted = WantedBox();
    const bool isSleeperBoxNew = IsDynamic() && !body->isAwake && (!IsInWorld() || !boxInTree.Contain(wanted));
    needsNewPairs |= Simulation().tree.Update(*this, wanted);
    if (isSleeperBoxNew) {
        HearNewSleeperBox();
    }
    MarkMoved();
}

void ColliderProxy::HearNewSleeperBox() {
    // Kinematic turns in their boxes found quiet with the old box look again, and one already taken for the coming
    // step has that step look for it as it would have, at this box.
    PhysicsWorld& world = Simulation();
    world.HearingMayChange();
    for (const std::shared_ptr<ColliderPair>& pair : pairs) {
        if (ColliderProxy& other = pair->Other(*this);
            !pair->hasTrigger && other.body && other.body->isKinematic && other.body->quietVisit == world.NextVisit()) {
            other.Disturb();
        }
    }
}

void ColliderProxy::PlaceOnBody() const {
    solid.Place(ToBullet(body->pose.position + body->pose.rotation * position, body->pose.rotation * rotation));
    bounds = solid.WorldBounds();
    placedAtTurn = body->turns;
}

Solid ColliderProxy::PlacedOnBodyAt(const BodyPose& bodyPose) const {
    Solid placed = solid;
    placed.Place(ToBullet(bodyPose.position + bodyPose.rotation * position, bodyPose.rotation * rotation));
    return placed;
}

std::optional<btDbvtVolume> ColliderProxy::WakingBox() const {
    if (!body || !body->turnsInHull) {
        return std::nullopt;
    }
    return ColliderTree::BoxAround(PlacedBounds());
}

btDbvtVolume ColliderProxy::WantedBox() const {
    const bool turnsInHull = body && body->turnsInHull && HasSameBits(body->pose.position, body->hullCenter);
    return ColliderTree::BoxAround(turnsInHull ? AroundEveryTurn(bounds, body->hullCenter) : bounds);
}

bool ColliderProxy::HoldsEveryTurn() const {
    return body && body->turnsInHull && !hasMoved && !needsNewPairs && IsInWorld() &&
           boxInTree.Contain(ColliderTree::BoxAround(AroundEveryTurn(PlacedBounds(), body->hullCenter)));
}

}  // namespace tavrik
