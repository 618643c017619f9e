#pragma once

#include <cstdint>

#include "engine/math/quaternion.h"

/// Chance for gameplay and effects, one sequence to a thread. Not for secrets.
namespace tavrik::Random {

void Seed(std::uint32_t seed);
/// Within 0..1.
float Value();
float Range(float low, float high);
/// Never `high` itself; `low` when the range is empty.
int Range(int low, int high);
Vector2 InsideUnitCircle();
Vector3 InsideUnitSphere();
Vector3 OnUnitSphere();
Quaternion Rotation();

/// Smooth gradient noise within 0..1; the same for the same point.
float Noise(float x, float y);

}  // namespace tavrik::Random
