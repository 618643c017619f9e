#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrik {

/// One byte to a channel, as in a picture.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr bool operator==(const Color32&) const = default;
};

/// An sRGB colour with straight alpha; each channel 0..1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    static const Color Clear, Black, White, Gray, Red, Green, Blue, Yellow;

    static constexpr Color From(Color32 bytes) {
        return {bytes.r / 255.f, bytes.g / 255.f, bytes.b / 255.f, bytes.a / 255.f};
    }
    /// Reads RGB, RGBA, RRGGBB or RRGGBBAA, with or without a leading '#'.
    static std::optional<Color> FromHex(std::string_view text);
    /// Hue, saturation and value are each 0..1.
    static Color FromHsv(float hue, float saturation, float value);

    Color32 ToBytes() const;
    /// RRGGBBAA, without a '#'.
    std::string ToHex() const;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    /// True for nearly the same colour.
    bool operator==(const Color& other) const;
};

inline constexpr Color Color::Clear{0, 0, 0, 0}, Color::Black{0, 0, 0}, Color::White{1, 1, 1},
    Color::Gray{0.5f, 0.5f, 0.5f}, Color::Red{1, 0, 0}, Color::Green{0, 1, 0}, Color::Blue{0, 0, 1},
    Color::Yellow{1, 1, 0};

Color Lerp(Color from, Color to, float t);

}  // namespace tavrik
