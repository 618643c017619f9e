/*
 * Carries out the deletion of an account, and keeps the list of blocked users. DeleteAccount asks
 * the backend first and wipes the device only after a confirmed deletion, behind a panel that
 * offers nothing but closing the app. BlockedUserPanel fetches a record for each blocked id into
 * userDataList, and RemoveUnblockedUsers trims that list and hands it to the scroller, both after
 * loading and when the block list changes.
 */
#include "ui/menu/profile/account_panels.h"

#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "backend/graphql/query_handler.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "core/timing/routines.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engagement/attribution/attribution_controller.h"
#include "engagement/consent/third_party_services_manager.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/platform/lifecycle.h"
#include "engine/templates/fields.h"
#include "multiplayer/avatars/creator/avatar_save_controller.h"
#include "savegames/save_game_controller.h"
#include "ui/account/moderation/block_user_service.h"
#include "ui/account/moderation/blocked_user_views.h"
#include "ui/framework/panels/transitions.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/dialogs/modal.h"
#include "ui/menu/cards/game_scroller_controller.h"
#include "ui/menu/shell/menu_widgets.h"

namespace tavrik {

namespace {

Task<> DeleteAccount() {
    UiManager::OpenPanel<ModalLoadingOverlay>(LoadingOverlayUiData{.LoadingTextKey = "settings.delete.busy"},
                                              UiLayer::LoadingScreen);
    const std::string userId = Authenticator::CurrentUser.id;
    Logging::Log("Deleting user with ID: " + userId);
    GraphArguments variables{{"userId", userId}};
    if (TavrikPlatform::IsMobile()) {
        const std::string attributionId = AttributionController::AttributionId();
        const std::string attributionAppId = AttributionController::AppId();
        Logging::Log("Attribution ID: " + attributionId, LogLevel::Debug);
        Logging::Log("Attribution App ID: " + attributionAppId, LogLevel::Debug);
        variables.Add({"attributionId", attributionId});
        variables.Add({"attributionAppId", attributionAppId});
    }
    const GraphAnswer answer = co_await Queries::Instance()->PostMutation("deleteUserMe", std::move(variables));
    // Anything but an explicit true counts as a failure, a missing field included. Nothing on the
    // device has been touched at this point, so the user can carry on or try again.
    if (!answer.Find<bool>("data.deleteUserMe.deleted").value_or(false)) {
        UiManager::ClosePanel<ModalLoadingOverlay>();
        Modal::ShowOops(Localize("settings.delete.failed"));
        co_return;
    }

    // The event is logged while the user is still logged in and the preferences are still there.
    TavrikAnalytics::LogGameEvent(TavrikAnalyticsEvents::UserDeletion);
    UiManager::OpenPanel<AccountDeletedPanel>(UiLayer::LoadingScreen);
    ThirdPartyServicesManager::AccountDeleted();
    AvatarSaveController::ClearAllUserCharactersData();
    // The task is kept and awaited together with the logout at the end, so neither has to wait for
    // the other.
    const Task<> wipe = SaveGameController::DeleteAllSavedGames();
    Preferences::DeleteAll();
    // Saved at once, because the panel now open leads to quitting the app.
    Preferences::Save();
    co_await WhenAll({Authenticator::LogoutAsync(), wipe});
}

}  // namespace

TAVRIK_REGISTER(DeleteAccountPanel);
TAVRIK_REGISTER(AccountDeletedPanel);
TAVRIK_REGISTER(BlockedUserPanel);

Task<> DeleteAccountPanel::OnDelete() {
    Hide();
    // The deletion is started through Routines and not as a routine of this panel, which has just
    // been hidden. The caller gets the task to wait for.
    return Routines::StartRoutine(DeleteAccount());
}

void AccountDeletedPanel::Describe(Fields<AccountDeletedPanel>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Method("CloseTavrik", &AccountDeletedPanel::CloseTavrik);
}

void AccountDeletedPanel::CloseTavrik() {
    Lifecycle::RequestQuit();
}

void BlockedUserPanel::Describe(Fields<BlockedUserPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Required("blockedUserScrollerController", &BlockedUserPanel::blockedUserScrollerController);
    fields.Required("scrollerDynamicLoading", &BlockedUserPanel::scrollerDynamicLoading);
}

void BlockedUserPanel::OnWake() {
    // Added once, on waking, so an unblocking updates the rows without a new fetch.
    BlockUserService::Instance()->OnBlockedUserListChange.Add(this, &BlockedUserPanel::RemoveUnblockedUsers);
}

Task<> BlockedUserPanel::ShowRoutine() {
    TransitionScreen(Transitions::InRight);
    // The panel becomes active without waiting for the transition or the requests.
    state = PanelStates::Active;
    scrollerDynamicLoading->StartLoadingProcess(true);
    co_await LoadBlockedUsers();
    // Someone may have been unblocked while the requests ran, and would still be in the fetched
    // list. This call is also what first hands the rows to the scroller.
    RemoveUnblockedUsers();
    scrollerDynamicLoading->EndLoadingProcess();
}

Task<> BlockedUserPanel::LoadBlockedUsers() {
    userDataList.clear();
    // This is a copy, since the service's list can change during the waits in the loop.
    const std::vector<std::string> ids = BlockUserService::Instance()->BlockedUsersList();
    for (const std::string& id : ids) {
        const GraphAnswer answer = co_await Queries::Instance()->PostQuery("getUser", {{"id", id}});
        if (!answer.Succeeded()) {
            // Those fetched so far are kept: if the third of five requests fails, two users are
            // listed.
            break;
        }
        // Someone who has since deleted their account can still be taken off the list.
        UserData user = answer.Find<UserData>("data.getUser").value_or(UserData());
        // An empty record has no id, and without one RemoveUnblockedUsers would not recognise the
        // user as blocked and would drop the row.
        user.id = id;
        if (user.username.empty()) {
            user.username = "Anonymous";
        }
        userDataList.push_back(std::move(user));
    }
}

void BlockedUserPanel::RemoveUnblockedUsers() {
    std::erase_if(userDataList,
                  [](const UserData& user) { return !BlockUserService::Instance()->IsUserBlocked(user.id); });
    blockedUserScrollerController->LoadData(userDataList);
}

Task<> BlockedUserPanel::BackRoutine() {
    // The slide out mirrors the one in ShowRoutine; the base class does the rest of going back.
    TransitionScreen(Transitions::OutRight);
    return UIPanel::BackRoutine();
}

}  // namespace tavrik
