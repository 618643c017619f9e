/*
 * Implements the vector operations that need a length, a direction or an angle. Two templates
 * carry the work for both sizes: one finds directions, the other takes limited steps and also
 * serves to clamp lengths. Projection builds on the directions, and the signed angle in space on
 * the unsigned one.
 */
#include "engine/math/vector.h"

namespace tavrik {
namespace {

constexpr float ShortestDirection = 1e-5f;

template <class Vector>
Vector DirectionOf(Vector vector) {
    const float length = vector.Length();
    return length > ShortestDirection ? vector / length : Vector{};
}

template <class Vector>
Vector StepTowards(Vector from, Vector to, float maxStep) {
    const float distance = (to - from).Length();
    // The test for zero matters when the step is negative, as the division would otherwise be by
    // zero. A negative step moves away from the target.
    return distance <= maxStep || distance == 0 ? to : from + (to - from) * (maxStep / distance);
}

}  // namespace

Vector2 Vector2::Normalized() const {
    return DirectionOf(*this);
}

Vector3 Vector3::Normalized() const {
    return DirectionOf(*this);
}

float Distance(Vector2 a, Vector2 b) {
    return (a - b).Length();
}

float Distance(Vector3 a, Vector3 b) {
    return (a - b).Length();
}

Vector2 Lerp(Vector2 from, Vector2 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

Vector3 Lerp(Vector3 from, Vector3 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t) {
    return from + (to - from) * t;
}

Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t) {
    return from + (to - from) * t;
}

Vector2 MoveTowards(Vector2 from, Vector2 to, float maxStep) {
    return StepTowards(from, to, maxStep);
}

Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
    return StepTowards(from, to, maxStep);
}

Vector2 ClampLength(Vector2 vector, float maxLength) {
    // Clamping is a step from the origin: (6, 8) with a limit of 5 is scaled by 5 / 10 to (3, 4).
    return StepTowards(Vector2{}, vector, maxLength);
}

Vector3 ClampLength(Vector3 vector, float maxLength) {
    return StepTowards(Vector3{}, vector, maxLength);
}

Vector3 SmoothDamp(Vector3 from, Vector3 to, Vector3& velocity, float smoothTime, float deltaTime) {
    for (int axis = 0; axis < 3; ++axis) {
        // `from` is a copy, so each axis can be overwritten in turn; each has its own velocity.
        from[axis] = SmoothDamp(from[axis], to[axis], velocity[axis], smoothTime, deltaTime);
    }
    return from;
}

Vector3 Project(Vector3 vector, Vector3 onto) {
    const Vector3 direction = onto.Normalized();
    // Without a direction to project onto this is zero, so `ProjectOnPlane` then returns its
    // vector unchanged.
    return direction * Dot(vector, direction);
}

Vector3 ProjectOnPlane(Vector3 vector, Vector3 normal) {
    return vector - Project(vector, normal);
}

Vector3 Reflect(Vector3 direction, Vector3 normal) {
    // The normal must have length 1: (1, -1, 0) against (0, 1, 0) gives (1, 1, 0).
    return direction - normal * (2 * Dot(direction, normal));
}

float Angle(Vector2 a, Vector2 b) {
    return std::abs(SignedAngle(a, b));
}

float Angle(Vector3 a, Vector3 b) {
    // Adding 0 turns a product of -0 into 0, which would otherwise read as half a turn.
    return std::atan2(Cross(a, b).Length(), Dot(a, b) + 0.f) * RadiansToDegrees;
}

float SignedAngle(Vector2 from, Vector2 to) {
    return std::atan2(from.x * to.y - from.y * to.x, Dot(from, to) + 0.f) * RadiansToDegrees;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // Exactly opposite vectors have a zero cross product, whose sign counts as 1, so they give
    // 180.
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

}  // namespace tavrik
