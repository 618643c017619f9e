/*
 * Finds a parameter's name by linear search, so that setting it again keeps its place and adds no
 * second entry.
 */
#include "hosted/analytics_parameters.h"

#include <algorithm>

namespace tavrik {

void AnalyticsParameters::Set(const std::string& name, AnalyticsValue value) {
    const auto found = std::ranges::find(entries, name, &Entry::first);
    if (found == entries.end()) {
        entries.emplace_back(name, std::move(value));
    } else {
        found->second = std::move(value);
    }
}

}  // namespace tavrik
