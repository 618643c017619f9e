/*
 * Draws many copies of one mesh with plain OpenGL calls into a framebuffer of its own, as a
 * yardstick for the engine's drawing of the same scene. The program, framebuffer and vertex array
 * are made once and their names kept in a closure, which sets its state, clears and draws at each
 * call. Those names hold only in the context that was current during the preparation. The engine
 * works in that context too, so its record of the state is dropped after the preparation and after
 * each frame.
 */
#include "benchmarks/bare_drawing.h"

#include <GLES3/gl3.h>

#include <stdexcept>

#include "engine/render/gl/state.h"
#include "engine/render/mesh.h"

namespace tavrik {
namespace {

// A place only shifts the mesh, without turning it, so the normals serve as they are. A normal
// straight up gives 0.4 + 0.6 * 0.8 = 0.88, one facing away from the light 0.4.
constexpr const char* BareVertexShader = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec3 place;
uniform mat4 worldToClip;
out vec3 color;
void main() {
    gl_Position = worldToClip * vec4(position + place, 1.0);
    color = vec3(0.4 + 0.6 * max(dot(normal, vec3(0.3, 0.8, -0.5)), 0.0));
})";

constexpr const char* BareFragmentShader = R"(#version 300 es
precision highp float;
in vec3 color;
out vec4 result;
void main() {
    result = vec4(color, 1.0);
})";

GLuint MakeBareProgram(const Matrix4& worldToClip) {
    const GLuint program = glCreateProgram();
    for (const auto& [stage, source] :
         {std::pair{GL_VERTEX_SHADER, BareVertexShader}, {GL_FRAGMENT_SHADER, BareFragmentShader}}) {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    glUseProgram(program);
    // Sets the program in use, which keeps the matrix, so the view stays the one given at
    // preparation.
    glUniformMatrix4fv(glGetUniformLocation(program, "worldToClip"), 1, false, worldToClip.Data());
    return program;
}

GLuint MakeBareFramebuffer(int width, int height) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    for (const auto& [attachment, format] :
         {std::pair{GL_COLOR_ATTACHMENT0, GL_RGBA8}, {GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24}}) {
        GLuint buffer = 0;
        glGenRenderbuffers(1, &buffer);
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    }
    return framebuffer;
}

template <class T>
void BindNewBuffer(GLenum binding, const std::vector<T>& values) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(binding, buffer);
    glBufferData(binding, std::ssize(values) * sizeof(T), values.data(), GL_STATIC_DRAW);
}

GLuint MakeBareGeometry(const Mesh& mesh, const std::vector<Vector3>& places) {
    GLuint layout = 0;
    glGenVertexArrays(1, &layout);
    glBindVertexArray(layout);
    // The list's order gives the shader's locations 0, 1 and 2. The divisor of 1 moves the places
    // on once per instance, where positions and normals move on per vertex.
    for (GLuint location = 0; const std::vector<Vector3>* values : {&mesh.positions, &mesh.normals, &places}) {
        BindNewBuffer(GL_ARRAY_BUFFER, *values);
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, values == &places ? 1 : 0);
        glVertexAttribPointer(location++, 3, GL_FLOAT, false, 0, nullptr);
    }
    // The vertex array records this binding, so it must still be bound here.
    BindNewBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    return layout;
}

}  // namespace

std::function<void()> PrepareBareDrawing(const Mesh& mesh, const std::vector<Vector3>& places,
                                         const Matrix4& worldToClip, int width, int height) {
    std::function<void()> draw =
        [program = MakeBareProgram(worldToClip), framebuffer = MakeBareFramebuffer(width, height),
         layout = MakeBareGeometry(mesh, places), indexCount = static_cast<int>(mesh.indices.size()),
         count = static_cast<int>(places.size()), width, height] {
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glViewport(0, 0, width, height);
            // All of the state that it relies on, whatever the engine's last call left: a scissor left on would leave
            // most of the picture undrawn.
            glDisable(GL_SCISSOR_TEST);
            glDisable(GL_BLEND);
            glDisable(GL_POLYGON_OFFSET_FILL);
            // glClear obeys the color and depth masks, so both are opened before it.
            glColorMask(true, true, true, true);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDepthMask(true);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            // The engine's meshes face the viewer where they wind clockwise.
            glFrontFace(GL_CW);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glUseProgram(program);
            glBindVertexArray(layout);
            glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, count);
            // Only submits the commands; whoever times the frames has to wait for their end.
            glFlush();
            // The engine sets again what this set.
            gl::ForgetState();
            // GL keeps an error until it is read, so one from the preparation, such as using a
            // program that did not link, can surface at the first frame.
            if (glGetError() != GL_NO_ERROR) {
                throw std::runtime_error("the bare drawing failed");
            }
        };
    gl::ForgetState();
    return draw;
}

}  // namespace tavrik
