#pragma once

#include "engine/math/vector.h"

namespace tavrik {

/// A rotation. Angles are degrees; a positive yaw turns clockwise seen from above.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static const Quaternion Identity;

    /// Turns about z, then x, then y.
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler({x, y, z}); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Points +z along `forward`; the identity for a zero direction.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up);
    static Quaternion FromTo(Vector3 from, Vector3 to);

    /// Each angle within 0..360.
    Vector3 EulerAngles() const;
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    /// The identity for a quaternion of no length.
    Quaternion Normalized() const;

    /// First `other`, then this.
    constexpr Quaternion operator*(Quaternion other) const {
        return {w * other.x + x * other.w + y * other.z - z * other.y,
                w * other.y + y * other.w + z * other.x - x * other.z,
                w * other.z + z * other.w + x * other.y - y * other.x,
                w * other.w - x * other.x - y * other.y - z * other.z};
    }
    constexpr Vector3 operator*(Vector3 vector) const {
        const Vector3 axis{x, y, z};
        const Vector3 twice = Cross(axis, vector) * 2;
        return vector + twice * w + Cross(axis, twice);
    }
    constexpr Quaternion& operator*=(Quaternion other) { return *this = *this * other; }
    /// True for nearly the same rotation.
    bool operator==(const Quaternion& other) const;
};

inline constexpr Quaternion Quaternion::Identity{};

/// Rotations that share their x and z angles, not both +0, and differ in y alone: each is the one that
/// `Quaternion::Euler` makes of the three angles, bit for bit, with the sine and cosine of y alone worked out for it.
class UprightTurns {
public:
    UprightTurns(float x, float z);
    Quaternion At(float y) const;

private:
    float xSine;
    float xCosine;
    float zSine;
    float zCosine;
};

constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

/// In degrees, 0..180.
float Angle(Quaternion a, Quaternion b);
/// Normalised, along the shorter way.
Quaternion Lerp(Quaternion from, Quaternion to, float t);
Quaternion Slerp(Quaternion from, Quaternion to, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

/// Turns the direction evenly and blends the length.
Vector3 Slerp(Vector3 from, Vector3 to, float t);
/// Turns the direction and keeps the length.
Vector3 RotateTowards(Vector3 from, Vector3 to, float maxDegrees);

}  // namespace tavrik
