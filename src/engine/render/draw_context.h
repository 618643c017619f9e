#pragma once

#include <optional>

#include "engine/math/geometry.h"
#include "engine/render/geometry_buffer.h"
#include "engine/render/material.h"

namespace tavrik {

class Camera;
namespace gl {
struct Surface;
}

/// One run of triangles, drawn once for each transform.
struct DrawCall {
    const GeometryBuffer* geometry = nullptr;
    const Material* material = nullptr;
    /// One of the material's numbered passes in place of its own shader and state; nothing is drawn when it has none.
    std::optional<int> pass;
    const ShaderValues* overrides = nullptr;  ///< They win over the material's values.
    int firstIndex = 0;
    int indexCount = -1;                  ///< All the rest when negative.
    std::span<const Matrix4> transforms;  ///< None draws it once, unmoved.
    std::optional<Rect> scissor;          ///< In the target's pixels.
    std::optional<RenderState> state;     ///< In place of the material's.

    unsigned features = 0;  ///< Beyond those that follow from the material.
    bool isMirrored = false;
    bool writesColor = true;
    bool isDecal = false;  ///< Wins over a surface in the same place.
};

/// Draws into one target, at once. Several may be in use in turns.
class DrawContext {
public:
    /// Into a texture made by CreateTarget, with positions in its pixels.
    explicit DrawContext(Texture& target);
    /// Into that part of a surface.
    DrawContext(const gl::Surface& surface, Rect viewport);

    /// What every draw of this context sees, below a material's values and above the global ones.
    ShaderValues values;
    /// The camera that draws; null in the overlay, where positions are pixels from the lower left.
    const Camera* camera = nullptr;

    /// In pixels.
    Vector2 Size() const { return viewport.Size(); }
    const Matrix4& WorldToClip() const { return worldToClip; }
    /// Shaders read it as `uWorldToClip`.
    void SetWorldToClip(const Matrix4& matrix);

    /// All of it, or that part, in its pixels.
    void Clear(Color color, std::optional<Rect> part = {});
    void ClearDepth();
    void Draw(const DrawCall& call);
    /// One triangle over the whole target: its positions are in clip space, and its uvs run 0..1 across the target.
    void Cover(const Material& material, const ShaderValues* overrides = nullptr, std::optional<Rect> scissor = {});
    /// The same with one of the material's numbered passes.
    void Cover(const Material& material, int pass, const ShaderValues* overrides = nullptr,
               std::optional<Rect> scissor = {});

private:
    void CoverWith(const Material& material, std::optional<int> pass, const ShaderValues* overrides,
                   std::optional<Rect> scissor);

    const gl::Surface* surface;
    Rect viewport;
    Matrix4 worldToClip;
};

/// Draws over every frame, after the cameras: `const OverlayPass drawCanvases{&DrawCanvases};` at file level. Lower
/// orders come first.
class OverlayPass {
public:
    explicit OverlayPass(void (*draw)(DrawContext&), int order = 0);
    static void DrawAll(DrawContext& context);
};

}  // namespace tavrik
