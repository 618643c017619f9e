#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/io/enum_names.h"

namespace tavrik {

struct Color;
struct DateTime;
struct Guid;
struct Quaternion;
struct Vector2;
struct Vector3;

namespace detail {

std::string FormatSigned(std::int64_t value, std::string_view style);
std::string FormatUnsigned(std::uint64_t value, std::string_view style);
std::string FormatValue(float value, std::string_view style);
std::string FormatValue(double value, std::string_view style);
std::string FormatValue(const Vector2& value, std::string_view style);
std::string FormatValue(const Vector3& value, std::string_view style);
std::string FormatValue(const Quaternion& value, std::string_view style);
std::string FormatValue(const Color& value, std::string_view style);
std::string FormatValue(const DateTime& value, std::string_view style);

}  // namespace detail

/// A value as text: a real in the fewest digits that read back exactly, a flag as "True" or "False", an enumeration by
/// name, a vector as "(1.00, 2.00, 3.00)", an empty optional as nothing, a class by its `ToText()`.
///
/// A number may have a style: "F2" (two decimals), "N0" (thousands separated), "P0" (per cent), "D3" (at least three
/// digits), "X2" (hexadecimal), or a mask such as "00", "0.0", "0.##" or "#,##0". A date's style is its pattern.
template <class T>
std::string ToText(const T& value, std::string_view style = {}) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_enum_v<T>) {
        return style.empty() ? EnumName(value) : detail::FormatSigned(static_cast<std::int64_t>(value), style);
    } else if constexpr (std::is_unsigned_v<T>) {
        return detail::FormatUnsigned(value, style);
    } else if constexpr (std::is_integral_v<T>) {
        return detail::FormatSigned(value, style);
    } else if constexpr (requires { value.has_value(); }) {
        return value ? ToText(*value, style) : std::string();
    } else if constexpr (requires { value.ToText(); }) {
        return value.ToText();
    } else {
        return detail::FormatValue(value, style);
    }
}

/// Refers to a value of any type that `ToText` takes, for the length of one call.
struct FormatArgument {
    template <class T>
    FormatArgument(const T& value)
        : address(&value), toText([](const void* address, std::string_view style) {
              return ToText(*static_cast<const T*>(address), style);
          }) {}

    const void* address;
    std::string (*toText)(const void* address, std::string_view style);
};

std::string FormatArguments(std::string_view pattern, std::initializer_list<FormatArgument> arguments);

/// Fills "{0}", "{1:F1}" or "{2,6}" (padded to a width; to the left when negative) with `ToText` of that argument. "{{"
/// and "}}" are single braces. Patterns may be translated texts, so one that makes no sense is left as it stands.
template <class... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments) {
    return FormatArguments(pattern, {FormatArgument(arguments)...});
}

}  // namespace tavrik
