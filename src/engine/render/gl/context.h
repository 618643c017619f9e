#pragma once

#include <GLES3/gl3.h>

namespace tavrik::gl {

/// Makes a context that needs no display, unless one is current. Throws when there is no driver for it.
void EnsureContext();
/// Whether the processor does the drawing.
bool IsSoftware();
/// Waits until everything asked of the context is drawn.
void WaitForDrawing();

/// Deletes them, and forgets them where the engine's record of the state (state.h) has them bound: the context binds
/// none in their place.
void DeleteTextures(GLsizei count, const GLuint* textures);
void DeleteFramebuffers(GLsizei count, const GLuint* framebuffers);
void DeleteVertexArrays(GLsizei count, const GLuint* layouts);

/// Owns one OpenGL object.
template <auto Generate, auto Delete>
class Handle {
public:
    Handle() {
        EnsureContext();
        Generate(1, &id);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Delete(1, &id); }

    operator GLuint() const { return id; }

private:
    GLuint id = 0;
};

using BufferHandle = Handle<&glGenBuffers, &glDeleteBuffers>;
using FramebufferHandle = Handle<&glGenFramebuffers, &DeleteFramebuffers>;
using RenderbufferHandle = Handle<&glGenRenderbuffers, &glDeleteRenderbuffers>;
using TextureHandle = Handle<&glGenTextures, &DeleteTextures>;
using VertexArrayHandle = Handle<&glGenVertexArrays, &DeleteVertexArrays>;

}  // namespace tavrik::gl
