/*
 * Draws one camera's view from start to finish. The values that shaders share are set first, then
 * the visible renderers fill one DrawList, from which come both the shadow map and the batches.
 * The batches are split at the sky's queue, so that decals and the sky can be drawn between the
 * solid and the see-through ones. They point into the list and the batcher, so nothing may be
 * added to either once they are made.
 */
#include "engine/render/passes/camera_pass.h"

#include <algorithm>

#include "engine/object/failure.h"
#include "engine/render/camera.h"
#include "engine/render/effects/projector.h"
#include "engine/render/environment.h"
#include "engine/render/gl/context.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/passes/batches.h"
#include "engine/render/passes/local_lights.h"
#include "engine/render/passes/shadow_map.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/resources.h"

namespace tavrik {
namespace {

/// Asks memory, some turns of a walk of the renderers ahead, for what their bounds and layer read: a large scene's
/// renderers, their transforms and objects lie all over the heap, and the walk would wait on each in turn.
void AskAhead(const std::vector<Renderer*>& renderers, std::size_t index) {
    // The renderer is asked for earlier than its parts because finding them means reading it. At
    // index 0 this fetches renderer 8 and the parts of renderer 4; four turns later come the parts
    // of renderer 8. These are only hints, so the distances affect speed and not the result.
    constexpr std::size_t RendererAhead = 8;
    constexpr std::size_t PartsAhead = 4;
    constexpr std::size_t Line = 64;
    if (index + RendererAhead < renderers.size()) {
        __builtin_prefetch(renderers[index + RendererAhead]);
    }
    if (index + PartsAhead < renderers.size()) {
        const Renderer& ahead = *renderers[index + PartsAhead];
        const char* transform = reinterpret_cast<const char*>(ahead.transform);
        for (std::size_t offset = 0; offset < sizeof(Transform); offset += Line) {
            __builtin_prefetch(transform + offset);
        }
        __builtin_prefetch(ahead.sceneObject);
    }
}

class CameraPass {
public:
    // Members are initialised in the order of their declaration: the list's frustum needs the
    // projection, and the lights need the list, so those fields must keep their order.
    CameraPass(const Camera& camera, DrawContext& context, DrawPurpose purpose)
        : camera(camera),
          context(context),
          purpose(purpose),
          sun(Light::SunFor(camera.layers)),
          sight{camera.transform->Position(), camera.transform->Forward()},
          projection(camera.Projection(context.Size().x / context.Size().y)),
          list(camera, Frustum::From(projection * camera.WorldToView())),
          lights(list) {}

    void Draw() {
        context.camera = &camera;
        SetViewValues();
        SetLightValues();
        // Runs before the renderers are collected, so what it changes in them still counts for
        // this view. The sun, the sight and the frustum were already fixed by the constructor.
        camera.drawing(context);
        Collect();
        Batcher batcher(sight);
        // The shadow map has to come first: the frustum it returns decides which items are drawn
        // with shadows.
        Sort(batcher, DrawShadows());
        const std::vector<Batch> batches = batcher.Finish();
        const auto seeThrough =
            std::ranges::find_if(batches, [](const Batch& batch) { return batch.state.queue >= RenderQueue::Sky; });

        Clear();
        DrawBatches({batches.begin(), seeThrough});
        Projector::DrawAll(list, context);
        DrawSky();
        DrawBatches({seeThrough, batches.end()});
        camera.drawn(context);
    }

private:
    void SetViewValues() {
        context.SetWorldToClip(projection * camera.WorldToView());
        const Transform& eye = *camera.transform;
        ShaderValues& values = context.values;
        values.Set("uCameraPosition", sight.origin);
        values.Set("uCameraForward", sight.direction);
        // The sky of a camera without perspective is still seen with one.
        const float halfHeight = std::tan(camera.fieldOfView * DegreesToRadians / 2);
        // Forward plus or minus these two vectors reaches the edges of the picture. With a field
        // of view of 90 degrees on an area of 200 by 100, up has length 1 and right has length 2.
        values.Set("uCameraRight", eye.Right() * halfHeight * context.Size().x / context.Size().y);
        values.Set("uCameraUp", eye.Up() * halfHeight);
        constexpr double LongestPreciseTime = 3600;
        // A float just under 3600 still has steps of about 0.0002 seconds, while an ever-growing
        // time would get coarser. The remainder is taken as a double, before precision is lost.
        // The value jumps back to 0 every hour.
        values.Set("uTime", static_cast<float>(std::fmod(Clock::Now(), LongestPreciseTime)));
    }

    void SetLightValues() {
        const Environment& environment = Environment::Current();
        // Squaring is a cheap approximation of turning display colours into linear light: 0.5
        // becomes 0.25.
        const auto squared = [](Color color) { return color * color; };
        ShaderValues& values = context.values;
        values.Set("uAmbientSky", squared(environment.ambientSky));
        values.Set("uAmbientEquator", squared(environment.ambientEquator));
        values.Set("uAmbientGround", squared(environment.ambientGround));
        // A white sun of intensity 1 and a day's ambient light add up to about full brightness.
        constexpr float SunShare = 0.8f;
        // A negative intensity counts as 0. Without a sun its colour is black, but its direction
        // is still a valid one.
        values.Set("uSunColor", sun ? squared(sun->color) * (std::max(sun->intensity, 0.f) * SunShare) : Color::Black);
        values.Set("uToSun", sun ? -sun->transform->Forward() : Vector3::Up);

        // The plane's dot product with a world position gives the share of fog there. For fog from
        // 10 to 50, a point 30 ahead gets 30/40 - 10/40 = 0.5. The lower limit avoids dividing by
        // zero when start and end meet.
        const float depth = std::max(environment.fogEnd - environment.fogStart, 0.001f);
        const Vector3 slope = sight.direction / depth;
        const Vector4 fog{slope.x, slope.y, slope.z, -Dot(slope, sight.origin) - environment.fogStart / depth};
        // A plane of zeros yields a share of 0 everywhere, so shaders need no switch for fog.
        values.Set("uFogPlane", environment.fog && camera.showsFog ? fog : Vector4{});
        values.Set("uFogColor", environment.fogColor);
    }

