#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tavrik {

/// A set of the layers that objects lie on. Their names come from content/config/layers.xml.
struct LayerMask {
    static constexpr int LayerCount = 32;
    /// Left out of a physics query that names no layers.
    static constexpr int IgnoreRaycastLayer = 2;
    static const LayerMask None, All;

    static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < LayerCount ? 1u << layer : 0}; }
    static LayerMask Named(std::initializer_list<std::string_view> names);

    constexpr bool Has(int layer) const { return (bits & Of(layer).bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    constexpr bool operator==(const LayerMask&) const = default;

    std::uint32_t bits = 0;
};

inline constexpr LayerMask LayerMask::None{0}, LayerMask::All{~0u};

/// Throws for an unknown name.
int LayerNamed(std::string_view name);
/// Its number, as text, when it has no name.
std::string NameOfLayer(int layer);

}  // namespace tavrik
