#pragma once

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/render/gl/context.h"

namespace tavrik {
struct Picture;
}

namespace tavrik::gl {

/// Something to draw into. Framebuffer 0 is the window's.
struct Surface {
    GLuint framebuffer = 0;
    int width = 0;
    int height = 0;

    Rect Area() const { return {0, 0, static_cast<float>(width), static_cast<float>(height)}; }
    /// Copies all its colours into that area of another. A multisampled one is resolved, and needs its own area.
    void CopyTo(const Surface& other, Rect area) const;
    /// As they are stored, after waiting for the drawing.
    Picture ReadPixels() const;
    /// The same into a picture whose pixels may be kept from before: where they are as many, they are not filled first.
    void ReadPixelsInto(Picture& picture) const;
};

/// Waits, without keeping this thread waiting, until what has been drawn into a surface is done, so that its colours
/// can then be read at once: where the processor draws, reading them before would have this thread spin until the
/// last pixel thread had finished. The surface must not be drawn into meanwhile.
class PendingPixels {
public:
    explicit PendingPixels(const Surface& from);
    PendingPixels(const PendingPixels&) = delete;
    PendingPixels& operator=(const PendingPixels&) = delete;
    ~PendingPixels();

    /// Whether the drawing is done.
    bool IsDone() const;
    /// As they are stored, waiting for the drawing if it is not done; into `reused` as ReadPixelsInto does.
    Picture Take(Picture&& reused) const;

private:
    Surface surface;
    GLsync fence;
};

/// Colour and depth with four samples to a pixel.
class MultisampledSurface {
public:
    MultisampledSurface(int width, int height);

    Surface surface;

private:
    FramebufferHandle framebuffer;
    RenderbufferHandle color;
    RenderbufferHandle depth;
};

/// Limits drawing to an area, or to none.
void SetScissor(const std::optional<Rect>& area);
/// Of the bound framebuffer.
void ClearBuffers(GLbitfield buffers, Color color, const std::optional<Rect>& area);
/// Gives the bound framebuffer a depth buffer.
void AttachDepthBuffer(GLuint renderbuffer, int width, int height, int samples);
/// Throws when the bound framebuffer cannot be drawn into.
void CheckFramebuffer();

}  // namespace tavrik::gl
