/*
 * Evaluates a quadratic curve and its derivative from the three stored points.
 */
#include "core/geometry/spline_curve.h"

#include "engine/io/format.h"

namespace tavrik {

Vector3 SplineCurve::GetPoint(float t) const {
    // Blends along both legs, then between the results; at t = 0.5 the control point weighs one
    // half and each end a quarter.
    return Lerp(Lerp(StartPoint, ControlPoint, t), Lerp(ControlPoint, EndPoint, t), t);
}

Vector3 SplineCurve::GetDirection(float t) const {
    // Not of length 1: at t = 0 it is twice the way from start to control point.
    return 2 * (1 - t) * (ControlPoint - StartPoint) + 2 * t * (EndPoint - ControlPoint);
}

std::string SplineCurve::ToText() const {
    return Format("SplineCurve Start: {0}, ControlPoint: {1}, EndPoint {2}", StartPoint, ControlPoint, EndPoint);
}

}  // namespace tavrik
