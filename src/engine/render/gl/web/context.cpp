#include "engine/render/gl/context.h"

#include <emscripten/html5.h>

#include <stdexcept>

#include "engine/io/text.h"
#include "engine/render/gl/state.h"

namespace tavrik::gl {
namespace {

/// The browser names its drawing "WebKit WebGL" to a page; the driver beneath shows only through its debugging
/// extension, where the browser offers it.
constexpr GLenum DriverRenderer = 0x9246;

}  // namespace

void EnsureContext() {
    // The page makes its canvas's context before anything draws.
    if (emscripten_webgl_get_current_context() == 0) {
        throw std::runtime_error("The page has no WebGL 2 context.");
    }
}

void WaitForDrawing() {
    // The browser's glFinish returns before its drawing is done, but it answers a read of a pixel only after it.
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    BindFramebuffer(0);
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    BindFramebuffer(framebuffer);
}

bool IsSoftware() {
    static const bool isSoftware = [] {
        EnsureContext();
        const bool showsDriver =
            emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(), "WEBGL_debug_renderer_info");
        const auto* renderer = reinterpret_cast<const char*>(glGetString(showsDriver ? DriverRenderer : GL_RENDERER));
        return renderer && (Contains(renderer, "SwiftShader") || Contains(renderer, "llvmpipe"));
    }();
    return isSoftware;
}

}  // namespace tavrik::gl
