#pragma once

#include "engine/math/geometry.h"
#include "engine/render/geometry_buffer.h"

namespace tavrik {

class Camera;

struct RibbonPoint {
    Vector3 position;
    float width;
    Color color;
};

Bounds MeasureRibbon(std::span<const RibbonPoint> points);
/// A strip through the points that faces the camera. Its texture repeats every `tileLength`, or once if that is 0.
void BuildRibbon(GeometryBuffer& geometry, std::span<const RibbonPoint> points, const Camera& camera, float tileLength);

}  // namespace tavrik
