#pragma once

#include <string>

#include "engine/math/vector.h"

namespace tavrik {

/// A quadratic Bézier curve, as a projectile's flight.
struct SplineCurve {
    Vector3 StartPoint;
    Vector3 ControlPoint;
    Vector3 EndPoint;

    void Set(Vector3 startPoint, Vector3 endPoint, Vector3 controlPoint) {
        *this = {startPoint, controlPoint, endPoint};
    }
    /// `t` is kept within 0..1.
    Vector3 GetPoint(float t) const;
    /// The derivative, also beyond the ends.
    Vector3 GetDirection(float t) const;
    std::string ToText() const;
};

}  // namespace tavrik
