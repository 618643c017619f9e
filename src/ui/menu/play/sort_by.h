#pragma once

namespace tavrik {

/// The order of a list of games. `Queries::GetFormattedSortingQueryName` gives the backend's word for one.
enum class SortBy {
    FeaturedPosition,
    TrendingScore,
    PopularityScore,
    CreatedAt,
    UpdatedAt,
    SuperLikes,
    SuperLikesThisCycle,
    None,
    SuperFeaturedPosition
};

}  // namespace tavrik
