/*
 * Declares the panel that shows a set of query parameters as toggles and turns the toggles back
 * into parameters when the user applies them.
 */
#pragma once

#include <vector>

#include "ui/framework/panels/ui_panel.h"
#include "ui/menu/search/games_fetch_query_util.h"

namespace tavrik {

class GenreSortFilterSection;
class Toggle;
struct SearchQueryParameters;

/// The search screen's sheet of filters.
class SearchFiltersBehaviour : public AnimatedPanel {
public:
    // Ties one toggle to the sort order it stands for.
    struct SortFilterToggle {
        static void Describe(Fields<SortFilterToggle>& fields);

        // The types are written with their namespace because the members take the same names.
        Ref<tavrik::Toggle> Toggle;
        // None is also what the search screen counts as no order chosen.
        tavrik::SortBy SortBy = SortBy::None;
    };

    static void Describe(Fields<SearchFiltersBehaviour>& fields);

    void SetFilters(const SearchQueryParameters& parameters);
    /// Writes the toggles into the screen's parameters, and searches.
    void ApplyFilters();
    void ResetFilters();
    SortBy GetSortByFromSelectedFilters() const;

private:
    Ref<Toggle> featuredCategoryToggle;
    Ref<Toggle> favoritesCategoryToggle;
    std::vector<SortFilterToggle> sortFilterToggles;
    Ref<Toggle> gameTypeAllToggle;
    Ref<Toggle> gameTypeSingleplayerToggle;
    Ref<Toggle> gameTypeMultiplayerToggle;
    Ref<GenreSortFilterSection> genreSortFilterSection;
};

}  // namespace tavrik
