/*
 * Carries out draw calls on one surface, within a viewport. Draw settles the index range, pass,
 * state and shader program first, then sets the OpenGL state and hands the geometry to the
 * GeometryStore. Cover goes the same way with a built-in triangle, and overlay passes are
 * functions, kept in order, that are given a context to draw with. Scissors and parts to clear are
 * measured from the viewport's corner, not the surface's.
 */
#include "engine/render/draw_context.h"

#include <algorithm>
#include <map>

#include "engine/object/failure.h"
#include "engine/object/immortal.h"
#include "engine/render/gl/geometry_store.h"
#include "engine/render/gl/program.h"
#include "engine/render/gl/state.h"
#include "engine/render/gl/texture_store.h"
#include "engine/render/graphics.h"

namespace tavrik {
namespace {

using OverlayPasses = std::multimap<int, void (*)(DrawContext&)>;

// Every mode leaves the target's colours multiplied by its alpha.
void ApplyBlend(BlendMode blend) {
    // Opaque leaves the blend function as it was, since nothing reads it while blending is off.
    gl::SwitchCapability(GL_BLEND, blend != BlendMode::Opaque);
    switch (blend) {
        case BlendMode::Opaque:
            return;
        case BlendMode::Alpha:
            // Alpha has its own factors, so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 *
            // 0.5 = 0.75. With GL_SRC_ALPHA it would be only 0.5.
            return gl::SetBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::Premultiplied:
            return gl::SetBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        case BlendMode::Additive:
            // Added light leaves the target's alpha alone, and so does Multiply below.
            return gl::SetBlendFunc(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        case BlendMode::Multiply:
            return gl::SetBlendFunc(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    }
}

void ApplyState(const RenderState& state, const DrawCall& call) {
    // Blending would be wasted on a call that writes no colour, such as one for depth alone.
    ApplyBlend(call.writesColor ? state.blend : BlendMode::Opaque);
    gl::SetColorMask(call.writesColor);
    gl::SwitchCapability(GL_CULL_FACE, state.cull != FaceCulling::None);
    gl::SetCullFace(state.cull == FaceCulling::Front ? GL_FRONT : GL_BACK);
    // Clockwise triangles face front. A mirroring transform reverses their winding, so the test
    // turns round with it; otherwise culling would remove the wrong side.
    gl::SetFrontFace(call.isMirrored ? GL_CCW : GL_CW);
    gl::SwitchCapability(GL_DEPTH_TEST, state.depthTest);
    // Equal depth passes, so a surface can be drawn again over itself.
    gl::SetDepthFunc(GL_LEQUAL);
    gl::SetDepthMask(state.depthWrite);
    gl::SwitchCapability(GL_POLYGON_OFFSET_FILL, call.isDecal);
    // Pulls a decal slightly towards the viewer, so that it does not flicker against the surface
    // it repeats. It has no effect while the capability above is off.
    gl::SetPolygonOffset(-1, -2);
}

const ShaderValues::Entry* FindValue(const DrawCall& call, ShaderName name) {
    // A value in the call's overrides hides the material's own of the same name.
    const ShaderValues::Entry* value = call.overrides ? call.overrides->Find(name) : nullptr;
    return value ? value : call.material->Find(name);
}

unsigned FeaturesOf(const DrawCall& call, const RenderState& state) {
    static const ShaderName mainTexture = "_MainTex";
    static const ShaderName alphaThreshold = "_AlphaThreshold";
    const auto* texture = FindValue(call, mainTexture);
    const auto* threshold = FindValue(call, alphaThreshold);
    // The features follow from the values in force: a main texture entry that holds no texture
    // does not count, nor does a threshold of 0. Blending is judged by the state passed in, which
    // may differ from the material's.
    return call.features | (texture && texture->texture ? ShaderFeature::Textured : 0) |
           (threshold && threshold->vector.x > 0 ? ShaderFeature::Cutout : 0) |
           (state.blend != BlendMode::Opaque ? ShaderFeature::Blended : 0);
}

/// A clear without a scissor is much the cheaper.
void ClearPart(const gl::Surface& surface, Rect area, GLbitfield buffers, Color color) {
    gl::BindFramebuffer(surface.framebuffer);
    gl::ClearBuffers(buffers, color, area == surface.Area() ? std::nullopt : std::optional(area));
}

const gl::Surface& SurfaceToDrawInto(const Texture& target) {
    if (!target.IsTarget()) {
        throw std::invalid_argument("only a texture made by CreateTarget can be drawn into");
    }
    return gl::TextureStore::SurfaceOf(target);
}

}  // namespace

DrawContext::DrawContext(Texture& target)
    : DrawContext(SurfaceToDrawInto(target), Rect::FromCorners({}, target.Size())) {}

// Keeps only a pointer to the surface, which must outlive the context. Until SetWorldToClip is
// called again, one unit is one pixel, with the origin at the viewport's corner.
DrawContext::DrawContext(const gl::Surface& surface, Rect viewport) : surface(&surface), viewport(viewport) {
    SetWorldToClip(Matrix4::Orthographic(0, viewport.width, 0, viewport.height, -10000, 10000));
    values.Set("uTargetSize", Size());
}

void DrawContext::SetWorldToClip(const Matrix4& matrix) {
    // The copy serves callers that work out positions themselves, as Projector does; the shader
    // value must change with it.
    worldToClip = matrix;
    values.Set("uWorldToClip", matrix);
}

void DrawContext::Clear(Color color, std::optional<Rect> part) {
    // With the viewport at (100, 50), a part from (0, 0) to (20, 10) clears (100, 50) to (120,
    // 60).
    const Rect area = part ? Rect::FromCorners(viewport.Min() + part->Min(), viewport.Min() + part->Max()) : viewport;
    ClearPart(*surface, area, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, color);
}

void DrawContext::ClearDepth() {
    ClearPart(*surface, viewport, GL_DEPTH_BUFFER_BIT, Color::Clear);
}

void DrawContext::Draw(const DrawCall& call) {
    const int available = call.geometry->IndexCount() - call.firstIndex;
    // A negative count means all the rest. Of 300 indices, a call for 90 from 240 gets the 60 that
    // are left; a start past the end gives zero or less and draws nothing.
    const int indexCount = call.indexCount < 0 ? available : std::min(call.indexCount, available);
    if (indexCount <= 0) {
        return;
    }
    const Material::Pass* pass = call.pass ? call.material->GetPass(*call.pass) : nullptr;
    // A material that lacks the requested pass is skipped, not drawn with its main shader.
    if (call.pass && !pass) {
        return;
    }
    // The call's own state wins over the pass's, and that over the material's. The features below
    // must be taken from the state chosen here.
    const RenderState& state = call.state ? *call.state : pass ? pass->state : call.material->state;
    const Shader& shader = pass ? *pass->shader : *call.material->GetShader();
    const gl::Program* program = shader.Compiled(FeaturesOf(call, state));
    if (!program) {
        return;
    }
    // Set for every call, because another context may have drawn elsewhere in between.
    gl::BindFramebuffer(surface->framebuffer);
    gl::SetViewport(RoundToInt(viewport.x), RoundToInt(viewport.y), RoundToInt(viewport.width),
                    RoundToInt(viewport.height));
    program->Use({call.overrides, call.material, &values, &ShaderValues::Global()});
    ApplyState(state, call);
    // Passing none matters too: it lifts the scissor of the call before.
    gl::SetScissor(call.scissor ? std::optional(Rect::FromCorners(viewport.Min() + call.scissor->Min(),
                                                                  viewport.Min() + call.scissor->Max()))
                                : std::nullopt);

    // A call without transforms still draws once, where its vertices are.
    const Matrix4 unmoved;
    const auto transforms = call.transforms.empty() ? std::span(&unmoved, 1) : call.transforms;
    gl::GeometryStore::Draw(*call.geometry, call.firstIndex, indexCount, transforms);
    ++Graphics::Statistics().drawCalls;
    // Each transform is one more copy: 60 indices with 2 transforms count as 40 triangles.
    Graphics::Statistics().triangles += indexCount / 3 * std::ssize(transforms);
}

void DrawContext::Cover(const Material& material, const ShaderValues* overrides, std::optional<Rect> scissor) {
    CoverWith(material, std::nullopt, overrides, scissor);
}

void DrawContext::Cover(const Material& material, int pass, const ShaderValues* overrides,
                        std::optional<Rect> scissor) {
    CoverWith(material, pass, overrides, scissor);
}

void DrawContext::CoverWith(const Material& material, std::optional<int> pass, const ShaderValues* overrides,
                            std::optional<Rect> scissor) {
    // One triangle reaching to 3 covers the whole -1..1 square without a diagonal seam, and its uv
    // runs 0..1 across the visible part. Its corners run clockwise, so it faces front. It is never
    // deleted, so no OpenGL call for it comes at exit, when the context may be gone.
    static const GeometryBuffer& triangle = *[] {
        auto* geometry = new GeometryBuffer;
        const std::uint32_t indices[] = {0, 1, 2};
        geometry->Set(std::vector<Vertex>{{.position = {-1, -1}, .uv = {0, 0}},
                                          {.position = {-1, 3}, .uv = {0, 2}},
                                          {.position = {3, -1}, .uv = {2, 0}}},
                      indices);
        return geometry;
    }();
    Draw({.geometry = &triangle, .material = &material, .pass = pass, .overrides = overrides, .scissor = scissor});
}

OverlayPass::OverlayPass(void (*draw)(DrawContext&), int order) {
    // The multimap sorts by order, lowest first, and passes of equal order keep the order in which
    // they were added.
    Immortal<OverlayPasses>().emplace(order, draw);
}

void OverlayPass::DrawAll(DrawContext& context) {
    for (const auto& [order, draw] : Immortal<OverlayPasses>()) {
        // Each pass is guarded on its own, not the loop as a whole.
        Guarded(nullptr, "drawing the overlay", [&] { draw(context); });
    }
}

}  // namespace tavrik
