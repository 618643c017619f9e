/*
 * Keeps one set of query parameters and turns it into a list of games, page by page. Submitted
 * titles, reloads and scrolling lead to SearchGamesByTitle, which owns the single running fetch,
 * and FetchPage moves the offset from which the next page starts. A query for multiplayer rooms
 * takes another path, filled from the room fetcher without paging. Init has to run before use, as
 * it hooks up the field and the scroller, and hiding the screen clears the search. The button
 * component opens the screen and focuses its field.
 */
#include "ui/menu/search/search_screen.h"

#include "backend/graphql/queries.h"
#include "backend/records/game_data.h"
#include "core/config/edition.h"
#include "core/config/web_feature_toggles_config.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/io/json.h"
#include "engine/io/record.h"
#include "engine/io/text.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/list_states.h"
#include "multiplayer/connection/net_game_fetcher.h"
#include "ui/framework/panels/transitions.h"
#include "ui/menu/cards/game_scroller_controller.h"
#include "ui/menu/search/search_filters_behaviour.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {

namespace {

// The parameters hold the order in the query's own form, so it is mapped back to the enum before
// it is compared.
SortBy OrderOf(const SearchQueryParameters& parameters) {
    return GamesFetchQueryUtil::GetEnumFromSortingQueryValue(parameters.sortBy);
}

// The title is no filter: a search for a word alone gives false, the same word with one genre
// gives true.
bool HasFilters(const SearchQueryParameters& parameters) {
    return parameters.isFeatured || parameters.isLikedByUser || parameters.isSingleplayer || parameters.isMultiplayer ||
           !parameters.genreIds.empty() || OrderOf(parameters) != SortBy::None;
}

}  // namespace

TAVRIK_REGISTER(SearchScreen);
TAVRIK_REGISTER(SearchButtonBehaviour);

void SearchScreen::Describe(Fields<SearchScreen>& fields) {
    fields.Base<UIPanel>();
    // The methods below use these references without a null check, so a layout has to bind them.
    // The limit has a default.
    fields.Required("searchAndFiltersSceneObject", &SearchScreen::searchAndFiltersSceneObject);
    fields.Required("searchInput", &SearchScreen::SearchInput);
    fields.Add("searchLimit", &SearchScreen::SearchLimit);
    fields.Required("searchFiltersBehaviour", &SearchScreen::SearchFiltersBehaviour);
    fields.Required("gameScrollerController", &SearchScreen::gameScrollerController);
    fields.Required("scrollerDynamicLoading", &SearchScreen::scrollerDynamicLoading);
    fields.Required("status", &SearchScreen::status);
    fields.Required("invitation", &SearchScreen::invitation);
    fields.Required("filteredMark", &SearchScreen::filteredMark);
    fields.Method("OpenFilters", &SearchScreen::OpenFilters);
}

void SearchScreen::Init() {
    // Later calls stop here, or they would repeat the subscriptions and reset the parameters of a
    // search in use.
    if (std::exchange(IsInit, true)) {
        return;
    }
    gameScrollerController->Init();
    SearchInput->onEndEdit.Add(this, &SearchScreen::SearchInputOnEndEditCallbackWrapper);
    scrollerDynamicLoading->ScrollRectLimitReached.Add(this, &SearchScreen::ScrollLimitReachedCallbackWrapper);
    ResetSearchQueryParameters();
}

void SearchScreen::ResetSearchQueryParameters() {
    // Replaces the whole set, so the title, genres and flags fall back to their defaults too.
    SearchQueryParameters = {QueryEnum::ListGames, SearchLimit, 0};
    SearchQueryParameters.sortBy = GamesFetchQueryUtil::GetQueryValueFromSortingEnum(SortBy::None);
}

void SearchScreen::ShowCategory(tavrik::SearchQueryParameters parameters) {
    SearchQueryParameters = std::move(parameters);
    // The caller's limit gives way to this screen's page size.
    SearchQueryParameters.limit = SearchLimit;
    Show();
    // Has to come before ApplyFilters, which reads the toggles back: the other way round, toggles
    // left from before would overwrite the row's filters.
    SearchFiltersBehaviour->SetFilters(SearchQueryParameters);
    SearchFiltersBehaviour->ApplyFilters();
}

Task<> SearchScreen::ShowRoutine() {
    TransitionScreen(TavrikProduct::IsStudio() ? Transitions::InSearchStudio : Transitions::InSearch);
    searchAndFiltersSceneObject->SetActive(!isMultiplayerSearchQuery());
    if (isMultiplayerSearchQuery()) {
        // Refills the list whenever the fetcher reports rooms, until HideRoutine drops the
        // subscription.
        NetGameFetcher::OnFetchedGames().Add(this, &SearchScreen::SearchMultiplayerGamesWithOpenRooms);
    }
    HideLoadingScreen();
    state = PanelStates::Active;
    co_return;
}

Task<> SearchScreen::HideRoutine() {
    // Goes first, so that an end of editing caused by dropping the selection below finds the
    // screen inactive and starts no search.
    state = PanelStates::Inactive;
    NetGameFetcher::OnFetchedGames().RemoveAll(this);
    ActivateSearchInputField(false);
    SearchFiltersBehaviour->Hide();
    ClearSearch();
    co_await UIPanel::HideRoutine();
}

Task<> SearchScreen::ReloadRoutine() {
    Search();
    co_await WhenAny({search});
}

