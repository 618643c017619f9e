#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrik {

/// A 128-bit identifier. All zero means "none".
struct Guid {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    /// A random one (version 4).
    static Guid New();
    /// Reads 32 hexadecimal digits, with or without hyphens.
    static std::optional<Guid> Parse(std::string_view text);

    bool IsEmpty() const { return high == 0 && low == 0; }
    /// 36 characters: lower case, hyphenated.
    std::string ToText() const;
    auto operator<=>(const Guid&) const = default;
};

}  // namespace tavrik
