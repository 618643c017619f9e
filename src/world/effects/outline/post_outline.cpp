/*
 * Outlines registered objects in two steps per camera draw. Objects enter a list shared by the
 * cameras when they are enabled and leave it when disabled. On the camera's `drawing` event,
 * Prepare finds the screen rectangle concerned, draws flat silhouettes into a temporary target and
 * blurs them; on `drawn`, Draw lays the result over the picture. The two share `silhouettes`,
 * `blurred` and `reach`, so Prepare has to run first, and null textures tell Draw to do nothing.
 * The override asset, looked up by shader name, swaps the material a silhouette is drawn with.
 */
#include "world/effects/outline/post_outline.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/diagnostics/logging.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/temporary_targets.h"
#include "engine/render/texture.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

// `OutlineColour` and `BlurMultiplier` are set globally, the others per draw call. Each string has
// to match the name the shader declares.
const ShaderName OutlineColour = "_OutlineColour";
const ShaderName OutlineColourBuffer = "_OutlineColourBuffer";
const ShaderName OutlineResultColourBufferPing = "_OutlineResultColourBufferPing";
const ShaderName BlurMultiplier = "_BlurMultiplier";
const ShaderName OverrideTexture = "_OverrideTexture";
const ShaderName AlphaThreshold = "_AlphaThreshold";
const ShaderName MainTexture = "_MainTex";

/// How far beyond a silhouette one blur pass reaches, in pixels for each unit of `blurScaleAmount`.
constexpr float BlurReachPerScale = 2.5f;

/// Into the target through that pass, reading the source as "_MainTex".
void Blur(const Material& material, int pass, const std::shared_ptr<Texture>& source, Texture& target, Rect scissor) {
    // The scissor limits what is written, not what is read: samples still come from outside it,
    // which is why Prepare grows the rectangle of each earlier pass.
    ShaderValues values;
    values.Set(MainTexture, source);
    DrawContext(target).Cover(material, pass, &values, scissor);
}

}  // namespace

TAVRIK_REGISTER(OutlineEffectOverrides);
TAVRIK_REGISTER(PostOutlineCamera);
TAVRIK_REGISTER(PostOutlineObject);

void OutlineEffectOverrides::MaterialOverride::Describe(Fields<MaterialOverride>& fields) {
    fields.Add("overrideMaterial", &MaterialOverride::overrideMaterial);
    fields.Add("cullMode", &MaterialOverride::cullMode);
    fields.Add("shaderName", &MaterialOverride::shaderName);
    fields.Add("alphaProperty", &MaterialOverride::alphaProperty);
}

void OutlineEffectOverrides::Describe(Fields<OutlineEffectOverrides>& fields) {
    fields.Add("overrides", &OutlineEffectOverrides::overrides);
}

void OutlineEffectOverrides::RebuildDictionary() {
    overridesDictionary.clear();
    for (const MaterialOverride& entry : overrides) {
        // Assignment rather than insertion, so that a repeated shader name replaces the earlier
        // record.
        overridesDictionary[entry.shaderName] = {entry.overrideMaterial, entry.cullMode, entry.alphaProperty};
    }
}

const std::map<std::string, OutlineEffectOverrides::MaterialData>& OutlineEffectOverrides::GetDictionary() {
    // Only the counts are compared. A record edited in place leaves them equal and shows up after
    // RebuildDictionary, which UpdateOverrides calls. Two records for one shader give one entry
    // against two records, so the map is then rebuilt at each call.
    if (overridesDictionary.size() != overrides.size()) {
        RebuildDictionary();
    }
    return overridesDictionary;
}

// The pointer leads into the map and holds until the next rebuild, which a later lookup can
// trigger. The getters below therefore copy what they need out of it at once.
const OutlineEffectOverrides::MaterialData* OutlineEffectOverrides::Find(const Shader& shader) {
    const auto& dictionary = GetDictionary();
    const auto found = dictionary.find(shader.name);
    return found == dictionary.end() ? nullptr : &found->second;
}

bool OutlineEffectOverrides::HasOverrideForShader(const Shader& shader) {
    return Find(shader) != nullptr;
}

