/*
 * Converts sort orders to the text used in game queries and back, so search filters can be stored
 * as query parameters and shown again.
 */
#include "ui/menu/search/games_fetch_query_util.h"

#include "backend/graphql/queries.h"
#include "engine/io/enum_names.h"

namespace tavrik {

std::string GamesFetchQueryUtil::GetQueryValueFromSortingEnum(SortBy sortBy) {
    return Queries::GetFormattedSortingQueryName(sortBy);
}

SortBy GamesFetchQueryUtil::GetEnumFromSortingQueryValue(const std::string& value) {
    return ParseEnum<SortBy>(value).value_or(SortBy::None);
}

}  // namespace tavrik
