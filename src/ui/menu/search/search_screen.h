#pragma once

#include "assets/model/asset_roles.h"
#include "backend/records/list_data.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class GameScrollerController;
class InputField;
class ListStates;
class ScrollerDynamicLoading;
class SearchFiltersBehaviour;

/// Searches the published games by title and filters; also the whole list behind a feed's row. Its layout is
/// `SearchPage`.
class SearchScreen : public UIPanel, public IInit {
public:
    static void Describe(Fields<SearchScreen>& fields);

    tavrik::SearchQueryParameters SearchQueryParameters;  ///< Hiding the screen resets them.
    Ref<tavrik::SearchFiltersBehaviour> SearchFiltersBehaviour;
    Ref<InputField> SearchInput;
    int SearchLimit = 24;  ///< Games to a page.

    void Init() override;
    /// Shows the screen with the filters of a feed's row, and searches.
    void ShowCategory(tavrik::SearchQueryParameters parameters);
    void ResetSearchQueryParameters();
    /// A new search takes the place of any that is on its way.
    void SearchGamesByTitle(const std::string& title, bool isNewSearch);
    /// Anew, with what the field and the parameters hold.
    void Search();
    void SearchMultiplayerGamesWithOpenRooms();
    void ActivateSearchInputField(bool select);
    void ClearSearch();
    void HideLoadingScreen();
    void OpenFilters();
    bool isMultiplayerSearchQuery() const { return SearchQueryParameters.query == QueryEnum::MultiplayerRooms; }

    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Hide(); }

private:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;
    Task<> ReloadRoutine() override;

    Task<> FetchPage(bool isNewSearch);
    void SearchInputOnEndEditCallbackWrapper(const std::string& text);
    void ScrollLimitReachedCallbackWrapper();

    Ref<SceneObject> searchAndFiltersSceneObject;
    Ref<SceneObject> invitation;    ///< Until the first search.
    Ref<SceneObject> filteredMark;  ///< While a filter narrows the results.
    Ref<GameScrollerController> gameScrollerController;
    Ref<ScrollerDynamicLoading> scrollerDynamicLoading;
    Ref<ListStates> status;
    TaskHandle search;
    bool hasMorePages = false;
};

/// Opens the search screen. It lies on or above a button.
class SearchButtonBehaviour : public Component {
public:
    void OnClick();

private:
    void OnFirstFrame() override;
};

}  // namespace tavrik
