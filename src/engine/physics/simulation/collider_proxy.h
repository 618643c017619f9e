#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/physics/collider.h"
#include "engine/physics/simulation/body_proxy.h"
#include "engine/physics/simulation/solid.h"

namespace tavrik {

struct ColliderPair;

/// Shapes nearer than this are in contact.
inline constexpr float ContactRange = 0.02f;

/// A collider as the simulation knows it. It catches up with its component before the next query or step.
struct alignas(64) ColliderProxy {
    explicit ColliderProxy(Collider& owner) : transform(owner.transform), owner(owner) {}

    static ColliderProxy& Of(const Collider& collider) { return *collider.proxy; }
    /// The collider's present shape, were its object at that pose. It need not be in the world.
    static Solid SolidAt(const Collider& collider, Vector3 position, Quaternion rotation);

    void MarkStale();
    /// Has a change of its object's transform come here. One on its body's own object does not hear of it: the body's
    /// catching up places it, and lists it only if it must catch up by itself.
    void WatchTransform();
    /// For a change of its object's transform. One on a child of its body's object that its own pose did not make came
    /// from the body's object, whose write the body hears of next: it waits for the body to take that write
    /// (`BodyProxy::TakeWrite`).
    void HearTransform();
    /// For one that waited for its body's write: with a turn that the body took as it was written and left nothing due
    /// for, it lies on the body as it did, if its object's own pose and shape stayed; else it catches up by itself.
    void SettleAfterBody(bool isTurnTaken);
    /// For one that its body carries (`isCarried`), whose write the body did not take as a turn it settles: it catches
    /// up by itself.
    void LeaveBody();
    void CatchUp();
    /// For a collider on its body's own object, which the body's catching up has just placed: only a change of its
    /// scale leaves it to catch up by itself; otherwise it would find itself where it is on the body.
    void SettleOnBody();
    /// Puts the solid where its body, or else its object, now is.
    void Place();
    /// Has the next step look at its pairs. A disturbance, a change from outside, also wakes the bodies around.
    void MarkMoved();
    void Disturb();
    void JoinBody(BodyProxy* newBody);

    bool IsInWorld() const { return leaf != nullptr; }
    bool IsDynamic() const;
    bool IsSolid() const { return IsInWorld() && !owner.IsTrigger(); }

    /// The shape where its body now is. A body turned where nothing notices leaves its colliders' shapes where they
    /// were until something asks for them here; the box in the tree already holds them.
    const Solid& Placed() const {
        if (IsBehindBody()) {
            PlaceOnBody();
        }
        return solid;
    }
    /// Its shape where it would lie with its body at that pose.
    Solid PlacedOnBodyAt(const BodyPose& bodyPose) const;
    const Bounds& PlacedBounds() const {
        if (IsBehindBody()) {
            PlaceOnBody();
        }
        return bounds;
    }

    /// Where others must lie for its moves to wake them, when its box in the tree holds every turn of its body: its
    /// shape's bounds with room for contacts, as nothing further can touch it in this step and its next turn looks
    /// again. Otherwise every pair's other.
    std::optional<btDbvtVolume> WakingBox() const;
    /// Whether its box in the tree holds every turn of it about its body's upright, and its pairs are up to date.
    bool HoldsEveryTurn() const;

    // What hearing of a write of its object's transform and settling with its body read lies on the first line, as a
    // collider on a child of a turned body does both at every turn.
    const Transform* transform;  ///< Its object's.
    BodyProxy* body = nullptr;
    bool isStale = false;
    bool isListed = false;    ///< Among the stale colliders.
    bool awaitsBody = false;  ///< Stale, for its body to settle as it takes in its write.
    bool needsNewSolid = true;
    /// Whether its object is a child of its body's object, with that own pose, when it last caught up.
    bool isOnBodysChild = false;
    /// Caught up on a child of its body's object, it lies on the body as it did while the body takes its object's
    /// writes as turns: the body carries it, and its object's transform tells it of its own changes alone.
    bool isCarried = false;
    Vector3 ownPosition;
    Quaternion ownRotation;
    Vector3 ownScale;

    Collider& owner;
    Vector3 position;  ///< Relative to the body, if there is one.
    Quaternion rotation;
    Vector3 scale;

    btDbvtNode* leaf = nullptr;
    btDbvtVolume boxInTree;  ///< The leaf's box, kept here too, as the leaves lie scattered.
    int filedLayer = -1;     ///< The layer under which the tree lists it, while it is in the tree.
    std::size_t filedAt = 0;
    std::vector<std::shared_ptr<ColliderPair>> pairs;
    /// How many of its pairs have a trigger: the step's test of overlaps reads no pair of a collider with none.
    int triggerPairs = 0;
    int pairedLayer = -1;

    bool hasMoved = false;
    bool isDisturbed = false;
    bool needsNewPairs = false;

private:
    friend struct BodyProxy;

    bool IsBehindBody() const { return body && placedAtTurn != body->turns; }
    /// Once caught up: has its body carry it, if it lies on a child of the body's object, and leaves the body else.
    void FollowBody();
    void StopBeingCarried();
    void PlaceOnBody() const;
    /// For a dynamic sleeper's collider whose box in the tree grows or comes, which kinematic turns may now reach.
    void HearNewSleeperBox();
    /// The box that the tree is to hold: about the shape, or, for a body that turns about the upright where it stands,
    /// about every turn of it.
    btDbvtVolume WantedBox() const;

    mutable Solid solid;
    mutable Bounds bounds;
    mutable std::uint32_t placedAtTurn = 0;  ///< The body's count of turns when its shape was last put where it is.

    /// Whether the object's world scale last held for its shape by more than rounding can move it, and with what
    /// parent's stamp, own scale of the object and scale of the shape then.
    bool scaleSettles = false;
    std::uint64_t settledParent = 0;
    Vector3 settledLocal;
    Vector3 settledScale;
};

}  // namespace tavrik
