#pragma once

#include <optional>

#include "engine/render/gl/surface.h"
#include "engine/render/texture.h"

namespace tavrik::gl {

/// A texture as the graphics card holds it.
class TextureStore {
public:
    /// Brings it up to date, and binds it to that unit.
    static void Bind(const Texture& texture, int unit);
    /// Of a target. Its address holds for as long as the texture does.
    static const Surface& SurfaceOf(const Texture& texture);

private:
    /// Allocated where its size changed, which binds it to that unit: another unit may hold a texture of the same draw.
    static TextureStore& Of(const Texture& texture, int unit);
    void Allocate(const Texture& texture, int unit);
    void AttachToFramebuffer(const Texture& texture);
    /// Of the texture bound to that unit.
    void SendEditedRows(const Texture& texture, int unit);
    /// Of the texture bound to the active unit: each level below the first, made from the texture's pixels.
    void SendSmallerLevels(const Texture& texture);
    void ApplySampling(const Texture& texture, int unit);

    TextureHandle handle;
    GLenum kind = GL_TEXTURE_2D;
    Surface surface;
    std::optional<FramebufferHandle> framebuffer;
    std::optional<RenderbufferHandle> depthBuffer;
    std::optional<TextureFilter> filter;
    std::optional<TextureWrap> wrap;
    bool hasMipmaps = false;
};

}  // namespace tavrik::gl
