#pragma once

#include "engine/render/shader.h"

namespace tavrik {

/// A shader with its values and state. Materials that are alike are drawn together, so a copy costs no draw. An opaque
/// one whose "_Alpha" is below 1 is drawn see-through, without showing its own inside.
class Material : public ShaderValues {
public:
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
};

}  // namespace tavrik
