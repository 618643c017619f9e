/*
 * Turns a line of points into a flat strip of triangles turned towards the camera, and measures
 * the space it takes. The strip depends on where the camera is, so it has to be built again when
 * the camera or the points move; the bounds need only the points.
 */
#include "engine/render/effects/ribbon.h"

#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace tavrik {

Bounds MeasureRibbon(std::span<const RibbonPoint> points) {
    // Starting at the first point keeps the world's origin out of the bounds of a ribbon far from
    // it.
    Bounds bounds{points.empty() ? Vector3::Zero : points.front().position};
    for (const RibbonPoint& point : points) {
        bounds.Encapsulate(Bounds{point.position, Vector3::One * std::abs(point.width)});
    }
    return bounds;
}

void BuildRibbon(GeometryBuffer& geometry, std::span<const RibbonPoint> points, const Camera& camera,
                 float tileLength) {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    float length = 0;
    for (std::size_t index = 0; index < points.size(); ++index) {
        const auto& [position, width, color] = points[index];
        // The clamped indices make this zero at the first point and toNext zero at the last, so an
        // end follows its only segment.
        const Vector3 fromLast = position - points[index > 0 ? index - 1 : 0].position;
        const Vector3 toNext = points[std::min(index + 1, points.size() - 1)].position - position;
        const Vector3 sight =
            camera.orthographic ? camera.transform->Forward() : position - camera.transform->Position();
        // Adding the two unit directions gives the bend's middle direction however long the
        // segments are. Crossing it with the line of sight gives the way across the strip.
        const Vector3 side = Cross(sight, fromLast.Normalized() + toNext.Normalized()).Normalized() * (width / 2);
        length += fromLast.Length();
        const auto here = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({.position = position - side, .color = color.ToBytes(), .uv = {length, 0}});
        vertices.push_back({.position = position + side, .color = color.ToBytes(), .uv = {length, 1}});
        if (index > 0) {
            // Two triangles join this pair to the last. At the second point here is 2, which gives
            // 0, 1, 3 and 0, 3, 2.
            indices.insert(indices.end(), {here - 2, here - 1, here + 1, here - 2, here + 1, here});
        }
    }
    for (Vertex& vertex : vertices) {
        // Points at lengths 0, 3 and 5 get 0, 0.6 and 1 without a tile length, or 0, 1.5 and 2.5
        // with one of 2. The small floor avoids dividing by zero when all points coincide.
        vertex.uv.x /= tileLength > 0 ? tileLength : std::max(length, 1e-6f);
    }
    geometry.Set(vertices, indices);
}

}  // namespace tavrik
