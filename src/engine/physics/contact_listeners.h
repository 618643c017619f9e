#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/ref.h"

// Listeners are called after the fixed step, so they may move or destroy anything. A listener hears while its object is
// active, even if it is disabled itself. A contact also ends when a collider is disabled, but not when it is destroyed.

namespace tavrik {

class Collider;
class PhysicsBody;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  ///< Away from the other collider.
};

/// Two solid colliders touching, as one of them sees it.
struct Collision {
    Ref<Collider> own;
    Ref<Collider> other;
    Ref<PhysicsBody> otherBody;
    Vector3 relativeVelocity;            ///< The other's less one's own, before the contact changed them.
    std::vector<ContactPoint> contacts;  ///< Empty only on exit.
};

/// The role of a component that hears collisions: on a body's object, or on a static collider's. One of the two
/// colliders must belong to a body that is not kinematic.
class CollisionListener {
public:
    virtual void OnCollisionBegan(const Collision&) {}
    /// In every later step, until the bodies fall asleep.
    virtual void OnCollisionContinued(const Collision&) {}
    virtual void OnCollisionEnded(const Collision&) {}
    /// Whether a collision continued now would do anything here. One that no listener of its object would hear is not
    /// put together: bodies that touch tell of it at every step.
    virtual bool HearsContinued() const { return true; }

protected:
    ~CollisionListener() = default;
};

/// The role of a component that hears overlaps with a trigger: on either collider's object, or on its body's. One of
/// the two colliders must belong to a body, of any kind. The argument is the other collider.
class TriggerListener {
public:
    virtual void OnOverlapBegan(Collider&) {}
    /// In every later step.
    virtual void OnOverlapContinued(Collider&) {}
    virtual void OnOverlapEnded(Collider&) {}

    /// Changes whenever a listener is made or destroyed.
    static std::uint64_t Generation() { return generation; }

protected:
    TriggerListener() { ++generation; }
    TriggerListener(const TriggerListener&) { ++generation; }
    TriggerListener& operator=(const TriggerListener&) = default;
    ~TriggerListener() { ++generation; }

private:
    inline static std::uint64_t generation = 0;
};

}  // namespace tavrik
