/*
 * Builds the tab that lists the user's games, and keeps it right while drafts sync, pages arrive
 * and games are copied, renamed or deleted. A rebuild empties the list, gives the draft sync a few
 * seconds, then loads the first published page and the drafts, or shows the invitation when there
 * is nothing to list. Waits on the backend are capped, so a slow answer is merged into the list
 * when it comes. isLoading keeps rebuilds from overlapping, and pageRoutine does the same for
 * pages.
 */
#include "ui/menu/build_screen/drafts_menu_panel.h"

#include <algorithm>

#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "core/preferences/preference_constants.h"
#include "engine/io/enum_names.h"
#include "engine/io/preferences.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "savegames/cloud/game_copy_util.h"
#include "savegames/cloud/remote_drafts_controller.h"
#include "savegames/drafts/drafts_metadata_controller.h"
#include "savegames/drafts/local_drafts_controller.h"
#include "savegames/save_queue.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/build_screen/draft_screen_cells.h"
#include "ui/menu/build_screen/draft_screen_scroller_controller.h"
#include "ui/menu/build_screen/game_edit_panel.h"
#include "ui/menu/build_screen/game_popups.h"
#include "ui/menu/cards/game_scroller_controller.h"
#include "ui/menu/links/deep_link_manager.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/menu/shell/menu_navigation.h"
#include "ui/publishing/publish_screen.h"

