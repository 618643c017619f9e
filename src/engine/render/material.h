#pragma once

#include <optional>

#include "engine/render/shader.h"

namespace tavrik {

/// A shader with its values and state. Materials that are alike are drawn together, so a copy costs no draw. An opaque
/// one whose "_Alpha" is below 1 is drawn see-through, without showing its own inside.
///
/// A material for post effects may also have numbered passes: other shaders with states of their own, drawn with the
/// same values (`DrawCall::pass`, `DrawContext::Cover(material, pass)`).
class Material : public ShaderValues {
public:
    struct Pass {
        std::shared_ptr<Shader> shader;
        RenderState state;
    };

    static std::shared_ptr<Material> Create(std::string_view shaderName);
    /// From NAME.material.
    static std::shared_ptr<Material> Load(ResourceSet& set, const std::string& name);

    explicit Material(std::shared_ptr<Shader> shader);
    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }

    std::string name;
    RenderState state;

    const std::shared_ptr<Shader>& GetShader() const { return shader; }
    /// Keeps the values, and takes the new shader's state.
    void SetShader(std::shared_ptr<Shader> newShader);

    /// Null when it has no pass of that number.
    const Pass* GetPass(int number) const;
    /// With the shader's state; takes the shader's values that it lacks.
    Pass& SetPass(int number, std::shared_ptr<Shader> passShader);

    /// "_Color".
    Color MainColor() const;
    void SetMainColor(Color color);
    /// "_MainTex".
    std::shared_ptr<Texture> MainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> texture);

    /// A texture's scale and offset are the vector named for it with "Tiling" added: "_MainTexTiling".
    Vector2 TextureScale(std::string_view texture = "_MainTex") const;
    Vector2 TextureOffset(std::string_view texture = "_MainTex") const;
    void SetTextureScale(Vector2 scale, std::string_view texture = "_MainTex");
    void SetTextureOffset(Vector2 offset, std::string_view texture = "_MainTex");

private:
    std::shared_ptr<Shader> shader;
    std::vector<std::optional<Pass>> passes;
};

}  // namespace tavrik
