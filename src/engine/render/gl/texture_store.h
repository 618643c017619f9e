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
    static TextureStore& Of(const Texture& texture);
    void Allocate(const Texture& texture);
    void AttachToFramebuffer(const Texture& texture);
    void SendEditedRows(const Texture& texture);
    void ApplySampling(const Texture& texture);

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
