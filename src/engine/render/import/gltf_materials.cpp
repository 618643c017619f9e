/*
 * Turns a glTF file's materials and textures into the engine's, with colours changed from linear
 * to sRGB and texture offsets fitted to a v that runs upwards. Materials and textures are kept in
 * maps by their index in the file, so surfaces with the same index share one object. The number
 * and colour conversions are also used for node poses and vertex colours.
 */
#include <array>
#include <bit>

#include "engine/render/import/gltf_parts.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace tavrik {
namespace {

Vector2 PairInExtension(const tinygltf::Value& extension, const char* key, Vector2 fallback) {
    // Anything but an array of exactly two entries counts as missing, as ArrayLen is 0 for a value
    // that is no array.
    if (!extension.Has(key) || extension.Get(key).ArrayLen() != 2) {
        return fallback;
    }
    const tinygltf::Value& pair = extension.Get(key);
    return {static_cast<float>(pair.Get(0).GetNumberAsDouble()), static_cast<float>(pair.Get(1).GetNumberAsDouble())};
}

void ApplyTextureTransform(Material& material, const tinygltf::TextureInfo& texture) {
    if (const auto found = texture.extensions.find("KHR_texture_transform"); found != texture.extensions.end()) {
        const Vector2 scale = PairInExtension(found->second, "scale", Vector2::One);
        const Vector2 offset = PairInExtension(found->second, "offset", Vector2::Zero);
        material.SetTextureScale(scale);
        // The file's v runs downwards.
        material.SetTextureOffset({offset.x, 1 - scale.y - offset.y});
    }
}

}  // namespace

// Applies the sRGB curve to the three colour channels, so 0.5 becomes about 0.735. Alpha is a
// coverage, not a light level, and stays as it is.
Color ColorFromGltf(Vector4 linear) {
    const auto shown = [](float channel) {
        return channel <= 0.0031308f ? channel * 12.92f : 1.055f * std::pow(channel, 1 / 2.4f) - 0.055f;
    };
    return {shown(linear.x), shown(linear.y), shown(linear.z), linear.w};
}

// Missing numbers come from the fallback: three numbers with a fallback of {1, 1, 1, 1} keep a w
// of 1.
Vector4 VectorFromGltf(const std::vector<double>& numbers, Vector4 fallback, std::size_t first) {
    auto parts = std::bit_cast<std::array<float, 4>>(fallback);
    for (std::size_t part = 0; part < parts.size() && first + part < numbers.size(); ++part) {
        constexpr double Largest = 1e18;
        // Written as a negation so that NaN, for which each comparison is false, is refused along
        // with large and infinite values.
        if (!(std::abs(numbers[first + part]) < Largest)) {
            throw std::runtime_error("a value is too large");
        }
        parts[part] = static_cast<float>(numbers[first + part]);
    }
    return std::bit_cast<Vector4>(parts);
}

std::shared_ptr<Material> GltfMaterials::Get(int index) {
    // The reference is to the map's own entry. If making the material throws, the entry stays null
    // and the next call tries again.
    std::shared_ptr<Material>& material = materials[index];
    if (!material) {
        material = index < 0 ? Material::Create("lit") : Make(GltfFile::At(file.model.materials, index, "material"));
    }
    return material;
}

std::shared_ptr<Material> GltfMaterials::Make(const tinygltf::Material& source) {
    auto material = Material::Create(source.extensions.contains("KHR_materials_unlit") ? "unlit" : "lit");
    material->name = source.name;
    const tinygltf::PbrMetallicRoughness& surface = source.pbrMetallicRoughness;
    material->SetMainColor(ColorFromGltf(VectorFromGltf(surface.baseColorFactor, {1, 1, 1, 1})));
    if (surface.baseColorTexture.index >= 0) {
        material->SetMainTexture(GetTexture(surface.baseColorTexture.index));
        ApplyTextureTransform(*material, surface.baseColorTexture);
    }
    // Without its texture, which is not read, a glow meant for a few spots would cover the whole surface.
    if (source.emissiveTexture.index < 0) {
        material->Set("_EmissionColor", ColorFromGltf(VectorFromGltf(source.emissiveFactor, {0, 0, 0, 1})));
    }
    if (source.alphaMode == "BLEND") {
        // Replaces the whole state that came from the shader. Without depth writes, a see-through
        // surface does not hide what is drawn behind it later.
        material->state = {.blend = BlendMode::Alpha, .depthWrite = false, .queue = RenderQueue::Transparent};
    } else if (source.alphaMode == "MASK") {
        // Goes through VectorFromGltf for its check on the size of the number.
        material->Set("_AlphaThreshold", VectorFromGltf({source.alphaCutoff}, {}).x);
    }
    // Must follow the choice of alpha mode, which would otherwise overwrite the culling.
    material->state.cull = source.doubleSided ? FaceCulling::None : FaceCulling::Back;
    return material;
}

std::shared_ptr<Texture> GltfMaterials::GetTexture(int index) {
    std::shared_ptr<Texture>& texture = textures[index];
    if (texture) {
        return texture;
    }
    const tinygltf::Texture& source = GltfFile::At(file.model.textures, index, "texture");
    // A texture without a sampler gets tinygltf's defaults, which end up below as mipmapped and
    // repeating.
    const tinygltf::Sampler sampler =
        source.sampler < 0 ? tinygltf::Sampler() : GltfFile::At(file.model.samplers, source.sampler, "sampler");
    texture = Texture::FromPicture(file.Image(source.source));
    texture->name = file.model.images[source.source].name;
    texture->filter =
        sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST ? TextureFilter::Nearest : TextureFilter::Mipmapped;
    // Only the horizontal wrap is looked at, and it sets both directions; mirrored repeat becomes
    // plain repeat.
    texture->wrap = sampler.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE ? TextureWrap::Clamp : TextureWrap::Repeat;
    return texture;
}

}  // namespace tavrik
