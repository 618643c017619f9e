#pragma once

#include <map>

#include "engine/render/shader_values.h"

namespace tavrik {

namespace gl {
class Program;
}

enum class BlendMode { Opaque, Alpha, Premultiplied, Additive, Multiply };
/// Which faces are left out. A face whose corners run clockwise is a front.
enum class FaceCulling { Back, Front, None };

/// Lower queues are drawn first. The sky comes just before `Sky`; from there on, the farthest is drawn first.
namespace RenderQueue {
inline constexpr int Opaque = 2000;
inline constexpr int Sky = 2500;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

struct RenderState {
    BlendMode blend = BlendMode::Opaque;
    FaceCulling cull = FaceCulling::Back;
    bool depthTest = true;
    bool depthWrite = true;
    int queue = RenderQueue::Opaque;

    /// Sets the member of that name from a text. False for an unknown name; throws for a bad value.
    bool SetFromText(std::string_view member, const std::string& text);
};

/// What a shader is compiled with for one draw, each as a macro: TEXTURED, CUTOUT, BLENDED, SHADOWS, SOFT_SHADOWS,
/// LOCAL_LIGHTS.
namespace ShaderFeature {
enum : unsigned { Textured = 1, Cutout = 2, Blended = 4, Shadows = 8, SoftShadows = 16, LocalLights = 32 };
}

/// A program from content/shaders/, with the state and the values that its materials start from. docs/rendering.md
/// describes the file.
class Shader {
public:
    /// By its file's name ("lit" for shaders/lit.glsl) or by its `#pragma name`. Throws when there is none.
    static std::shared_ptr<Shader> Find(std::string_view name);
    static std::shared_ptr<Shader> Load(ResourceSet& set, const std::string& name);

    Shader();
    ~Shader();

    std::string name;
    RenderState state;
    ShaderValues defaults;

    /// The features that its code tells apart.
    unsigned Features() const { return features; }
    /// Compiled on first use. Null, after one reported failure, when it does not compile.
    gl::Program* Compiled(unsigned wantedFeatures) const;

private:
    void Append(ResourceSet& set, const std::string& file, std::vector<std::string>& included);
    void ReadPragma(const std::string& line, ResourceSet& set);

    std::string source;
    unsigned features = 0;
    mutable std::map<unsigned, std::unique_ptr<gl::Program>> programs;
};

}  // namespace tavrik
