/*
 * Builds the ring anew each time a camera's list collects it, as a strip of quads between an inner
 * and an outer edge. The vertices are computed in world space from the object's matrix. The buffer
 * is a member because the list's item merely points to it until the camera has drawn.
 */
#include "engine/render/effects/disc_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(DiscRenderer);

void DiscRenderer::Describe(Fields<DiscRenderer>& fields) {
    fields.Base<Renderer>();
    fields.Add("radius", &DiscRenderer::radius);
    fields.Add("innerRadius", &DiscRenderer::innerRadius);
    fields.Add("startAngle", &DiscRenderer::startAngle);
    fields.Add("endAngle", &DiscRenderer::endAngle);
    fields.Add("color", &DiscRenderer::color);
    fields.Add("segments", &DiscRenderer::segments);
}

const std::shared_ptr<Material>& DiscRenderer::DefaultMaterial() const {
    static const auto unlit = ResourceSet::App().Load<Material>("materials/unlit");
    return unlit;
}

Bounds DiscRenderer::WorldBounds() const {
    // Covers the full circle even when the angles leave just an arc; the box has no depth because
    // the ring is flat.
    return Bounds{Vector3::Zero, Vector3{radius, radius, 0}}.Transformed(transform->LocalToWorld());
}

void DiscRenderer::Collect(DrawList& list) {
    const float sweep = endAngle - startAngle;
    // A sweep of 1.6 radians at 48 segments gives 12.2, rounded up to 13 steps. A whole turn
    // counts as at least 3 segments, and the shortest arc still gets one step.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 6.2831853f * std::max(segments, 3))));
    if (std::abs(sweep) < 1e-5f || radius <= innerRadius) {
        return;
    }
    const Matrix4& toWorld = transform->LocalToWorld();
    const Vector3 normal = toWorld.TransformVector(Vector3::Back).Normalized();
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    const Color32 bytes = color.ToBytes();
    for (int step = 0; step <= steps; ++step) {
        const float angle = startAngle + sweep * static_cast<float>(step) / static_cast<float>(steps);
        const Vector3 direction{std::cos(angle), std::sin(angle), 0};
        const float along = static_cast<float>(step) / static_cast<float>(steps);
        vertices.push_back({toWorld.TransformPoint(direction * innerRadius), normal, bytes, {along, 0}});
        vertices.push_back({toWorld.TransformPoint(direction * radius), normal, bytes, {along, 1}});
        if (step > 0) {
            const auto here = static_cast<std::uint32_t>(vertices.size()) - 2;
            // Each step adds an inner and an outer vertex, and joins them to the pair before. At
            // step 1, here is 2, which gives the triangles 0 2 3 and 0 3 1.
            indices.insert(indices.end(), {here - 2, here, here + 1, here - 2, here + 1, here - 1});
        }
    }
    geometry.Set(vertices, indices);
    DrawItem item = MakeItem(WorldBounds());
    item.geometry = &geometry;
    list.Add(item);
}

}  // namespace tavrik
