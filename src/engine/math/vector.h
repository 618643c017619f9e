/*
 * Defines the small vector types that the maths code passes by value, with their arithmetic
 * written inline so that it can run at compile time. Binary operators return new vectors, and the
 * compound ones assign what those return. The free functions for distance, blending, stepping,
 * projection and angles are declared at the end and build on `Dot`, `Cross` and the scalar helpers
 * of the same names. Equality is tolerant for two and three components but exact for four.
 */
#pragma once

#include "engine/math/scalar.h"

namespace tavrik {

/// Two vectors are equal when their squared distance is below this.
inline constexpr float VectorEqualitySquared = 1e-10f;

struct Vector2 {
    float x = 0;
    float y = 0;

    // Only declared here, because the type is incomplete inside its own body; the values follow
    // the struct.
    static const Vector2 Zero, One, Up, Down, Left, Right;

    // No range check: any axis other than 0 answers y.
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    // Component by component, for scaling each axis apart; `Dot` gives the scalar product.
    constexpr Vector2 operator*(Vector2 other) const { return {x * other.x, y * other.y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    // Zero is not caught here and gives infinities or NaN, so callers test the divisor first where
    // it can be zero.
    constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    friend constexpr Vector2 operator*(float factor, Vector2 vector) { return vector * factor; }
    constexpr Vector2& operator+=(Vector2 other) { return *this = *this + other; }
    constexpr Vector2& operator-=(Vector2 other) { return *this = *this - other; }
    constexpr Vector2& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vector2& operator/=(float divisor) { return *this = *this / divisor; }
    // Vectors less than about 1e-5 apart are equal: a gap of 1e-6 squares to 1e-12, below the
    // limit. This is not transitive, as many small gaps add up, so it does not suit hashing or
    // sorting. A vector holding NaN is not equal even to itself.
    constexpr bool operator==(const Vector2& other) const {
        return (*this - other).LengthSquared() < VectorEqualitySquared;
    }

    // Saves the square root where only a comparison is needed; compare it with a squared limit.
    constexpr float LengthSquared() const { return x * x + y * y; }
    float Length() const { return std::sqrt(LengthSquared()); }
    /// Zero for a vector too short to have a direction.
    Vector2 Normalized() const;
};

inline constexpr Vector2 Vector2::Zero{0, 0}, Vector2::One{1, 1}, Vector2::Up{0, 1}, Vector2::Down{0, -1},
    Vector2::Left{-1, 0}, Vector2::Right{1, 0};

/// A point or direction in a left-handed space: x right, y up, z forward.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    static const Vector3 Zero, One, Up, Down, Left, Right, Forward, Back;

    // Any axis other than 0 or 1 answers z, so a loop must stop at 2 by itself.
    constexpr float& operator[](int axis) { return axis == 0 ? x : (axis == 1 ? y : z); }
    constexpr float operator[](int axis) const { return axis == 0 ? x : (axis == 1 ? y : z); }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(Vector3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector3 operator-(Vector3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vector3 operator*(Vector3 other) const { return {x * other.x, y * other.y, z * other.z}; }
    constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    friend constexpr Vector3 operator*(float factor, Vector3 vector) { return vector * factor; }
    constexpr Vector3& operator+=(Vector3 other) { return *this = *this + other; }
    constexpr Vector3& operator-=(Vector3 other) { return *this = *this - other; }
    constexpr Vector3& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vector3& operator/=(float divisor) { return *this = *this / divisor; }
    // The tolerance is absolute: tiny but distinct directions can compare equal, also to `Zero`.
    // Infinite components never match, since their difference is NaN.
    constexpr bool operator==(const Vector3& other) const {
        return (*this - other).LengthSquared() < VectorEqualitySquared;
    }

    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(LengthSquared()); }
    /// Zero for a vector too short to have a direction.
    Vector3 Normalized() const;
    // One infinite or NaN component is enough to fail.
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    // The three return a changed copy and leave this vector as it was.
    constexpr Vector3 WithX(float value) const { return {value, y, z}; }
    constexpr Vector3 WithY(float value) const { return {x, value, z}; }
    constexpr Vector3 WithZ(float value) const { return {x, y, value}; }
    constexpr Vector2 XY() const { return {x, y}; }
    // The ground plane seen as two dimensions: z becomes the y of the result, so (1, 2, 3) gives
    // (1, 3).
    constexpr Vector2 XZ() const { return {x, z}; }
};

inline constexpr Vector3 Vector3::Zero{0, 0, 0}, Vector3::One{1, 1, 1}, Vector3::Up{0, 1, 0}, Vector3::Down{0, -1, 0},
    Vector3::Left{-1, 0, 0}, Vector3::Right{1, 0, 0}, Vector3::Forward{0, 0, 1}, Vector3::Back{0, 0, -1};

// Four plain components with only basic arithmetic; w is treated like the others and nothing
// divides by it.
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4 operator+(Vector4 other) const { return {x + other.x, y + other.y, z + other.z, w + other.w}; }
    constexpr Vector4 operator-(Vector4 other) const { return {x - other.x, y - other.y, z - other.z, w - other.w}; }
    constexpr Vector4 operator*(float factor) const { return {x * factor, y * factor, z * factor, w * factor}; }
    // Exact, unlike the smaller vectors: the least rounding difference makes two of these unequal.
    constexpr bool operator==(const Vector4&) const = default;
    constexpr Vector3 XYZ() const { return {x, y, z}; }
};

constexpr float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// The product of both lengths and the cosine between them, so it is positive within a quarter
// turn, 0 at a right angle and negative beyond.
constexpr float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Order matters, as swapping the two flips the result: Cross(Up, Forward) is Right, Cross(Forward,
// Up) is Left. Parallel vectors give zero.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Each axis is chosen apart, so the result may be neither input: (1, 5, 0) and (2, 3, 0) give (1,
// 3, 0). A NaN on either side selects the component of `b`.
constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}

constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}

inline Vector3 Abs(Vector3 vector) {
    return {std::abs(vector.x), std::abs(vector.y), std::abs(vector.z)};
}

float Distance(Vector2 a, Vector2 b);
float Distance(Vector3 a, Vector3 b);
Vector2 Lerp(Vector2 from, Vector2 to, float t);
Vector3 Lerp(Vector3 from, Vector3 to, float t);
// Outside 0..1 these carry on along the line: from 0 to 10 on an axis, 1.5 gives 15.
Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t);
Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t);
// The step is a distance per call, so a speed must be multiplied by the frame's time first. A
// target within the step is returned exactly.
Vector2 MoveTowards(Vector2 from, Vector2 to, float maxStep);
Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep);
Vector2 ClampLength(Vector2 vector, float maxLength);
Vector3 ClampLength(Vector3 vector, float maxLength);
// Keep `velocity` between calls, one for each moving value: it is read and then updated.
Vector3 SmoothDamp(Vector3 from, Vector3 to, Vector3& velocity, float smoothTime, float deltaTime);

Vector3 Project(Vector3 vector, Vector3 onto);
Vector3 ProjectOnPlane(Vector3 vector, Vector3 normal);
Vector3 Reflect(Vector3 direction, Vector3 normal);

/// In degrees, 0..180; 0 when either vector has no direction.
float Angle(Vector2 a, Vector2 b);
float Angle(Vector3 a, Vector3 b);
/// Positive counter-clockwise.
float SignedAngle(Vector2 from, Vector2 to);
/// Positive clockwise, looking down the axis from its tip.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

}  // namespace tavrik
