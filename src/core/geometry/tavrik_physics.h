#pragma once

#include <optional>

#include "engine/physics/cast_hit.h"

namespace tavrik {

class PhysicsBody;

namespace TavrikPhysics {

/// What the probe for the ground needs to know of an asset.
struct AssetShape {
    Vector3 position;
    float heightExtent = 0;
    const Collider* collider = nullptr;  ///< The main one, if it has any.
    Vector3 colliderExtents;
};

/// What the asset stands on: the ground or an asset, but no character, within a fifth of its height extent.
std::optional<CastHit> X_AssetCast(const AssetShape& asset);

/// Swings the body about a point by physics moves, so that it carries what stands on it.
void RotateRigidBodyAroundPointBy(PhysicsBody& body, Vector3 origin, Vector3 axis, float degrees);

}  // namespace TavrikPhysics
}  // namespace tavrik
