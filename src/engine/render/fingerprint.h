#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tavrik {

/// 64 well-mixed bits from the bytes of values that have no padding. Cheap enough for every draw of every frame.
template <class... Values>
std::uint64_t FingerprintOf(const Values&... values) {
    std::uint64_t fingerprint = 1;
    const auto mix = [&](const void* value, std::size_t size) {
        for (std::size_t offset = 0; offset < size; offset += sizeof fingerprint) {
            std::uint64_t word = 0;
            std::memcpy(&word, static_cast<const char*>(value) + offset, std::min(size - offset, sizeof word));
            const auto product = static_cast<__uint128_t>(fingerprint ^ word ^ 0x5555AAAA3333CCCC) * 0x9E3779B97F4A7C15;
            fingerprint = static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
        }
    };
    (mix(&values, sizeof(Values)), ...);
    return fingerprint;
}

}  // namespace tavrik
