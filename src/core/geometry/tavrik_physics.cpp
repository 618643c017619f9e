/*
 * Probes downwards for what an asset stands on, and swings bodies about a point. The probe first
 * sweeps a volume modelled on the asset's collider, and falls back to a thin ray when there is no
 * such volume or it hits nothing. Both use the same reach and filter.
 */
#include "core/geometry/tavrik_physics.h"

#include "core/facades/tavrik_layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/transform.h"

namespace tavrik::TavrikPhysics {
namespace {

// Shares of the asset's height extent.
constexpr float ProbeReach = 0.2f;
constexpr float RayLift = 0.1f;

/// Keeps a capsule that rests on the ground from starting inside it.
constexpr float CapsuleLift = 0.001f;

/// The collider's shape, upright and unscaled.
std::optional<Physics::Volume> ProbeVolume(const AssetShape& asset) {
    using Physics::Volume;
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(asset.collider)) {
        // The lower end relative to the transform: a centre at y = 1 and a height of 2 give 0.001.
        const float bottom = capsule->Center().y - capsule->Height() / 2 + CapsuleLift;
        const Vector3 base = capsule->transform->Position() + Vector3::Up * bottom;
        return Volume::Capsule(base + Vector3::Up * capsule->Height(), base + Vector3::Up * capsule->Radius(),
                               capsule->Radius());
    }
    if (const auto* box = dynamic_cast<const BoxCollider*>(asset.collider)) {
        return Volume::Box(box->transform->Position(), asset.colliderExtents);
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(asset.collider)) {
        return Volume::Sphere(sphere->transform->Position(), sphere->Radius());
    }
    // Reached for a collider of another kind and also for none, since dynamic_cast of a null
    // pointer gives null.
    return std::nullopt;
}

}  // namespace

std::optional<CastHit> X_AssetCast(const AssetShape& asset) {
    // A height extent of 2 gives a reach of 0.4.
    const float reach = asset.heightExtent * ProbeReach;
    const Physics::Filter world{TavrikLayers::WorldLayerMask(), Physics::Triggers::Ignore};
    if (const auto volume = ProbeVolume(asset)) {
        if (const auto hit = Physics::Cast(*volume, Vector3::Down, reach, world)) {
            return hit;
        }
    }
    // The ray starts above the position, so ground level with it is still hit. With a height
    // extent of 1 it runs from 0.1 above to 0.1 below.
    return Physics::Raycast({asset.position + Vector3::Up * (asset.heightExtent * RayLift), Vector3::Down}, reach,
                            world);
}

void RotateRigidBodyAroundPointBy(PhysicsBody& body, Vector3 origin, Vector3 axis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the origin, which keeps the body's distance to it.
    body.MoveTo(origin + turn * (body.transform->Position() - origin));
    // The turn stands on the left so that it applies about the world's axis, the same one the
    // position swings about, and not the body's own.
    body.TurnTo(turn * body.transform->Rotation());
}

}  // namespace tavrik::TavrikPhysics
