#include "engine/render/gl/context.h"

#include <emscripten/html5.h>

#include <stdexcept>

#include "engine/io/text.h"

namespace tavrik::gl {

void EnsureContext() {
    // The page makes its canvas's context before anything draws.
    if (emscripten_webgl_get_current_context() == 0) {
        throw std::runtime_error("The page has no WebGL 2 context.");
    }
}

bool IsSoftware() {
    static const bool isSoftware = [] {
        EnsureContext();
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        return Contains(renderer, "SwiftShader") || Contains(renderer, "llvmpipe");
    }();
    return isSoftware;
}

}  // namespace tavrik::gl
