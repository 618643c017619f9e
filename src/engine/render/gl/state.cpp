/*
 * Keeps a record of the context's state and calls the graphics library only where a wanted value
 * differs from it. The setters pass their value through Changes, which records it and tells them
 * whether to make the call. An empty entry means unknown, so the first setting after ForgetState
 * is sent whatever its value. The functions that delete objects correct the record as well,
 * because names can be handed out again.
 */
#include "engine/render/gl/state.h"

#include <array>
#include <optional>
#include <span>
#include <tuple>

#include "engine/object/immortal.h"

namespace tavrik::gl {
namespace {

// Textures on units from this one up are not recorded, and are bound each time.
constexpr int KnownUnits = 32;

// A unit has a separate binding for each kind of texture, so binding a cube leaves the flat one in
// place.
struct BoundTextures {
    std::optional<GLuint> flat;
    std::optional<GLuint> cube;
};

struct KnownState {
    // One place for each index that CapabilityIndex gives, 0 to 4; a new capability needs both
    // extended.
    std::array<std::optional<bool>, 5> capabilities;
    std::optional<bool> colorMask;
    std::optional<bool> depthMask;
    std::optional<GLenum> depthFunc;
    std::optional<GLenum> cullFace;
    std::optional<GLenum> frontFace;
    std::optional<std::pair<float, float>> polygonOffset;
    std::optional<std::array<GLenum, 4>> blendFunc;
    std::optional<std::array<int, 4>> viewport;
    std::optional<std::array<int, 4>> scissor;
    std::optional<GLuint> framebuffer;
    std::optional<GLuint> program;
    std::optional<int> activeUnit;
    std::optional<GLuint> vertexArray;
    std::array<BoundTextures, KnownUnits> textures;
};

// All functions here share this one record, so it can describe only one context at a time.
KnownState& Known() {
    return Immortal<KnownState>();
}

int CapabilityIndex(GLenum capability) {
    switch (capability) {
        case GL_BLEND:
            return 0;
        case GL_CULL_FACE:
            return 1;
        case GL_DEPTH_TEST:
            return 2;
        case GL_POLYGON_OFFSET_FILL:
            return 3;
        case GL_SCISSOR_TEST:
            return 4;
        default:
            return -1;
    }
}

/// Whether the value differs from the one known, which it becomes.
template <class T>
bool Changes(std::optional<T>& known, const T& value) {
    // An empty optional equals no value, not even 0 or false, so an unknown state counts as
    // changed.
    if (known == value) {
        return false;
    }
    // The record is ahead of the context from here on, so a caller that gets true must make the
    // matching call.
    known = value;
    return true;
}

}  // namespace

void ForgetState() {
    Known() = {};
}

void SwitchCapability(GLenum capability, bool isOn) {
    const int index = CapabilityIndex(capability);
    // The test for a negative index comes first, so that an unlisted capability neither reaches
    // the array nor is recorded.
    if (index < 0 || Changes(Known().capabilities[index], isOn)) {
        (isOn ? glEnable : glDisable)(capability);
    }
}

void SetColorMask(bool writes) {
    if (Changes(Known().colorMask, writes)) {
        glColorMask(writes, writes, writes, writes);
    }
}

void SetDepthMask(bool writes) {
    if (Changes(Known().depthMask, writes)) {
        glDepthMask(writes);
    }
}

void SetDepthFunc(GLenum function) {
    if (Changes(Known().depthFunc, function)) {
        glDepthFunc(function);
    }
}

void SetCullFace(GLenum face) {
    if (Changes(Known().cullFace, face)) {
        glCullFace(face);
    }
}

void SetFrontFace(GLenum winding) {
    if (Changes(Known().frontFace, winding)) {
        glFrontFace(winding);
    }
}

void SetPolygonOffset(float factor, float units) {
    if (Changes(Known().polygonOffset, std::pair(factor, units))) {
        glPolygonOffset(factor, units);
    }
}

void SetBlendFunc(GLenum source, GLenum target, GLenum sourceAlpha, GLenum targetAlpha) {
    // The four factors are compared as one: a change in the alpha target alone sends all of them
    // again.
    if (Changes(Known().blendFunc, std::array{source, target, sourceAlpha, targetAlpha})) {
        glBlendFuncSeparate(source, target, sourceAlpha, targetAlpha);
    }
}

void SetViewport(int x, int y, int width, int height) {
    if (Changes(Known().viewport, std::array{x, y, width, height})) {
        glViewport(x, y, width, height);
    }
}

void SetScissorBox(int x, int y, int width, int height) {
    if (Changes(Known().scissor, std::array{x, y, width, height})) {
        glScissor(x, y, width, height);
    }
}

void BindFramebuffer(GLuint framebuffer) {
    if (Changes(Known().framebuffer, framebuffer)) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    }
}

void ForgetFramebuffer() {
    // Only this entry is emptied, so the next BindFramebuffer is sent even for the framebuffer
    // recorded before.
    Known().framebuffer.reset();
}

void UseProgram(GLuint program) {
    if (Changes(Known().program, program)) {
        glUseProgram(program);
    }
}

void BindTexture(int unit, GLenum kind, GLuint texture) {
    if (unit < KnownUnits) {
        BoundTextures& bound = Known().textures[unit];
        // Returning here leaves whichever unit was active, so a caller about to change the texture
        // must call ActivateTextureUnit itself.
        if (!Changes(kind == GL_TEXTURE_CUBE_MAP ? bound.cube : bound.flat, texture)) {
            return;
        }
    }
    // glBindTexture acts on the active unit, so the unit has to be chosen first.
    ActivateTextureUnit(unit);
    glBindTexture(kind, texture);
}

void ActivateTextureUnit(int unit) {
    if (Changes(Known().activeUnit, unit)) {
        glActiveTexture(GL_TEXTURE0 + unit);
    }
}

void BindVertexArray(GLuint layout) {
    if (Changes(Known().vertexArray, layout)) {
        glBindVertexArray(layout);
    }
}

void DeleteVertexArrays(GLsizei count, const GLuint* layouts) {
    for (const GLuint layout : std::span(layouts, count)) {
        if (Known().vertexArray == layout) {
            // Deleting a bound vertex array makes the context fall back on 0. If 7 stayed recorded
            // and a new one were also named 7, BindVertexArray would skip it as already bound.
            Known().vertexArray = 0;
        }
    }
    glDeleteVertexArrays(count, layouts);
}

void DeleteTextures(GLsizei count, const GLuint* textures) {
    for (const GLuint texture : std::span(textures, count)) {
        // One texture may be bound to several units, and deleting it unbinds it from each of them,
        // so the search does not stop at the first.
        for (BoundTextures& bound : Known().textures) {
            for (std::optional<GLuint>* binding : {&bound.flat, &bound.cube}) {
                if (*binding == texture) {
                    *binding = 0;
                }
            }
        }
    }
    glDeleteTextures(count, textures);
}

void DeleteFramebuffers(GLsizei count, const GLuint* framebuffers) {
    for (const GLuint framebuffer : std::span(framebuffers, count)) {
        if (Known().framebuffer == framebuffer) {
            Known().framebuffer = 0;
        }
    }
    glDeleteFramebuffers(count, framebuffers);
}

void DeleteProgram(GLuint program) {
    // A program in use stays so until another is, but this one is never asked for again.
    if (Known().program == program) {
        // Emptied rather than set to 0, since the context does not fall back on 0 here; the next
        // UseProgram is then sent whichever program it names.
        Known().program.reset();
    }
    glDeleteProgram(program);
}

}  // namespace tavrik::gl