// Null both when the shader has no record and when its record has no material; DrawSilhouette uses
// the plain material in either case. HasOverrideForShader tells the two apart.
std::shared_ptr<Material> OutlineEffectOverrides::GetOverride(const Shader& shader) {
    const MaterialData* data = Find(shader);
    return data ? data->material : nullptr;
}

FaceCulling OutlineEffectOverrides::GetOverrideCulling(const Shader& shader) {
    const MaterialData* data = Find(shader);
    return data ? data->mode : FaceCulling::Back;
}

std::string OutlineEffectOverrides::GetOverrideProperty(const Shader& shader) {
    const MaterialData* data = Find(shader);
    return data ? data->alphaProperty : "";
}

// The entries come in the map's order, sorted by shader name, not in the order of the list.
std::string OutlineEffectOverrides::ToString() {
    std::string text;
    for (const auto& [shaderName, data] : GetDictionary()) {
        text += fmt::format("{} to {}\n", shaderName, data.material ? data.material->GetShader()->name : "nothing");
    }
    return text + fmt::format("Override count:{}", GetDictionary().size());
}

void PostOutlineCamera::Describe(Fields<PostOutlineCamera>& fields) {
    fields.Add("renderCamera", &PostOutlineCamera::renderCamera);
    fields.Add("outlineRenderPoint", &PostOutlineCamera::outlineRenderPoint);
    fields.Add("colourMaterial", &PostOutlineCamera::colourMaterial);
    fields.Add("postMaterial", &PostOutlineCamera::postMaterial);
    fields.Add("postBlurMaterial", &PostOutlineCamera::postBlurMaterial);
    fields.Add("blurPasses", &PostOutlineCamera::blurPasses);
    fields.Add("blurScaleAmount", &PostOutlineCamera::blurScaleAmount);
    fields.Add("materialOverrides", &PostOutlineCamera::materialOverrides);
}

void PostOutlineCamera::RegisterForOutline(PostOutlineObject* object) {
    // Null is ignored, and an object already in the list keeps its place, so it is not drawn
    // twice.
    if (object && std::ranges::find(outlinedObjects, Ref<PostOutlineObject>(object)) == outlinedObjects.end()) {
        outlinedObjects.emplace_back(object);
    }
}

void PostOutlineCamera::DeregisterForOutline(PostOutlineObject* object) {
    std::erase(outlinedObjects, Ref<PostOutlineObject>(object));
}

void PostOutlineCamera::UpdateOverrides() {
    if (materialOverrides) {
        materialOverrides->RebuildDictionary();
        Logging::Log("Overrides Dictionary " + materialOverrides->ToString(), LogLevel::Verbose, this);
    }
}

void PostOutlineCamera::OnEnable() {
    // The camera is remembered because `renderCamera` may change while this is enabled; OnDisable
    // has to remove the handlers from the camera that received them.
    attachedTo = renderCamera ? renderCamera : GetComponent<Camera>();
    if (attachedTo) {
        attachedTo->drawing.Add(this, &PostOutlineCamera::Prepare);
        attachedTo->drawn.Add(this, &PostOutlineCamera::Draw);
    }
    UpdateOverrides();
}

void PostOutlineCamera::OnDisable() {
    if (attachedTo) {
        attachedTo->drawing.Remove(this, &PostOutlineCamera::Prepare);
        attachedTo->drawn.Remove(this, &PostOutlineCamera::Draw);
    }
    silhouettes = blurred = nullptr;
    attachedTo = nullptr;
}