namespace tavrik {

namespace {

constexpr double TimeToRevertTabsClicking = 0.5;
/// The drafts on the device are shown rather than wait longer than this for the backend.
constexpr double MostSecondsForBackend = 3;

}  // namespace

TAVRIK_REGISTER(DraftsMenuPanel);

void DraftsMenuPanel::Describe(Fields<DraftsMenuPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Required("GameEditPanel", &DraftsMenuPanel::GameEditPanel);
    fields.Required("deletePanel", &DraftsMenuPanel::deletePanel);
    fields.Required("youDontHaveDraftsPanel", &DraftsMenuPanel::youDontHaveDraftsPanel);
    fields.Required("scrollerController", &DraftsMenuPanel::scrollerController);
    fields.Required("scrollerDynamicLoading", &DraftsMenuPanel::scrollerDynamicLoading);
    fields.Required("loadingOverlay", &DraftsMenuPanel::loadingOverlay);
    fields.Add("tabsNavigationButtons", &DraftsMenuPanel::tabsNavigationButtons);
    fields.Add("publishedGamesLimit", &DraftsMenuPanel::publishedGamesLimit);
}

void DraftsMenuPanel::Init() {
    if (std::exchange(IsInit, true)) {
        return;
    }
    scrollerController->Init();
    scrollerDynamicLoading->ScrollRectLimitReached.Add(this, &DraftsMenuPanel::LoadMore);
    GameEditPanel->Init();
}

// The reload comes before the link check, because a copy waits for the running build to end.
Task<> DraftsMenuPanel::ShowRoutine() {
    ForceReload();
    TryCopyFromDeepLink();
    co_await UIPanel::ShowRoutine();
}

// An inactive panel needs no rebuild, since showing it starts one.
Task<> DraftsMenuPanel::ReloadRoutine() {
    if (!IsInactive()) {
        ForceReload();
    }
    co_return;
}

// The event fires even when a build is already running, so listeners may get false several times
// before a single true.
void DraftsMenuPanel::ForceReload() {
    OnFetchDraftStatusChanged(false);
    if (!isLoading) {
        InternalReloadRoutine();
    }
}

Task<> DraftsMenuPanel::InternalReloadRoutine() {
    SetLoading(true);
    youDontHaveDraftsPanel->sceneObject->SetActive(false);
    loadingOverlay->SetActive(true);
    // A page still on its way from the last build would otherwise be added to the emptied list.
    pageRoutine.Stop();
    scrollerController->Reload();

    // Saves still in the queue are finished before the drafts are synced and listed.
    co_await SaveQueue::Idle();
    // The sync is not cancelled by losing this race; DownloadDrafts updates the list itself if it
    // ends late. With the same limit on the first page, the overlay stays for about 6 seconds at
    // most once the queue is idle.
    co_await WhenAny({DownloadDrafts(), After(RealSeconds(MostSecondsForBackend))});
    co_await WhenAny({GetDataRoutine()});
    loadingOverlay->SetActive(false);
    // The tabs stay locked for this half second after the overlay has gone, and isLoading holds
    // off further rebuilds for as long.
    co_await RealSeconds(TimeToRevertTabsClicking);
    SetLoading(false);
    OnFetchDraftStatusChanged(true);
}

void DraftsMenuPanel::SetLoading(bool loading) {
    isLoading = loading;
    if (tabsNavigationButtons) {
        tabsNavigationButtons->PreventTransition = loading;
    }
}

// A failed sync is only logged, and what is on the device is then listed as it is.
Task<> DraftsMenuPanel::DownloadDrafts() {
    try {
        co_await RemoteDraftsController::Instance().DownloadDrafts();
    } catch (const IoError& error) {
        Logging::LogError(std::string("[DraftsMenuPanel] Syncing the drafts failed: ") + error.what());
    }
    // The list may not have waited for this.
    if (scrollerController->IsDraftListLoaded()) {
        // A sync that ends while a build has not reached the drafts yet needs neither branch, as
        // that build will read the index later. IsEmpty must be tested before HasAnythingToList,
        // which overwrites it: together they find a list that was empty and no longer is.
        scrollerController->LoadLocalDraftsData();
    } else if (!isLoading && IsEmpty && HasAnythingToList()) {
        ForceReload();
    }
}

// One of three is enough: a game counted by the account, a game just published and still cached,
// or a draft in the index. The result is also stored in IsEmpty, so a call changes state.
bool DraftsMenuPanel::HasAnythingToList() {
    const auto publishScreen = MainMenuUI::PublishScreen();
    IsEmpty = Authenticator::CurrentUser.gamesCreated.value_or(0) <= 0 &&
              !(publishScreen && publishScreen->CachedPublishedGame) &&
              DraftsMetaDataController::Instance().NumDrafts() < 1;
    return !IsEmpty;
}

Task<> DraftsMenuPanel::GetDataRoutine() {
    // Drafts that are still only in the cloud also keep the invitation away, although IsEmpty is
    // then true.
    const bool hasCloudDrafts =
        RemoteDraftsController::IsUserLoggedIn() && LocalDraftsController::Instance().HasRemoteDrafts();
    if (!HasAnythingToList() && !hasCloudDrafts) {
        youDontHaveDraftsPanel->sceneObject->SetActive(true);
        co_return;
    }
    scrollerController->LoadHeaderData();
    publishedGamesOffset = 0;
    pageRoutine = GetPublishedGamesDataAsync(true);
    co_await WhenAny({pageRoutine, After(RealSeconds(MostSecondsForBackend))});
    // The page is late but not given up. The drafts are shown now, and its games are put in above
    // them when it arrives.
    if (pageRoutine.IsRunning()) {
        scrollerController->LoadLocalDraftsData();
    }
    // Reached only by a user with something to list, for whom the tutorial counts as completed.
    Preferences::SetString(TavrikPreferenceConstants::TutorialKey, TavrikPreferenceConstants::TutorialCompletedValue);
}

Task<> DraftsMenuPanel::GetPublishedGamesDataAsync(bool isNewSearch) {
    scrollerDynamicLoading->StartLoadingProcess(isNewSearch);
    auto page = co_await Queries::Instance()->ListGamesByUser(publishedGamesLimit, publishedGamesOffset,
                                                              Authenticator::CurrentUser.id, "createdAt", "DESC");
    // A full page means there may be more, a shorter one is the last. A failed request counts as
    // more to come, and as the offset has not moved, the next scroll asks for the same page again.
    hasMorePublishedGames = !page || std::ssize(*page) >= publishedGamesLimit;
    if (page) {
        // This must count the backend's own games only, so it comes before the cached one is
        // added. With pages of 24 and 10 the offset ends at 34.
        publishedGamesOffset += static_cast<int>(page->size());
        PutJustPublishedGameFirst(*page);
        scrollerController->LoadPublishedGamesData(*page);
    }
    // Drafts wait for the last published game, so that they do not get pushed down by later pages.
    // A failed page does not hold them back.
    const bool draftsMayFollow = !page || !hasMorePublishedGames || scrollerController->IsDraftListReached();
    if (draftsMayFollow && !scrollerController->IsDraftListLoaded()) {
        scrollerController->LoadLocalDraftsData();
    }
    scrollerDynamicLoading->EndLoadingProcess();
}

// The cache is emptied when it is read, so the game is added at most once, and not at all when the
// page already has it.
void DraftsMenuPanel::PutJustPublishedGameFirst(std::vector<GameData>& page) {
    const auto publishScreen = MainMenuUI::PublishScreen();
    const auto game = publishScreen ? std::exchange(publishScreen->CachedPublishedGame, std::nullopt) : std::nullopt;
    if (game && std::ranges::find(page, game->id, &GameData::id) == page.end()) {
        page.insert(page.begin(), *game);
    }
}

void DraftsMenuPanel::LoadMore() {
    if (hasMorePublishedGames && !pageRoutine.IsRunning()) {
        pageRoutine = GetPublishedGamesDataAsync(false);
    }
}

// Before the drafts section exists there is nothing to renew, as it will be read from the index
// when it is added.
void DraftsMenuPanel::ReloadDrafts() {
    if (scrollerController->IsDraftListLoaded()) {
        scrollerController->LoadLocalDraftsData();
        LocalDraftsController::Instance().Reload().IgnoreFailure();
    }
}

void DraftsMenuPanel::ReloadScroller() {
    scrollerController->ReloadScroller();
}

void DraftsMenuPanel::ShowWhatIsLeft() {
    if (HasAnythingToList()) {
        ReloadDrafts();
        ReloadScroller();
    } else {
        scrollerController->Reload();
        youDontHaveDraftsPanel->sceneObject->SetActive(true);
    }
}

void DraftsMenuPanel::ShowDeletePopup(const std::string& draftId) {
    deletePanel->DraftID = draftId;
    deletePanel->Show({}, {}, this);
}

void DraftsMenuPanel::RenameGameInDataList(const std::string& gameId, const std::string& newTitle) {
    scrollerController->RenameGameInDataList(gameId, newTitle);
}

// After two full pages of 24 the offset is 48. Removing one game makes the next request start at
// 47, or the game that moved there would be left out.
void DraftsMenuPanel::RemoveGameFromDataList(const std::string& gameId) {
    // The backend's later games have moved up by one.
    publishedGamesOffset = std::max(publishedGamesOffset - 1, 0);
    scrollerController->RemoveGameFromDataList(gameId);
}

void DraftsMenuPanel::TryCopyFromDeepLink() {
    std::shared_ptr<CopyGameDeepLink> copy;
    // The link is only looked at when the first call has found one. It is marked before the copy
    // starts, so showing the panel again does not copy twice, even if the copy fails.
    if (DeepLinkManager::TryGetLastActivatedDeepLink(DeepLinkType::CopyGame, copy) && !copy->WasExecuted) {
        copy->MarkExecuted();
        StartRoutine(CopyOnceLoaded(copy->GameSlug));
    }
}

// The slug is taken by value because the routine outlives the call that started it. The final
// reload needs isLoading to be false, or it would be ignored.
Task<> DraftsMenuPanel::CopyOnceLoaded(std::string gameSlug) {
    co_await Until([this] { return !isLoading; });
    co_await ProcessCopyGameDeepLink(gameSlug);
    ForceReload();
}

Task<> DraftsMenuPanel::ProcessCopyGameDeepLink(std::string gameSlug) {
    UiManager::OpenPanel<LoadingScreen>(LoadingUiData{.LoadingTextKey = LoadingScreen::LoadingTextKey},
                                        UiLayer::LoadingScreen);
    Logging::Log("[DraftsMenuPanel] Copy game via deeplink: " + gameSlug, LogLevel::Debug);
    const GameCopyUtil::Result result = co_await KeepRunning(GameCopyUtil::CopyGameBySlug(gameSlug));
    if (result.CopyStatus == GameCopyUtil::CopyStatus::Success) {
        UiManager::ShowShortAlert(Localize("Game saved to your drafts!"), AlertNotificationTypeEnum::Success);
    } else {
        UiManager::ShowShortAlert(Localize("It is not possible to copy this game"), AlertNotificationTypeEnum::Error);
        Logging::LogError("[DraftsMenuPanel] Copying game failed: " + EnumName(result.CopyStatus) + "; " +
                          result.Error.value_or(""));
    }
    // Both outcomes end here, so a failed copy does not leave the loading screen up.
    UiManager::ClosePanel<LoadingScreen>();
    MainMenuUI::UnlockInteraction();
}

}  // namespace tavrik
