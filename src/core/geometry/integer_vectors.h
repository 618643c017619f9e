/*
 * Holds whole-number coordinates as plain values that can be added, compared and printed. Scaling
 * and distance go through the float vectors, so components beyond 2^24 may lose their last digits
 * there, while sums and differences stay exact.
 */
#pragma once

#include <compare>
#include <string>

#include "engine/math/vector.h"

namespace tavrik {

/// A place on a grid. Scaling truncates towards zero.
struct Vector2i {
    int x = 0;
    int y = 0;

    static const Vector2i Zero, One;

    constexpr Vector2i operator+(Vector2i other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2i operator-(Vector2i other) const { return {x - other.x, y - other.y}; }
    // {3, -3} * 0.5 passes through {1.5, -1.5} and gives {1, -1}.
    constexpr Vector2i operator*(float factor) const { return Truncated(ToVector2() * factor); }
    // The divisor must not be 0, as the float result would then fit no int.
    constexpr Vector2i operator/(float divisor) const { return Truncated(ToVector2() / divisor); }
    // Orders by x and then by y, so {1, 9} comes before {2, 0}; equality comes with it.
    constexpr auto operator<=>(const Vector2i&) const = default;

    static constexpr Vector2i Truncated(Vector2 vector) {
        return {static_cast<int>(vector.x), static_cast<int>(vector.y)};
    }
    constexpr Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    /// As "(1,2)".
    std::string ToText() const { return '(' + std::to_string(x) + ',' + std::to_string(y) + ')'; }
};

// Defined out here because the struct is still incomplete within its own body; inline lets many
// sources include the header.
inline constexpr Vector2i Vector2i::Zero{0, 0}, Vector2i::One{1, 1};

struct Vector3i {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3i operator+(Vector3i other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vector3i operator-(Vector3i other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr auto operator<=>(const Vector3i&) const = default;

    constexpr Vector3 ToVector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    std::string ToText() const {
        return '(' + std::to_string(x) + ',' + std::to_string(y) + ',' + std::to_string(z) + ')';
    }
};

// The straight-line distance: {0, 0, 0} to {1, 2, 2} gives 3.
inline float Distance(Vector3i a, Vector3i b) {
    return Distance(a.ToVector3(), b.ToVector3());
}

}  // namespace tavrik
