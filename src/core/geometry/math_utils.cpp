/*
 * Compares vectors and rotations with a tolerance, draws chances and works out signed angles,
 * keeping no state of its own.
 */
#include "core/geometry/math_utils.h"

#include "engine/math/random.h"

namespace tavrik {

bool Approximately(Vector3 a, Vector3 b, float acceptableRange) {
    return (a - b).LengthSquared() < acceptableRange;
}

bool Approximately(Vector3 a, Vector3 b) {
    return Approximately(a.x, b.x) && Approximately(a.y, b.y) && Approximately(a.z, b.z);
}

bool Approximately(Quaternion a, Quaternion b, float acceptableRange) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so a
    // range of 0.01 accepts about 16 degrees.
    return 1 - std::abs(Dot(a, b)) < acceptableRange;
}

bool Util::PercentIsProbable(int percent) {
    return Random::Range(0, 100) < percent;
}

bool Util::PercentIsProbable(float fraction) {
    return Random::Value() < fraction;
}

float Util::AngleSigned(Vector3 from, Vector3 to, Vector3 normal) {
    // Both arguments scale with the lengths of from and to, which therefore need not be 1. The
    // result lies within -180..180.
    return std::atan2(Dot(normal, Cross(from, to)), Dot(from, to)) * RadiansToDegrees;
}

Quaternion Core::GetLookAt2DRotation(Vector2 sourcePoint, Vector2 targetPoint, FacingDirection facing) {
    const Vector2 way = targetPoint - sourcePoint;
    // A target straight to the left is at 180 degrees, so a picture facing LEFT turns by 180 - 180
    // = 0.
    const float degrees = std::atan2(way.y, way.x) * RadiansToDegrees - static_cast<float>(facing);
    return Quaternion::AngleAxis(degrees, Vector3::Forward);
}

}  // namespace tavrik
