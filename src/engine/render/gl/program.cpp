/*
 * Turns one shader text into a linked program and feeds its uniforms before a draw. Construction
 * compiles both stages, links them and lists the active uniforms, giving each sampler uniform a
 * texture unit. Use then makes the program current, looks each uniform up by name in the given
 * sources and hands the result to Send, which skips numbers equal to those last sent. Uniform
 * calls act on the program in use, so Send relies on UseProgram having run first.
 */
#include "engine/render/gl/program.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "engine/render/gl/state.h"
#include "engine/render/gl/texture_store.h"

namespace tavrik::gl {
namespace {

// GLSL ES wants the version line before everything else, so this goes ahead of the defines and the
// source, which must not bring a version of its own. Fragment shaders have no default precision
// for floats.
constexpr std::string_view Preamble =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp samplerCube;\n"
    "precision highp sampler2DShadow;\n";

/// Gives the compiler's complaints, if it failed.
std::string AttachStage(GLuint program, GLenum stage, const std::string& source) {
    const bool isVertex = stage == GL_VERTEX_SHADER;
    // VARYING lets both stages share one declaration: "VARYING vec2 uv;" becomes an out in the
    // vertex stage and an in in the fragment stage.
    const std::string text = fmt::format("{}#define {}\n#define VARYING {}\n{}", Preamble,
                                         isVertex ? "VERTEX" : "FRAGMENT", isVertex ? "out" : "in", source);
    const char* characters = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);
    GLint isCompiled = false;
    std::array<char, 2000> log{};
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    glAttachShader(program, shader);
    // This only marks the shader, which lives on while it is attached to the program.
    glDeleteShader(shader);
    return isCompiled ? "" : log.data();
}

bool IsSampler(GLenum type) {
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE || type == GL_SAMPLER_2D_SHADOW;
}

/// Of a uniform of that type, given that many four-vectors.
std::size_t FloatCount(GLenum type, int vec4Count) {
    switch (type) {
        case GL_FLOAT_VEC2:
            return 2;
        case GL_FLOAT_VEC3:
            return 3;
        case GL_FLOAT_VEC4:
            // Four-vectors alone are counted as arrays: three of them make 12 floats.
            return static_cast<std::size_t>(vec4Count) * 4;
        case GL_FLOAT_MAT4:
            return 16;
        default:
            return 1;
    }
}

}  // namespace

Program::Program(const std::string& source) {
    EnsureContext();
    id = glCreateProgram();
    std::string complaints = AttachStage(id, GL_VERTEX_SHADER, source);
    complaints += AttachStage(id, GL_FRAGMENT_SHADER, source);
    glLinkProgram(id);
    GLint isLinked = false;
    glGetProgramiv(id, GL_LINK_STATUS, &isLinked);
    // A stage that did not compile makes linking fail too, so this one check covers both stages.
    if (!isLinked) {
        std::array<char, 2000> log{};
        glGetProgramInfoLog(id, log.size(), nullptr, log.data());
        // The destructor does not run when the constructor throws, so the program is deleted here.
        glDeleteProgram(id);
        throw std::runtime_error(complaints.empty() ? log.data() : complaints);
    }
    ListUniforms();
}

Program::~Program() {
    DeleteProgram(id);
}

void Program::ListUniforms() {
    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    UseProgram(id);
    int nextUnit = 0;
    for (GLint index = 0; index < count; ++index) {
        std::array<char, 128> letters{};
        GLint arraySize = 0;
        GLenum type = 0;
        glGetActiveUniform(id, index, letters.size(), nullptr, &arraySize, &type, letters.data());
        const std::string_view name = letters.data();
        const GLint location = glGetUniformLocation(id, letters.data());
        // An array is listed as "lights[0]" and kept as "lights"; a name without a bracket stays
        // whole. The unit has a meaning for samplers alone, as only they advance it.
        uniforms.push_back({name.substr(0, name.find('[')), location, type, arraySize, nextUnit});
        if (IsSampler(type)) {
            glUniform1i(location, nextUnit++);
        }
    }
}

void Program::Use(std::initializer_list<const ShaderValues*> sources) const {
    UseProgram(id);
    for (const Uniform& uniform : uniforms) {
        const ShaderValues::Entry* value = nullptr;
        for (const ShaderValues* source : sources) {
            // A value once found is kept through the remaining sources.
            value = value || !source ? value : source->Find(uniform.name);
        }
        const ShaderValues::Entry zero{uniform.name};
        Send(uniform, value ? *value : zero);
    }
}

void Program::Send(const Uniform& uniform, const ShaderValues::Entry& value) {
    if (IsSampler(uniform.type)) {
        const Texture& texture = value.texture ? *value.texture : *Texture::White();
        TextureStore::Bind(uniform.type == GL_SAMPLER_CUBE ? texture.AsCube() : texture, uniform.textureUnit);
        return;
    }
    const auto vectors = value.array.empty() ? std::span(&value.vector, 1) : std::span(value.array);
    const float* numbers = &vectors.front().x;
    // An array of 8 given 3 vectors sends 3; given 10, it sends 8.
    const int vec4Count = std::min<int>(uniform.arraySize, vectors.size());
    static const Matrix4 unmoved;
    // A matrix takes 16 floats, so fewer than four vectors would be read past their end.
    if (uniform.type == GL_FLOAT_MAT4 && vectors.size() < 4) {
        numbers = unmoved.Data();
    }
    const std::span sent(numbers, FloatCount(uniform.type, vec4Count));
    // A program keeps its uniforms' values, and most draws of a frame give most of them the values that they had.
    if (uniform.sent.size() == sent.size() && std::memcmp(uniform.sent.data(), sent.data(), sent.size_bytes()) == 0) {
        return;
    }
    uniform.sent.assign(sent.begin(), sent.end());
    switch (uniform.type) {
        case GL_FLOAT:
            return glUniform1fv(uniform.location, 1, sent.data());
        case GL_FLOAT_VEC2:
            return glUniform2fv(uniform.location, 1, sent.data());
        case GL_FLOAT_VEC3:
            return glUniform3fv(uniform.location, 1, sent.data());
        case GL_FLOAT_VEC4:
            return glUniform4fv(uniform.location, vec4Count, sent.data());
        case GL_FLOAT_MAT4:
            return glUniformMatrix4fv(uniform.location, 1, false, sent.data());
        default:
            // Integers and booleans are held as floats until here, so 2.0 is sent as 2.
            return glUniform1i(uniform.location, RoundToInt(sent.front()));
    }
}

}  // namespace tavrik::gl