void SearchScreen::SearchInputOnEndEditCallbackWrapper(const std::string& text) {
    // Pressing a result also ends the editing, and must not take that result away.
    const bool isShown = Trim(text) == SearchQueryParameters.title && !gameScrollerController->DataList().empty();
    // With "race" listed, ending the edit on "race" again does nothing; if the list is empty, the
    // same title is searched once more.
    if (IsActive() && !isShown) {
        SearchGamesByTitle(text, true);
        TavrikAnalytics::LogStringEvent(TavrikAnalyticsEvents::GameSearch, "status", "SearchedGame");
    }
}

void SearchScreen::ScrollLimitReachedCallbackWrapper() {
    if (!isMultiplayerSearchQuery()) {
        // Takes the stored title and not the field's text, so that later pages belong to the same
        // search as the first.
        SearchGamesByTitle(SearchQueryParameters.title, false);
    }
}

void SearchScreen::Search() {
    if (isMultiplayerSearchQuery()) {
        SearchMultiplayerGamesWithOpenRooms();
    } else {
        SearchGamesByTitle(SearchInput->Text(), true);
    }
}

void SearchScreen::SearchGamesByTitle(const std::string& title, bool isNewSearch) {
    // A further page is refused while a fetch runs, so scrolling can't ask for the same offset
    // twice, and after an empty page. A new search always goes through.
    if (!isNewSearch && (search.IsRunning() || !hasMorePages)) {
        return;
    }
    // Stopped before the title changes, because the running fetch works on the same parameters and
    // could still move their offset.
    search.Stop();
    SearchQueryParameters.title = Trim(title);
    search = FetchPage(isNewSearch);
}

Task<> SearchScreen::FetchPage(bool isNewSearch) {
    if (isNewSearch) {
        SearchQueryParameters.offset = 0;
        invitation->SetActive(false);
        filteredMark->SetActive(HasFilters(SearchQueryParameters));
        status->Show(ListState::Filled);
    }
    scrollerDynamicLoading->StartLoadingProcess(isNewSearch);
    const auto page = co_await Queries::Instance()->QueryGamesList(SearchQueryParameters);
    // Not by the page's size: that lacks the games of blocked users.
    SearchQueryParameters.offset += page ? SearchQueryParameters.limit : 0;
    // A failed fetch has no page: the offset stays and more is still assumed, so reaching the end
    // again retries the same page. With a limit of 24, a page of 20 games moves the offset from 0
    // to 24, and an empty page ends the list.
    hasMorePages = !page || !page->empty();
    gameScrollerController->CardType = OrderOf(SearchQueryParameters) == SortBy::SuperLikesThisCycle
                                           ? GameCardType::SuperLikes
                                           : GameCardType::GameCard;
    gameScrollerController->LoadGamesData(page, isNewSearch);
    scrollerDynamicLoading->EndLoadingProcess();
    // Just a failed first page shows as a failure. When a later one fails, the count of the games
    // in the list is shown instead.
    if (isNewSearch && !page) {
        status->Show(ListState::Failed);
    } else {
        status->ShowCount(gameScrollerController->DataList().size());
    }
}

// Replaces the whole list in one step and leaves the offset and hasMorePages alone, since rooms
// have no pages.
void SearchScreen::SearchMultiplayerGamesWithOpenRooms() {
    const auto games = FromJson<std::vector<GameData>>(NetGameFetcher::LoadAndSortMultiplayerData());
    invitation->SetActive(false);
    gameScrollerController->CardType = GameCardType::Multiplayer;
    gameScrollerController->LoadGamesData(games, true);
    scrollerDynamicLoading->EndLoadingProcess();
    status->ShowCount(games.size());
}

void SearchScreen::ActivateSearchInputField(bool select) {
    if (select) {
        TavrikAnalytics::LogStringEvent(TavrikAnalyticsEvents::GameSearch, "status", "SearchAcquired");
        SearchInput->Activate();
    } else {
        // Selecting nothing takes the focus from whatever control has it, not just from this
        // field.
        Pointers::Select(nullptr);
    }
}

void SearchScreen::ClearSearch() {
    // Stopped first, or a page on its way could fill the list again after it is emptied.
    search.Stop();
    SearchInput->SetText("");
    gameScrollerController->LoadGamesData(std::nullopt, true);
    // A stopped fetch does not get to its EndLoadingProcess, so the flag is lowered here.
    scrollerDynamicLoading->IsLoading = false;
    SearchFiltersBehaviour->ResetFilters();
    // Comes after the filters' reset, so the parameters end at their defaults whatever that reset
    // writes.
    ResetSearchQueryParameters();
    status->Show(ListState::Filled);
    invitation->SetActive(true);
    filteredMark->SetActive(false);
}

void SearchScreen::HideLoadingScreen() {
    if (const auto overlay = scrollerDynamicLoading->SearchOverlay()) {
        overlay->SetActive(false);
    }
}

void SearchScreen::OpenFilters() {
    TavrikAnalytics::LogScreenViewEvent(AnalyticsScreens::GamePlayFiltersScreen);
    SearchFiltersBehaviour->Show();
    // Loads the toggles from the parameters at each opening, so choices that were not applied last
    // time don't linger.
    SearchFiltersBehaviour->SetFilters(SearchQueryParameters);
}

void SearchButtonBehaviour::OnFirstFrame() {
    if (!WebFeatureTogglesService::Config().IsFeatureEnabled(Feature::PlayScreen)) {
        sceneObject->SetActive(false);
        return;
    }
    GetComponentInChildren<Button>()->onClick.Add(this, &SearchButtonBehaviour::OnClick);
}

void SearchButtonBehaviour::OnClick() {
    TavrikAnalytics::LogScreenViewEvent(AnalyticsScreens::GamePlaySearchScreen);
    const auto screen = MainMenuUI::SearchScreen();
    screen->Show();
    screen->ActivateSearchInputField(true);
}

}  // namespace tavrik
