/*
 * Builds, splits and inverts 4x4 transformations. Compose and Decompose translate between a matrix
 * and position, rotation and scale, and Orthographic is a Compose without rotation. Inverse and
 * Transposed borrow glm by bit_cast, which needs Matrix4 to keep the layout of glm::mat4: 16
 * floats, column by column.
 */
#include "engine/math/matrix.h"

#include <bit>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace tavrik {

// The rotation must have length 1, or the columns pick up extra scale. Scaling whole columns makes
// the scale act before the rotation.
Matrix4 Matrix4::Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
    const auto [x, y, z, w] = rotation;
    return {{Vector4{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y), 0} * scale.x,
             Vector4{2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x), 0} * scale.y,
             Vector4{2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y), 0} * scale.z,
             {position.x, position.y, position.z, 1}}};
}

// The 1 in the third column copies z into w for the later division. With near 1 and far 3 the
// depth terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
Matrix4 Matrix4::Perspective(float verticalDegrees, float aspect, float nearDistance, float farDistance) {
    const float focal = 1 / std::tan(verticalDegrees * DegreesToRadians / 2);
    const float depth = farDistance - nearDistance;
    return {{{focal / aspect, 0, 0, 0},
             {0, focal, 0, 0},
             {0, 0, (farDistance + nearDistance) / depth, 1},
             {0, 0, -2 * farDistance * nearDistance / depth, 0}}};
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float nearDistance, float farDistance) {
    // Left 0 and right 10 give scale 0.2 and shift -1, so x runs from -1 to 1.
    const Vector3 size{right - left, top - bottom, farDistance - nearDistance};
    return Compose({-(right + left) / size.x, -(top + bottom) / size.y, -(farDistance + nearDistance) / size.z},
                   Quaternion::Identity, {2 / size.x, 2 / size.y, 2 / size.z});
}

Vector3 Matrix4::ProjectPoint(Vector3 point) const {
    const Vector4 projected = *this * Vector4{point.x, point.y, point.z, 1};
    return projected.w == 0 ? Vector3::Zero : projected.XYZ() / projected.w;
}

void Matrix4::Decompose(Vector3& position, Quaternion& rotation, Vector3& scale) const {
    const Vector3 right = columns[0].XYZ();
    const Vector3 up = columns[1].XYZ();
    const Vector3 forward = columns[2].XYZ();
    position = Position();
    rotation = Quaternion::LookRotation(forward, up);
    // Lengths lose signs, so any mirroring is put on x: a scale of (1, -1, 1) comes back as (-1,
    // 1, 1) with a half turn about z, which is the same matrix.
    scale = {right.Length() * Sign(Dot(right, Cross(up, forward))), up.Length(), forward.Length()};
}

Matrix4 Matrix4::Inverse() const {
    const auto matrix = std::bit_cast<glm::mat4>(*this);
    // isnormal turns away zero, infinite, NaN and subnormal determinants. A uniform scale of 1e-13
    // has a determinant near 1e-39, too small for a normal float, and so counts as not invertible.
    const bool invertible = std::isnormal(glm::determinant(matrix));
    return std::bit_cast<Matrix4>(invertible ? glm::inverse(matrix) : glm::mat4(0));
}

Matrix4 Matrix4::Transposed() const {
    return std::bit_cast<Matrix4>(glm::transpose(std::bit_cast<glm::mat4>(*this)));
}

}  // namespace tavrik
