#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <functional>

#include "engine/math/geometry.h"

namespace tavrik {

struct ColliderProxy;

/// Finds colliders by place. Each has a box with some room in it, so that small moves change nothing.
class ColliderTree {
public:
    using Visitor = std::function<void(ColliderProxy&)>;

    /// Gives whether it needed a new box.
    bool Update(ColliderProxy& collider);
    void Remove(ColliderProxy& collider);
    /// Reorders the tree if many colliders have come since the last time.
    void Balance();

    static bool AreNear(const ColliderProxy& first, const ColliderProxy& second);
    void ForEachNear(const ColliderProxy& collider, const Visitor& visit) const;
    void ForEachIn(const Bounds& region, const Visitor& visit) const;
    /// Those that a moving box may meet. The visitor may shorten the length.
    void ForEachAlong(const Bounds& start, Vector3 direction, const float& length, const Visitor& visit) const;

private:
    btDbvt tree;
    int newcomers = 0;
};

}  // namespace tavrik
