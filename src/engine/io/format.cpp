/*
 * Fills the placeholders of a pattern with values written in a given style. FormatArguments walks
 * the pattern and hands what stands between braces to FillPlaceholder, which calls the argument's
 * own toText and pads the result. Styled numbers end up in StyleNumber, which takes a NumberLayout
 * from LayoutOfStyle, read from a letter such as "F2" or from a mask such as "#,##0.0". Vectors,
 * quaternions and colors go through FormatTuple, one component at a time.
 */
#include "engine/io/format.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "engine/io/date_time.h"
#include "engine/io/text.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"

namespace tavrik {
namespace {

constexpr int WidestPadding = 99;

struct NumberLayout {
    int wholeDigits = 1;
    int fewestDecimals = 0;
    int mostDecimals = 0;
    bool separateThousands = false;
    std::string_view prefix;
    std::string_view suffix;
};

// "F3" gives 3 and a bare "F" gives nothing, leaving the default to the caller. The style must not
// be empty, as substr(1) would throw.
std::optional<int> DigitsOfStyle(std::string_view style) {
    const auto digits = ParseInt(style.substr(1));
    return digits ? std::optional(std::clamp(*digits, 0, WidestPadding)) : std::nullopt;
}

// "$#,##0.0#" has the prefix "$", one zero before the point and so at least one whole digit,
// separated thousands, and one to two decimals. Text after the digits becomes the suffix.
NumberLayout LayoutOfMask(std::string_view mask) {
    const std::size_t start = std::min(mask.find_first_of("0#."), mask.size());
    const std::size_t end = std::min(mask.find_first_not_of("0#.,", start), mask.size());
    const std::string_view digits = mask.substr(start, end - start);
    const std::string_view whole = digits.substr(0, digits.find('.'));
    const std::string_view decimals = digits.substr(std::min(whole.size() + 1, digits.size()));
    return {.wholeDigits = static_cast<int>(std::ranges::count(whole, '0')),
            .fewestDecimals = static_cast<int>(std::ranges::count(decimals, '0')),
            .mostDecimals = static_cast<int>(decimals.size()),
            .separateThousands = Contains(whole, ","),
            .prefix = mask.substr(0, start),
            .suffix = mask.substr(end)};
}

NumberLayout LayoutOfStyle(std::string_view style) {
    const auto digits = DigitsOfStyle(style);
    const int decimals = digits.value_or(2);
    // A letter counts only when it stands alone or a number follows it. Anything else is sent as
    // '0' to the default case, so a mask may begin with one of these letters.
    switch (digits || style.size() == 1 ? style[0] : '0') {
        case 'F':
        case 'f':
            return {1, decimals, decimals};
        case 'N':
        case 'n':
            return {1, decimals, decimals, true};
        case 'P':
        case 'p':
            return {1, decimals, decimals, true, "", "%"};
        case 'D':
        case 'd':
            return {std::max(digits.value_or(1), 1)};
        default:
            return LayoutOfMask(style);
    }
}

// A long double holds every 64-bit integer exactly.
std::string StyleNumber(long double value, std::string_view style) {
    if (style[0] == 'X' || style[0] == 'x') {
        const std::string text = fmt::format("{:0{}x}", std::llround(value), DigitsOfStyle(style).value_or(1));
        return style[0] == 'X' ? ToUpper(text) : text;
    }
    const NumberLayout layout = LayoutOfStyle(style);
    // A percent sign scales the value whether it came from "P" or from a mask: 0.25 as "P1" is
    // "25.0%".
    const long double size = std::abs(value) * (Contains(layout.suffix, "%") ? 100 : 1);
    // The first call only measures and the second writes. The # flag keeps the point even with no
    // decimals, so the search for it below always succeeds.
    std::string digits(std::snprintf(nullptr, 0, "%#.*Lf", layout.mostDecimals, size), '\0');
    std::snprintf(digits.data(), digits.size() + 1, "%#.*Lf", layout.mostDecimals, size);

    const std::size_t point = digits.find_first_not_of("0123456789");
    // Zeros are stripped at both ends, then added back as far as the layout asks. So 0.5 is ".5"
    // by the mask "#.##" but "0.50" by "F2".
    std::string whole = TrimStart(digits.substr(0, point), "0");
    std::string decimals = TrimEnd(digits.substr(point + 1), "0");
    // A value that rounds to zero loses its sign: -0.001 as "F2" is "0.00".
    const bool negative = value < 0 && !(whole.empty() && decimals.empty());
    whole.insert(0, std::max(layout.wholeDigits - static_cast<int>(whole.size()), 0), '0');
    decimals.resize(std::max<std::size_t>(decimals.size(), layout.fewestDecimals), '0');
    // Goes from right to left, so that a new comma does not shift the places still to come:
    // 1234567 gets one at 4, then at 1, and becomes "1,234,567".
    for (int at = static_cast<int>(whole.size()) - 3; layout.separateThousands && at > 0; at -= 3) {
        whole.insert(at, ",");
    }
    return fmt::format("{}{}{}{}{}{}", negative ? "-" : "", layout.prefix, whole, decimals.empty() ? "" : ".", decimals,
                       layout.suffix);
}

// Kept generic so that a float is written with a float's digits: 0.1f gives "0.1", where the same
// value as a double would give 0.10000000149011612. Infinities and NaN are answered first, because
// StyleNumber expects digits, and a negative zero without a style is written as "0".
template <class Real>
std::string FormatReal(Real value, std::string_view style) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    }
    return style.empty() || style == "R" ? fmt::format("{}", value == 0 ? 0 : value) : StyleNumber(value, style);
}

