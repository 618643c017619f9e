#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/physics/simulation/physics_world.h"
#include "engine/scene/scene_object.h"

namespace tavrik::Physics {
namespace {

/// The nearest hit, the nearest with those at the same distance (which the sort then orders as it orders all), or all.
enum class Wanted { Nearest, NearestTied, All };

using Counts = std::function<bool(const Collider&)>;

bool Admits(const Filter& filter, const ColliderProxy& collider) {
    return filter.layers.Has(collider.owner.sceneObject->Layer()) &&
           (!collider.owner.IsTrigger() || filter.triggers == Triggers::Hit ||
            (filter.triggers == Triggers::AsSet && QueriesHitTriggers()));
}

Solid SolidOf(const Volume& volume) {
    const btVector3 halfSize = ToBullet(Abs(volume.halfSize));
    Solid solid(volume.isBox ? Convex::Box(halfSize) : Convex::Round(halfSize, volume.radius), {});
    solid.Place(ToBullet(volume.center, volume.rotation.Normalized()));
    return solid;
}

/// `test` takes a collider's solid, the direction of length 1 and the length.
template <class Test>
std::vector<CastHit> FindHits(const Bounds& start, Vector3 direction, float length, Filter filter, Wanted wanted,
                              Test test, const Counts* counts = nullptr) {
    std::vector<CastHit> hits;
    direction = direction.Normalized();
    if (direction == Vector3::Zero || !(start.Max() + direction).IsFinite() || !(length >= 0)) {
        return hits;
    }
    const auto visit = [&](ColliderProxy& collider) {
        const auto impact = Admits(filter, collider) && (!counts || (*counts)(collider.owner))
                                ? test(collider.Placed(), ToBullet(direction), length)
                                : std::nullopt;
        if (!impact) {
            return;
        }
        if (wanted == Wanted::Nearest || (wanted == Wanted::NearestTied && impact->travel < length)) {
            hits.clear();
            length = impact->travel;
        }
        hits.push_back({&collider.owner, FromBullet(impact->point), FromBullet(impact->normal), impact->travel});
    };
    Simulation().CatchUp();
    Simulation().tree.ForEachAlong(start, direction, length, std::ref(visit));
    std::ranges::sort(hits, {}, [](const CastHit& hit) { return std::pair(hit.distance, hit.collider.InstanceId()); });
    return hits;
}

std::vector<CastHit> RayHits(const Ray& ray, float maxDistance, Filter filter, Wanted wanted,
                             const Counts* counts = nullptr) {
    return FindHits(
        {ray.origin, {}}, ray.direction, maxDistance, filter, wanted,
        [&](const Solid& solid, const btVector3& direction, float length) {
            return solid.Raycast(ToBullet(ray.origin), direction, length);
        },
        counts);
}

std::vector<CastHit> VolumeHits(const Volume& volume, Vector3 way, float maxDistance, Filter filter, Wanted wanted) {
    const Solid moving = SolidOf(volume);
    return FindHits(moving.WorldBounds(), way, maxDistance, filter, wanted,
                    [&](const Solid& solid, const btVector3& direction, float length) {
                        const auto impact = solid.SweptBy(moving, direction, length, 0, ContactRange);
                        const auto start = impact && solid.IsConcave() ? solid.Deepest(moving) : std::nullopt;
                        return start && start->distance < -ContactRange ? std::nullopt : impact;
                    });
}

std::optional<CastHit> FirstOf(const std::vector<CastHit>& hits) {
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

/// Whether a convex solid surely meets the volume: when it lies wholly inside an unturned box or a ball, which the
/// exact test need not confirm.
bool LiesInside(const Solid& solid, const Volume& volume) {
    if (solid.IsEmpty() || solid.IsConcave()) {
        return false;
    }
    const Bounds own = solid.WorldBounds();
    if (!volume.isBox) {
        // A ball holds whatever its bounds' farthest corner lies in: a solid deep inside one took a search for how deep
        // it lay to tell that it touched.
        if (volume.halfSize != Vector3::Zero) {
            return false;
        }
        const Vector3 low = Abs(own.Min() - volume.center);
        const Vector3 high = Abs(own.Max() - volume.center);
        const Vector3 farthest{std::max(low.x, high.x), std::max(low.y, high.y), std::max(low.z, high.z)};
        return Dot(farthest, farthest) <= volume.radius * volume.radius;
    }
    const Quaternion turn = volume.rotation;
    if (turn.x != 0 || turn.y != 0 || turn.z != 0 || !(turn.w > 0)) {
        return false;
    }
    const Bounds box{volume.center, Abs(volume.halfSize)};
    const Vector3 low = own.Min() - box.Min();
    const Vector3 high = box.Max() - own.Max();
    return low.x >= 0 && low.y >= 0 && low.z >= 0 && high.x >= 0 && high.y >= 0 && high.z >= 0;
}

/// Whether a convex solid surely meets a box: when the point of its core that reaches farthest towards the box's middle
/// lies inside the box's core, a millimetre deep at least. The exact test of a solid that crosses the box's side that
/// far falls into a search for how deep the two overlap, which this need not make.
bool ReachesInto(const Solid& solid, const Solid& box) {
    if (solid.IsEmpty() || solid.IsConcave()) {
        return false;
    }
    constexpr float Depth = 1e-3f;
    const Convex& own = solid.AsConvex();
    const Convex& area = box.AsConvex();
    const btVector3 towards = area.pose.getOrigin() - own.pose.getOrigin();
    const btVector3 point = area.pose.invXform(own.pose(own.CoreSupport(towards * own.pose.getBasis())));
    return std::abs(point.x()) < area.core.x() - Depth && std::abs(point.y()) < area.core.y() - Depth &&
           std::abs(point.z()) < area.core.z() - Depth;
}

std::vector<Ref<Collider>> FindOverlaps(const Volume& volume, Filter filter, bool needsAll,
                                        const Counts* counts = nullptr) {
    const Solid solid = SolidOf(volume);
    const Bounds bounds = solid.WorldBounds();
    std::vector<Ref<Collider>> found;
    Simulation().CatchUp();
    Simulation().tree.ForEachIn(bounds, filter.layers, [&](ColliderProxy& collider) {
        if ((needsAll || found.empty()) && Admits(filter, collider) && (!counts || (*counts)(collider.owner)) &&
            (LiesInside(collider.Placed(), volume) || (volume.isBox && ReachesInto(collider.Placed(), solid)) ||
             collider.Placed().Touches(solid))) {
            found.emplace_back(&collider.owner);
        }
    });
    std::ranges::sort(found, {}, &RefBase::InstanceId);
    return found;
}

}  // namespace

Volume Volume::Sphere(Vector3 center, float radius) {
    return {.center = center, .radius = radius};
}

Volume Volume::Capsule(Vector3 first, Vector3 second, float radius) {
    return {.center = (first + second) / 2,
            .rotation = Quaternion::LookRotation(second - first),
            .halfSize = {0, 0, Distance(first, second) / 2},
            .radius = radius};
}

Volume Volume::Box(Vector3 center, Vector3 halfSize, Quaternion rotation) {
    return {.isBox = true, .center = center, .rotation = rotation, .halfSize = halfSize};
}

std::optional<CastHit> Raycast(const Ray& ray, float maxDistance, Filter filter) {
    return FirstOf(RayHits(ray, maxDistance, filter, Wanted::Nearest));
}

std::vector<CastHit> RaycastAll(const Ray& ray, float maxDistance, Filter filter) {
    return RayHits(ray, maxDistance, filter, Wanted::All);
}

std::optional<CastHit> RaycastFirst(const Ray& ray, float maxDistance, Filter filter, const Counts& counts) {
    // A collider's hit does not hang on the length that it is tested for, as long as it lies within it.
    return FirstOf(RayHits(ray, maxDistance, filter, Wanted::NearestTied, &counts));
}

std::optional<CastHit> Linecast(Vector3 from, Vector3 to, Filter filter) {
    return Raycast({from, to - from}, Distance(from, to), filter);
}

std::optional<CastHit> Cast(const Volume& volume, Vector3 direction, float maxDistance, Filter filter) {
    return FirstOf(VolumeHits(volume, direction, maxDistance, filter, Wanted::Nearest));
}

std::vector<CastHit> CastAll(const Volume& volume, Vector3 direction, float maxDistance, Filter filter) {
    return VolumeHits(volume, direction, maxDistance, filter, Wanted::All);
}

std::vector<Ref<Collider>> Overlap(const Volume& volume, Filter filter) {
    return FindOverlaps(volume, filter, true);
}

std::vector<Ref<Collider>> Overlap(const Volume& volume, Filter filter, const Counts& counts) {
    return FindOverlaps(volume, filter, true, &counts);
}

bool OverlapsAny(const Volume& volume, Filter filter) {
    return !FindOverlaps(volume, filter, false).empty();
}

std::optional<Separation> Penetration(const Collider& first, Vector3 firstPosition, Quaternion firstRotation,
                                      const Collider& second, Vector3 secondPosition, Quaternion secondRotation) {
    Solid moved = ColliderProxy::SolidAt(first, firstPosition, firstRotation);
    const Solid fixed = ColliderProxy::SolidAt(second, secondPosition, secondRotation);
    if (moved.IsEmpty() || fixed.IsEmpty()) {
        return std::nullopt;
    }
    moved.MakeConvex();
    const auto deepest = fixed.Deepest(moved);
    if (!deepest || deepest->distance > -1e-5f) {
        return std::nullopt;
    }
    return Separation{FromBullet(deepest->normal), -deepest->distance};
}

}  // namespace tavrik::Physics
