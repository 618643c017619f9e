#include "assets/gameplay/movement/footing.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace tavrik::Footing {
namespace {

/// The capsule's round foot rolls over anything lower.
constexpr float LowestStep = 0.06f;
constexpr float UprightNormalY = 0.01f;
constexpr float BelowTheEdge = 0.05f;
/// The cosine of the widest angle at which a step still counts as ahead.
constexpr float LeastAhead = 0.3f;

/// Whether a wall leads up to the point, and neither a slope nor nothing.
bool HasRiser(const Walker& walker, Vector3 top, const Physics::Filter& filter) {
    const Vector3 towards = (top - walker.feet).WithY(0).Normalized();
    const float reach = walker.radius * 3;
    // The lower ray finds the lip at the foot of a ramp.
    for (const float height : {top.y - BelowTheEdge, walker.feet.y + BelowTheEdge}) {
        const auto side = Physics::Raycast({walker.feet.WithY(height), towards}, reach, filter);
        if (side && side->normal.y <= WalkableNormalY) {
            return side->normal.y < UprightNormalY;
        }
    }
    return false;
}

/// Not so for the joints of a wall that is built of low blocks.
bool IsFreeAbove(Vector3 top, const Physics::Filter& filter) {
    return !Physics::OverlapsAny(Physics::Volume::Sphere(top + Vector3::Up * 0.1f, 0.04f), filter);
}

}  // namespace

float SlopeSpeed(Vector3 velocity, Vector3 normal) {
    return -Dot(velocity.WithY(0), normal) / normal.y;
}

std::optional<float> StepAhead(const Walker& walker, Vector3 direction) {
    const Physics::Filter filter{walker.ground, Physics::Triggers::Ignore};
    const Vector3 above = walker.feet + Vector3::Up * (walker.stepHeight + walker.radius) + direction * walker.radius;
    const auto probe = Physics::Volume::Sphere(above, walker.radius);
    for (const CastHit& hit : Physics::CastAll(probe, Vector3::Down, walker.stepHeight + walker.radius, filter)) {
        const Vector3 way = hit.point - walker.feet;
        if (way.y > LowestStep && way.y <= walker.stepHeight &&
            Dot(way.WithY(0).Normalized(), direction) > LeastAhead && !hit.collider->As<SphereCollider>() &&
            HasRiser(walker, hit.point, filter) && IsFreeAbove(hit.point, filter)) {
            return way.y;
        }
    }
    return std::nullopt;
}

}  // namespace tavrik::Footing