void PostOutlineCamera::Prepare(DrawContext& context) {
    // Cleared first, so that each early return below leaves Draw with nothing to lay down instead
    // of an older result.
    silhouettes = blurred = nullptr;
    // Has to come before ReachOfOutlines, which dereferences each entry without a check.
    std::erase_if(outlinedObjects, [](const Ref<PostOutlineObject>& object) { return !object; });
    // A picture taken of the camera, such as a game's cover, shows the world without the editor's marks.
    if (!outlinesInUse || outlinedObjects.empty() || !context.camera || context.camera->target || !colourMaterial ||
        !postMaterial || !postBlurMaterial) {
        return;
    }
    reach = ReachOfOutlines(context);
    if (reach.IsEmpty()) {
        return;
    }
    const int width = RoundToInt(context.Size().x);
    const int height = RoundToInt(context.Size().y);
    silhouettes = TemporaryTargets::Take(width, height);
    DrawContext silhouetteContext(*silhouettes);
    silhouetteContext.SetWorldToClip(context.WorldToClip());
    silhouetteContext.camera = context.camera;
    // Only the part that the outlines reach is touched, and each pass reads a little beyond what it draws: the part
    // that a pass reads was drawn or cleared in this frame. The silhouettes are cleared rather than opaque black, so
    // that one is told by its alpha whatever its colour.
    const float spread = BlurReachPerScale * blurScaleAmount;
    // One `times` is the reach of one blur pass. With the default scale of 3 that is 2.5 * 3 = 7.5
    // pixels on each side.
    const auto grown = [&](const Rect& part, int times) {
        const float by = spread * static_cast<float>(times);
        return Rect::FromCorners(part.Min() - Vector2{by, by}, part.Max() + Vector2{by, by});
    };
    const int passes = std::max(blurPasses, 0);
    // Each round blurs twice, hence two reaches per round. With one round, 15 pixels around
    // `reach` are cleared, the first blur fills 7.5 around it and the second just `reach`. With
    // two rounds the growth runs 4, then 3, 2, 1, 0.
    silhouetteContext.Clear(Color::Clear, grown(reach, 2 * passes));
    DrawSilhouettes(*context.camera, silhouetteContext);

    ShaderValues::Global().Set(BlurMultiplier, blurScaleAmount);
    // With no rounds the unblurred silhouettes serve as the result, and Draw still runs.
    blurred = silhouettes;
    if (passes > 0) {
        const std::shared_ptr<Texture> ping = TemporaryTargets::Take(width, height);
        const std::shared_ptr<Texture> pong = TemporaryTargets::Take(width, height);
        // The first round reads the silhouettes and later ones read `ping`. Going through `pong`
        // means no pass reads the target it writes, and `silhouettes` stays sharp for Draw, which
        // needs both.
        for (int pass = 0; pass < passes; ++pass) {
            const int left = passes - pass;
            Blur(*postBlurMaterial, 0, blurred, *pong, grown(reach, 2 * left - 1));
            Blur(*postBlurMaterial, 1, pong, *ping, grown(reach, 2 * left - 2));
            blurred = ping;
        }
    }
}

void PostOutlineCamera::Draw(DrawContext& context) {
    // Both are dropped at the end, so a second `drawn` without a new Prepare draws nothing.
    if (!silhouettes || !blurred) {
        return;
    }
    ShaderValues values;
    values.Set(OutlineColourBuffer, silhouettes);
    values.Set(OutlineResultColourBufferPing, blurred);
    context.Cover(*postMaterial, 1, &values, reach);
    // Lent back for the next frame.
    silhouettes = blurred = nullptr;
}

void PostOutlineCamera::DrawSilhouettes(const Camera& camera, DrawContext& silhouettes) {
    // Iterates over a copy, so a change to the shared list during the loop cannot invalidate the
    // iteration. The parameter `silhouettes` hides the member texture of that name here.
    for (const Ref<PostOutlineObject>& object : std::vector(outlinedObjects)) {
        if (!object || !object->IsActiveAndEnabled()) {
            continue;
        }
        // Global, so it has to be set before this object's renderers are drawn; the next object
        // overwrites it.
        ShaderValues::Global().Set(OutlineColour, object->color);
        renderers = object->GetComponentsInChildren<Renderer>();
        for (const Ref<Renderer>& renderer : renderers) {
            if (renderer && renderer->IsActiveAndEnabled()) {
                DrawSilhouette(*renderer, camera, silhouettes);
            }
        }
    }
}

