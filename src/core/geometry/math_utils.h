#pragma once

#include "engine/math/quaternion.h"

namespace tavrik {

/// The range is compared with the squared distance, so 0.01 accepts distances below 0.1.
bool Approximately(Vector3 a, Vector3 b, float acceptableRange);
/// Each component, as far as floats can tell.
bool Approximately(Vector3 a, Vector3 b);
/// The range is compared with 1 - |a · b|, so q and -q are the same rotation.
bool Approximately(Quaternion a, Quaternion b, float acceptableRange);

namespace Util {

/// True in that many cases of a hundred.
bool PercentIsProbable(int percent);
/// True in that share of cases, 0..1.
bool PercentIsProbable(float fraction);
/// In degrees, about a normal of length 1.
float AngleSigned(Vector3 from, Vector3 to, Vector3 normal);

}  // namespace Util

namespace Core {

/// Which way an unturned picture points, as the degrees to take off.
enum class FacingDirection { RIGHT = 0, DOWN = 90, LEFT = 180, UP = 270 };

/// The turn about z that makes a picture at the source point to the target.
Quaternion GetLookAt2DRotation(Vector2 sourcePoint, Vector2 targetPoint, FacingDirection facing);

}  // namespace Core
}  // namespace tavrik
