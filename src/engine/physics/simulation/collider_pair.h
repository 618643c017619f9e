#pragma once

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <cstdint>
#include <span>

#include "engine/physics/simulation/collider_proxy.h"

namespace tavrik {

/// Two colliders near enough to touch soon. Both list it.
struct ColliderPair {
    ColliderPair(ColliderProxy& first, ColliderProxy& second);

    ColliderProxy& Other(const ColliderProxy& own) const { return first == &own ? *second : *first; }
    /// For a pair with a trigger.
    bool Overlaps() const;

    ColliderProxy* first;  ///< While contacts are found, a dynamic one.
    ColliderProxy* second;
    bool hasTrigger;
    bool isTouching = false;
    std::int64_t lastStep = -1;  ///< When it was last tested.
    /// The contact points, four to each and none empty. A flat side on uneven ground rocks if it has only four.
    std::vector<btPersistentManifold> manifolds;
};

/// Whether their layers and bodies let them touch.
bool MayPair(const ColliderProxy& first, const ColliderProxy& second);

/// Brings the manifolds of pairs that share a dynamic collider up to date. They are done together, so that the collider
/// does not catch on the seams of a surface made of several triangles or colliders.
void FindContacts(std::span<ColliderPair* const> pairs);

}  // namespace tavrik
