#pragma once

#include <LinearMath/btTransform.h>

#include "engine/math/quaternion.h"

// Bullet's arithmetic has no handedness of its own, so values pass as they are.
namespace tavrik {

inline btVector3 ToBullet(Vector3 vector) {
    return {vector.x, vector.y, vector.z};
}

inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBullet(position));
}

inline Vector3 FromBullet(const btVector3& vector) {
    return {vector.x(), vector.y(), vector.z()};
}

inline Quaternion FromBullet(const btQuaternion& rotation) {
    return {rotation.x(), rotation.y(), rotation.z(), rotation.w()};
}

/// Half the size of the box along the axes around a turned one.
inline btVector3 TurnedExtents(const btMatrix3x3& basis, const btVector3& extents) {
    return basis.absolute() * extents;
}

}  // namespace tavrik
