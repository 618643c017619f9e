/*
 * Connects the filter sheet's toggles with the query parameters held by the SearchScreen above it.
 * SetFilters copies parameters into the toggles, and ApplyFilters writes the toggles back, hides
 * the sheet and starts the search. The sort order travels as text and is converted in both
 * directions.
 */
#include "ui/menu/search/search_filters_behaviour.h"

#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/toggle.h"
#include "ui/menu/cards/genre_filter.h"
#include "ui/menu/search/search_screen.h"

namespace tavrik {

TAVRIK_REGISTER(SearchFiltersBehaviour);

void SearchFiltersBehaviour::SortFilterToggle::Describe(Fields<SortFilterToggle>& fields) {
    fields.Required("Toggle", &SortFilterToggle::Toggle);
    fields.Add("SortBy", &SortFilterToggle::SortBy);
}

void SearchFiltersBehaviour::Describe(Fields<SearchFiltersBehaviour>& fields) {
    using Self = SearchFiltersBehaviour;
    fields.Base<AnimatedPanel>();
    fields.Required("featuredCategoryToggle", &Self::featuredCategoryToggle);
    fields.Required("favoritesCategoryToggle", &Self::favoritesCategoryToggle);
    fields.Add("sortFilterToggles", &Self::sortFilterToggles);
    fields.Required("gameTypeAllToggle", &Self::gameTypeAllToggle);
    fields.Required("gameTypeSingleplayerToggle", &Self::gameTypeSingleplayerToggle);
    fields.Required("gameTypeMultiplayerToggle", &Self::gameTypeMultiplayerToggle);
    fields.Required("genreSortFilterSection", &Self::genreSortFilterSection);
    fields.Method("ApplyFilters", &Self::ApplyFilters);
    fields.Method("ResetFilters", &Self::ResetFilters);
}

void SearchFiltersBehaviour::SetFilters(const SearchQueryParameters& parameters) {
    featuredCategoryToggle->SetOn(parameters.isFeatured);
    favoritesCategoryToggle->SetOn(parameters.isLikedByUser);
    // If both flags are set, single-player wins. If neither is, the toggle for all games is
    // chosen.
    const Ref<Toggle> gameType = parameters.isSingleplayer  ? gameTypeSingleplayerToggle
                                 : parameters.isMultiplayer ? gameTypeMultiplayerToggle
                                                            : gameTypeAllToggle;
    // The chosen one first, as their group keeps one on.
    gameType->SetOn(true);
    for (const Ref<Toggle>& toggle : {gameTypeAllToggle, gameTypeSingleplayerToggle, gameTypeMultiplayerToggle}) {
        toggle->SetOn(toggle == gameType);
    }
    genreSortFilterSection->SetSelectedGenres(parameters.genreIds);
    const SortBy sortBy = GamesFetchQueryUtil::GetEnumFromSortingQueryValue(parameters.sortBy);
    for (const SortFilterToggle& order : sortFilterToggles) {
        // An order that no toggle carries turns them all off, which GetSortByFromSelectedFilters
        // reads back as None.
        order.Toggle->SetOn(order.SortBy == sortBy);
    }
}

void SearchFiltersBehaviour::ApplyFilters() {
    // The sheet has to sit under a SearchScreen. Inactive parents are included because filters can
    // be applied while the screen is not showing.
    const auto screen = GetComponentInParent<SearchScreen>(Include::Inactive);
    // A reference, so the writes below change the screen's own parameters, and those not written
    // here keep their values.
    SearchQueryParameters& parameters = screen->SearchQueryParameters;
    parameters.isFeatured = featuredCategoryToggle->IsOn();
    parameters.isLikedByUser = favoritesCategoryToggle->IsOn();
    // With the toggle for all games on, both flags become false, which SetFilters maps back to
    // that toggle.
    parameters.isSingleplayer = gameTypeSingleplayerToggle->IsOn();
    parameters.isMultiplayer = gameTypeMultiplayerToggle->IsOn();
    parameters.sortBy = GamesFetchQueryUtil::GetQueryValueFromSortingEnum(GetSortByFromSelectedFilters());
    // The genres have no toggles until the sheet has been open.
    if (!IsInactive()) {
        // Emptied first, or repeated use would pile up genres. While the sheet is inactive, the
        // earlier genres are kept.
        parameters.genreIds.clear();
        for (const GameGenre& genre : genreSortFilterSection->GetSelectedGenres()) {
            parameters.genreIds.push_back(genre.Id);
        }
    }
    Hide();
    // Comes last, when the parameters are complete.
    screen->Search();
}

// Resets only the toggles. The screen's parameters and results stay as they are until ApplyFilters
// runs.
void SearchFiltersBehaviour::ResetFilters() {
    SetFilters({});
}

// The first toggle that is on decides, in the order of the layout's list.
SortBy SearchFiltersBehaviour::GetSortByFromSelectedFilters() const {
    for (const SortFilterToggle& order : sortFilterToggles) {
        if (order.Toggle->IsOn()) {
            return order.SortBy;
        }
    }
    return SortBy::None;
}

}  // namespace tavrik