    void Collect() {
        const std::vector<Renderer*>& all = Renderer::All();
        list.items.reserve(all.size());
        for (std::size_t index = 0; index < all.size(); ++index) {
            AskAhead(all, index);
            Renderer* renderer = all[index];
            // Testing the bounds first spares unseen renderers the work of Collect, which for a
            // skinned mesh can mean bending every vertex.
            if (list.Sees(renderer->WorldBounds(), renderer->sceneObject->Layer())) {
                Guarded(renderer, "drawing", [&] { renderer->Collect(list); });
            }
        }
        WorldPass::CollectAll(list);
    }

    std::optional<Frustum> DrawShadows() {
        const GraphicsSettings& settings = Graphics::Settings();
        const bool isWanted = settings.shadows && settings.shadowDistance > 0 && camera.showsShadows;
        return isWanted && sun && sun->shadowStrength > 0 && !list.items.empty()
                   ? DrawShadowMap(list, *sun, context.values)
                   : std::nullopt;
    }

    void Sort(Batcher& batcher, const std::optional<Frustum>& shaded) const {
        // Soft shadows are left out only when the processor draws something other than a Picture.
        const bool isSoft = purpose == DrawPurpose::Picture || !gl::IsSoftware();
        const unsigned shadows = ShaderFeature::Shadows | (isSoft ? ShaderFeature::SoftShadows : 0);
        for (const DrawItem& item : list.items) {
            const unsigned known = item.material->GetShader()->Features();
            // The search for lights is skipped for shaders that could not use them.
            const std::uint32_t reaching = known & ShaderFeature::LocalLights ? lights.Reaching(item) : 0;
            const bool isShaded = shaded && item.receivesShadows && shaded->Intersects(item.bounds);
            // An item gets a feature only if its shader knows it and a shadow or light can touch
            // its bounds. The light bits also enter its likeness, so items lit by different lights
            // are not joined.
            batcher.Add(item, known & ((isShaded ? shadows : 0) | (reaching ? ShaderFeature::LocalLights : 0)),
                        reaching);
        }
        for (const DrawList::Custom& custom : list.customs) {
            batcher.Add(custom);
        }
    }

    static const Material& Sky() {
        static const auto usual = ResourceSet::App().Load<Material>("materials/sky");
        const auto& chosen = Environment::Current().sky;
        return chosen ? *chosen : *usual;
    }

    void Clear() {
        if (camera.clear == CameraClear::Sky) {
            // The fog colour remains visible wherever the sky is not drawn, such as in the rows
            // that DrawSky leaves out below the horizon.
            context.Clear(Environment::Current().fogColor.WithAlpha(1));
        } else if (camera.clear == CameraClear::Color) {
            context.Clear(camera.background);
        } else if (camera.clear == CameraClear::Depth) {
            context.ClearDepth();
        }
    }

    /// The rows that show anything above the horizon.
    Rect AboveHorizon() const {
        const float up = context.values.GetVector("uCameraUp").y;
        // When the camera is rolled, the horizon slants across the picture, so the side that looks
        // higher sets the limit.
        const float highestAtMiddle = sight.direction.y + std::abs(context.values.GetVector("uCameraRight").y);
        // Solves for the row where the view direction is level. With sight.y = -0.25, up = 0.5 and
        // no roll, that is 0.5 + 0.25 = 0.75 of the height, or row 300 of 400. When up is not
        // positive the division would mislead, so all rows are kept.
        const float lowest = up > 0 ? Clamp01(0.5f - highestAtMiddle / up / 2) : 0;
        return Rect::FromCorners({0, std::floor(lowest * context.Size().y)}, context.Size());
    }

    void DrawSky() {
        if (camera.clear == CameraClear::Sky) {
            const bool endsAtHorizon = Sky().GetFloat("_EndsAtHorizon") > 0;
            context.Cover(Sky(), nullptr, endsAtHorizon ? std::optional(AboveHorizon()) : std::nullopt);
        }
    }

    void DrawBatches(std::span<const Batch> batches) {
        for (const Batch& batch : batches) {
            if (batch.custom) {
                // A custom draw may set its own matrix, so the view's is put back for the batches
                // that follow.
                const Matrix4 view = context.WorldToClip();
                Guarded(nullptr, "drawing", [&] { batch.custom->draw(context); });
                context.SetWorldToClip(view);
                continue;
            }
            // Batches without lights may leave old values in place, because Sort gave them no
            // LocalLights feature.
            if (batch.lights != 0) {
                lights.SetValues(batch.lights, context.values);
            }
            DrawCall call = batch.call;
            call.state = batch.state;
            if (batch.state.blend != BlendMode::Opaque && batch.state.depthWrite && batch.state.depthTest) {
                // Its depth first, so that only its nearest faces show.
                call.writesColor = false;
                context.Draw(call);
                call.writesColor = true;
            }
            context.Draw(call);
        }
    }

    const Camera& camera;
    DrawContext& context;
    DrawPurpose purpose;
    // Null when there is no sun for the camera's layers, so each use tests it.
    const Light* sun;
    Ray sight;
    Matrix4 projection;
    DrawList list;
    LocalLights lights;
};

}  // namespace

void DrawCameraView(const Camera& camera, DrawContext& context, DrawPurpose purpose) {
    CameraPass(camera, context, purpose).Draw();
}

}  // namespace tavrik
