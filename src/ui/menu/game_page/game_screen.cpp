/*
 * Runs the page of one game, from the request to open it until it is hidden. ShowGameScreen stores
 * the game's id and shows the panel, ShowRoutine starts GetDataRoutine, and that fetches the
 * record, passes it to the scroller controller and starts the first pages of the lists. After
 * that, reaching the end of the list or switching the view asks for further pages through
 * LoadMoreData. List loads share one handle, pageRoutine, so they run one at a time. ClearPage
 * stops the running loads and empties the page, both before a game is loaded and when the page
 * hides.
 */
#include "ui/menu/game_page/game_screen.h"

#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "core/helpers/core.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "game/scenes/async_scene_loader.h"
#include "multiplayer/connection/net_game_fetcher.h"
#include "ui/framework/panels/transitions.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/build_screen/build_panel.h"
#include "ui/menu/cards/game_scroller_controller.h"
#include "ui/menu/game_page/game_history_panel.h"
#include "ui/menu/game_page/game_screen_cells.h"
#include "ui/menu/game_page/game_screen_scroller_controller.h"
#include "ui/menu/play/play_screen.h"
#include "ui/menu/profile/public_profile_screen.h"
#include "ui/menu/search/search_screen.h"
#include "ui/menu/shell/in_app_review_handler.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/publishing/share_published_panel.h"

