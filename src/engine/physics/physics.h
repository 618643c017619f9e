#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/physics/cast_hit.h"
#include "engine/scene/layer_mask.h"

/// The world's settings, and questions about what lies where. A query sees every change made before it.
namespace tavrik::Physics {

/// It starts as content/config/physics.xml has it, as do the layers that collide.
Vector3 Gravity();
void SetGravity(Vector3 gravity);
bool LayersCollide(int first, int second);

/// Off, no body moves, while queries go on working. On at the start.
bool IsSimulating();
void SetSimulating(bool simulate);

/// Whether queries find triggers, unless their filter says. On at the start.
bool QueriesHitTriggers();
void SetQueriesHitTriggers(bool hit);

enum class Triggers { AsSet, Ignore, Hit };

/// Which colliders a query may find. A layer mask converts to it.
struct Filter {
    Filter() = default;
    Filter(LayerMask layers, Triggers triggers = Triggers::AsSet) : layers(layers), triggers(triggers) {}

    LayerMask layers = ~LayerMask::Of(LayerMask::IgnoreRaycastLayer);
    Triggers triggers = Triggers::AsSet;
};

/// A shape in the world to cast or to test for overlaps.
struct Volume {
    /// A radius of 0 is a point.
    static Volume Sphere(Vector3 center, float radius);
    /// Between the centres of its two ends.
    static Volume Capsule(Vector3 first, Vector3 second, float radius);
    static Volume Box(Vector3 center, Vector3 halfSize, Quaternion rotation = {});

    bool isBox = false;
    Vector3 center;
    Quaternion rotation;
    Vector3 halfSize;  ///< Without the radius.
    float radius = 0;
};

// A cast ignores every collider that it starts inside, and the backs of triangles. A volume that starts resting on a
// surface, up to 0.02 deep, is not inside: moving into it, it hits at distance 0. Directions may have any length, and
// one of zero hits nothing. The lists have one hit to a collider, nearest first.

std::optional<CastHit> Raycast(const Ray& ray, float maxDistance = Infinity, Filter filter = {});
std::vector<CastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity, Filter filter = {});
/// The first hit of RaycastAll's whose collider `counts` accepts, found without testing the colliders beyond it or
/// those that it turns down.
std::optional<CastHit> RaycastFirst(const Ray& ray, float maxDistance, Filter filter,
                                    const std::function<bool(const Collider&)>& counts);
std::optional<CastHit> Linecast(Vector3 from, Vector3 to, Filter filter = {});
std::optional<CastHit> Cast(const Volume& volume, Vector3 direction, float maxDistance = Infinity, Filter filter = {});
std::vector<CastHit> CastAll(const Volume& volume, Vector3 direction, float maxDistance = Infinity, Filter filter = {});

/// The colliders that touch the volume or contain it, oldest first. A mesh that is not convex is only its surface.
std::vector<Ref<Collider>> Overlap(const Volume& volume, Filter filter = {});
/// Those of Overlap's whose collider `counts` accepts, in the same order, without testing the shapes of those that it
/// turns down.
std::vector<Ref<Collider>> Overlap(const Volume& volume, Filter filter,
                                   const std::function<bool(const Collider&)>& counts);
bool OverlapsAny(const Volume& volume, Filter filter = {});

/// The shortest move that parts two colliders.
struct Separation {
    Vector3 direction;
    float distance = 0;
};

/// How to move the first collider out of the second, were their objects at those poses. Nothing when they are apart.
std::optional<Separation> Penetration(const Collider& first, Vector3 firstPosition, Quaternion firstRotation,
                                      const Collider& second, Vector3 secondPosition, Quaternion secondRotation);

}  // namespace tavrik::Physics
