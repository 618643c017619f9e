/*
 * Carries out the user's yes to deleting a published game, deleting a draft, or reverting a
 * published game to its state without the draft. The two draft popups share the confirming base,
 * which runs the derived OnConfirmed as a single task, while the game popup has its own guard
 * because it derives from the countdown panel. Each one deletes first, then brings the drafts
 * screen up to date, and hides itself afterwards.
 */
#include "ui/menu/build_screen/game_popups.h"

#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engagement/notifications/push_notifications_manager.h"
#include "engine/input/input.h"
#include "engine/templates/fields.h"
#include "savegames/drafts/drafts_metadata_controller.h"
#include "savegames/drafts/local_drafts_controller.h"
#include "savegames/save_queue.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/build_screen/build_panel.h"
#include "ui/menu/build_screen/drafts_menu_panel.h"
#include "ui/menu/build_screen/game_edit_panel.h"

namespace tavrik {

namespace {

/// The server's copy of a draft goes whenever the server answers; the user waits no longer than this for it.
constexpr double MostSecondsForCloudDeletion = 3;

/// Ends when it is gone from the device.
Task<> DeleteDraftThatUpdates(std::string gameId) {
    // Without such a draft there is nothing to wait for. Otherwise the wait is for the save queue
    // and not for the deletion's own task, so a slow server does not hold up the caller.
    if (const auto draft = DraftsMetaDataController::Instance().GetLocalDraftByUpdateGameId(gameId)) {
        LocalDraftsController::Instance().DeleteDraftFromDevice(draft->Id);
        co_await SaveQueue::Idle();
    }
}

}  // namespace

TAVRIK_REGISTER(DeleteGamePopupPanel);
TAVRIK_REGISTER(DeletePopUpPanel);
TAVRIK_REGISTER(RevertPopupPanel);

void DeleteGamePopupPanel::Describe(Fields<DeleteGamePopupPanel>& fields) {
    fields.Base<CountDownPanel>();
}

Task<> DeleteGamePopupPanel::OnDelete() {
    // A second call while the mutation is under way ends here, so the game is not deleted and
    // counted down twice.
    if (std::exchange(isDeleting, true)) {
        co_return;
    }
    // A copy, as GameId is public and may be set to another game during the waits below.
    const std::string id = GameId;
    const GraphAnswer answer = co_await Queries::Instance()->PostMutation("deleteGame", {{"id", id}});
    // Lowered before the answer is judged, so that the user can try again after a failure.
    isDeleting = false;
    // An answer without the field counts as a failure, and then the local draft, the count and the
    // list stay untouched.
    if (!answer.Find<bool>("data.deleteGame.deleted").value_or(false)) {
        Logging::LogError("deleteGame query failed: " + answer.Errors());
        UiManager::ShowShortAlert(Localize("build.delete_game.failed"), AlertNotificationTypeEnum::Error);
        co_return;
    }
    co_await DeleteDraftThatUpdates(id);
    // An unknown count compares as not above 0, so it is left alone, and a count of 0 never turns
    // negative.
    if (std::optional<int>& count = Authenticator::CurrentUser.gamesCreated; count > 0) {
        --*count;
    }
    PushNotificationsManager::CancelPublishedGameReminders(id);
    TavrikAnalytics::LogParameterEvent(TavrikAnalyticsEvents::GameDeletion,
                                       {{"game_id", id}, {"userId", Authenticator::CurrentUser.id}});
    BuildPanel::DraftsScreen->RemoveGameFromDataList(id);
    BuildPanel::DraftsScreen->ShowWhatIsLeft();
    BuildPanel::DraftsScreen->GameEditPanel->Hide();
    Hide();
}

void ConfirmingPopupPanel::Describe(Fields<ConfirmingPopupPanel>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Method("Confirm", &ConfirmingPopupPanel::Confirm);
}

void ConfirmingPopupPanel::Update() {
    if (Input::WasPressed(KeyCode::Return)) {
        Confirm();
    }
}

void ConfirmingPopupPanel::Confirm() {
    // Not while it is on its way out, after the user said no.
    if (!action.IsRunning() && !CachedHideRoutine.IsRunning()) {
        action = OnConfirmed();
    }
}

void DeletePopUpPanel::Describe(Fields<DeletePopUpPanel>& fields) {
    fields.Base<ConfirmingPopupPanel>();
}

Task<> DeletePopUpPanel::OnConfirmed() {
    UiManager::OpenPanel<LoadingScreen>(LoadingUiData{.LoadingTextKey = LoadingScreen::DefaultLoadingText},
                                        UiLayer::LoadingScreen);
    // Whichever ends first lets the popup go on: the deletion, or the limit of 3 seconds in real
    // time.
    co_await WhenAny({LocalDraftsController::Instance().DeleteDraftFromDevice(DraftID),
                      After(RealSeconds(MostSecondsForCloudDeletion))});
    BuildPanel::DraftsScreen->ShowWhatIsLeft();
    Hide();
    UiManager::ClosePanel<LoadingScreen>();
}

void RevertPopupPanel::Describe(Fields<RevertPopupPanel>& fields) {
    fields.Base<ConfirmingPopupPanel>();
}

Task<> RevertPopupPanel::OnConfirmed() {
    // The draft has to be gone before the list and the buttons are refreshed, or they could still
    // find it.
    co_await DeleteDraftThatUpdates(DraftId);
    BuildPanel::DraftsScreen->ReloadScroller();
    BuildPanel::DraftsScreen->GameEditPanel->RefreshButtons();
    Hide();
}

}  // namespace tavrik
