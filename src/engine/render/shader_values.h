#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix.h"

namespace tavrik {

class ResourceSet;
class Texture;

/// The name of a shader's uniform. Keep one in a static where it is used every frame.
class ShaderName {
public:
    ShaderName(std::string_view text);
    ShaderName(const char* text) : ShaderName(std::string_view(text)) {}
    ShaderName(const std::string& text) : ShaderName(std::string_view(text)) {}

    int Id() const { return id; }
    bool operator==(const ShaderName&) const = default;

private:
    int id;
};

/// Named values for a shader's uniforms.
class ShaderValues {
public:
    struct Entry {
        ShaderName name;
        Vector4 vector;              ///< A number, vector or colour.
        std::vector<Vector4> array;  ///< An array, or a matrix's columns.
        std::shared_ptr<Texture> texture;
    };

    /// What every shader sees, unless a material has a value of that name.
    static ShaderValues& Global();

    void Set(ShaderName name, float value) { Set(name, Vector4{value}); }
    void Set(ShaderName name, Vector2 value) { Set(name, Vector4{value.x, value.y}); }
    void Set(ShaderName name, Vector3 value) { Set(name, Vector4{value.x, value.y, value.z}); }
    void Set(ShaderName name, Color value) { Set(name, Vector4{value.r, value.g, value.b, value.a}); }
    void Set(ShaderName name, Vector4 value);
    void Set(ShaderName name, const Matrix4& value) { Set(name, std::span(value.columns)); }
    void Set(ShaderName name, std::span<const Vector4> values);
    /// A shader reads a missing texture as white.
    void Set(ShaderName name, std::shared_ptr<Texture> texture);
    /// From a colour ("#RRGGBB"), up to four numbers, or a texture's name. Throws for anything else.
    void SetFromText(ShaderName name, const std::string& text, ResourceSet& resources);
    /// Takes those of the other's values that this has none for.
    void AddMissing(const ShaderValues& other);
    void Remove(ShaderName name);
    void Clear();

    const Entry* Find(ShaderName name) const;
    bool Has(ShaderName name) const { return Find(name) != nullptr; }
    bool IsEmpty() const { return entries.empty(); }
    float GetFloat(ShaderName name, float fallback = 0) const;
    Vector4 GetVector(ShaderName name, Vector4 fallback = {}) const;
    Color GetColor(ShaderName name, Color fallback = Color::White) const;
    std::shared_ptr<Texture> GetTexture(ShaderName name) const;

    /// The same for the same values, in whatever order they were set.
    std::uint64_t Fingerprint() const;

private:
    Entry& Edit(ShaderName name);

    std::vector<Entry> entries;
    mutable std::uint64_t fingerprint = 0;  ///< 0 until it is asked for.
};

}  // namespace tavrik
