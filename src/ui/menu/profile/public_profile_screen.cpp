/*
 * Shows another user's profile and pages through the games they made. ShowProfile stores the id
 * and calls Refresh, which stops the loads for the previous user and starts two independent ones,
 * for the user record and for the first page of games. Reaching the end of the list loads further
 * pages. A change to the blocked list leads to a reload, and a blocked user's games are neither
 * fetched nor shown. Init must have run before the first ShowProfile, since Refresh uses the
 * loader that it looks up.
 */
#include "ui/menu/profile/public_profile_screen.h"

#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "backend/graphql/query_handler.h"
#include "backend/pictures/remote_texture_loader.h"
#include "catalogue/localization/main_localization_service.h"
#include "challenges/challenges_service.h"
#include "core/config/edition.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/templates/fields.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/list_states.h"
#include "engine/ui/text/text_label.h"
#include "ui/account/moderation/block_user_service.h"
#include "ui/account/moderation/blocked_user_views.h"
#include "ui/framework/panels/transitions.h"
#include "ui/menu/cards/game_scroller_controller.h"
#include "ui/menu/play/play_screen.h"
#include "ui/menu/profile/profile_picture_component.h"
#include "ui/menu/shell/main_menu_ui.h"
#include "ui/menu/shell/menu_navigation.h"

