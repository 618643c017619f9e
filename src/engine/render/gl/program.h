#pragma once

#include <initializer_list>

#include "engine/render/gl/context.h"
#include "engine/render/shader_values.h"

namespace tavrik::gl {

/// One compiled form of a shader.
class Program {
public:
    /// The source is compiled once with VERTEX defined and once with FRAGMENT. Throws the compiler's complaints.
    explicit Program(const std::string& source);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    /// Each uniform gets its value from the first source that has one, and is zero otherwise. A source may be null.
    void Use(std::initializer_list<const ShaderValues*> sources) const;

private:
    struct Uniform {
        ShaderName name;
        GLint location;
        GLenum type;
        int arraySize;
        int textureUnit;
        /// What the program was last given; nothing at first.
        mutable std::vector<float> sent{};
    };

    void ListUniforms();
    static void Send(const Uniform& uniform, const ShaderValues::Entry& value);

    GLuint id = 0;
    std::vector<Uniform> uniforms;
};

}  // namespace tavrik::gl
