#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrik {

struct EnumEntry {
    std::string name;
    int value = 0;
};

namespace detail {

inline constexpr int LowestEnumValue = -1;
inline constexpr int EnumValueCount = 130;

std::vector<EnumEntry> ReadEnumEntries(std::string_view signature);
std::string NameOfEnumValue(const std::vector<EnumEntry>& entries, int value);
std::optional<int> FindEnumValue(const std::vector<EnumEntry>& entries, std::string_view text);

// The compiler spells out each value in this function's signature: by name where it has one.
template <auto... Values>
std::vector<EnumEntry> SpellEnumValues() {
    return ReadEnumEntries(__PRETTY_FUNCTION__);
}

}  // namespace detail

/// The named values of an `enum class` over int, as far as they lie within -1..128, in rising order.
template <class Enum>
const std::vector<EnumEntry>& EnumEntries() {
    static const auto entries = []<int... Index>(std::integer_sequence<int, Index...>) {
        return detail::SpellEnumValues<static_cast<Enum>(Index + detail::LowestEnumValue)...>();
    }(std::make_integer_sequence<int, detail::EnumValueCount>{});
    return entries;
}

/// The value's name as declared, or its number when it has none.
template <class Enum>
std::string EnumName(Enum value) {
    return detail::NameOfEnumValue(EnumEntries<Enum>(), static_cast<int>(value));
}

/// The value of that name, ignoring case.
template <class Enum>
std::optional<Enum> ParseEnum(std::string_view name) {
    const auto value = detail::FindEnumValue(EnumEntries<Enum>(), name);
    return value ? std::optional(static_cast<Enum>(*value)) : std::nullopt;
}

}  // namespace tavrik