namespace tavrik {

TAVRIK_REGISTER(PublicProfileScreen);

void PublicProfileScreen::Describe(Fields<PublicProfileScreen>& fields) {
    fields.Base<UIPanel>();
    fields.Required("userCover", &PublicProfileScreen::userCover);
    fields.Required("username", &PublicProfileScreen::username);
    fields.Add("playerLevelIcon", &PublicProfileScreen::playerLevelIcon);
    fields.Required("gamesByText", &PublicProfileScreen::gamesByText);
    fields.Required("blockUserButtonHandler", &PublicProfileScreen::blockUserButtonHandler);
    fields.Required("profilePictureComponent", &PublicProfileScreen::profilePictureComponent);
    fields.Required("gameScrollerController", &PublicProfileScreen::gameScrollerController);
    fields.Required("status", &PublicProfileScreen::status);
}

void PublicProfileScreen::Init() {
    if (std::exchange(IsInit, true)) {
        return;
    }
    gameScrollerController->Init();
    // Found on the scroller's own object, which is why Describe does not list it.
    scrollerDynamicLoading = gameScrollerController->GetComponent<ScrollerDynamicLoading>();
    scrollerDynamicLoading->ScrollRectLimitReached.Add(this, [this] {
        // The limit may be reported again while a page is still loading. A second request would
        // then use the same offset and fetch the same games twice.
        if (!gamesLoad.IsRunning()) {
            gamesLoad = LoadGames(false);
        }
    });
    if (const auto blocking = BlockUserService::Instance()) {
        blocking->OnBlockedUserListChange.Add(this, &PublicProfileScreen::Reload);
    }
}

// May be called with a new id while the screen is already open. A null `previous` is allowed and
// hides nothing.
void PublicProfileScreen::ShowProfile(std::string id, UIPanel* previous) {
    userId = std::move(id);
    MainMenuUI::ActiveScreen = MainMenuUI::Screens::PublicProfileScreen;
    // On the desktop it is a popup over the play screen.
    if (previous && !(TavrikProduct::IsStudio() && previous == MainMenuUI::PlayScreen().Get())) {
        previous->Hide();
    }
    Show({}, {}, previous);
    // Needed here because ShowRoutine only picks the transition and loads nothing.
    Refresh();
    TavrikAnalytics::LogScreenViewEvent(AnalyticsScreens::UserPublicScreen);
}

Task<> PublicProfileScreen::ReloadRoutine() {
    // An inactive screen can skip this, as the next ShowProfile refreshes anyway.
    if (IsActive()) {
        Refresh();
    }
    co_return;
}

void PublicProfileScreen::Refresh() {
    const auto blocking = BlockUserService::Instance();
    const bool isProfileBlocked = blocking && blocking->IsUserBlocked(userId);
    gamesByText->SetText(Localize(isProfileBlocked ? "blockuser.publicprofile.text" : "Games created by user:"));

    // Both loads stop before anything is cleared, so that no late answer for the old user lands in
    // the new profile.
    userLoad.Stop();
    gamesLoad.Stop();
    gameScrollerController->ClearCellViews();
    // A stopped LoadGames never reaches its own EndLoadingProcess, so the loading state is ended
    // here.
    scrollerDynamicLoading->EndLoadingProcess();
    // Clears a state such as Failed left by the last user. For a blocked user no games load would
    // replace it.
    status->Show(ListState::Filled);
    gameScrollerController->sceneObject->SetActive(!isProfileBlocked);
    if (!isProfileBlocked) {
        gamesLoad = LoadGames(true);
    }
    // Runs for blocked users as well, so their name, picture and block button still appear.
    userLoad = LoadUser();
}

Task<> PublicProfileScreen::LoadUser() {
    // Nothing of the last user stays, least of all the button that would block them.
    username->SetPlainText("");
    userCover->sprite = nullptr;
    profilePictureComponent->ResetProfilePicture();
    blockUserButtonHandler->sceneObject->SetActive(false);

    const GraphAnswer answer = co_await Queries::Instance()->PostQuery("getUser", {{"id", userId}});
    const auto user = answer.Find<UserData>("data.getUser");
    // When the query fails or finds nobody, the name stays blank and the block button hidden.
    if (!user) {
        co_return;
    }
    username->SetPlainText(user->username.empty() ? "Anonymous" : user->username);
    profilePictureComponent->DownloadProfilePicture(*user);
    if (playerLevelIcon) {
        playerLevelIcon->SetPlainText(std::to_string(ChallengeUtils::LevelOf(user->challengeSeasonProgression)));
    }
    // Nobody gets the button on their own profile.
    blockUserButtonHandler->sceneObject->SetActive(user->id != Authenticator::CurrentUser.id);
    blockUserButtonHandler->Init(user);
    if (!user->coverPicture.empty()) {
        // Comes last because it waits for another download, while the name, picture and button are
        // already in place.
        userCover->sprite = co_await KeepRunning(RemoteTextureLoader::LoadRemoteTexture(
            TextureURLs::UserCoverPicture(user->coverPicture, ImageSizes::Cover)));
    }
}

Task<> PublicProfileScreen::LoadGames(bool isNewSearch) {
    scrollerDynamicLoading->StartLoadingProcess(isNewSearch);
    // The offset is the number of games already listed: 0 on a fresh list, then 20 once a page of
    // 20 has been added. Entries left over from another user would skip that many games.
    const int offset = static_cast<int>(gameScrollerController->DataList().size());
    const auto games = co_await Queries::Instance()->ListGamesByUser(gameScrollerController->queryLimit, offset, userId,
                                                                     "created_at", "DESC");
    gameScrollerController->LoadGamesData(games, false);
    scrollerDynamicLoading->EndLoadingProcess();
    // Only the first page decides the status. If a later page fails, the games already listed stay
    // without an error. A null result means failure, while an empty one is passed on as a count of
    // 0.
    if (isNewSearch) {
        games ? status->ShowCount(games->size()) : status->Show(ListState::Failed);
    }
}

Task<> PublicProfileScreen::ShowRoutine() {
    TransitionScreen(TavrikProduct::IsStudio() ? Transitions::PopupIn : Transitions::InBottom);
    return UIPanel::ShowRoutine();
}

Task<> PublicProfileScreen::BackRoutine() {
    // Back leads to the play screen, whichever tab the profile was opened from.
    const auto navigation = MainMenuUI::MenuNavigation();
    // From another tab, selecting the play tab is the whole way back, and the base routine is not
    // run.
    if (navigation->SelectedButton != MenuNavigationButtonGroup::PlayTab) {
        navigation->SelectButton(MenuNavigationButtonGroup::PlayTab);
        co_return;
    }
    // Mirrors the transition chosen in ShowRoutine for the same edition.
    TransitionScreen(TavrikProduct::IsStudio() ? Transitions::PopupOut : Transitions::OutBottom);
    co_await UIPanel::BackRoutine();
}

}  // namespace tavrik
