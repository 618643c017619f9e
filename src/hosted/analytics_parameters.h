#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tavrik {

/// A missing value is delivered as empty text.
using AnalyticsValue = std::variant<std::monostate, std::string, bool, float, double, std::int64_t>;

/// An event's parameters, in order: `{{"gameId", id}, {"duration", 1.5}}`.
struct AnalyticsParameters {
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsParameters() = default;
    AnalyticsParameters(std::initializer_list<Entry> entries) : entries(entries) {}

    /// Adds the parameter, or overwrites it where it stands.
    void Set(const std::string& name, AnalyticsValue value);

    std::vector<Entry> entries;
};

}  // namespace tavrik
