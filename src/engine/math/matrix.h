#pragma once

#include "engine/math/quaternion.h"

namespace tavrik {

/// A 4x4 transformation of column vectors, stored column by column.
struct Matrix4 {
    Vector4 columns[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    /// Scales, then rotates, then moves.
    static Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale);
    /// Projections look along +z and give depths of -1..1.
    static Matrix4 Perspective(float verticalDegrees, float aspect, float nearDistance, float farDistance);
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearDistance,
                                float farDistance);

    constexpr Vector4 operator*(Vector4 vector) const {
        return columns[0] * vector.x + columns[1] * vector.y + columns[2] * vector.z + columns[3] * vector.w;
    }
    constexpr Matrix4 operator*(const Matrix4& other) const {
        const Matrix4& self = *this;
        return {{self * other.columns[0], self * other.columns[1], self * other.columns[2], self * other.columns[3]}};
    }

    constexpr Vector3 TransformPoint(Vector3 point) const {
        return (*this * Vector4{point.x, point.y, point.z, 1}).XYZ();
    }
    constexpr Vector3 TransformVector(Vector3 vector) const {
        return (*this * Vector4{vector.x, vector.y, vector.z, 0}).XYZ();
    }
    /// With the perspective division.
    Vector3 ProjectPoint(Vector3 point) const;

    constexpr Vector3 Position() const { return columns[3].XYZ(); }
    void Decompose(Vector3& position, Quaternion& rotation, Vector3& scale) const;
    /// All zeros when there is no inverse.
    Matrix4 Inverse() const;
    Matrix4 Transposed() const;
    const float* Data() const { return &columns[0].x; }
};

}  // namespace tavrik
