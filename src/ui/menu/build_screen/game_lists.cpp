/*
 * Fills the grids of templates and of published games a page at a time, for the two menu panels
 * that hold them. A panel that shows asks its loader for the first page, and the scroller asks for
 * the next one when its limit is reached. Both ways lead through Request to Fetch, which leaves
 * the query to the derived loader's LoadPage. One task handle holds the running fetch, so a new
 * search replaces it and disabling the component stops it. Until Init has run, scrolling loads
 * nothing further.
 */
#include "ui/menu/build_screen/game_lists.h"

#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/list_states.h"
#include "ui/menu/build_screen/draft_screen_cells.h"
#include "ui/menu/cards/game_scroller_controller.h"

namespace tavrik {

TAVRIK_REGISTER(LoadTemplateGames);
TAVRIK_REGISTER(LoadPublishedGames);
TAVRIK_REGISTER(TemplateMenuPanel);
TAVRIK_REGISTER(PublishedMenuPanel);

void GameGridLoader::Describe(Fields<GameGridLoader>& fields) {
    fields.Required("gameScrollerController", &GameGridLoader::gameScrollerController);
    fields.Required("scrollerDynamicLoading", &GameGridLoader::scrollerDynamicLoading);
    fields.Required("status", &GameGridLoader::status);
    fields.Method("LoadContent", &GameGridLoader::LoadContent);
}

void GameGridLoader::Init() {
    // The flag is raised before the work, so a second call cannot subscribe again and ask twice at
    // each scroll limit.
    if (!std::exchange(IsInit, true)) {
        gameScrollerController->Init();
        scrollerDynamicLoading->ScrollRectLimitReached.Add(this, [this] { Request(false); });
    }
}

void GameGridLoader::ReloadContent() {
    gameScrollerController->ClearCellViews();
    LoadContent();
}

void GameGridLoader::Request(bool isNewSearch) {
    // A new search interrupts a running fetch, but the scroll limit is ignored during one, as it
    // would ask for the same offset again.
    if (sceneObject->IsActiveInHierarchy() && (isNewSearch || !fetch.IsRunning())) {
        fetch.Stop();
        fetch = Fetch(isNewSearch);
    }
}

Task<> GameGridLoader::Fetch(bool isNewSearch) {
    status->Show(ListState::Filled);
    scrollerDynamicLoading->StartLoadingProcess(isNewSearch);
    const auto& games = gameScrollerController->DataList();
    // The offset is the number of games already listed: with one full page of 24 in the grid, the
    // next request starts at 24.
    const bool hasArrived = co_await LoadPage(isNewSearch ? 0 : static_cast<int>(games.size()), isNewSearch);
    scrollerDynamicLoading->EndLoadingProcess();
    // A failed page leaves the games already listed in view; the failure state is for an empty
    // grid.
    if (!hasArrived && games.empty()) {
        status->Show(ListState::Failed);
    } else {
        status->ShowCount(games.size());
    }
}

void LoadTemplateGames::Describe(Fields<LoadTemplateGames>& fields) {
    fields.Base<GameGridLoader>();
}

Task<bool> LoadTemplateGames::LoadPage(int offset, bool isNewSearch) {
    const auto page = co_await Queries::Instance()->ListGameTemplates(PageSize, offset);
    // A page that did not arrive is handed on too; the return value is what tells Fetch about it.
    gameScrollerController->LoadTemplatesData(page, isNewSearch);
    co_return page.has_value();
}

void LoadPublishedGames::Describe(Fields<LoadPublishedGames>& fields) {
    fields.Base<GameGridLoader>();
}

Task<bool> LoadPublishedGames::LoadPage(int offset, bool isNewSearch) {
    const auto page = co_await Queries::Instance()->ListGamesByUser(PageSize, offset, Authenticator::CurrentUser.id,
                                                                    "created_at", "DESC");
    gameScrollerController->LoadGamesData(page, isNewSearch);
    co_return page.has_value();
}

void TemplateMenuPanel::Describe(Fields<TemplateMenuPanel>& fields) {
    fields.Base<UIPanel>();
}

void TemplateMenuPanel::Init() {
    IsInit = true;
    GetComponent<LoadTemplateGames>()->Init();
}

Task<> TemplateMenuPanel::ShowRoutine() {
    GetComponent<LoadTemplateGames>()->LoadContent();
    return UIPanel::ShowRoutine();
}

void PublishedMenuPanel::Describe(Fields<PublishedMenuPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Method("CreateNewGame", &PublishedMenuPanel::CreateNewGame);
}

void PublishedMenuPanel::Init() {
    IsInit = true;
    GetComponent<LoadPublishedGames>()->Init();
}

Task<> PublishedMenuPanel::ShowRoutine() {
    GetComponent<LoadPublishedGames>()->LoadContent();
    return UIPanel::ShowRoutine();
}

Task<> PublishedMenuPanel::ReloadRoutine() {
    GetComponent<LoadPublishedGames>()->ReloadContent();
    return UIPanel::ReloadRoutine();
}

void PublishedMenuPanel::CreateNewGame() {
    DraftScreenHeaderCellView::BuildEmptyGame();
}

}  // namespace tavrik
