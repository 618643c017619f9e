#pragma once

#include <string>

#include "ui/menu/play/sort_by.h"

namespace tavrik {

namespace GamesFetchQueryUtil {

/// "superLikesThisCycle" for `SuperLikesThisCycle`.
std::string GetQueryValueFromSortingEnum(SortBy sortBy);
/// `None` for a text that names no order.
SortBy GetEnumFromSortingQueryValue(const std::string& value);

}  // namespace GamesFetchQueryUtil

}  // namespace tavrik
