#pragma once

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/physics/simulation/collider_proxy.h"

namespace tavrik {

/// Two colliders near enough to touch soon. Both list it.
struct ColliderPair {
    ColliderPair(ColliderProxy& first, ColliderProxy& second);

    ColliderProxy& Other(const ColliderProxy& own) const { return first == &own ? *second : *first; }
    /// For a pair with a trigger.
    bool Overlaps() const;
    bool IsUnheard() const;
    void MarkUnheard(std::array<const BodyProxy*, 2> bodies);
    /// Keeps the two as they are instead of testing them, while nobody hears the pair.
    void PassOver();
    /// Keeps that one of the two as it now is, the other as it was kept.
    void RecordPassedOver(const ColliderProxy& own);
    /// As it would have been recorded with its body at that pose.
    void RecordPassedOver(const ColliderProxy& own, const BodyPose& bodyPose);
    /// Whether they overlapped as they were when last passed over.
    bool OverlappedWhenPassedOver() const;

    ColliderProxy* first;  ///< While contacts are found, a dynamic one.
    ColliderProxy* second;
    bool hasTrigger;
    bool isTouching = false;
    std::int64_t lastStep = -1;  ///< When it was last tested.
    /// An overlap that nobody heard, as neither side had a trigger listener: while no listener comes or goes and the
    /// two keep their bodies, it is not told again. The listeners' generation then, plus one; 0 while it is heard.
    std::uint64_t unheardIn = 0;
    std::array<const BodyProxy*, 2> unheardBodies{};
    /// A test of an unheard overlap waits, with the solids and bounds it would have looked at, until somebody may hear.
    bool isPassedOver = false;
    std::unique_ptr<std::array<std::pair<Solid, Bounds>, 2>> passedOver;
    /// The contact points, four to each and none empty. A flat side on uneven ground rocks if it has only four.
    std::vector<btPersistentManifold> manifolds;
};

/// Whether their layers and bodies let them touch.
bool MayPair(const ColliderProxy& first, const ColliderProxy& second);

/// Brings the manifolds of pairs that share a dynamic collider up to date. They are done together, so that the collider
/// does not catch on the seams of a surface made of several triangles or colliders.
void FindContacts(std::span<ColliderPair* const> pairs);

}  // namespace tavrik
