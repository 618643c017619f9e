/*
 * Draws the depth of what may shade the view, as the sun sees it, into one square map, and tells
 * shaders how to look it up. `DrawShadowMap` first places a wide area ahead of the camera and
 * collects the casters in it, then shrinks the area if they lie close together, and only then
 * draws. The map is one static target, so each call draws over the shadows of the call before.
 */
#include "engine/render/passes/shadow_map.h"

#include <algorithm>

#include "engine/object/failure.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/passes/batches.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace tavrik {
namespace {

constexpr int ShadowMapSize = 2048;
/// How far towards the sun from the shaded ground a caster may be.
constexpr float CasterReach = 150;

/// The square that the map covers, in the sun's space.
struct ShadowArea {
    Vector3 center;
    float radius;

    Matrix4 Projection() const {
        // Whole steps of a texel keep the edges still while the camera moves.
        const float texel = radius * 2 / ShadowMapSize;
        // With a radius of 64 a texel is 0.0625 wide, so 10.04 becomes 161 texels, which is
        // 10.0625.
        const float x = Round(center.x / texel) * texel;
        const float y = Round(center.y / texel) * texel;
        // A radius of 4 reaches 32 towards the sun, one of 64 stops at 150; a small area thus
        // spreads its depth over a shorter range.
        const float towardsSun = std::min(CasterReach, radius * 8);
        return Matrix4::Orthographic(x - radius, x + radius, y - radius, y + radius, center.z - towardsSun,
                                     center.z + radius * 2);
    }
};

/// It starts where the nearest thing in view does, so that a camera high above the ground still sees shadows.
ShadowArea AreaInFrontOf(const DrawList& seen, const Matrix4& worldToSun) {
    const Transform& eye = *seen.camera.transform;
    const Vector3 position = eye.Position();
    // Items that receive no shadows are passed over below. If none receives any, the far distance
    // stands and the area lies out there.
    float nearestSquared = seen.camera.farDistance * seen.camera.farDistance;
    for (const DrawItem& item : seen.items) {
        const Vector3 gap = Max(Abs(position - item.bounds.center) - item.bounds.extents, Vector3::Zero);
        nearestSquared = item.receivesShadows ? std::min(nearestSquared, gap.LengthSquared()) : nearestSquared;
    }
    const float distance = Graphics::Settings().shadowDistance;
    // With a shadowDistance of 100 and the nearest receiver 10 away, the middle lies 55 ahead and
    // the radius is 65.
    const Vector3 middle = position + eye.Forward() * (std::sqrt(nearestSquared) + distance * 0.45f);
    return {worldToSun.TransformPoint(middle), distance * 0.65f};
}

bool CanShadeView(const Bounds& caster, const Frustum& view, Vector3 sunlight) {
    // The planes face inwards. Where sunlight runs inwards through a plane, a caster outside it
    // can still throw its shadow into view, so that plane is not tested. At the others the light
    // leads no closer to the inside, so the caster's box must already reach it.
    return std::ranges::all_of(view.planes, [&](const Plane& plane) {
        return Dot(plane.normal, sunlight) > 0 ||
               plane.SignedDistance(caster.center) + Dot(Abs(plane.normal), caster.extents) >= 0;
    });
}

void CollectCasters(DrawList& casters, const Frustum& view, Vector3 sunlight) {
    for (Renderer* renderer : Renderer::All()) {
        if (!renderer->castsShadows) {
            continue;
        }
        const Bounds bounds = renderer->WorldBounds();
        if (CanShadeView(bounds, view, sunlight) && casters.Sees(bounds, renderer->sceneObject->Layer())) {
            Guarded(renderer, "casting a shadow", [&] { renderer->Collect(casters); });
        }
    }
    // Done item by item after collecting, since one renderer may add both items that write depth
    // and items that do not.
    std::erase_if(casters.items, [](const DrawItem& item) { return !item.material->state.depthWrite; });
}

/// A few things close together, such as a model on show, get the whole map to themselves.
ShadowArea Tightened(const ShadowArea& area, const DrawList& casters, const Matrix4& worldToSun) {
    // Needs at least one item: `DrawShadowMap` returns before this when there is none.
    Bounds all = casters.items.front().bounds;
    for (const DrawItem& item : casters.items) {
        all.Encapsulate(item.bounds);
    }
    constexpr float FadingRim = 1.2f;
    // Rounded up to a power of two, so that the texel size does not change with each small move of
    // a caster: extents of length 5 become 6 with the rim, then 8. The least value of 2 keeps a
    // tiny caster from a radius near zero.
    const float radius = std::exp2(std::ceil(std::log2(std::max(all.extents.Length() * FadingRim, 2.f))));
    return radius < area.radius ? ShadowArea{worldToSun.TransformPoint(all.center), radius} : area;
}

void DrawCasters(DrawContext& context, DrawList& casters) {
    static const auto solid = Material::Create("shadow_caster");
    static const auto twoSided = [] {
        auto material = solid->Copy();
        material->state.cull = FaceCulling::None;
        return material;
    }();
    static const ShaderName alphaThreshold = "_AlphaThreshold";

    Batcher batcher({});
    for (DrawItem& item : casters.items) {
        // This has to come before the next line replaces the material. Only a material that cuts
        // out by alpha still lends its values to the draw; the rest need nothing but depth.
        item.overrides = item.material->GetFloat(alphaThreshold) > 0 ? item.material : nullptr;
        item.material = (item.material->state.cull == FaceCulling::None ? twoSided : solid).get();
        batcher.Add(item);
    }
    context.ClearDepth();
    for (const Batch& batch : batcher.Finish()) {
        context.Draw(batch.call);
    }
}

}  // namespace

std::optional<Frustum> DrawShadowMap(const DrawList& seen, const Light& sun, ShaderValues& values) {
    // Undoes the sun's rotation alone, so lengths stay those of the world and the sun's position
    // plays no part.
    const Matrix4 worldToSun = Matrix4::Compose({}, sun.transform->Rotation().Inverse(), Vector3::One);
    ShadowArea area = AreaInFrontOf(seen, worldToSun);
    DrawList casters(seen.camera, Frustum::From(area.Projection() * worldToSun));
    CollectCasters(casters, seen.frustum, sun.transform->Forward());
    if (casters.items.empty()) {
        // `values` is left untouched here, so the empty result is what tells the caller that there
        // is no map to look up.
        return std::nullopt;
    }
    area = Tightened(area, casters, worldToSun);

    static const auto map = Texture::CreateTarget(ShadowMapSize, ShadowMapSize, PixelFormat::Depth);
    DrawContext context(*map);
    context.SetWorldToClip(area.Projection() * worldToSun);
    DrawCasters(context, casters);

    const Vector3 half = Vector3::One / 2;
    values.Set("uShadowMap", map);
    // Clip coordinates run from -1 to 1 and map coordinates from 0 to 1, so -0.5 becomes 0.25.
    values.Set("uWorldToShadow", Matrix4::Compose(half, Quaternion::Identity, half) * context.WorldToClip());
    // One texel, first as a share of the map and then in world units: a radius of 64 gives 0.0625
    // for the second.
    values.Set("uShadowTexel", Vector2{1.f / ShadowMapSize, area.radius * 2 / ShadowMapSize});
    values.Set("uShadowStrength", Clamp01(sun.shadowStrength));

    // A shadow falls however far behind its caster.
    Frustum shaded = Frustum::From(context.WorldToClip());
    // Repeating the plane before it takes away the limit that this one set, without changing how
    // many planes a frustum has.
    shaded.planes[5] = shaded.planes[4];
    return shaded;
}

}  // namespace tavrik