namespace tavrik {

namespace {

/// The page shows without its cover, its like or its further games rather than wait longer than this for them.
constexpr double MostSecondsForDetails = 2;

/// None when the answer lacks it, or holds something else there.
template <class Record>
std::optional<Record> ReadPageRecord(const GraphAnswer& answer, std::string_view path, const std::string& failure) {
    // An exception that got past this would leave GetGameData before it sets MyGameData, and the
    // loading panel would stay up.
    try {
        return answer.Find<Record>(path);
    } catch (const JsonError& error) {
        Logging::LogCrashReportException("GameScreen - Query " + failure + " : " + error.what());
        QueryHandler::TriggerNetworkError();
        return std::nullopt;
    }
}

void FadeOutIfShown(UIPanel* tab) {
    if (tab && tab->sceneObject->IsActiveInHierarchy()) {
        tab->TransitionScreen(Transitions::OutCenter);
    }
}

}  // namespace

TAVRIK_REGISTER(GameScreen);

void GameScreen::Describe(Fields<GameScreen>& fields) {
    fields.Base<UIPanel>();
    fields.Required("scrollerController", &GameScreen::scrollerController);
    fields.Required("scrollerDynamicLoading", &GameScreen::scrollerDynamicLoading);
    fields.Required("loadingPanel", &GameScreen::loadingPanel);
    fields.Required("gameDoesNotExistPanel", &GameScreen::gameDoesNotExistPanel);
    fields.Method("ConsumeEscapeKey", &GameScreen::ConsumeEscapeKey);
}

void GameScreen::Init() {
    // A second run would add both handlers again, and one scroll to the end would then call
    // LoadMoreData twice. IsInit stays set after ClearEvents, so Init does not add the handlers
    // back.
    if (std::exchange(IsInit, true)) {
        return;
    }
    scrollerController->Init();
    scrollerDynamicLoading->ScrollRectLimitReached.Add(this, &GameScreen::LoadMoreData);
    NetGameFetcher::OnFetchedGames().Add(this, &GameScreen::RefreshServerList);
}

void GameScreen::ClearEvents() {
    // The event belongs to the fetcher and not to this page, so the handler has to be taken off
    // explicitly.
    NetGameFetcher::OnFetchedGames().RemoveAll(this);
    if (scrollerDynamicLoading) {
        scrollerDynamicLoading->ScrollRectLimitReached.RemoveAll(this);
    }
}

void GameScreen::ShowGameScreen(const GameData& game, UIPanel* previous) {
    Logging::LogCrashReport("ShowGameScreen,gameId=" + game.id + ",gameTitle=" + game.title);
    // The record may belong to a card that the hiding clears.
    gameId = game.id;
    Hide();
    MainMenuUI::SearchScreen()->Hide();
    MainMenuUI::PublicProfileScreen()->Hide();
    // In Studio the page pops up over the other screens, so they stay as they are.
    if (!TavrikProduct::IsStudio()) {
        FadeOutIfShown(MainMenuUI::PlayScreen().Get());
        FadeOutIfShown(MainMenuUI::BuildScreen().Get());
    }
    Show({}, {}, previous);
}

Task<> GameScreen::ShowRoutine() {
    TransitionScreen(TavrikProduct::IsStudio() ? Transitions::PopupIn : Transitions::InBottom);
    TavrikAnalytics::LogScreenViewEvent(AnalyticsScreens::GameScreen);
    state = PanelStates::Active;
    MainMenuUI::ActiveScreen = MainMenuUI::Screens::GameScreen;
    // Stops what an earlier game still has loading, so that the routine started below is the one
    // that fills the page.
    ClearPage();
    loadingPanel->SetActive(true);
    // Kept in a handle instead of awaited: showing ends at once, and ClearPage can stop the load
    // at any point.
    getDataRoutine = GetDataRoutine();
    co_return;
}

Task<> GameScreen::HideRoutine() {
    // This is why a game to share has to be set after ShowGameScreen, which hides the page first:
    // set before, it would be dropped here.
    PendingSharePublishedGame.reset();
    MainMenuUI::GameHistoryPanel()->Hide();
    ClearPage();
    co_await UIPanel::HideRoutine();
}

// Leaves gameId alone on purpose. ShowGameScreen sets it before it hides the page, and
// GetDataRoutine needs it after this has run.
void GameScreen::ClearPage() {
    // Both loads stop before anything is reset, so that no late answer writes the old game's data
    // into the emptied page.
    getDataRoutine.Stop();
    pageRoutine.Stop();
    MyGameData.reset();
    isMayLikeGamesLoadingComplete = isCommentsLoadingComplete = false;
    featuredOffset = commentsOffset = 0;
    loadingPanel->SetActive(false);
    gameDoesNotExistPanel->SetActive(false);
    scrollerController->ClearCellViews();
}

Task<> GameScreen::BackRoutine() {
    TransitionScreen(TavrikProduct::IsStudio() ? Transitions::PopupOut : Transitions::OutBottom);
    co_await UIPanel::BackRoutine();
    // Another game may have been opened meanwhile.
    if (IsInTransition()) {
        Hide();
    }
}

void GameScreen::ConsumeEscapeKey() {
    // ActiveScreen names another screen once one has taken over, and the key is then not for this
    // page.
    if (IsActive() && MainMenuUI::ActiveScreen == MainMenuUI::Screens::GameScreen) {
        Back();
    }
}

Task<> GameScreen::GetDataRoutine() {
    co_await GetGameData();
    if (!MyGameData) {
        ShowGameDoesNotExist();
        co_return;
    }
    // Must come before LoadFirstPages: the scroller controller drops pages of games and comments
    // while it has no game.
    scrollerController->LoadGameData(*MyGameData);
    pageRoutine = LoadFirstPages();
    const Task<> patience = After(RealSeconds(MostSecondsForDetails));
    // Waits for the cover, the like button and the first pages together, but no longer than the
    // limit. Running out of time ends the wait and not the loads: pageRoutine goes on and fills
    // the lists behind the lifted loading panel.
    co_await Until([&] { return (scrollerController->IsReady() && pageRoutine.IsDone()) || patience.IsDone(); });
    loadingPanel->SetActive(false);
    OpenSharePublishedGamePopup({this, &GameScreen::OpenAppReviewPopup});
}

Task<> GameScreen::GetGameData() {
    const auto queries = Queries::Instance();
    auto game = ReadPageRecord<GameData>(co_await queries->PostQuery(QueryNames::GetGameDataById, {{"id", gameId}}),
                                         "data.getGame", "getGame failed to get game data");
    // The second query is spent on branched games alone. If its answer can't be read, the page
    // still shows, without an original creator. MyGameData is set last, so nobody sees the record
    // before the creator is in it.
    if (game && game->hasBranchHistory) {
        game->originalCreator = ReadPageRecord<UserData>(
            co_await queries->PostQuery(QueryNames::GetOriginalCreator, {{"id", gameId}}),
            "data.getGame.originalCreator", "getOriginalCreator failed to get original game creator data");
    }
    MyGameData = std::move(game);
}

void GameScreen::ShowGameDoesNotExist() {
    loadingPanel->SetActive(false);
    gameDoesNotExistPanel->SetActive(true);
}

// The lists load one after the other because each load brackets itself with StartLoadingProcess
// and EndLoadingProcess on the same object. The rooms come from what the fetcher already holds,
// without waiting for its next event.
Task<> GameScreen::LoadFirstPages() {
    co_await GetMayLikeGamesData(true);
    co_await GetCommentsData(true);
    RefreshServerList();
}

void GameScreen::LoadMoreData() {
    // The scroller controller may ask again for every row it builds near the end, so requests
    // during a running load are dropped here. The view of the rooms has no further pages.
    if (!MyGameData || pageRoutine.IsRunning()) {
        return;
    }
    const GameScreenView view = scrollerController->CurrentView();
    if (view == GameScreenView::Comments && !isCommentsLoadingComplete) {
        pageRoutine = GetCommentsData(false);
    } else if (view == GameScreenView::YouMayLikeGames && !isMayLikeGamesLoadingComplete) {
        pageRoutine = GetMayLikeGamesData(false);
    }
}

// A new search tries similar games first. If there are some, they are the whole list and nothing
// more is loaded. Otherwise featured games are paged through by offset: 0, then 16, then 32, until
// a page comes back empty.
Task<> GameScreen::GetMayLikeGamesData(bool isNewSearch) {
    scrollerDynamicLoading->StartLoadingProcess(isNewSearch);
    QueryHandler::List<GameData> page;
    if (isNewSearch) {
        page = co_await Queries::Instance()->ListSimilarGames(gameId);
    }
    if (page && !page->empty()) {
        isMayLikeGamesLoadingComplete = true;
    } else {
        page = co_await Queries::Instance()->QueryGamesList(
            {QueryEnum::ListGamesFeatured, LimitMayLikeGames, featuredOffset, true});
        // A failed page moves neither the offset nor the flag, so the next request asks for the
        // same page again.
        featuredOffset += page ? LimitMayLikeGames : 0;
        isMayLikeGamesLoadingComplete = page && page->empty();
    }
    if (page) {
        scrollerController->LoadMayLikeGamesData(*page);
    }
    scrollerDynamicLoading->EndLoadingProcess();
}

Task<> GameScreen::GetCommentsData(bool isNewSearch) {
    scrollerDynamicLoading->StartLoadingProcess(isNewSearch);
    const auto page = co_await Queries::Instance()->ListGameCommentsByGame(LimitComments, commentsOffset, gameId,
                                                                           "created_at", "DESC");
    // After a failure the offset stays where it was, and the same page is asked for next time.
    if (page) {
        // Not by the page's size: that lacks the comments of blocked users.
        commentsOffset += LimitComments;
        isCommentsLoadingComplete = page->empty();
        scrollerController->LoadCommentsData(*page);
    }
    scrollerDynamicLoading->EndLoadingProcess();
}

void GameScreen::SimulatePostedCommend(const std::string& text) {
    GameCommentData posted;
    // A made-up id, unique on this device, because the one that the backend gave is not known
    // here. The same comment coming from the backend would therefore not be recognised as a
    // duplicate.
    posted.id = std::to_string(Core::CreateUniqueInt());
    posted.comment = text;
    posted.user = Authenticator::CurrentUser;
    // The new comment pushes the older ones back by one. After one page of 18 the next request
    // starts at 19, which is where the first comment not yet loaded now stands.
    ++commentsOffset;
    scrollerController->InsertComment(std::move(posted));
}

void GameScreen::SwitchView(GameScreenView view) {
    // Comes first because LoadMoreData picks the list by the controller's current view. If the
    // first page of comments is still on its way, LoadMoreData ignores the call.
    scrollerController->SetCurrentView(view);
    if (view == GameScreenView::Comments && commentsOffset == 0) {
        // The first page has failed.
        LoadMoreData();
    }
}

void GameScreen::GoBackFromServerView() {
    SwitchView(GameScreenView::YouMayLikeGames);
}

// The fetcher's event can arrive while no game is loaded. The list of rooms is then emptied.
void GameScreen::RefreshServerList() {
    scrollerController->LoadServersData(MyGameData ? NetGameFetcher::GetRoomListForGame(MyGameData->id)
                                                   : std::vector<GameRoomData>());
}

void GameScreen::Play(const HostOptions& hostOptions) {
    if (MyGameData) {
        MainMenuUI::OriginScreen = MainMenuUI::Screens::GameScreen;
        AsyncSceneLoader::Play(*MyGameData, hostOptions);
    }
}

void GameScreen::OpenSharePublishedGamePopup(Handler<> onComplete) {
    // Taking the game out of the field makes the popup open once for each publishing. With nothing
    // to share, onComplete is dropped and not called.
    if (const auto game = std::exchange(PendingSharePublishedGame, std::nullopt)) {
        UiManager::OpenPanel<SharePublishedPanel>(PublishShareGameData{.GameData = *game}, std::move(onComplete),
                                                  UiLayer::Popup);
        // The header may not have been built yet. For the game that it already shows, this renews
        // the texts and counts and leaves the cover alone.
        if (scrollerController->HeaderCell) {
            scrollerController->HeaderCell->SetGameData(*game);
        }
    }
}

void GameScreen::OpenAppReviewPopup() {
    if (InAppReviewHandler::Instance && InAppReviewHandler::Instance->IsGameReviewPopupReady()) {
        InAppReviewHandler::Instance->CheckGameReviewStatus();
    }
}

}  // namespace tavrik
