/*
 * Copies, clears and reads back framebuffers, and sets up multisampled ones. Bindings, masks and
 * the scissor go through the recorded state of state.h, except where CopyTo binds reading and
 * drawing apart. PendingPixels puts a fence behind the drawing so far, to be polled with IsDone
 * before Take reads the colours.
 */
#include "engine/render/gl/surface.h"

#include <algorithm>
#include <stdexcept>

#include "engine/io/picture.h"
#include "engine/render/gl/state.h"
#include "engine/render/graphics.h"

namespace tavrik::gl {

void Surface::CopyTo(const Surface& other, Rect area) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, other.framebuffer);
    // The record holds one framebuffer for both reading and drawing, which is no longer true after
    // the two calls above.
    ForgetFramebuffer();
    // The scissor would cut the blit too.
    SwitchCapability(GL_SCISSOR_TEST, false);
    // Corners are rounded, not sizes, so areas that share an edge still meet: from 10.4 to 30.8
    // becomes 10 to 31.
    glBlitFramebuffer(0, 0, width, height, RoundToInt(area.x), RoundToInt(area.y), RoundToInt(area.Max().x),
                      RoundToInt(area.Max().y), GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

Picture Surface::ReadPixels() const {
    Picture picture;
    ReadPixelsInto(picture);
    return picture;
}

void Surface::ReadPixelsInto(Picture& picture) const {
    ++Graphics::Statistics().readBacks;
    // Only the number of pixels counts: a 200 by 100 picture is reused for 100 by 200, and gets
    // its new sides below.
    if (static_cast<std::size_t>(width) * height != picture.pixels.size()) {
        picture = Picture(width, height);
    }
    picture.width = width;
    picture.height = height;
    BindFramebuffer(framebuffer);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
}

PendingPixels::PendingPixels(const Surface& from)
    : surface(from), fence(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) {
    // Without this the drawing might wait for something else to send it on.
    glFlush();
}

PendingPixels::~PendingPixels() {
    glDeleteSync(fence);
}

bool PendingPixels::IsDone() const {
    // A timeout of zero only asks. A failed wait counts as done too, so that polling ends.
    return glClientWaitSync(fence, 0, 0) != GL_TIMEOUT_EXPIRED;
}

Picture PendingPixels::Take(Picture&& reused) const {
    Picture picture = std::move(reused);
    surface.ReadPixelsInto(picture);
    return picture;
}

MultisampledSurface::MultisampledSurface(int width, int height) {
    constexpr int Samples = 4;
    surface = {framebuffer, width, height};
    BindFramebuffer(framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, Samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    // The sample count must match the colour buffer's, or the framebuffer is incomplete.
    AttachDepthBuffer(depth, width, height, Samples);
    CheckFramebuffer();
}

void SetScissor(const std::optional<Rect>& area) {
    SwitchCapability(GL_SCISSOR_TEST, area.has_value());
    if (!area) {
        return;
    }
    const int left = RoundToInt(area->x);
    const int bottom = RoundToInt(area->y);
    // A negative size is an error to glScissor, so an inverted area becomes an empty one.
    SetScissorBox(left, bottom, std::max(RoundToInt(area->Max().x) - left, 0),
                  std::max(RoundToInt(area->Max().y) - bottom, 0));
}

void ClearBuffers(GLbitfield buffers, Color color, const std::optional<Rect>& area) {
    SetScissor(area);
    // glClear obeys the masks and the scissor, so both masks are opened first; they stay open
    // afterwards.
    SetColorMask(true);
    SetDepthMask(true);
    // Colours are stored multiplied by their alpha: red 1 at alpha 0.5 clears to 0.5.
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(buffers);
}

void AttachDepthBuffer(GLuint renderbuffer, int width, int height, int samples) {
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
}

void CheckFramebuffer() {
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the graphics driver cannot draw into a target of this size");
    }
}

}  // namespace tavrik::gl
