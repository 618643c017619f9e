#include "engine/io/guid.h"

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

/// Digit by digit rather than through the formatting library, which took some three thousand instructions a text: an
/// event names itself by a new one, and a game's opening logs an event for each asset that it makes.
std::string Guid::ToText() const {
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string text(36, '-');
    std::size_t end = 0;
    // The groups of 8, 4, 4, 4 and 12 digits, each written from its last.
    const auto group = [&](std::uint64_t bits, std::size_t digits) {
        end += digits;
        for (std::size_t at = end; at > end - digits; bits >>= 4) {
            text[--at] = Digits[bits & 0xf];
        }
        ++end;
    };
    group(high >> 32, 8);
    group(high >> 16, 4);
    group(high, 4);
    group(low >> 48, 4);
    group(low, 12);
    return text;
}

}  // namespace tavrik