void PostOutlineCamera::DrawSilhouette(const Renderer& renderer, const Camera& camera, DrawContext& silhouettes) {
    // The renderer fills a list of its own, and each item in it becomes one silhouette call with
    // the same geometry, index range and transform.
    DrawList list(camera, Frustum::From(silhouettes.WorldToClip()));
    // It leaves the scene as it is.
    const_cast<Renderer&>(renderer).Collect(list);
    for (const DrawItem& item : list.items) {
        if (!item.geometry || !item.material || !item.material->GetShader()) {
            continue;
        }
        const Shader& shader = *item.material->GetShader();
        DrawCall call{.geometry = item.geometry,
                      .material = colourMaterial.get(),
                      .firstIndex = item.firstIndex,
                      .indexCount = item.indexCount,
                      .transforms = item.transform ? std::span(item.transform, 1) : std::span<const Matrix4>()};
        // Declared outside the branch because the call keeps a pointer to it until Draw below.
        ShaderValues values;
        const std::shared_ptr<Material> override = materialOverrides ? materialOverrides->GetOverride(shader) : nullptr;
        if (override) {
            const std::string property = materialOverrides->GetOverrideProperty(shader);
            const bool hasCutoff = !property.empty() && item.material->Has(property);
            // A material whose named property holds 0.3 is cut at 0.3; without a named property,
            // or when the material lacks it, `defaultAlphaCutoff` of 0.5 applies.
            values.Set(AlphaThreshold, hasCutoff ? item.material->GetFloat(property) : defaultAlphaCutoff);
            values.Set(OverrideTexture, item.material->MainTexture());
            // A copy, so the culling set for this call does not change the shared override
            // material.
            RenderState state = override->state;
            state.cull = materialOverrides->GetOverrideCulling(shader);
            call.material = override.get();
            call.state = state;
            call.overrides = &values;
        }
        silhouettes.Draw(call);
    }
}

// Projects the eight corners of each renderer's world bounds to pixels and takes the rectangle
// around them, widened for the blur and clamped to the picture.
Rect PostOutlineCamera::ReachOfOutlines(const DrawContext& context) const {
    const Vector2 size = context.Size();
    const Rect whole = Rect::FromCorners({}, size);
    float left = size.x;
    float bottom = size.y;
    float right = 0;
    float top = 0;
    for (const Ref<PostOutlineObject>& object : outlinedObjects) {
        for (const Ref<Renderer>& renderer : object->GetComponentsInChildren<Renderer>()) {
            const Bounds bounds = renderer->WorldBounds();
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of `corner` choose the signs: 5 is binary 101 and gives (1, -1,
                // 1).
                const Vector3 side{corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f, corner & 4 ? 1.f : -1.f};
                const Vector3 point = bounds.center + bounds.extents * side;
                const Vector4 clip = context.WorldToClip() * Vector4{point.x, point.y, point.z, 1};
                // At or behind the camera the division by `w` would blow up or mirror the point,
                // so the whole picture is taken instead.
                if (clip.w <= 0.01f) {
                    return whole;
                }
                // From -1..1 to pixels: 0.5 after the division, in a picture 1920 wide, gives 0.75
                // * 1920 = 1440.
                const float x = (clip.x / clip.w * 0.5f + 0.5f) * size.x;
                const float y = (clip.y / clip.w * 0.5f + 0.5f) * size.y;
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
        }
    }
    // Two passes per round plus 2 spare pixels: the defaults give 2 + 2.5 * 3 * 1 * 2 = 17. Zero
    // rounds are counted as one.
    const float margin = 2 + BlurReachPerScale * blurScaleAmount * static_cast<float>(std::max(blurPasses, 1)) * 2;
    left = std::max(left - margin, 0.f);
    bottom = std::max(bottom - margin, 0.f);
    right = std::min(right + margin, size.x);
    top = std::min(top + margin, size.y);
    // With no renderers the edges keep their inverted start values: at 1920 wide and a margin of
    // 17, left is 1903 and right 17, so the result is empty and Prepare stops.
    return right > left && top > bottom ? Rect::FromCorners({left, bottom}, {right, top}) : Rect{};
}

void PostOutlineObject::Describe(Fields<PostOutlineObject>& fields) {
    fields.Add("color", &PostOutlineObject::color);
}

void PostOutlineObject::OnEnable() {
    PostOutlineCamera::RegisterForOutline(this);
}

void PostOutlineObject::OnDisable() {
    PostOutlineCamera::DeregisterForOutline(this);
}

}  // namespace tavrik
