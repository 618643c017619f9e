#pragma once

#include "engine/math/vector.h"
#include "engine/object/ref.h"

namespace tavrik {

class Collider;

/// Where a ray or a moving volume first touches a collider.
struct CastHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0;  ///< How far the ray or volume travelled.
};

}  // namespace tavrik
