/*
 * Has the current draft played on the creator's phone. A press reaches the shared service, which
 * checks that sending is allowed and opens the popup. It then saves the draft if it is being
 * built, uploads it and asks the backend to play it, each step only if the one before succeeded. A
 * failure closes the popup and shows an alert.
 */
#include "ui/game/remote/send_to_mobile.h"

#include "backend/accounts/authenticator.h"
#include "backend/graphql/queries.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/preferences/preference_utils.h"
#include "engagement/tutorials/tavrik_tutorial_state.h"
#include "engine/object/immortal.h"
#include "engine/object/scope_exit.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "savegames/cloud/remote_drafts_controller.h"
#include "savegames/records/save_game.h"
#include "savegames/save_game_controller.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/gui.h"
#include "ui/game/play/play_buttons.h"

namespace tavrik {

TAVRIK_REGISTER(EditorSendToMobileButton);
TAVRIK_REGISTER(RemotePlayPopup);

// All buttons share this instance, so its busy flag holds back a second request from any of them.
SendToMobileService& SendToMobileService::Instance() {
    return Immortal<SendToMobileService>();
}

// The snapshot and its save may each be missing; both cases give an empty id, on which
// RequestPlayRemote stops.
std::string SendToMobileService::CurrentDraftId() {
    const auto& snapshot = SaveGameController::CurrentSnapshot;
    return snapshot && snapshot->SaveGame ? snapshot->SaveGame->id : std::string();
}

// The id is taken by value so that the coroutine owns it while it is suspended; a reference could
// outlive the caller's string.
Task<bool> SendToMobileService::PostRequest(std::string draftId) {
    const GraphAnswer answer = co_await Queries::Instance()->PostMutation("requestDraftRemotePlay", {{"id", draftId}});
    co_return answer.Succeeded();
}

void SendToMobileService::OnSendToMobileButtonClicked() {
    // The asset check comes last because it can open a dialog, which should appear only when all
    // else allows sending.
    if (!TavrikTutorialState::IsRunning &&
        TavrikPreferenceUtils::GetAgeValidationStatus() == AgeGateStatus::Validated &&
        (Gui::IsBuildMode() || Gui::SubState == GuiSubstate::EditorPlay) && EditorPlayButton::RequirePlayableAsset()) {
        RequestPlayRemote();
    }
}

Task<> SendToMobileService::RequestPlayRemote() {
    // Read once before the first wait, so that the upload and the request name the same draft even
    // if another becomes current meanwhile.
    const std::string draftId = CurrentDraftId();
    if (draftId.empty() || isRequestingRemotePlay) {
        co_return;
    }
    // Opened before the sign-in check, as the popup itself tells anonymous users what to do. The
    // busy flag is not yet set when they are turned away, so they can try again.
    UiManager::OpenPanel<RemotePlayPopup>(UiLayer::Overlay);
    if (Authenticator::IsAnonymous()) {
        co_return;
    }
    isRequestingRemotePlay = true;
    // Clears the flag however the coroutine ends, be it success, failure or an exception; left
    // set, it would block all later requests.
    const ScopeExit done([this] { isRequestingRemotePlay = false; });

    // A test play is never saved, so it sends the draft as that was before.
    const bool isSaved = !Gui::IsBuildMode() || co_await SaveGameController::ForceSave(true);
    if (!isSaved || !co_await RemoteDraftsController::Instance().UploadDraft(draftId) ||
        !co_await PostRequest(draftId)) {
        UiManager::ClosePanel<RemotePlayPopup>();
        UiManager::ShowAlert(Localize("remote_play.failed"), 0, AlertNotificationTypeEnum::Error, true, true);
    }
}

void EditorSendToMobileButton::OnWake() {
    GetComponent<Button>()->onClick.Add(&SendToMobileService::Instance(),
                                        &SendToMobileService::OnSendToMobileButtonClicked);
}

void RemotePlayPopup::Describe(Fields<RemotePlayPopup>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Required("defaultInstructions", &RemotePlayPopup::defaultInstructions);
    fields.Required("anonymousErrorInstructions", &RemotePlayPopup::anonymousErrorInstructions);
    fields.Method("OnCloseButtonClicked", &RemotePlayPopup::OnCloseButtonClicked);
}

// Asked at each showing, so a popup reopened after signing in changes its text.
void RemotePlayPopup::OnShow(const UiData&) {
    defaultInstructions->SetActive(!Authenticator::IsAnonymous());
    anonymousErrorInstructions->SetActive(Authenticator::IsAnonymous());
}

}  // namespace tavrik
