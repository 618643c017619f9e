/*
 * Sees to it that OpenGL calls have a context, making one without a window or display when none is
 * current, and tells whether that context draws on the processor. Handles call EnsureContext
 * before they generate their object.
 */
#include "engine/render/gl/context.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <malloc.h>

#include <mutex>
#include <stdexcept>

#include "engine/io/text.h"
#include "engine/render/gl/state.h"

namespace tavrik::gl {
namespace {

void MakeContextWithoutDisplay() {
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    const EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    const bool isOpen = eglInitialize(display, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API);
    // A failed step leaves the context null, so one check below covers them all.
    const EGLContext context = isOpen ? eglCreateContext(display, EGL_NO_CONFIG_KHR, nullptr, attributes) : nullptr;
    if (!context || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        throw std::runtime_error("OpenGL ES 3.0 cannot be started. Install libegl-mesa0 and libgl1-mesa-dri.");
    }
    // A new context starts with OpenGL's defaults, so what was recorded of an earlier one no
    // longer holds.
    ForgetState();
}

/// A software rasteriser takes and frees megabytes in every frame. Handed back to the system each time, they would all
/// have to be paged in again.
void KeepFreedMemory() {
    // Up to 64 MiB of free memory stays at the top of the heap, and blocks under 4 MiB come from
    // the heap rather than from their own mapping.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
}

}  // namespace

void EnsureContext() {
    // Without a current context this gives null.
    if (!glGetString(GL_VERSION)) {
        MakeContextWithoutDisplay();
    }
    static std::once_flag once;
    std::call_once(once, &KeepFreedMemory);
}

void WaitForDrawing() {
    glFinish();
}

bool IsSoftware() {
    // Asked once and kept, so later calls cost no query.
    static const bool isSoftware = [] {
        EnsureContext();
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        return Contains(renderer, "llvmpipe") || Contains(renderer, "softpipe");
    }();
    return isSoftware;
}

}  // namespace tavrik::gl
