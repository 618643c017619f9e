#include "engine/math/quaternion.h"

#include <bit>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>

namespace tavrik {
namespace {

Vector3 AnyPerpendicular(Vector3 direction) {
    return Cross(std::abs(direction.y) < 0.9f ? Vector3::Up : Vector3::Right, direction).Normalized();
}

Quaternion Blend(Quaternion a, float weightA, Quaternion b, float weightB) {
    weightB *= Sign(Dot(a, b));
    return Quaternion{a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB, a.z * weightA + b.z * weightB,
                      a.w * weightA + b.w * weightB}
        .Normalized();
}

/// The sine and cosine of half an angle in degrees. An angle of 0, the usual one about two of three axes, takes
/// neither: the sine of ±0 is that zero, its cosine 1.
struct HalfTurn {
    explicit HalfTurn(float degrees) : half(degrees * DegreesToRadians / 2) {
        if (half != 0) {
            // One call for both: the library's pair gives each to the bit as its sine and its cosine do, on the
            // desktop and on the page, for every float.
            sincosf(half, &sine, &cosine);
        }
    }

    float half;
    float sine = half;
    float cosine = 1;
};

float ReadableDegrees(double radians) {
    // Rounding noise just below zero must read as 0, not as 359.9999.
    const auto degrees = static_cast<float>(radians * RadiansToDegrees);
    return std::abs(degrees) < 1e-4f ? 0 : (degrees < 0 ? degrees + 360 : degrees);
}

}  // namespace

Quaternion Quaternion::Euler(Vector3 degrees) {
    const HalfTurn y{degrees.y};
    if (std::bit_cast<std::uint32_t>(degrees.x) == 0 && std::bit_cast<std::uint32_t>(degrees.z) == 0 &&
        std::isfinite(y.half)) {
        // A level turn, about the upright alone: the products below come to this, bit for bit, for every finite angle
        // (adding 0 makes a sine of -0 the +0 that they give).
        return {0, y.sine + 0, 0, y.cosine};
    }
    // Each turn is the one that `AngleAxis` makes of its axis, whose length is known: 0 times the sine stands for the
    // other two axes, as it does there.
    const HalfTurn x{degrees.x};
    const HalfTurn z{degrees.z};
    return Quaternion{0 * y.sine, y.sine, 0 * y.sine, y.cosine} * Quaternion{x.sine, 0 * x.sine, 0 * x.sine, x.cosine} *
           Quaternion{0 * z.sine, 0 * z.sine, z.sine, z.cosine};
}

UprightTurns::UprightTurns(float x, float z) {
    const HalfTurn aboutX{x};
    const HalfTurn aboutZ{z};
    xSine = aboutX.sine;
    xCosine = aboutX.cosine;
    zSine = aboutZ.sine;
    zCosine = aboutZ.cosine;
}

Quaternion UprightTurns::At(float degrees) const {
    // The products of `Quaternion::Euler`, of the same parts.
    const HalfTurn y{degrees};
    return Quaternion{0 * y.sine, y.sine, 0 * y.sine, y.cosine} * Quaternion{xSine, 0 * xSine, 0 * xSine, xCosine} *
           Quaternion{0 * zSine, 0 * zSine, zSine, zCosine};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    axis = axis.Normalized();
    if (axis == Vector3::Zero) {
        return Identity;
    }
    const float half = degrees * DegreesToRadians / 2;
    axis *= std::sin(half);
    return {axis.x, axis.y, axis.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    forward = forward.Normalized();
    if (forward == Vector3::Zero) {
        return Identity;
    }
    const Vector3 right = Cross(up, forward).Normalized();
    if (right == Vector3::Zero) {
        return FromTo(Vector3::Forward, forward);
    }
    up = Cross(forward, right);
    const glm::quat turn =
        glm::quat_cast(glm::mat3(right.x, right.y, right.z, up.x, up.y, up.z, forward.x, forward.y, forward.z));
    return {turn.x, turn.y, turn.z, turn.w};
}

Quaternion Quaternion::FromTo(Vector3 from, Vector3 to) {
    from = from.Normalized();
    to = to.Normalized();
    const Vector3 axis = Cross(from, to);
    const float cosine = Dot(from, to);
    if (cosine < -0.999999f) {
        return AngleAxis(180, Cross(from, AnyPerpendicular(from)));
    }
    return Quaternion{axis.x, axis.y, axis.z, 1 + cosine}.Normalized();
}

Vector3 Quaternion::EulerAngles() const {
    const glm::dmat3 turn = glm::mat3_cast(glm::normalize(glm::dquat(w, x, y, z)));
    const double level = std::hypot(turn[2].x, turn[2].z);
    const float pitch = ReadableDegrees(std::atan2(-turn[2].y, level));
    if (level < 1e-5) {
        // Looking straight up or down, yaw and roll are one turn: it is all given to yaw.
        return {pitch, ReadableDegrees(std::atan2(-turn[0].z, turn[0].x)), 0};
    }
    return {pitch, ReadableDegrees(std::atan2(turn[2].x, turn[2].z)),
            ReadableDegrees(std::atan2(turn[0].y, turn[1].y))};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const float sine = Vector3{x, y, z}.Length();
    degrees = 2 * std::atan2(sine, w) * RadiansToDegrees;
    axis = sine > 0 ? Vector3{x, y, z} / sine : Vector3::Right;
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    return length > 1e-12f ? Quaternion{x / length, y / length, z / length, w / length} : Identity;
}

bool Quaternion::operator==(const Quaternion& other) const {
    return std::abs(Dot(*this, other)) > 1 - 1e-6f;
}

float Angle(Quaternion a, Quaternion b) {
    const Quaternion turn = a.Inverse() * b;
    return 2 * std::atan2(Vector3{turn.x, turn.y, turn.z}.Length(), std::abs(turn.w)) * RadiansToDegrees;
}

Quaternion Lerp(Quaternion from, Quaternion to, float t) {
    t = Clamp01(t);
    return Blend(from, 1 - t, to, t);
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
    const float cosine = std::abs(Dot(from, to));
    if (cosine > 0.9995f) {
        return Lerp(from, to, t);
    }
    t = Clamp01(t);
    const float arc = std::acos(cosine);
    return Blend(from, std::sin(arc * (1 - t)), to, std::sin(arc * t));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    return angle <= maxDegrees || angle == 0 ? to : Slerp(from, to, maxDegrees / angle);
}

Vector3 Slerp(Vector3 from, Vector3 to, float t) {
    if (from == Vector3::Zero || to == Vector3::Zero) {
        return Lerp(from, to, t);
    }
    const Quaternion turn = Slerp(Quaternion::Identity, Quaternion::FromTo(from, to), t);
    return turn * from.Normalized() * Lerp(from.Length(), to.Length(), t);
}

Vector3 RotateTowards(Vector3 from, Vector3 to, float maxDegrees) {
    return RotateTowards(Quaternion::Identity, Quaternion::FromTo(from, to), maxDegrees) * from;
}

}  // namespace tavrik
