/*
 * Turns pairs of nearby colliders into Bullet contact manifolds, and tells for trigger pairs
 * whether two solids overlap, now or where they lay when last passed over. `FindContacts` takes a
 * whole span of pairs at once: it refreshes the kept points, gathers candidates from every pair
 * into one list, strikes out those hidden by deeper ones and only then writes the rest into the
 * manifolds. The overlap side shares nothing with that list; it works from the solids and bounds
 * that a pair stores in `passedOver`, and from a mark that lapses by itself.
 */
#include "engine/physics/simulation/collider_pair.h"

#include <algorithm>

#include "engine/object/immortal.h"
#include "engine/physics/contact_listeners.h"
#include "engine/physics/physics.h"
#include "engine/physics/simulation/body_proxy.h"
#include "engine/physics/simulation/physics_world.h"
#include "engine/physics/surface_material.h"
#include "engine/scene/scene_object.h"

namespace tavrik {
namespace {

struct Candidate {
    ColliderPair* pair;
    Nearest nearest;
    bool isOnEdge = false;  ///< Of a triangle.
    // Hidden by a deeper contact; such a candidate reaches no manifold and hides no other.
    bool isFalse = false;
};

using Candidates = std::vector<Candidate>;

// For 0.2 and 0.6, Minimum gives 0.2, Multiply 0.12, Maximum 0.6, and any other blend the average,
// 0.4.
float Blend(float first, float second, SurfaceBlend blend) {
    switch (blend) {
        case SurfaceBlend::Minimum:
            return std::min(first, second);
        case SurfaceBlend::Multiply:
            return first * second;
        case SurfaceBlend::Maximum:
            return std::max(first, second);
        default:
            return (first + second) / 2;
    }
}

const SurfaceMaterial& MaterialOf(const ColliderProxy& collider) {
    return collider.owner.material ? *collider.owner.material : Immortal<SurfaceMaterial>();
}

// The pair's first collider must be convex, as it is read with `AsConvex`; the second may consist
// of many pieces. Bounds are widened by `ContactRange`, so contacts are found shortly before the
// solids touch.
void CollectCandidates(ColliderPair& pair, Candidates& candidates) {
    const Convex& own = pair.first->Placed().AsConvex();
    const Bounds& bounds = pair.first->PlacedBounds();
    const Bounds reach{bounds.center, bounds.extents + Vector3::One * ContactRange};
    if (!reach.Intersects(pair.second->PlacedBounds())) {
        return;
    }
    const auto collect = [&](const Convex& piece) {
        // Two boxes give up to four contacts at once, where the general search below gives only
        // the nearest.
        if (own.kind == Convex::Kind::Box && piece.kind == Convex::Kind::Box) {
            Nearest contacts[4];
            for (const Nearest& contact : std::span(contacts, FindBoxContacts(own, piece, ContactRange, contacts))) {
                candidates.push_back({&pair, contact});
            }
            return;
        }
        const bool isTriangle = piece.kind == Convex::Kind::Triangle;
        const btVector3& face = piece.core;
        if (isTriangle) {
            const float plane = face.dot(piece.pose.getOrigin());
            // Triangles are one-sided: one whose plane has the collider's centre behind it is
            // skipped. `-own.Reach(-face)` is the collider's lowest point along the face normal:
            // with the plane at 2 and a box from 2.5 to 3.5, it is 2.5, so the triangle counts
            // only if `ContactRange` is at least 0.5.
            if (face.dot(ToBullet(reach.center)) < plane || -own.Reach(-face) > plane + ContactRange) {
                return;
            }
        }
        if (const auto nearest = FindNearest(own, piece, ContactRange)) {
            // A normal more than about 0.8 degrees off the face's means that an edge or corner was
            // hit.
            candidates.push_back({&pair, *nearest, isTriangle && nearest->normal.dot(face) < 0.9999f});
        }
    };
    pair.second->Placed().ForEachPiece(reach, std::ref(collect));
}

/// Whether the contact is with something that does not rise above the surface of a deeper one.
bool IsHiddenBy(const Candidate& contact, const Candidate& deeper) {
    constexpr float Level = 0.004f;
    const Nearest& surface = deeper.nearest;
    // Contacts with nearly the same normal push the same way, so neither hides the other.
    if (deeper.isFalse || deeper.pair->second->IsDynamic() || contact.nearest.normal.dot(surface.normal) > 0.9999f) {
        return false;
    }
    const float plane = surface.normal.dot(surface.point) + Level;
    const Solid& other = contact.pair->second->Placed();
    if (other.IsConcave()) {
        // A mesh may rise elsewhere, so only the contact point is measured, and another triangle
        // of the same mesh may hide it.
        return contact.isOnEdge && surface.normal.dot(contact.nearest.point) < plane;
    }
    // A convex solid is measured whole. For a box sliding over two level tiles, the contact with
    // the first has its surface at 0; the second tile's top reaches 0, below 0.004, so a shallower
    // sideways contact with its edge is dropped and the box does not catch on the seam.
    return contact.pair != deeper.pair && other.AsConvex().Reach(surface.normal) < plane;
}

void AddContact(ColliderPair& pair, const Nearest& contact) {
    constexpr std::size_t MostManifolds = 4;
    // The normal points from the second collider to the first, and the distance is negative when
    // they penetrate: a floor point at height 0 with distance -0.01 puts the first's point at
    // -0.01.
    const btVector3 onFirst = contact.point + contact.normal * contact.distance;
    btManifoldPoint point(pair.first->Placed().AsConvex().pose.invXform(onFirst),
                          pair.second->Placed().AsConvex().pose.invXform(contact.point), contact.normal,
                          contact.distance);
    point.m_positionWorldOnA = onFirst;
    point.m_positionWorldOnB = contact.point;
    for (btPersistentManifold& manifold : pair.manifolds) {
        if (const int known = manifold.getCacheEntry(point); known >= 0) {
            // Replacing a known point keeps its accumulated impulses, from which the solver
            // starts.
            manifold.replaceContactPoint(point, known);
            return;
        }
    }
    const auto emptiest = std::ranges::min_element(pair.manifolds, {}, &btPersistentManifold::getNumContacts);
    // With no manifolds `emptiest` is the end iterator, so emptiness must be tested first. Once
    // four manifolds are full, Bullet chooses which point of the emptiest gives way.
    const bool areFull = pair.manifolds.empty() || emptiest->getNumContacts() == MANIFOLD_CACHE_SIZE;
    if (areFull && pair.manifolds.size() < MostManifolds) {
        pair.manifolds.emplace_back(nullptr, nullptr, 0, ContactRange, BT_LARGE_FLOAT).addManifoldPoint(point);
    } else {
        emptiest->addManifoldPoint(point);
    }
}

void ApplyMaterials(ColliderPair& pair) {
    const SurfaceMaterial& first = MaterialOf(*pair.first);
    const SurfaceMaterial& second = MaterialOf(*pair.second);
    // Where the two materials ask for different blends, the one later in the enumeration wins,
    // separately for friction and bounce.
    const float friction = Blend(first.friction, second.friction, std::max(first.frictionBlend, second.frictionBlend));
    const float bounce = Blend(first.bounciness, second.bounciness, std::max(first.bounceBlend, second.bounceBlend));
    for (btPersistentManifold& manifold : pair.manifolds) {
        for (int index = 0; index < manifold.getNumContacts(); ++index) {
            manifold.getContactPoint(index).m_combinedFriction = friction;
            manifold.getContactPoint(index).m_combinedRestitution = bounce;
        }
    }
}

bool Overlap(const Solid& first, const Bounds& firstBounds, const Solid& second, const Bounds& secondBounds) {
    if (!firstBounds.Intersects(secondBounds)) {
        return false;
    }
    // The concave solid is the one asked, with the convex one as argument; two concave solids
    // never count as overlapping.
    if (first.IsConcave()) {
        return !second.IsConcave() && first.Touches(second);
    }
    return second.Touches(first);
}

}  // namespace

ColliderPair::ColliderPair(ColliderProxy& first, ColliderProxy& second)
    : first(&first), second(&second), hasTrigger(first.owner.IsTrigger() || second.owner.IsTrigger()) {}

bool ColliderPair::Overlaps() const {
    return Overlap(first->Placed(), first->PlacedBounds(), second->Placed(), second->PlacedBounds());
}

void ColliderPair::PassOver() {
    if (!passedOver) {
        passedOver = std::make_unique<std::array<std::pair<Solid, Bounds>, 2>>();
    }
    (*passedOver)[0] = {first->Placed(), first->PlacedBounds()};
    (*passedOver)[1] = {second->Placed(), second->PlacedBounds()};
    isPassedOver = true;
}

// Replaces only this collider's half of the record. `PassOver` must have run before, as it
// allocates the array.
void ColliderPair::RecordPassedOver(const ColliderProxy& own) {
    (*passedOver)[first == &own ? 0 : 1] = {own.Placed(), own.PlacedBounds()};
}

// The bounds come from the solid at the given pose, since the collider's current ones may belong
// to another pose.
void ColliderPair::RecordPassedOver(const ColliderProxy& own, const BodyPose& bodyPose) {
    auto& record = (*passedOver)[first == &own ? 0 : 1];
    record.first = own.PlacedOnBodyAt(bodyPose);
    record.second = record.first.WorldBounds();
}

bool ColliderPair::OverlappedWhenPassedOver() const {
    const auto& [firstSolid, firstBounds] = (*passedOver)[0];
    const auto& [secondSolid, secondBounds] = (*passedOver)[1];
    return Overlap(firstSolid, firstBounds, secondSolid, secondBounds);
}

// Marked at generation 7, the pair stores 8; at generation 8 it is compared with 9 and is heard
// again. A change of either body, or of their order, ends the mark too.
bool ColliderPair::IsUnheard() const {
    return unheardIn == TriggerListener::Generation() + 1 &&
           unheardBodies == std::array<const BodyProxy*, 2>{first->body, second->body};
}

void ColliderPair::MarkUnheard(std::array<const BodyProxy*, 2> bodies) {
    unheardIn = TriggerListener::Generation() + 1;
    unheardBodies = bodies;
    // Marked for bodies that its colliders have left since, it is heard from now on.
    if (unheardBodies != std::array<const BodyProxy*, 2>{first->body, second->body}) {
        Simulation().HearingMayChange();
    }
}

// Two null bodies also compare equal, so such colliders do not pair, even with a trigger.
bool MayPair(const ColliderProxy& first, const ColliderProxy& second) {
    return first.body != second.body &&
           (first.IsDynamic() || second.IsDynamic() || first.owner.IsTrigger() || second.owner.IsTrigger()) &&
           Physics::LayersCollide(first.owner.sceneObject->Layer(), second.owner.sceneObject->Layer());
}

void FindContacts(std::span<ColliderPair* const> pairs) {
    Candidates& candidates = Immortal<Candidates>();
    candidates.clear();
    for (ColliderPair* pair : pairs) {
        if (!pair->first->IsDynamic()) {
            std::swap(pair->first, pair->second);
            // The stored points are local to each side and their normals point to the old first,
            // so they are useless once the sides change places.
            pair->manifolds.clear();
        }
        for (btPersistentManifold& manifold : pair->manifolds) {
            manifold.refreshContactPoints(pair->first->Placed().AsConvex().pose,
                                          pair->second->Placed().AsConvex().pose);
        }
        std::erase_if(pair->manifolds, [](const auto& manifold) { return manifold.getNumContacts() == 0; });
        CollectCandidates(*pair, candidates);
    }

    // Of two that are equally deep, the one on a face is the true one.
    std::ranges::sort(candidates, {},
                      [](const Candidate& contact) { return contact.nearest.distance + contact.isOnEdge * 1e-4f; });
    // Goes from the deepest on, so each contact is tested only against ones whose own `isFalse` is
    // already settled.
    for (auto contact = candidates.begin(); contact != candidates.end(); ++contact) {
        contact->isFalse =
            !contact->pair->second->IsDynamic() &&
            std::any_of(candidates.begin(), contact, [&](const auto& deeper) { return IsHiddenBy(*contact, deeper); });
    }
    // A later contact at the same place replaces an earlier one, so the deepest comes last.
    for (auto contact = candidates.rbegin(); contact != candidates.rend(); ++contact) {
        if (!contact->isFalse) {
            AddContact(*contact->pair, contact->nearest);
        }
    }
    for (ColliderPair* pair : pairs) {
        // Points kept from earlier steps only steady a contact that is still there.
        if (std::ranges::none_of(candidates, [&](const auto& found) { return found.pair == pair && !found.isFalse; })) {
            pair->manifolds.clear();
        }
        ApplyMaterials(*pair);
    }
}

}  // namespace tavrik
