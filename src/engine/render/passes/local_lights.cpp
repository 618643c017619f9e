/*
 * Picks the lights other than the sun that matter to one camera, and hands them to shaders in
 * small sets. The constructor keeps those whose range meets the view, nearest the eye first.
 * `Reaching` walks that order to make a mask for an item, and `SetValues` turns a mask into
 * arrays. The bits are indices into `lights`, so a mask means something only to the object that
 * made it.
 */
#include "engine/render/passes/local_lights.h"

#include <algorithm>
#include <bit>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/transform.h"

namespace tavrik {
namespace {

// A mask has 32 bits, one for each light, so a larger number needs a wider type in `Reaching` and
// `SetValues`.
constexpr std::size_t MostLightsInView = 32;
constexpr int MostLightsOnItem = 4;

/// The shader finds how far inside the cone a point lies as `dot(xyz, direction to the point) + w`.
Vector4 ConeOf(const Light& light) {
    if (light.kind != LightKind::Spot) {
        // With no axis the dot product is 0 and w alone remains, so a point light counts as fully
        // inside everywhere.
        return {0, 0, 0, 1};
    }
    constexpr float FullyLitShare = 0.7f;
    const float halfAngle = Clamp(light.spotAngle, 1, 179) * DegreesToRadians / 2;
    const float edge = std::cos(halfAngle);
    // Scaled to give 0 at the edge and 1 at 70% of the half angle. A spotAngle of 90 has cosines
    // of about 0.707 and 0.853, so the steepness is about 6.9 and w about -4.9.
    const float steepness = 1 / (std::cos(halfAngle * FullyLitShare) - edge);
    const Vector3 axis = light.transform->Forward() * steepness;
    return {axis.x, axis.y, axis.z, -edge * steepness};
}

}  // namespace

LocalLights::LocalLights(const DrawList& list) {
    for (const Light* light : Light::All()) {
        const Vector3 position = light->transform->Position();
        const bool shines = light->kind != LightKind::Sun && light->intensity > 0 && light->range > 0;
        if (shines && list.frustum.Intersects({position, Vector3::One * light->range})) {
            lights.push_back({light, position});
        }
    }
    const Vector3 eye = list.camera.transform->Position();
    std::ranges::sort(lights, {}, [&](const Entry& entry) { return (entry.position - eye).LengthSquared(); });
    lights.resize(std::min(lights.size(), MostLightsInView));
}

std::uint32_t LocalLights::Reaching(const DrawItem& item) const {
    std::uint32_t chosen = 0;
    for (std::size_t index = 0; index < lights.size() && std::popcount(chosen) < MostLightsOnItem; ++index) {
        const auto& [light, position] = lights[index];
        // The distance to the box along each axis, 0 where the light is level with it; a light
        // inside the box has no gap at all.
        const Vector3 gap = Max(Abs(position - item.bounds.center) - item.bounds.extents, Vector3::Zero);
        if (gap.LengthSquared() < light->range * light->range && light->layers.Has(item.layer)) {
            chosen |= 1u << index;
        }
    }
    return chosen;
}

void LocalLights::SetValues(std::uint32_t chosen, ShaderValues& values) const {
    std::vector<Vector4> places;
    std::vector<Vector4> colors;
    std::vector<Vector4> cones;
    // Clears the lowest bit each time: binary 1010 gives light 1, then light 3.
    for (; chosen != 0; chosen &= chosen - 1) {
        const auto& [light, position] = lights[std::countr_zero(chosen)];
        places.push_back({position.x, position.y, position.z, 1 / (light->range * light->range)});
        colors.push_back(std::bit_cast<Vector4>(light->color * light->intensity));
        cones.push_back(ConeOf(*light));
    }
    values.Set("uLightCount", static_cast<float>(places.size()));
    values.Set("uLightPlaces", places);
    values.Set("uLightColors", colors);
    values.Set("uLightCones", cones);
}

}  // namespace tavrik
