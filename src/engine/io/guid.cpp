#include "engine/io/guid.h"

#include <fmt/core.h>

#include <charconv>
#include <cstring>

#include "engine/io/hash.h"
#include "engine/io/text.h"

namespace tavrik {

Guid Guid::New() {
    std::uint64_t halves[2];
    std::memcpy(halves, RandomBytes(sizeof halves).data(), sizeof halves);
    return {(halves[0] & ~0xf000ULL) | 0x4000, (halves[1] >> 2) | (1ULL << 63)};
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    const std::string digits = Replace(text, "-", "");
    const auto readHalf = [](const char* start, std::uint64_t& half) {
        return std::from_chars(start, start + 16, half, 16).ptr == start + 16;
    };
    Guid guid;
    if (digits.size() != 32 || !readHalf(digits.data(), guid.high) || !readHalf(digits.data() + 16, guid.low)) {
        return std::nullopt;
    }
    return guid;
}

std::string Guid::ToText() const {
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xffff, high & 0xffff,
                       low >> 48, low & 0xffff'ffff'ffff);
}

}  // namespace tavrik