std::string FormatTuple(std::initializer_list<float> values, std::string_view style, std::string_view usualStyle) {
    std::vector<std::string> texts;
    for (const float value : values) {
        texts.push_back(FormatReal(value, style.empty() ? usualStyle : style));
    }
    return "(" + Join(texts, ", ") + ")";
}

/// The text for what stands between a pair of braces, if that names an argument.
std::optional<std::string> FillPlaceholder(std::string_view inside, std::initializer_list<FormatArgument> arguments) {
    // For "0,8:F2" the head is "0,8": argument 0, width 8, style "F2".
    const std::string_view head = inside.substr(0, inside.find(':'));
    const std::size_t comma = head.find(',');
    const auto index = ParseUInt64(head.substr(0, comma));
    // With no result, FormatArguments writes the brace as it stands and goes on behind it.
    if (!index || *index >= arguments.size()) {
        return std::nullopt;
    }
    const FormatArgument& argument = arguments.begin()[*index];
    std::string text = argument.toText(argument.address, inside.substr(std::min(head.size() + 1, inside.size())));
    if (comma != head.npos) {
        const int width = std::clamp(ParseInt(head.substr(comma + 1)).value_or(0), -WidestPadding, WidestPadding);
        // A positive width pads on the left and a negative one on the right. "3.14" in width 8
        // gets four spaces in front; text that is already wider is not cut.
        text.insert(width < 0 ? text.size() : 0, std::max(std::abs(width) - CharacterCount(text), 0), ' ');
    }
    return text;
}

}  // namespace

std::string detail::FormatSigned(std::int64_t value, std::string_view style) {
    return style.empty() ? std::to_string(value) : StyleNumber(value, style);
}

std::string detail::FormatUnsigned(std::uint64_t value, std::string_view style) {
    return style.empty() ? std::to_string(value) : StyleNumber(value, style);
}

std::string detail::FormatValue(float value, std::string_view style) {
    return FormatReal(value, style);
}

std::string detail::FormatValue(double value, std::string_view style) {
    return FormatReal(value, style);
}

std::string detail::FormatValue(const Vector2& value, std::string_view style) {
    return FormatTuple({value.x, value.y}, style, "F2");
}

std::string detail::FormatValue(const Vector3& value, std::string_view style) {
    return FormatTuple({value.x, value.y, value.z}, style, "F2");
}

std::string detail::FormatValue(const Quaternion& value, std::string_view style) {
    return FormatTuple({value.x, value.y, value.z, value.w}, style, "F5");
}

std::string detail::FormatValue(const Color& value, std::string_view style) {
    return "RGBA" + FormatTuple({value.r, value.g, value.b, value.a}, style, "F3");
}

std::string detail::FormatValue(const DateTime& value, std::string_view style) {
    return style.empty() ? value.ToIso() : value.ToText(style);
}

// Doubled braces are tested first, so "{{0}}" comes out as "{0}". Filled text goes straight to the
// result and is not scanned again, so braces inside an argument stay as they are. An opening brace
// that is never closed is copied like any other character.
std::string FormatArguments(std::string_view pattern, std::initializer_list<FormatArgument> arguments) {
    std::string text;
    while (!pattern.empty()) {
        const bool doubled = pattern.starts_with("{{") || pattern.starts_with("}}");
        const std::size_t end = pattern[0] == '{' && !doubled ? pattern.find('}') : pattern.npos;
        const auto filled = end == pattern.npos ? std::nullopt : FillPlaceholder(pattern.substr(1, end - 1), arguments);
        text += filled ? *filled : pattern.substr(0, 1);
        pattern.remove_prefix(filled ? end + 1 : (doubled ? 2 : 1));
    }
    return text;
}

}  // namespace tavrik
