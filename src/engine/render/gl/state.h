#pragma once

#include "engine/render/gl/context.h"

// The context's state as the engine last set it, so that a draw sends only what differs from the draw before. Where a
// browser draws, each call crosses to another process and is checked there, and a driver may take a change of state
// that changes nothing for a new one. Everything that draws through the engine sets this state here; code that sets it
// itself, beside the engine, forgets it afterwards.
namespace tavrik::gl {

/// For a new context, or after state was set beside these.
void ForgetState();

/// Of those below; any other capability is set each time.
void SwitchCapability(GLenum capability, bool isOn);
void SetColorMask(bool writes);
void SetDepthMask(bool writes);
void SetDepthFunc(GLenum function);
void SetCullFace(GLenum face);
void SetFrontFace(GLenum winding);
void SetPolygonOffset(float factor, float units);
void SetBlendFunc(GLenum source, GLenum target, GLenum sourceAlpha, GLenum targetAlpha);
void SetViewport(int x, int y, int width, int height);
void SetScissorBox(int x, int y, int width, int height);

/// For both drawing and reading.
void BindFramebuffer(GLuint framebuffer);
/// After one was bound for reading or drawing alone.
void ForgetFramebuffer();
void UseProgram(GLuint program);
/// Makes that unit active only where the texture must be bound.
void BindTexture(int unit, GLenum kind, GLuint texture);
/// For a call that acts on the texture bound to that unit.
void ActivateTextureUnit(int unit);
void BindVertexArray(GLuint layout);

/// Deletes it, and forgets it where it was in use; textures and framebuffers as context.h says.
void DeleteProgram(GLuint program);

}  // namespace tavrik::gl
