#pragma once

#include <optional>

#include "engine/math/vector.h"
#include "engine/scene/layer_mask.h"

// How a walking capsule meets slopes and steps.
namespace tavrik::Footing {

/// Ground whose normal has a greater y can be walked up and jumped from: less than about 53 degrees.
inline constexpr float WalkableNormalY = 0.6f;

struct Walker {
    Vector3 feet;
    float radius = 0;
    float stepHeight = 0;
    LayerMask ground;
};

/// The vertical speed at which that horizontal velocity runs along the surface.
float SlopeSpeed(Vector3 velocity, Vector3 normal);

/// How far the top of a climbable step just ahead lies above the feet. The direction is level and of length 1.
std::optional<float> StepAhead(const Walker& walker, Vector3 direction);

}  // namespace tavrik::Footing
