/*
 * Converts colours between float channels, hex text, bytes and HSV, and compares and blends them.
 * ToHex goes through ToBytes, so text output is clamped and rounded just as bytes are.
 */
#include "engine/math/color.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

#include "engine/math/scalar.h"

namespace tavrik {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.starts_with('#')) {
        text.remove_prefix(1);
    }
    // Up to 4 digits means one per channel, otherwise two: "F80" gives 3 channels, while 5 or 7
    // digits leave a remainder and fail.
    const std::size_t digits = text.size() <= 4 ? 1 : 2;
    const std::size_t count = text.size() / digits;
    if (text.size() % digits != 0 || (count != 3 && count != 4)) {
        return std::nullopt;
    }
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t index = 0; index < count; ++index) {
        const char* start = text.data() + index * digits;
        unsigned value = 0;
        if (std::from_chars(start, start + digits, value, 16).ptr != start + digits) {
            return std::nullopt;
        }
        // Dividing by 15 equals doubling the digit: 8 / 15 = 0x88 / 255.
        channels[index] = static_cast<float>(value) / (digits == 1 ? 15.f : 255.f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color Color::FromHsv(float hue, float saturation, float value) {
    // Hue 0 at full saturation and value puts red at sector 5, where min(5, -1) clamps to 0 and
    // gives 1; green (3) and blue (1) clamp to 1 and give 0.
    const auto channel = [&](float start) {
        const float sector = Repeat(start + hue * 6, 6);
        return value * (1 - saturation * Clamp01(std::min(sector, 4 - sector)));
    };
    return {channel(5), channel(3), channel(1)};
}

Color32 Color::ToBytes() const {
    const auto byte = [](float channel) {
        // NaN fails the comparison and becomes 0. Adding 0.5 rounds: 0.5 gives 128.
        return static_cast<std::uint8_t>(channel > 0 ? std::min(channel, 1.f) * 255 + 0.5f : 0);
    };
    return {byte(r), byte(g), byte(b), byte(a)};
}

std::string Color::ToHex() const {
    const Color32 bytes = ToBytes();
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b, bytes.a);
}

bool Color::operator==(const Color& other) const {
    const Color gap = *this - other;
    // Compares the squared distance, so colours less than about 0.00001 apart are equal.
    return gap.r * gap.r + gap.g * gap.g + gap.b * gap.b + gap.a * gap.a < 1e-10f;
}

Color Lerp(Color from, Color to, float t) {
    return from + (to - from) * Clamp01(t);
}

}  // namespace tavrik
