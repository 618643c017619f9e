#include "engine/render/material.h"

#include <fmt/core.h>

#include <pugixml.hpp>

#include "engine/templates/resources.h"

namespace tavrik {
namespace {

constexpr Vector4 PlainTiling{1, 1, 0, 0};

ShaderName TilingOf(std::string_view texture) {
    return std::string(texture) + "Tiling";
}

}  // namespace

Material::Material(std::shared_ptr<Shader> shader) : name(shader->name) {
    SetShader(std::move(shader));
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    return std::make_shared<Material>(Shader::Find(shaderName));
}

std::shared_ptr<Material> Material::Load(ResourceSet& set, const std::string& name) {
    pugi::xml_document document;
    if (const auto result = document.load_string(set.Read(name + ".material").c_str()); !result) {
        throw std::invalid_argument(result.description());
    }
    const pugi::xml_node root = document.child("Material");
    if (!root) {
        throw std::invalid_argument("the root element must be <Material>");
    }
    auto material = std::make_shared<Material>(set.Load<Shader>(root.attribute("shader").as_string("lit")));
    material->name = name.substr(name.rfind('/') + 1);
    for (const pugi::xml_attribute attribute : root.attributes()) {
        const std::string_view key = attribute.name();
        if (key.starts_with('_')) {
            material->SetFromText(key, attribute.value(), set);
        } else if (key != "shader" && !material->state.SetFromText(key, attribute.value())) {
            throw std::invalid_argument(fmt::format("a material has no \"{}\"", key));
        }
    }
    return material;
}

void Material::SetShader(std::shared_ptr<Shader> newShader) {
    if (!newShader) {
        throw std::invalid_argument("a material needs a shader");
    }
    shader = std::move(newShader);
    state = shader->state;
    AddMissing(shader->defaults);
}

Color Material::MainColor() const {
    return GetColor("_Color");
}

void Material::SetMainColor(Color color) {
    Set("_Color", color);
}

std::shared_ptr<Texture> Material::MainTexture() const {
    return GetTexture("_MainTex");
}

void Material::SetMainTexture(std::shared_ptr<Texture> texture) {
    Set("_MainTex", std::move(texture));
}

Vector2 Material::TextureScale(std::string_view texture) const {
    const Vector4 tiling = GetVector(TilingOf(texture), PlainTiling);
    return {tiling.x, tiling.y};
}

Vector2 Material::TextureOffset(std::string_view texture) const {
    const Vector4 tiling = GetVector(TilingOf(texture), PlainTiling);
    return {tiling.z, tiling.w};
}

void Material::SetTextureScale(Vector2 scale, std::string_view texture) {
    const Vector2 offset = TextureOffset(texture);
    Set(TilingOf(texture), Vector4{scale.x, scale.y, offset.x, offset.y});
}

void Material::SetTextureOffset(Vector2 offset, std::string_view texture) {
    const Vector2 scale = TextureScale(texture);
    Set(TilingOf(texture), Vector4{scale.x, scale.y, offset.x, offset.y});
}

}  // namespace tavrik
