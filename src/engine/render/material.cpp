/*
 * Makes materials in code or from XML, and keeps shader, state and values together. Taking a
 * shader replaces the state but only adds the values that are missing, so a state must be set
 * after the shader and not before. Load follows that order: first the shader, then the file's
 * attributes over it, then the numbered passes, each built the same way.
 */
#include "engine/render/material.h"

#include <fmt/core.h>

#include <pugixml.hpp>

#include "engine/templates/resources.h"

namespace tavrik {
namespace {

// Scale in x and y, offset in z and w: each texture once and not shifted.
constexpr Vector4 PlainTiling{1, 1, 0, 0};
// Limits what a file can ask for, since SetPass makes room for all numbers up to the one given.
constexpr int MostPasses = 15;

ShaderName TilingOf(std::string_view texture) {
    return std::string(texture) + "Tiling";
}

}  // namespace

// Here `shader` is the parameter, whose name is read before the body moves it away.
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
    // "props/Oak" gives "Oak". Without a slash, rfind returns npos, and adding 1 wraps to 0, which
    // keeps the whole name.
    material->name = name.substr(name.rfind('/') + 1);
    for (const pugi::xml_attribute attribute : root.attributes()) {
        const std::string_view key = attribute.name();
        // A leading underscore marks a shader value; other keys must be fields of the state. An
        // unknown key throws, so a misspelt one is not silently ignored.
        if (key.starts_with('_')) {
            material->SetFromText(key, attribute.value(), set);
        } else if (key != "shader" && !material->state.SetFromText(key, attribute.value())) {
            throw std::invalid_argument(fmt::format("a material has no \"{}\"", key));
        }
    }
    for (int number = 0; const pugi::xml_node element : root.children("Pass")) {
        // A pass without a number follows the one before it: none, 4, none gives 0, 4, 5.
        number = element.attribute("number").as_int(number);
        if (number < 0 || number > MostPasses) {
            throw std::invalid_argument(fmt::format("a pass is numbered 0 to {}", MostPasses));
        }
        if (!element.attribute("shader")) {
            throw std::invalid_argument("a <Pass> needs a shader");
        }
        // The reference points into the material's list of passes, and holds only until a later
        // SetPass makes that list grow.
        Pass& pass = material->SetPass(number++, set.Load<Shader>(element.attribute("shader").as_string()));
        for (const pugi::xml_attribute attribute : element.attributes()) {
            const std::string_view key = attribute.name();
            if (key != "shader" && key != "number" && !pass.state.SetFromText(key, attribute.value())) {
                throw std::invalid_argument(fmt::format("a pass has no \"{}\"", key));
            }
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

// Null also for a number that was skipped, which leaves an empty slot.
const Material::Pass* Material::GetPass(int number) const {
    return number >= 0 && number < std::ssize(passes) && passes[number] ? &*passes[number] : nullptr;
}

// Replaces any pass that has the number. Pass 3 on a material without passes makes four slots, of
// which the first three stay empty.
Material::Pass& Material::SetPass(int number, std::shared_ptr<Shader> passShader) {
    if (!passShader || number < 0) {
        throw std::invalid_argument("a pass needs a shader and a number of 0 or more");
    }
    if (number >= std::ssize(passes)) {
        passes.resize(number + 1);
    }
    AddMissing(passShader->defaults);
    // Copied beforehand, because the braces below move passShader away before they reach the
    // second member.
    const RenderState passState = passShader->state;
    return passes[number].emplace(Pass{std::move(passShader), passState});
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
    // Scale and offset share one vector, so setting either has to read the other and write it
    // back. A scale of {2, 2} on an untouched texture stores {2, 2, 0, 0}.
    const Vector2 offset = TextureOffset(texture);
    Set(TilingOf(texture), Vector4{scale.x, scale.y, offset.x, offset.y});
}

void Material::SetTextureOffset(Vector2 offset, std::string_view texture) {
    const Vector2 scale = TextureScale(texture);
    Set(TilingOf(texture), Vector4{scale.x, scale.y, offset.x, offset.y});
}

}  // namespace tavrik
