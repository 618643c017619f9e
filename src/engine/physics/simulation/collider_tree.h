#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <array>
#include <functional>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/scene/layer_mask.h"

namespace tavrik {

struct ColliderProxy;

/// The room that a box in the tree leaves around a collider that has moved out of its old one.
inline constexpr float RoomToMove = 0.2f;

/// Bounds that hold those of every turn of the shape about the upright through that point, as long as the turns are
/// level to within the rounding of a turn.
Bounds AroundEveryTurn(const Bounds& bounds, Vector3 center);

/// Finds colliders by place. Each has a box with some room in it, so that small moves change nothing.
class ColliderTree {
public:
    using Visitor = std::function<void(ColliderProxy&)>;

    /// Gives whether it needed a new box to hold that one.
    bool Update(ColliderProxy& collider, const btDbvtVolume& wanted);
    void Remove(ColliderProxy& collider);
    /// Reorders the tree if many colliders have come since the last time.
    void Balance();

    /// Its bounds with room for contacts.
    static btDbvtVolume BoxAround(const Bounds& bounds);
    static bool AreNear(const ColliderProxy& first, const ColliderProxy& second);
    void ForEachNear(const ColliderProxy& collider, const Visitor& visit) const;
    void ForEachIn(const Bounds& region, const Visitor& visit) const;
    /// The same, but only for colliders on those layers, which are looked at one by one when they are few.
    void ForEachIn(const Bounds& region, LayerMask layers, const Visitor& visit) const;
    /// For a collider whose object has moved to another layer.
    void Refile(ColliderProxy& collider);
    /// Those that a moving box may meet. The visitor may shorten the length.
    void ForEachAlong(const Bounds& start, Vector3 direction, const float& length, const Visitor& visit) const;

private:
    void File(ColliderProxy& collider);
    void Unfile(ColliderProxy& collider);

    btDbvt tree;
    int newcomers = 0;
    std::array<std::vector<ColliderProxy*>, LayerMask::LayerCount> byLayer;
};

}  // namespace tavrik
